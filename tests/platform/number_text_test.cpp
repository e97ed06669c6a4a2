/*
 * Checks the conversions between text and numbers by looping over tables of rows, with the input
 * streamed into each expectation so that a failing row names itself. The readings differ in what
 * they do with bad text: two return an empty optional, one throws and one falls back to 0. The
 * writers are checked for rounding, sign and carry, and for throwing on values that are not
 * finite. One test switches the process-wide numeric locale and sets it back at its end, since the
 * other tests run in the same process.
 */
#include "platform/number_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <utility>

#include "platform/failures.h"
#include "support/temp_folder.h"

namespace yxsd {
namespace {

// Blanks around the number are accepted, but hexadecimal, inf and nan are refused although strtod
// would take them. A value beyond the double range, 1e999, gives an empty result and not infinity.
TEST(read_strict, accepts_whole_decimal_fields_only) {
  struct row { const char* text; std::optional<double> expected; };
  const row rows[] = {
      {"12.5", 12.5}, {"  -3 ", -3.0}, {"1e3", 1000.0}, {"1.5E-2", 0.015}, {".5", 0.5}, {"5.", 5.0},
      {"+7", 7.0},    {"", std::nullopt}, {"  ", std::nullopt}, {"12a", std::nullopt}, {"1,5", std::nullopt},
      {"e5", std::nullopt}, {"1e", std::nullopt}, {"0x10", std::nullopt}, {"inf", std::nullopt},
      {"nan", std::nullopt}, {"-", std::nullopt}, {"1e999", std::nullopt},
  };
  for (const auto& r : rows) EXPECT_EQ(read_strict(r.text), r.expected) << '"' << r.text << '"';
  EXPECT_THROW(strict_number("x"), conversion_error);
}

// Reading stops at the first character that cannot continue the number, and text with no number at
// its start gives 0 without an error. In "1e" the exponent has no digits, so only the 1 counts; "1
// 2" ends at the blank and gives 1, not 12.
TEST(leading_number, takes_the_longest_numeric_prefix) {
  struct row { const char* text; double expected; };
  const row rows[] = {
      {"100", 100}, {"  80km", 80}, {"abc", 0}, {"", 0}, {"1e3x", 1000}, {"1e", 1}, {"2.5.1", 2.5},
      {"-.5", -0.5}, {".", 0}, {"+", 0}, {"\t7", 7}, {"1 2", 1},
  };
  for (const auto& r : rows) EXPECT_DOUBLE_EQ(leading_number(r.text), r.expected) << '"' << r.text << '"';
}

// Stricter than read_strict: no blanks, plus sign or exponent, and digits are required on both
// sides of a point. The comparison treats -0.0 and 0.0 as equal, so the "-0" row does not check
// the sign.
TEST(read_plain, takes_the_plain_form_only) {
  struct row { std::string text; std::optional<double> expected; };
  const row rows[] = {
      {"0", 0.0}, {"-35.5", -35.5}, {"17010", 17010.0}, {"0.0000001", 1e-7}, {"-0", -0.0}, {"007.50", 7.5},
      {"", std::nullopt}, {"-", std::nullopt}, {"+1", std::nullopt}, {".5", std::nullopt}, {"-.5", std::nullopt},
      {"5.", std::nullopt}, {"1e5", std::nullopt}, {"1E+15", std::nullopt}, {" 1", std::nullopt},
      {"1\t", std::nullopt}, {"--1", std::nullopt}, {"1-2", std::nullopt}, {"1.2.3", std::nullopt},
      {"1,5", std::nullopt}, {std::string(400, '9'), std::nullopt},  // beyond the double range
  };
  for (const auto& r : rows) EXPECT_EQ(read_plain(r.text), r.expected) << '"' << r.text << '"';
}

// Regression: the readings followed the C locale, which the window system sets to the user's;
// under a comma-decimal locale "0.325" read as 0.
TEST(number_readings, ignore_the_locale) {
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  // Copied at once, because a later setlocale call may overwrite the string behind the returned
  // pointer.
  std::string saved = previous ? previous : "C";
  if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) {
    // Make the locale in a folder of our own when the system has none installed; LOCPATH names
    // it to the end of the process, so the folder lives as long.
    static const testing::temp_folder folder("yxsd-locale");
    std::string command = "localedef -i de_DE -f UTF-8 " + folder.file("de_DE.UTF-8") + " >/dev/null 2>&1";
    if (std::system(command.c_str()) == 0) setenv("LOCPATH", folder.path().c_str(), 1);
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "no comma-decimal locale to be had";
  }
  // Without a comma as decimal point the expectations below would pass without testing anything.
  ASSERT_EQ(std::localeconv()->decimal_point, std::string(","));
  EXPECT_EQ(read_strict("0.325"), 0.325);
  EXPECT_DOUBLE_EQ(leading_number("0.225m"), 0.225);
  EXPECT_EQ(format_decimals(0.0625, 3), "0.063");
  std::setlocale(LC_NUMERIC, saved.c_str());
}

// 0.0625 is an exact tie, so rounding half to even would give 0.062. The double nearest 1.005 lies
// slightly below it, yet 1.01 is expected. A negative value that rounds to zero loses its sign.
TEST(format_decimals, rounds_half_away_from_zero_on_the_value) {
  struct row { double value; int decimals; const char* expected; };
  const row rows[] = {
      {0.0625, 3, "0.063"}, {-0.0625, 3, "-0.063"}, {1.005, 2, "1.01"}, {2.5, 0, "3"}, {-2.5, 0, "-3"},
      {0.0, 3, "0.000"},    {123.4564, 3, "123.456"}, {999.9996, 3, "1000.000"}, {0.0004, 3, "0.000"},
      {-0.0004, 3, "0.000"}, {0.0005, 3, "0.001"}, {1e-9, 3, "0.000"}, {12345678.9, 0, "12345679"},
      {0.5, 0, "1"}, {0.49, 0, "0"}, {110, 3, "110.000"}, {9.9995, 3, "10.000"}, {0.95, 1, "1.0"},
      {99.5, 0, "100"}, {1.5e20, 3, "150000000000000000000.000"}, {0.00049, 3, "0.000"},
  };
  for (const auto& r : rows) EXPECT_EQ(format_decimals(r.value, r.decimals), r.expected) << r.value;
}

// Rounding comes before the split into kilometres and metres: 999.9996 becomes 1000.000 and
// carries to K1+000.000, not K0+1000.000. The plus form has no kilometres to carry into, so it
// grows to four digits.
TEST(format_stations, kilometres_and_metres) {
  EXPECT_EQ(format_k_station(12345.678, 3), "K12+345.678");
  EXPECT_EQ(format_k_station(500, 0), "K0+500");
  EXPECT_EQ(format_k_station(0, 3), "K0+000.000");
  EXPECT_EQ(format_k_station(999.9996, 3), "K1+000.000");
  EXPECT_EQ(format_k_station(123456789, 0), "K123456+789");
  EXPECT_EQ(format_k_station(-500, 0), "-K0+500");
  EXPECT_EQ(format_plus_station(45.5, 3), "+045.500");
  EXPECT_EQ(format_plus_station(7, 0), "+007");
  EXPECT_EQ(format_plus_station(999.9996, 3), "+1000.000");
}

TEST(short_forms, whole_numbers_and_fractions_below_a_tolerance) {
  const struct {
    double value;
    bool whole;
    bool below_0_0001;
  } rows[] = {
      {800, true, true},
      {800.00009, false, true},
      {800.00011, false, false},
      {799.99999, false, false},  // just below a whole number the fraction is nearly 1
      {-3, true, true},
      {-2.99995, false, true},  // the whole part of a negative value lies below it
  };
  for (const auto& r : rows) {
    EXPECT_EQ(is_whole_number(r.value), r.whole) << r.value;
    // The fraction is measured from the whole number below: -2.99995 lies 0.00005 above -3 and
    // passes, while 800.00011 leaves 0.00011 and fails.
    EXPECT_EQ(fraction_below(r.value, 0.0001), r.below_0_0001) << r.value;
  }
}

// The zero before the point is dropped, and the stray last digits of 0.1 + 0.2 disappear. Forms
// such as ".5" and "1E+16" are ones read_plain refuses.
TEST(format_general, message_numbers) {
  struct row { double value; const char* expected; };
  const row rows[] = {
      {120, "120"}, {130.5, "130.5"}, {0.5, ".5"}, {-0.25, "-.25"}, {0, "0"}, {1234567.125, "1234567.125"},
      {0.1 + 0.2, ".3"}, {1e16, "1E+16"}, {123456789012345.0, "123456789012345"},
  };
  for (const auto& r : rows) EXPECT_EQ(format_general(r.value), r.expected) << r.value;
}

TEST(number_patterns, refuse_a_value_that_is_not_finite) {
  // A NaN or an infinity was written as "0", which reads as a number.
  const std::pair<const char*, std::string (*)(double)> patterns[] = {
      {"0.000", [](double v) { return format_decimals(v, 3); }},
      {"0", [](double v) { return format_decimals(v, 0); }},
      {"K0+000.000", [](double v) { return format_k_station(v, 3); }},
      {"K0+000", [](double v) { return format_k_station(v, 0); }},
      {"+000.000", [](double v) { return format_plus_station(v, 3); }},
      {"+000", [](double v) { return format_plus_station(v, 0); }},
      {"general", format_general},
      {"plain", format_plain},
  };
  const double inf = std::numeric_limits<double>::infinity();
  // The lambdas capture nothing, so they convert to plain function pointers and share one table
  // with the writers that take no decimals.
  for (const auto& [name, pattern] : patterns)
    for (double value : {std::nan(""), inf, -inf})
      EXPECT_THROW(pattern(value), arithmetic_error) << name << ' ' << value;
}

// Unlike format_general, this keeps the leading zero and writes 1e16 and 1e-7 without an exponent,
// the form read_plain accepts.
TEST(format_plain, command_numbers) {
  struct row { double value; const char* expected; };
  const row rows[] = {
      {0.5, "0.5"}, {-12.25, "-12.25"}, {100, "100"}, {1e16, "10000000000000000"}, {0.1 + 0.2, "0.3"},
      {1e-7, "0.0000001"}, {0, "0"},
  };
  for (const auto& r : rows) EXPECT_EQ(format_plain(r.value), r.expected) << r.value;
}

}  // namespace
}  // namespace yxsd
