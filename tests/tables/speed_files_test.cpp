// The speed text files: names, folder rule, line layout, which files, cancel and write failures.
#include "tables/speed_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/code_page.h"
#include "support/scripted_desktop.h"
#include "support/temp_folder.h"
#include "tables/table_fixture.h"

namespace yxsd {
namespace {

using namespace yxsd::testing;
namespace fs = std::filesystem;

// Reads a result file as raw bytes, so that the comparisons below see the CRLF line ends and any
// stray byte.
std::string read_all(const fs::path& path) { return read_file_bytes(path.string()); }

// The slash stays part of the folder, so a file name can be appended directly. A name without a
// slash gives the empty string, which turns the later paths into relative ones.
TEST(speed_file_names, folder_is_the_chosen_name_up_to_its_last_slash) {
  struct row {
    const char* name;
    const char* chosen;
    const char* folder;
  };
  for (const row& r : std::vector<row>{{"file in a folder", "/home/u/road/a.txt", "/home/u/road/"},
                                       {"no slash", "a.txt", ""},
                                       {"root", "/a.txt", "/"},
                                       {"name ends in a slash", "/home/u/road/", "/home/u/road/"},
                                       {"empty", "", ""}}) {
    EXPECT_EQ(speed_file_folder(r.chosen), r.folder) << r.name;
  }
}

// Blanks go from both ends of the prefix only; those between characters stay. An empty or
// all-blank prefix still leaves the underscore in front of the case name, so the four names stay
// distinct.
TEST(speed_file_names, folder_trimmed_prefix_and_suffix) {
  struct row {
    const char* name;
    const char* prefix;
    speed_case c;
    const char* path;
  };
  for (const row& r : std::vector<row>{{"default", "速度", speed_case::car_fwd, "/r/速度_小客车-正向.txt"},
                                       {"blanks trimmed", " 速度 ", speed_case::truck_fwd, "/r/速度_大货车-正向.txt"},
                                       {"inner blank kept", "路 线", speed_case::car_rev, "/r/路 线_小客车-返向.txt"},
                                       {"empty prefix", "", speed_case::truck_rev, "/r/_大货车-返向.txt"},
                                       {"only blanks", "   ", speed_case::car_fwd, "/r/_小客车-正向.txt"}}) {
    EXPECT_EQ(speed_file_path("/r/", r.prefix, r.c), r.path) << r.name;
  }
}

// The station is padded with blanks to 14 characters and the speed follows with three decimals:
// "1234.500" has 8 characters and gets 6 blanks. A station of 14 or more characters is not cut but
// followed by one blank, so the two fields can still be told apart. The speed 0.0625 lies exactly
// halfway between two results and must go up to 0.063; rounding halves to even would give 0.062.
TEST(speed_file_lines, the_speed_starts_at_column_15) {
  struct row {
    const char* name;
    const char* station;
    double speed;
    const char* line;
  };
  for (const row& r : std::vector<row>{
           {"plain station", "1234.500", 80, "1234.500      80.000"},
           {"zone letter", "A120.000", 75.25, "A120.000      75.250"},
           {"negative station, rounding", "-5.000", 0.0625, "-5.000        0.063"},
           {"14 characters", "1234567890.000", 60, "1234567890.000 60.000"},
           {"longer than 14", "12345678901.000", 60, "12345678901.000 60.000"},
       }) {
    EXPECT_EQ(speed_file_line(r.station, r.speed), r.line) << r.name;
  }
}

// Builds a plot list from (abscissa, speed) pairs. The list counts from 1, so the count is raised
// before it serves as the index of the new point.
speed_plot_list plot_list(std::initializer_list<std::pair<double, double>> points) {
  speed_plot_list list;
  for (const auto& [x, v] : points) {
    ++list.plot_count;
    list.plot_x(list.plot_count) = x;
    list.plot_speed(list.plot_count) = v;
  }
  return list;
}

TEST(speed_file_content, one_crlf_line_per_point_with_zone_letters_only_when_breaks_exist) {
  route_geometry geometry = small_route_geometry();
  const speed_plot_list list = plot_list({{100, 80}, {120, 81.5}, {121, 82.0004}});
  EXPECT_EQ(speed_file_content(geometry, list),
            "100.000       80.000\r\n"
            "120.000       81.500\r\n"
            "121.000       82.000\r\n");
  // One break where back station 120 becomes ahead station 130. The point at 120 itself still
  // belongs to zone A; the point at 121 lies 1 m past it and becomes 130 + 1 = 131 in zone B.
  geometry.breaks.break_count = 1;
  geometry.breaks.break_back(1) = 120;
  geometry.breaks.break_ahead(1) = 130;
  // The slot after the last counted break gets equal back and ahead stations of 5000, far beyond
  // the three points, so it shifts none of them.
  geometry.breaks.break_back(2) = geometry.breaks.break_ahead(2) = 5000;
  EXPECT_EQ(speed_file_content(geometry, list),
            "A100.000      80.000\r\n"
            "A120.000      81.500\r\n"
            "B131.000      82.000\r\n");
  EXPECT_EQ(speed_file_content(geometry, plot_list({})), "");
}

// Each test gets a fresh fixture with its own temporary folder. Within one test the dialog object
// lives on between runs, which is what lets a later cancel fall back on the name chosen earlier.
struct speed_files : ::testing::Test {
  settings options;
  scripted_desktop screen;
  route_geometry geometry = small_route_geometry();
  run_results results = small_route_results();
  speed_file_dialog dialog;
  temp_folder files_folder{"yxsd-speed-files"};
  // Must stay declared after files_folder, because members are initialised in the order of their
  // declaration and this one reads the other.
  fs::path folder = files_folder.path();

