/*
 * Checks the settings file from both sides: settings become forty text lines and then GBK bytes,
 * and bytes are decoded, split and parsed back into settings. Most cases start from the default
 * lines, change a few by number and compare the outcome. A load gives either a complete settings
 * object or nothing. Files are written in temporary folders, but the program folder set by some
 * tests is shared by the whole process.
 */
#include "settings/settings_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/code_page.h"
#include "platform/failures.h"
#include "platform/program_folder.h"
#include "support/temp_folder.h"

namespace yxsd {
namespace {

namespace fs = std::filesystem;

using testing::temp_folder;

// Puts the line end after every line, the last one included, and converts to GBK, so the result
// can be compared with settings_file_bytes byte for byte.
std::string join_lines(const std::vector<std::string>& lines, const std::string& end = "\r\n") {
  std::string text;
  for (const auto& line : lines) text += utf8_to_gbk(line) + end;
  return text;
}

const std::vector<std::string> default_lines = {
    "100", "110", "75", "120", "75", "0.325", "0.225", "0", "0", "", "", "速度", "0.1", "3.75", "3", "0.75",
    "50000", "10000", "1000", "17000", "1", "1", "1", "1", "1", "0", "1", "1", "1", "1", "1", "0", "1", "0",
    "1", "1", "-1", "0", "-1", "0"};

std::vector<std::string> lines_with(std::initializer_list<std::pair<int, std::string>> changes) {
  std::vector<std::string> lines = default_lines;
  for (const auto& [line, text] : changes) lines[static_cast<std::size_t>(line - 1)] = text;
  return lines;
}

TEST(settings_file, defaults_give_the_forty_lines_in_file_order) {
  EXPECT_EQ(settings_file_lines(default_settings()), default_lines);
}

TEST(settings_file, bytes_are_gbk_with_cr_lf_after_every_line) {
  std::string bytes = settings_file_bytes(default_settings());
  EXPECT_EQ(bytes, join_lines(default_lines));
  EXPECT_NE(bytes.find("\xCB\xD9\xB6\xC8\r\n"), std::string::npos);  // "速度" in GBK
  EXPECT_EQ(bytes.substr(bytes.size() - 3), "0\r\n");
}

TEST(settings_file, character_outside_gbk_is_written_as_question_mark) {
  settings values;
  values.speed_file_prefix = "速\xF0\x9F\x98\x80度";  // an emoji between two Chinese characters
  // The lines still hold the full UTF-8 text. The loss happens only in the conversion to bytes,
  // where the four bytes of the emoji become a single question mark.
  EXPECT_EQ(settings_file_lines(values)[11], values.speed_file_prefix);
  std::string bytes = settings_file_bytes(values);
  EXPECT_NE(bytes.find("\xCB\xD9?\xB6\xC8\r\n"), std::string::npos);
}

TEST(settings_file, grey_check_and_cleared_options_are_saved) {
  settings values;
  values.short_grade_as_long = 2;
  values.draw_forward = false;
  std::vector<std::string> lines = settings_file_lines(values);
  EXPECT_EQ(lines[22], "2");
  EXPECT_EQ(lines[36], "0");
  EXPECT_EQ(lines[37], "0");
}

TEST(settings_file, save_then_load_gives_the_same_values) {
  temp_folder folder;
  // Save and load without a path use Kestro.ini in the program folder, so this has to be set
  // before either call.
  set_program_folder(folder.path());
  settings values;
  values.design_speed = "80";
  values.range_start_station = "A1200";
  values.speed_file_prefix = "路线一 速度";
  values.use_station_range = 1;
  values.truck_grade_2pct_all = 2;
  values.draw_forward = false;
  values.draw_reverse = true;
  values.combined_segmentation = true;
  values.curve_one_segment = false;
  save_settings_file(values);
  EXPECT_EQ(read_file_bytes(folder.file("Kestro.ini")), settings_file_bytes(values));
  auto loaded = load_settings_file();
  ASSERT_TRUE(loaded);
  EXPECT_EQ(settings_file_lines(*loaded), settings_file_lines(values));
}

TEST(settings_file, save_replaces_the_old_file_and_leaves_no_other_file) {
  temp_folder folder;
  std::string path = folder.file("Kestro.ini");
  // The old text is longer than the new one, so a save that wrote over it without cutting the file
  // would leave a tail.
  testing::write_file(path, "old content that is longer than the new one would be ... ... ... ... ... ... ... ... "
                    "... ... ... ... ... ... ... ... ... ... ... ... ... ... ... ... ... ... ...");
  save_settings_file(default_settings(), path);
  EXPECT_EQ(read_file_bytes(path), settings_file_bytes(default_settings()));
  int entries = 0;
  // A second entry would be a helper file left behind by the save.
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder.path())) ++entries;
  EXPECT_EQ(entries, 1);
}

