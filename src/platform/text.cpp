/*
 * Trims, compares and quotes text held in views, each function working from its arguments alone.
 */
#include "platform/text.h"

#include "platform/code_page.h"

namespace yxsd {

std::string trim_blanks(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  // Empty or all blanks; past here last is always found.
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

std::string quoted_head(std::string_view text) {
  constexpr std::size_t shown_characters = 40;
  std::size_t count = 0;
  for (const utf8_char& c : utf8_chars(text)) {
    // The forty-first character triggers the cut at its own start, so forty stay whole and a text
    // of forty goes uncut.
    if (count++ == shown_characters) return "\"" + std::string(text.substr(0, c.offset)) + "……\"";
  }
  return "\"" + std::string(text) + "\"";
}

}  // namespace yxsd
