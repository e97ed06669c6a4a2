/*
 * Converts between GBK and UTF-8 through iconv and walks UTF-8 with a strict decoder written by
 * hand. utf8_char_at is the base of the walk: the iterator of utf8_chars calls it at each offset,
 * and the length, list and validity functions run on that walk. The two decode functions use
 * validity to choose an encoding, and differ in which one they try first. For a text file, control
 * runs from read_file_bytes through decode_input to split_lines, so lines are split only once the
 * text is UTF-8.
 */
#include "platform/code_page.h"

#include <iconv.h>

#include <cerrno>
#include <fstream>
#include <sstream>

#include "platform/failures.h"

namespace yxsd {
namespace {

std::string convert(std::string_view in, const char* to, const char* from) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) throw conversion_error(std::string("no conversion from ") + from);
  std::string out;
  // iconv takes a pointer to non-const char, hence the copy of the view.
  std::string input(in);
  char* src = input.data();
  std::size_t src_left = input.size();
  char buf[4096];
  while (src_left > 0) {
    char* dst = buf;
    std::size_t dst_left = sizeof buf;
    std::size_t r = iconv(cd, &src, &src_left, &dst, &dst_left);
    out.append(buf, static_cast<std::size_t>(dst - buf));
    // E2BIG only says that buf is full: src and src_left already stand after the converted part,
    // and the next pass goes on from there. Other errors end the conversion, among them a sequence
    // cut short at the end of the input.
    if (r == static_cast<std::size_t>(-1) && errno != E2BIG) {
      iconv_close(cd);
      throw conversion_error(std::string("text cannot be converted to ") + to);
    }
  }
  iconv_close(cd);
  return out;
}

}  // namespace

utf8_char utf8_char_at(std::string_view text, std::size_t offset) {
  const unsigned char lead = static_cast<unsigned char>(text[offset]);
  if (lead < 0x80) return {offset, text.substr(offset, 1), lead, true};
  const utf8_char invalid{offset, text.substr(offset, 1), U'\uFFFD', false};
  std::size_t length;
  char32_t cp;
  if ((lead & 0xE0) == 0xC0) { length = 2; cp = lead & 0x1F; }
  else if ((lead & 0xF0) == 0xE0) { length = 3; cp = lead & 0x0F; }
  else if ((lead & 0xF8) == 0xF0) { length = 4; cp = lead & 0x07; }
  else return invalid;
  // offset is below text.size(), so the subtraction cannot wrap around.
  if (length > text.size() - offset) return invalid;
  for (std::size_t k = 1; k < length; ++k) {
    const unsigned char next = static_cast<unsigned char>(text[offset + k]);
    if ((next & 0xC0) != 0x80) return invalid;
    // Each continuation byte adds six bits: E6 A8 A1 starts with 6, becomes 0x1A8 and ends as
    // U+6A21 ("模").
    cp = (cp << 6) | (next & 0x3F);
  }
  // Overlong forms, surrogates and values beyond U+10FFFF are not UTF-8.
  if ((length == 2 && cp < 0x80) || (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000) ||
      cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
    return invalid;
  return {offset, text.substr(offset, length), cp, true};
}

std::size_t utf8_length(std::string_view text) {
  const utf8_chars chars(text);
  return static_cast<std::size_t>(std::distance(chars.begin(), chars.end()));
}

std::vector<utf8_char> utf8_char_list(std::string_view text) {
  const utf8_chars chars(text);
  return {chars.begin(), chars.end()};
}

bool is_valid_utf8(std::string_view text) {
  for (const utf8_char& c : utf8_chars(text))
    if (!c.valid) return false;
  return true;
}

std::string gbk_to_utf8(std::string_view gbk) { return convert(gbk, "UTF-8", "GBK"); }

std::string utf8_to_gbk(std::string_view utf8) { return convert(utf8, "GBK", "UTF-8"); }

namespace {

// Whether valid UTF-8 holds a two-byte sequence. Chinese text in UTF-8 is all three-byte
// sequences, while GBK text often reads as valid UTF-8 made of two-byte ones ("模" is C4 A3).
// A text saved as UTF-8 by a Windows editor starts with a byte-order mark. The mark is no part
// of the text: it goes, and says the rest is UTF-8 where the rest reads as such.
bool drop_byte_order_mark(std::string_view& bytes) {
  if (bytes.substr(0, 3) != "\xEF\xBB\xBF") return false;
  bytes.remove_prefix(3);
  return true;
}

bool has_two_byte_sequence(std::string_view utf8) {
  for (const utf8_char& c : utf8_chars(utf8))
    if (c.bytes.size() == 2) return true;
  return false;
}

}  // namespace

std::string decode_input(std::string_view bytes) {
  // The mark is removed from bytes even when the rest is not valid UTF-8, so the GBK attempt below
  // never sees it.
  if (drop_byte_order_mark(bytes) && is_valid_utf8(bytes)) return std::string(bytes);
  bool utf8 = is_valid_utf8(bytes);
  if (utf8 && !has_two_byte_sequence(bytes)) return std::string(bytes);
  try {
    return gbk_to_utf8(bytes);
  } catch (const conversion_error&) {
    // Two-byte UTF-8 that GBK cannot read ends up here; bytes valid in neither encoding pass the
    // error on.
    if (utf8) return std::string(bytes);
    throw;
  }
}

std::string decode_gbk_first(std::string_view bytes) {
  if (drop_byte_order_mark(bytes) && is_valid_utf8(bytes)) return std::string(bytes);
  try {
    return gbk_to_utf8(bytes);
  } catch (const conversion_error&) {
    if (is_valid_utf8(bytes)) return std::string(bytes);
    throw;
  }
}

std::string read_file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw file_error("cannot open " + path);
  std::ostringstream ss;
  ss << in.rdbuf();
  // An empty file sets the fail state of ss, not the bad state of in, and so gives an empty
  // string.
  if (in.bad()) throw file_error("cannot read " + path);
  return ss.str();
}

std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // Empty text gives no lines, and "a\n" gives one, because start then equals the size; "a\n\nb"
  // keeps its empty middle line.
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::size_t stop = end;
    if (stop > start && text[stop - 1] == '\r') --stop;
    lines.emplace_back(text.substr(start, stop - start));
    start = end + 1;
  }
  return lines;
}

std::vector<std::string> read_text_lines(const std::string& path) {
  return split_lines(decode_input(read_file_bytes(path)));
}

}  // namespace yxsd