TEST(settings_file, save_into_a_folder_that_cannot_take_files_fails_and_creates_nothing) {
  temp_folder folder;
  std::string not_a_folder = folder.file("plain-file");
  testing::write_file(not_a_folder, "x");
  // The parent is a plain file in the first case and does not exist in the second; the save must
  // not create the folder by itself.
  EXPECT_THROW(save_settings_file(default_settings(), not_a_folder + "/Kestro.ini"), file_error);
  EXPECT_THROW(save_settings_file(default_settings(), folder.file("missing-folder/Kestro.ini")), file_error);
}

TEST(settings_file, save_over_a_read_only_file_fails_and_keeps_it) {
  temp_folder folder;
  std::string path = folder.file("Kestro.ini");
  testing::write_file(path, "kept");
  // The folder stays writable, and replacing a file by renaming needs write permission on the
  // folder only. The save must therefore respect the old file's own permissions to fail here.
  fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_THROW(save_settings_file(default_settings(), path), file_error);
  EXPECT_EQ(read_file_bytes(path), "kept");
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder.path())) ++entries;
  EXPECT_EQ(entries, 1);
}

TEST(settings_file, save_into_a_read_only_folder_fails) {
  if (::geteuid() == 0) GTEST_SKIP() << "permission bits do not stop root";
  temp_folder folder;
  // Read and execute let the owner list and enter the folder but not create a file in it.
  fs::permissions(folder.path(), fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_THROW(save_settings_file(default_settings(), folder.file("Kestro.ini")), file_error);
}

TEST(settings_file, save_where_a_folder_has_the_file_name_fails) {
  temp_folder folder;
  fs::create_directory(folder.file("Kestro.ini"));
  EXPECT_THROW(save_settings_file(default_settings(), folder.file("Kestro.ini")), file_error);
  EXPECT_TRUE(fs::is_directory(folder.file("Kestro.ini")));
}

TEST(settings_file, program_in_the_root_folder_finds_the_file_directly_there) {
  set_program_folder("/");
  // The root folder already ends in a slash, so joining must not add a second one.
  EXPECT_EQ(settings_file_path(), "/Kestro.ini");
  set_program_folder("/opt/yxsd");
  EXPECT_EQ(settings_file_path(), "/opt/yxsd/Kestro.ini");
}

TEST(settings_file, check_lines) {
  struct row {
    const char* name;
    const char* line;
    std::optional<int> expected;
  };
  // The whole line must be a number. It is rounded half to even and then has to be 0, 1 or 2: 2.5
  // becomes 2 and passes, -0.4 becomes 0 and passes, while 3 and -1 give no value.
  const row rows[] = {
      {"zero", "0", 0},         {"one", "1", 1},          {"grey", "2", 2},
      {"one_point_zero", "1.0", 1}, {"blanks_around", " 1 ", 1}, {"half_to_even_down", "0.5", 0},
      {"one_and_a_half_up", "1.5", 2}, {"two_and_a_half_down", "2.5", 2}, {"below_half", "-0.4", 0},
      {"exponent", "1e0", 1},   {"three", "3", std::nullopt}, {"minus_one", "-1", std::nullopt},
      {"letter", "a", std::nullopt}, {"empty", "", std::nullopt}, {"word_true", "True", std::nullopt},
      {"number_then_text", "1x", std::nullopt},
  };
  for (const row& r : rows) EXPECT_EQ(read_check_line(r.line), r.expected) << r.name;
}

TEST(settings_file, option_lines) {
  struct row {
    const char* name;
    const char* line;
    std::optional<bool> expected;
  };
  // Any number other than zero counts as true, so 7.5 does too. The words true and false are
  // accepted in any letter case; other text gives no value instead of false.
  const row rows[] = {
      {"minus_one", "-1", true},   {"zero", "0", false},      {"True", "True", true},
      {"false_lower", "false", false}, {"TRUE_upper", "TRUE", true}, {"any_number", "7.5", true},
      {"zero_point_zero", "0.0", false}, {"blanks", " -1 ", true}, {"word", "yes", std::nullopt},
      {"empty", "", std::nullopt},
  };
  for (const row& r : rows) EXPECT_EQ(read_option_line(r.line), r.expected) << r.name;
}

// Files that make the load fail: the caller applies every default.
TEST(settings_file, load_failures) {
  struct row {
    const char* name;
    std::string bytes;
  };
  std::vector<std::string> thirty_nine(default_lines.begin(), default_lines.end() - 1);
  // Each row has one defect, and one is enough to reject the file. In the last row, byte 81 starts
  // a GBK pair that 20 cannot complete, and it cannot start a UTF-8 character either.
  const row rows[] = {
      {"39_lines", join_lines(thirty_nine)},
      {"letter_on_line_25", join_lines(lines_with({{25, "x"}}))},
      {"3_on_a_check_line", join_lines(lines_with({{21, "3"}}))},
      {"word_on_an_option_line", join_lines(lines_with({{40, "maybe"}}))},
      {"empty_file", ""},
      {"not_gbk", join_lines(default_lines) .replace(0, 3, "\x81\x20\x30")},
  };
  for (const row& r : rows) {
    temp_folder folder;
    testing::write_file(folder.file("Kestro.ini"), r.bytes);
    EXPECT_FALSE(load_settings_file(folder.file("Kestro.ini"))) << r.name;
  }
  temp_folder folder;
  EXPECT_FALSE(load_settings_file(folder.file("Kestro.ini"))) << "missing file";
  // On Linux a folder can be opened for reading and fails only at the read, so that failure must
  // count as well.
  EXPECT_FALSE(load_settings_file(folder.path())) << "a folder";
}

TEST(settings_file, forty_one_lines_load_the_first_forty) {
  std::vector<std::string> lines = default_lines;
  lines.push_back("anything");
  lines.push_back("3");
  auto loaded = parse_settings_lines(lines);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(settings_file_lines(*loaded), default_lines);
}

TEST(settings_file, lines_ended_by_line_feed_alone_are_accepted) {
  temp_folder folder;
  testing::write_file(folder.file("Kestro.ini"), join_lines(lines_with({{1, "80"}}), "\n"));
  auto loaded = load_settings_file(folder.file("Kestro.ini"));
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->design_speed, "80");
  EXPECT_EQ(loaded->speed_file_prefix, "速度");
}

