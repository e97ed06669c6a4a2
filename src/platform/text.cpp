/*
 * Trims spaces and compares words without regard to ASCII case, byte by byte, so bytes outside A
 * to Z must match exactly.
 */
#include "platform/text.h"

namespace yxsd {

std::string trim_blanks(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  // Empty or all-space text ends here, before the length is computed.
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

bool equals_ignoring_ascii_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

}  // namespace yxsd