  // The four lists hold 3, 2, 1 and 0 points with different speeds, so a file written from the
  // wrong case shows up in its content.
  void SetUp() override {
    results.plots.car_fwd = plot_list({{1000, 100}, {1250, 104}, {1450, 95}});
    results.plots.truck_fwd = plot_list({{1000, 75}, {3500, 57}});
    results.plots.car_rev = plot_list({{1000, 90}});
    results.plots.truck_rev = plot_list({});
  }

  // Queues exactly one dialog answer and runs the command once; std::nullopt plays the user's
  // cancel.
  void run_choosing(std::optional<std::string> answer) {
    screen.dialog_answers.push_back(std::move(answer));
    xpcmdbutton2_click(options, screen, geometry, results, dialog);
  }

  // A directory is listed in no fixed order, so the names are sorted by bytes; this puts 大货车
  // before 小客车 and 正向 before 返向.
  std::vector<std::string> files() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(speed_files, four_files_in_the_chosen_folder) {
  run_choosing((folder / "a.txt").string());
  ASSERT_EQ(screen.dialogs.size(), 1u);
  EXPECT_EQ(screen.dialogs[0].title, "获取速度文件的保存路径，任意选择一个文件或给定一个文件名即可！");
  EXPECT_EQ(screen.dialogs[0].filter, "");
  EXPECT_TRUE(screen.dialogs[0].allow_new_file);
  EXPECT_TRUE(screen.messages.empty());
  EXPECT_EQ(files(), (std::vector<std::string>{"速度_大货车-正向.txt", "速度_大货车-返向.txt", "速度_小客车-正向.txt",
                                               "速度_小客车-返向.txt"}));
  EXPECT_EQ(read_all(folder / "速度_小客车-正向.txt"),
            "1000.000      100.000\r\n1250.000      104.000\r\n1450.000      95.000\r\n");
  EXPECT_EQ(read_all(folder / "速度_大货车-正向.txt"), "1000.000      75.000\r\n3500.000      57.000\r\n");
  EXPECT_EQ(read_all(folder / "速度_小客车-返向.txt"), "1000.000      90.000\r\n");
  // A case without points still gets its file, with nothing in it.
  EXPECT_EQ(read_all(folder / "速度_大货车-返向.txt"), "");
}

// A box counts only when it is enabled and its value is 1. That leaves car reverse as the single
// file written, and the car forward file made beforehand keeps its text "old".
TEST_F(speed_files, only_ticked_and_enabled_boxes_and_older_files_stay_untouched) {
  write_file((folder / "速度_小客车-正向.txt").string(), "old");
  options.out_car_fwd_enabled = false;  // ticked but disabled
  options.out_truck_fwd = 0;
  options.out_truck_rev = 2;  // grey
  run_choosing((folder / "a.txt").string());
  EXPECT_EQ(files(), (std::vector<std::string>{"速度_小客车-正向.txt", "速度_小客车-返向.txt"}));
  EXPECT_EQ(read_all(folder / "速度_小客车-正向.txt"), "old");
}

TEST_F(speed_files, a_second_run_rewrites_the_same_content) {
  run_choosing((folder / "a.txt").string());
  const std::string first = read_all(folder / "速度_小客车-正向.txt");
  write_file((folder / "速度_小客车-正向.txt").string(), "changed");
  // Only the folder part of the answer matters, so choosing b.txt instead of a.txt hits the same
  // four files and replaces their content.
  run_choosing((folder / "b.txt").string());
  EXPECT_EQ(read_all(folder / "速度_小客车-正向.txt"), first);
}

// The break turns 1200 into 1300, so 1250 becomes 1300 + 50 = 1350 and 1450 becomes 1550, both in
// zone B.
TEST_F(speed_files, content_is_ascii) {
  geometry.breaks.break_count = 1;
  geometry.breaks.break_back(1) = 1200;
  geometry.breaks.break_ahead(1) = 1300;
  run_choosing((folder / "a.txt").string());
  const std::string content = read_all(folder / "速度_小客车-正向.txt");
  EXPECT_EQ(content, "A1000.000     100.000\r\nB1350.000     104.000\r\nB1550.000     95.000\r\n");
  // The cast is needed because plain char may be signed: a byte above 127 would then be negative
  // and pass the comparison.
  for (char c : content) EXPECT_LT(static_cast<unsigned char>(c), 128u);
}

// Regression: a cancel before any choice wrote the files into the process's current folder.
TEST_F(speed_files, cancel_before_any_choice_writes_nothing) {
  const fs::path before = fs::current_path();
  // The temporary folder becomes the current one, so that files written to a relative path would
  // appear in files().
  fs::current_path(folder);
  run_choosing(std::nullopt);
  // The current folder belongs to the whole process, so it is put back before the checks and
  // before the temporary folder goes away.
  fs::current_path(before);
  EXPECT_TRUE(files().empty());
  EXPECT_TRUE(screen.messages.empty());
  EXPECT_EQ(dialog.file_name, "");
}

TEST_F(speed_files, cancel_after_a_choice_writes_into_the_folder_chosen_before) {
  run_choosing((folder / "a.txt").string());
  // With one file removed, its return proves that the cancelled run really wrote again. The dialog
  // still holds the first name, and its folder is used.
  fs::remove(folder / "速度_大货车-正向.txt");
  run_choosing(std::nullopt);
  EXPECT_EQ(screen.dialogs.size(), 2u);
  EXPECT_TRUE(fs::exists(folder / "速度_大货车-正向.txt"));
  EXPECT_EQ(dialog.file_name, (folder / "a.txt").string());
}

TEST_F(speed_files, a_name_without_a_folder_writes_into_the_current_folder) {
  const fs::path before = fs::current_path();
  fs::current_path(folder);
  // The folder part of this name is empty, so the four paths are relative and end up in the
  // current folder.
  run_choosing("a.txt");
  fs::current_path(before);
  EXPECT_EQ(files().size(), 4u);
}

TEST_F(speed_files, an_unwritable_folder_ends_the_command_with_a_message) {
  // No folder can be created under /proc, whatever rights the test runs with. Car forward is
  // written first, so its path is the one in the message, and the single message shows that the
  // run stops there.
  run_choosing("/proc/yxsd-no-such-folder/a.txt");
  ASSERT_EQ(screen.messages.size(), 1u);
  EXPECT_EQ(screen.messages[0].text, "无法写入速度文件：/proc/yxsd-no-such-folder/速度_小客车-正向.txt");
  EXPECT_EQ(screen.messages[0].title, "错误");
  EXPECT_EQ(screen.messages[0].icon, message_icon::critical);
}

TEST_F(speed_files, files_finished_before_a_failure_stay_and_later_ones_are_not_written) {
  // A directory that already bears the file's name makes the opening for writing fail. The order
  // is car forward, truck forward, car reverse, truck reverse, so one file is finished before the
  // failure and two are never begun.
  fs::create_directory(folder / "速度_大货车-正向.txt");
  run_choosing((folder / "a.txt").string());
  ASSERT_EQ(screen.messages.size(), 1u);
  EXPECT_EQ(screen.messages[0].text, "无法写入速度文件：" + (folder / "速度_大货车-正向.txt").string());
  EXPECT_TRUE(fs::is_regular_file(folder / "速度_小客车-正向.txt"));
  EXPECT_FALSE(fs::exists(folder / "速度_小客车-返向.txt"));
  EXPECT_FALSE(fs::exists(folder / "速度_大货车-返向.txt"));
}

TEST_F(speed_files, english_failure_details_are_not_shown) {
  // The message showed the helper's English description "value is not finite".
  results.plots.car_fwd = plot_list({{1000, std::nan("")}});
  run_choosing((folder / "a.txt").string());
  ASSERT_EQ(screen.messages.size(), 1u);
  EXPECT_EQ(screen.messages[0].text, "生成速度文件时出错：数值计算出错（除数为零或结果无效）");
  EXPECT_EQ(screen.messages[0].title, "错误");
  EXPECT_EQ(screen.messages[0].icon, message_icon::critical);
  // The failing case leaves no file behind, not even an empty one.
  EXPECT_FALSE(fs::exists(folder / "速度_小客车-正向.txt"));
}

TEST_F(speed_files, a_non_finite_abscissa_fails_instead_of_writing_station_zero) {
  // A NaN abscissa was written silently as the station "0.000".
  results.plots.car_fwd = plot_list({{std::nan(""), 80}});
  run_choosing((folder / "a.txt").string());
  ASSERT_EQ(screen.messages.size(), 1u);
  EXPECT_EQ(screen.messages[0].text, "生成速度文件时出错：数值计算出错（除数为零或结果无效）");
  // Car forward is the first case, so a failure there leaves the folder empty.
  EXPECT_TRUE(files().empty());
}

}  // namespace
}  // namespace yxsd
