#include "platform/number_text.h"

#include <cmath>
#include <cstdio>
#include <charconv>
#include <cstdlib>
#include <system_error>

#include "platform/checked_math.h"
#include "platform/failures.h"

namespace yxsd {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// Length of the longest prefix of s that reads as a decimal number; 0 when none.
std::size_t numeric_prefix(std::string_view s) {
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
  }
  if (digits == 0) return 0;
  std::size_t mantissa_end = i;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    std::size_t exp_digits = 0;
    while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) ++j, ++exp_digits;
    if (exp_digits > 0) return j;
  }
  return mantissa_end;
}

// The value of a text that numeric_prefix accepted whole. from_chars reads the point whatever
// the locale (the window system sets the user's, where the decimal sign may be a comma); it
// takes no leading "+", and a value beyond the double range is no number.
std::optional<double> parse(std::string_view s) {
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  double v = 0;
  auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (error != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

// A value as decimal digits: value = sign * integer.fraction, rounded half away from zero
// to `decimals` places after writing it to 15 significant digits.
struct decimal_text {
  bool negative = false;
  std::string integer;   // at least one digit
  std::string fraction;  // exactly `decimals` digits
};

// The decimal digits of a non-negative value written to 15 significant digits:
// value = 0.digits * 10^point. Every pattern starts here, so this is where a value that is
// not finite is refused.
void fifteen_digits(double value, std::string& digits, int& point) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.14e", finite(value));  // d.dddddddddddddde[+-]xx
  digits.assign(1, buf[0]);
  digits.append(buf + 2, 14);
  point = std::atoi(buf + 17) + 1;
}

// Adds one unit to a string of decimal digits.
std::string plus_one(std::string digits) {
  for (std::size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return digits;
    }
    digits[i] = '0';
  }
  std::string carried(1, '1');
  carried.append(digits);
  return carried;
}

decimal_text round_decimal(double value, int decimals) {
  std::string digits;
  int point = 0;
  fifteen_digits(std::fabs(value), digits, point);
  // The value in units of the last place kept, rounded half away from zero.
  const int kept = point + decimals;
  std::string units;
  if (kept >= static_cast<int>(digits.size())) {
    units = digits;
    units.append(static_cast<std::size_t>(kept) - digits.size(), '0');
  } else {
    units = kept > 0 ? digits.substr(0, static_cast<std::size_t>(kept)) : std::string("0");
    if (kept >= 0 && digits[static_cast<std::size_t>(kept)] >= '5') units = plus_one(units);
  }
  const std::size_t width = static_cast<std::size_t>(decimals) + 1;
  if (units.size() < width) units.insert(0, width - units.size(), '0');
  decimal_text out;
  const std::size_t split = units.size() - static_cast<std::size_t>(decimals);
  out.fraction = units.substr(split);
  const std::size_t nz = units.find_first_not_of('0');
  out.integer = nz == std::string::npos || nz >= split ? std::string("0") : units.substr(nz, split - nz);
  out.negative = value < 0 && units.find_first_not_of('0') != std::string::npos;
  return out;
}

std::string with_fraction(const decimal_text& d) {
  return d.fraction.empty() ? std::string() : std::string(".").append(d.fraction);
}

// 15 significant digits, trailing zeros dropped: digits and the position of the point.
struct significant_text {
  bool negative = false;
  std::string digits;  // no trailing zeros, at least one digit
  int exponent = 0;    // value = d1.d2d3... * 10^exponent
};

significant_text significant(double value) {
  significant_text s;
  int point = 0;
  fifteen_digits(std::fabs(value), s.digits, point);
  s.exponent = point - 1;
  while (s.digits.size() > 1 && s.digits.back() == '0') s.digits.pop_back();
  s.negative = value < 0 && s.digits != "0";
  if (s.digits == "0") s.exponent = 0;
  return s;
}