// Regression: "模" in GBK is C4 A3, which is also valid UTF-8 ("ģ"); a file holding only such
// characters besides ASCII was read as UTF-8 and loaded the wrong prefix.
TEST(settings_file, gbk_text_that_is_also_valid_utf8_loads_as_gbk) {
  temp_folder folder;
  settings values;
  values.speed_file_prefix = "模";
  values.range_start_station = "A100";
  std::vector<std::string> lines = settings_file_lines(values);
  std::string bytes;
  // Every other line is plain ASCII, so these two bytes alone decide the encoding. The file is
  // valid both ways, and GBK must win.
  for (const auto& line : lines) bytes += (line == "模" ? std::string("\xC4\xA3") : line) + "\r\n";
  testing::write_file(folder.file("Kestro.ini"), bytes);
  auto loaded = load_settings_file(folder.file("Kestro.ini"));
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->speed_file_prefix, "模");
}

// A file saved as UTF-8 by a Windows editor starts with a byte-order mark; it is no part of
// line 1, whether the rest is UTF-8 or was left in GBK.
TEST(settings_file, byte_order_mark_is_no_part_of_the_first_line) {
  const std::string mark = "\xEF\xBB\xBF";
  std::string utf8;
  for (const auto& line : default_lines) utf8 += line + "\r\n";
  const struct {
    const char* name;
    // The UTF-8 bytes of 速度, E9 80 9F E5 BA A6, also pair up as three GBK characters. After a
    // mark, UTF-8 must therefore be preferred, with GBK still accepted when the rest is not valid
    // UTF-8.
    std::string bytes;
  } cases[] = {{"utf8", mark + utf8}, {"gbk", mark + join_lines(default_lines)}};
  for (const auto& c : cases) {
    temp_folder folder;
    testing::write_file(folder.file("Kestro.ini"), c.bytes);
    auto loaded = load_settings_file(folder.file("Kestro.ini"));
    ASSERT_TRUE(loaded) << c.name;
    EXPECT_EQ(loaded->design_speed, "100") << c.name;
    EXPECT_EQ(loaded->speed_file_prefix, "速度") << c.name;
  }
}

