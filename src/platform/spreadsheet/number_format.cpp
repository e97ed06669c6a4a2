#include <cctype>

#include "platform/spreadsheet/cell_format.h"

namespace yxsd {
namespace {

// Characters that are format codes and stay as they are; the date and time letters only in a
// pattern without digit placeholders, where they cannot be meant as text.
bool is_code_character(char c, bool date_pattern) {
  static const std::string codes = "0#?.,%@;/ ";
  static const std::string date_codes = "yYmMdDhHsS";
  return codes.find(c) != std::string::npos || std::isdigit(static_cast<unsigned char>(c)) ||
         (date_pattern && date_codes.find(c) != std::string::npos);
}

bool has_digit_placeholder(const std::string& pattern) {
  bool quoted = false;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    char c = pattern[i];
    if (c == '"') quoted = !quoted;
    else if (c == '\\') ++i;
    else if (!quoted && (c == '0' || c == '#' || c == '?')) return true;
  }
  return false;
}

}  // namespace

std::string file_number_format(const std::string& pattern) {
  if (pattern == general_number_format || pattern == "@") return pattern;
  bool date_pattern = !has_digit_placeholder(pattern);
  std::string out;
  std::string literal;  // a run of characters shown as they are
  auto flush = [&] {
    if (literal.size() == 1 && static_cast<unsigned char>(literal[0]) < 0x80) out += "\\" + literal;
    else if (!literal.empty()) out += "\"" + literal + "\"";
    literal.clear();
  };
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    char c = pattern[i];
    if (c == '"') {  // already quoted: keep the quoted run
      std::size_t end = pattern.find('"', i + 1);
      if (end == std::string::npos) end = pattern.size() - 1;
      flush();
      out += pattern.substr(i, end - i + 1);
      i = end;
    } else if ((c == '\\' || c == '_' || c == '*') && i + 1 < pattern.size()) {
      flush();
      out += pattern.substr(i, 2);
      ++i;
    } else if (c == '[') {  // colour, condition or locale section
      std::size_t end = pattern.find(']', i);
      if (end == std::string::npos) end = pattern.size() - 1;
      flush();
      out += pattern.substr(i, end - i + 1);
      i = end;
    } else if ((c == 'E' || c == 'e') && i + 1 < pattern.size() && (pattern[i + 1] == '+' || pattern[i + 1] == '-')) {
      flush();
      out += pattern.substr(i, 2);
      ++i;
    } else if (is_code_character(c, date_pattern)) {
      flush();
      out += c;
    } else {
      literal += c;
    }
  }
  flush();
  return out;
}

}  // namespace yxsd
