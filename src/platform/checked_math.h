#pragma once
// Arithmetic that fails where the program expects a run-time failure.
// No infinity or NaN ever leaves these helpers.
#include <cmath>

#include "platform/failures.h"

namespace yxsd {

// The value itself, or a failure when it is not finite.
inline double finite(double v) {
  if (!std::isfinite(v)) throw arithmetic_error("value is not finite");
  return v;
}

inline double checked_div(double a, double b) {
  if (b == 0.0) throw arithmetic_error("division by zero");
  return finite(a / b);
}

inline double checked_sqrt(double v) {
  if (v < 0.0 || !std::isfinite(v)) throw arithmetic_error("square root of a negative number");
  return std::sqrt(v);
}

inline double checked_log(double v) {
  if (!(v > 0.0) || !std::isfinite(v)) throw arithmetic_error("logarithm of zero or a negative number");
  return std::log(v);
}

inline double checked_exp(double v) { return finite(std::exp(finite(v))); }

inline double checked_pow(double base, double e) { return finite(std::pow(finite(base), finite(e))); }

inline double checked_mul(double a, double b) { return finite(a * b); }

}  // namespace yxsd
