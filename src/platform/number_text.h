#pragma once
// Reading numbers from texts and the program's number patterns, in one place.
// Every pattern rounds half away from zero on the value as written to 15 significant
// digits (0.0625 with three decimals gives 0.063, 1.005 with two gives 1.01), and refuses a
// value that is not finite with arithmetic_error: no text stands for it, and a "0" in its
// place would pass for a number.
#include <optional>
#include <string>
#include <string_view>

namespace yxsd {

// The whole text (surrounding blanks allowed) is a decimal number, exponent allowed; else nothing.
std::optional<double> read_strict(std::string_view text);

// As read_strict, but a text that is not a number throws conversion_error.
double strict_number(std::string_view text);

// The longest numeric prefix after leading blanks; 0 when there is none.
double leading_number(std::string_view text);

// As read_strict, for a text in the plain form that format_plain writes and a command line
// takes: an optional minus, digits, and a point only between digits; no blanks, no plus, no
// exponent.
std::optional<double> read_plain(std::string_view text);

// Which form a value takes. A whole number equals its whole part (the largest whole number not
// above it): the short station forms, whole radii in the tables, whole grade lengths.
bool is_whole_number(double value);
// The fraction above its whole part is below the tolerance: a radius label in the band table
// (0.0001) and the metres of "+000" (0.001) take the short form so.
bool fraction_below(double value, double tolerance);

// "0", "0.00", "0.000": the value with the given number of decimals.
std::string format_decimals(double value, int decimals);

// "K0+000" (decimals 0) and "K0+000.000" (decimals 3): kilometres, "+", metres as three digits.
std::string format_k_station(double value, int decimals);

// "+000" (decimals 0) and "+000.000" (decimals 3): "+" and at least three integer digits.
std::string format_plus_station(double value, int decimals);

// The general decimal form of messages: up to 15 significant digits, no trailing zeros,
// no leading blank, a value below 1 without its leading zero (".5", "-.25").
std::string format_general(double value);

// The plain form of command strings: plain decimal notation rounded to 15 significant
// digits, trailing zeros and a trailing point dropped, a leading minus, no blanks.
std::string format_plain(double value);

}  // namespace yxsd