TEST(settings_file, utf8_file_that_is_not_gbk_is_accepted) {
  temp_folder folder;
  // The prefix takes nine UTF-8 bytes. Paired as GBK, the last byte AC is left without a valid
  // partner, so GBK fails and the UTF-8 reading is used.
  std::vector<std::string> lines = lines_with({{12, "速度€"}});  // the euro sign has no GBK form
  std::string bytes;
  for (const auto& line : lines) bytes += line + "\r\n";
  testing::write_file(folder.file("Kestro.ini"), bytes);
  auto loaded = load_settings_file(folder.file("Kestro.ini"));
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->speed_file_prefix, "速度€");
}

TEST(settings_file, text_lines_load_unchanged) {
  // Text lines are neither trimmed nor checked: the blanks around K1+200 stay, and an empty prefix
  // stays empty instead of falling back to the default.
  auto loaded = parse_settings_lines(lines_with({{1, "80"}, {2, "100"}, {3, "70"}, {10, " K1+200 "}, {12, ""}}));
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->design_speed, "80");
  EXPECT_EQ(loaded->car_initial_speed, "100");
  EXPECT_EQ(loaded->truck_initial_speed, "70");
  EXPECT_EQ(loaded->range_start_station, " K1+200 ");
  EXPECT_EQ(loaded->speed_file_prefix, "");
}

TEST(settings_file, option_pairs) {
  struct row {
    const char* name;
    const char* line37;
    const char* line38;
    bool forward, reverse;
  };
  // The two lines of a pair exclude each other. If both are on, the later line switches the
  // earlier one off; if both are off, they stay off.
  const row rows[] = {
      {"forward", "-1", "0", true, false},
      {"reverse", "0", "-1", false, true},
      {"neither", "0", "0", false, false},
      {"both_later_wins", "-1", "-1", false, true},
      {"words", "True", "false", true, false},
  };
  for (const row& r : rows) {
    auto loaded = parse_settings_lines(lines_with({{37, r.line37}, {38, r.line38}, {39, r.line37}, {40, r.line38}}));
    ASSERT_TRUE(loaded) << r.name;
    EXPECT_EQ(loaded->draw_forward, r.forward) << r.name;
    EXPECT_EQ(loaded->draw_reverse, r.reverse) << r.name;
    EXPECT_EQ(loaded->curve_one_segment, r.forward) << r.name;
    EXPECT_EQ(loaded->combined_segmentation, r.reverse) << r.name;
  }
}

}  // namespace
}  // namespace yxsd
