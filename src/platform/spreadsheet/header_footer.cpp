// Header and footer texts: the sections with their codes, as the file holds them.
#include "platform/code_page.h"
#include "platform/spreadsheet/spreadsheet.h"

namespace yxsd {
namespace {

// Bold switched on and off again, which prints nothing. The file writer takes "&G" and
// "&[Picture]" for picture codes also after an escaped "&" ("&&G"); these codes stand between.
constexpr std::string_view codes_that_change_nothing = "&B&B";

// Control characters print nothing and would make the file unreadable; these three stay.
bool left_out_of_header(char c) {
  return static_cast<unsigned char>(c) < 0x20 && c != '\n' && c != '\t' && c != '\r';
}

// The codes of one character of a literal text.
std::string literal_codes(const utf8_char& c, bool after_ampersand) {
  if (c.bytes == "&") return "&&";
  if (after_ampersand && (c.bytes == "G" || c.bytes == "[")) {
    return std::string(codes_that_change_nothing) + std::string(c.bytes);
  }
  return std::string(c.bytes);
}

}  // namespace

std::string header_footer_text(const std::string& left, const std::string& center, const std::string& right) {
  std::string text;
  if (!left.empty()) text += "&L" + left;
  if (!center.empty()) text += "&C" + center;
  if (!right.empty()) text += "&R" + right;
  return text;
}

std::string printable_header_text(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (!left_out_of_header(c)) out += c;
  return out;
}

std::string header_literal(std::string_view text, std::size_t room) {
  std::string codes;
  std::size_t used = 0;
  bool after_ampersand = false;
  for (const utf8_char& c : utf8_chars(text)) {
    if (c.bytes.size() == 1 && left_out_of_header(c.bytes[0])) continue;
    const std::string piece = literal_codes(c, after_ampersand);
    const std::size_t length = utf8_length(piece);
    if (length > room - used) break;
    codes += piece;
    used += length;
    after_ampersand = c.bytes == "&";
  }
  return codes;
}

}  // namespace yxsd
