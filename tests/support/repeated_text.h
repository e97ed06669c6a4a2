#pragma once
// Long texts for the tests of limits.
#include <string>

namespace yxsd::testing {

// `unit` written `times` times: repeated("路", 300).
inline std::string repeated(const std::string& unit, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += unit;
  return text;
}

}  // namespace yxsd::testing