// Plain notation of significant digits; leading_zero decides "0.5" or ".5".
std::string plain_notation(const significant_text& s, bool leading_zero) {
  std::string out;
  int point = s.exponent + 1;  // digits before the point
  int n = static_cast<int>(s.digits.size());
  if (point <= 0) {
    out = (leading_zero ? "0." : ".") + std::string(static_cast<std::size_t>(-point), '0') + s.digits;
  } else if (point >= n) {
    out = s.digits + std::string(static_cast<std::size_t>(point - n), '0');
  } else {
    out = s.digits.substr(0, static_cast<std::size_t>(point)) + "." + s.digits.substr(static_cast<std::size_t>(point));
  }
  return (s.negative ? "-" : "") + out;
}

}  // namespace

std::optional<double> read_strict(std::string_view text) {
  std::size_t b = 0, e = text.size();
  while (b < e && is_blank(text[b])) ++b;
  while (e > b && is_blank(text[e - 1])) --e;
  std::string_view core = text.substr(b, e - b);
  if (core.empty() || numeric_prefix(core) != core.size()) return std::nullopt;
  return parse(core);
}

double strict_number(std::string_view text) {
  auto v = read_strict(text);
  if (!v) throw conversion_error("not a number: " + std::string(text));
  return *v;
}

double leading_number(std::string_view text) {
  std::size_t b = 0;
  while (b < text.size() && is_blank(text[b])) ++b;
  std::string_view rest = text.substr(b);
  std::size_t n = numeric_prefix(rest);
  if (n == 0) return 0.0;
  auto v = parse(rest.substr(0, n));
  if (!v) throw conversion_error("数值超出范围：" + std::string(rest.substr(0, n)));
  return *v;
}

std::optional<double> read_plain(std::string_view text) {
  // Held to a minus, digits and points, read_strict takes ["-"] digits ["." digits] with a digit
  // somewhere; a digit at both ends of the unsigned part puts digits on both sides of the point.
  const std::string_view unsigned_part = text.substr(text.starts_with('-') ? 1 : 0);
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  if (text.find_first_not_of("-.0123456789") != std::string_view::npos || unsigned_part.empty() ||
      !digit(unsigned_part.front()) || !digit(unsigned_part.back()))
    return std::nullopt;
  return read_strict(text);
}

bool is_whole_number(double value) { return std::floor(value) == value; }

bool fraction_below(double value, double tolerance) { return std::fabs(value - std::floor(value)) < tolerance; }

std::string format_decimals(double value, int decimals) {
  decimal_text d = round_decimal(value, decimals);
  return (d.negative ? "-" : "") + d.integer + with_fraction(d);
}

std::string format_k_station(double value, int decimals) {
  decimal_text d = round_decimal(value, decimals);
  std::string integer = d.integer;
  if (integer.size() < 4) integer.insert(0, 4 - integer.size(), '0');
  std::string km = integer.substr(0, integer.size() - 3);
  std::size_t nz = km.find_first_not_of('0');
  km = nz == std::string::npos ? "0" : km.substr(nz);
  return std::string(d.negative ? "-" : "") + "K" + km + "+" + integer.substr(integer.size() - 3) + with_fraction(d);
}

std::string format_plus_station(double value, int decimals) {
  decimal_text d = round_decimal(value, decimals);
  std::string integer = d.integer;
  if (integer.size() < 3) integer.insert(0, 3 - integer.size(), '0');
  return std::string(d.negative ? "-" : "") + "+" + integer + with_fraction(d);
}

std::string format_general(double value) {
  significant_text s = significant(value);
  if (s.exponent >= 15 || s.exponent < -15) {
    std::string mantissa = s.digits.substr(0, 1);
    if (s.digits.size() > 1) mantissa.append(".").append(s.digits, 1);
    char exp[16];
    std::snprintf(exp, sizeof exp, "E%c%02d", s.exponent < 0 ? '-' : '+', std::abs(s.exponent));
    return (s.negative ? "-" : "") + mantissa + exp;
  }
  return plain_notation(s, false);
}

std::string format_plain(double value) {
  return plain_notation(significant(value), true);
}

}  // namespace yxsd
