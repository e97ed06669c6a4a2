/*
 * Checks the conversion between GBK and UTF-8, the guess at the encoding of input, the walk over
 * UTF-8 characters, the reading of text lines, and the checked table and arithmetic helpers. Where
 * a conversion, file, index or calculation has no valid result, the tests expect an exception of
 * its own type. The UTF-8 walk is the exception to this: it reports bad bytes as invalid
 * characters and continues. Most byte sequences are spelled out as escapes, so the expected bytes
 * are visible in the test itself.
 */
#include "platform/code_page.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/checked_math.h"
#include "platform/checked_table.h"
#include "platform/failures.h"
#include "support/temp_folder.h"

namespace yxsd {
namespace {

// Two bytes per character: CB D9 and B6 C8.
const std::string speed_gbk = "\xCB\xD9\xB6\xC8";  // 速度 in GBK

TEST(code_page, round_trips_chinese_through_gbk) {
  EXPECT_EQ(utf8_to_gbk("速度"), speed_gbk);
  EXPECT_EQ(gbk_to_utf8(speed_gbk), "速度");
  EXPECT_THROW(utf8_to_gbk("\xF0\x9F\x98\x80"), conversion_error);  // an emoji has no GBK code
}

// GBK is preferred when the bytes fit both encodings, and UTF-8 is the fallback. A leading byte
// order mark settles it and is dropped. The literal is split before "abc" because a, b and c would
// otherwise be read as further digits of the escape.
TEST(code_page, input_may_be_gbk_or_utf8) {
  EXPECT_EQ(decode_input(speed_gbk), "速度");
  EXPECT_EQ(decode_input("速度"), "速度");
  EXPECT_EQ(decode_input("\xEF\xBB\xBF" "abc"), "abc");
  EXPECT_EQ(decode_input("JD1"), "JD1");
  // Regression: GBK "模" (C4 A3) is also valid UTF-8 ("ģ") and was read as such.
  EXPECT_EQ(decode_input("\xC4\xA3"), "模");
  EXPECT_EQ(decode_input("\xC4\xA3" "\xCB\xD9\xB6\xC8"), "模速度");
  EXPECT_EQ(decode_input("\xF0\x9F\x98\x80"), "\xF0\x9F\x98\x80");  // four-byte UTF-8 stays
  EXPECT_THROW(decode_input("\xFF\xFF"), conversion_error);           // neither GBK nor UTF-8
  // C0 80 spells U+0000 in two bytes although one is enough, which UTF-8 forbids.
  EXPECT_FALSE(is_valid_utf8("\xC0\x80"));  // overlong
  EXPECT_FALSE(is_valid_utf8("\xE9\x80"));  // cut short
}

TEST(utf8_walk, one_character_at_a_byte_offset) {
  // An invalid byte is a character of its own, one byte long, and the walk goes on after it.
  struct row {
    const char* name;
    std::string text;
    std::size_t offset;
    std::size_t length;
    char32_t code_point;
    bool valid;
  };
  // Invalid rows expect length 1 and U+FFFD even if more bytes of the broken sequence follow. The
  // offset of "continuation byte" starts inside a complete character, which the function must not
  // repair by looking back.
  const row rows[] = {
      {"ascii", "a", 0, 1, U'a', true},
      {"two bytes", "\xC3\xA9", 0, 2, U'\u00E9', true},
      {"three bytes", "速", 0, 3, U'\u901F', true},
      {"four bytes", "\xF0\x9F\x98\x80", 0, 4, U'\U0001F600', true},
      {"largest code point", "\xF4\x8F\xBF\xBF", 0, 4, U'\U0010FFFF', true},
      {"after a character", "a速", 1, 3, U'\u901F', true},
      {"cut short by the end", "\xE9\x80", 0, 1, U'\uFFFD', false},
      {"cut short by a letter", "\xE9\x80" "a", 0, 1, U'\uFFFD', false},
      {"continuation byte", "\xE9\x80\x9F", 1, 1, U'\uFFFD', false},
      {"overlong", "\xC0\x80", 0, 1, U'\uFFFD', false},
      {"surrogate", "\xED\xA0\x80", 0, 1, U'\uFFFD', false},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", 0, 1, U'\uFFFD', false},
      {"never a lead byte", "\xFF", 0, 1, U'\uFFFD', false},
  };
  for (const row& r : rows) {
    const utf8_char c = utf8_char_at(r.text, r.offset);
    EXPECT_EQ(c.offset, r.offset) << r.name;
    EXPECT_EQ(c.bytes, r.text.substr(r.offset, r.length)) << r.name;
    EXPECT_EQ(c.code_point, r.code_point) << r.name;
    EXPECT_EQ(c.valid, r.valid) << r.name;
  }
}

TEST(utf8_walk, steps_through_every_byte_once) {
  // E9 80 begins a three-byte character, but b follows, so both bytes count as invalid characters
  // of their own. With a, b, 速 and the four-byte character that makes six.
  const std::string text = "a\xE9\x80" "b速\xF0\x9F\x98\x80";
  std::vector<std::string_view> walked;
  for (const utf8_char& c : utf8_chars(text)) walked.push_back(c.bytes);
  EXPECT_EQ(walked, (std::vector<std::string_view>{"a", "\xE9", "\x80", "b", "速", "\xF0\x9F\x98\x80"}));
  EXPECT_EQ(utf8_length(text), 6u);
  EXPECT_EQ(utf8_length(""), 0u);
  EXPECT_TRUE(is_valid_utf8("a速\xF0\x9F\x98\x80"));
  // Being walkable does not make a text valid: the same string must still fail the check.
  EXPECT_FALSE(is_valid_utf8(text));
}

TEST(code_page, reads_lines_ended_by_cr_lf_or_lf) {
  testing::temp_folder folder("yxsd-code-page");
  const std::string path = folder.file("lines.txt");
  // Covers both line ends, an empty line that must be kept, and a last line without an end.
  testing::write_file(path, "a\r\n" + speed_gbk + "\n\r\nlast");
  auto lines = read_text_lines(path);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "a");
  EXPECT_EQ(lines[1], "速度");
  EXPECT_EQ(lines[2], "");
  EXPECT_EQ(lines[3], "last");
  // Once removed, the same path serves as the missing file.
  std::filesystem::remove(path);
  EXPECT_THROW(read_text_lines(path), file_error);
}

TEST(checked_table, bounds_are_enforced) {
  // Both bounds belong to the table, so 0 and 20 are valid while -1 and 21 throw.
  checked_table<double> t(0, 20);
  t[0] = 1;
  t[20] = 2;
  EXPECT_THROW(t[21], index_error);
  EXPECT_THROW(t[-1], index_error);
  t.clear();
  // Clearing resets the values but keeps the bounds, so index 20 is still readable.
  EXPECT_EQ(t[20], 0.0);
  table1000<int> u;
  // This table starts at 1 and reaches 1000.
  EXPECT_THROW(u[0], index_error);
  EXPECT_NO_THROW(u[1000]);
}

TEST(checked_math, fails_where_the_arithmetic_has_no_finite_result) {
  EXPECT_THROW(checked_div(1, 0), arithmetic_error);
  EXPECT_THROW(checked_log(0), arithmetic_error);
  EXPECT_THROW(checked_log(-1), arithmetic_error);
  // Even a tiny negative number, as rounding may leave, is refused and not taken as zero.
  EXPECT_THROW(checked_sqrt(-1e-12), arithmetic_error);
  // The largest double is about e to the power 709.8, so 1000 overflows.
  EXPECT_THROW(checked_exp(1000), arithmetic_error);
  EXPECT_THROW(finite(std::nan("")), arithmetic_error);
  EXPECT_DOUBLE_EQ(checked_sqrt(4), 2);
}

}  // namespace
}  // namespace yxsd
