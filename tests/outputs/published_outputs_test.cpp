// Every output of the program on whole routes, under a few settings, compared with what the
// program wrote when the expected files were made: the four speed files byte for byte, the
// workbook as openpyxl reads it, both drawings as ezdxf reads them. A change that alters any
// published output shows up here. Set YXSD_WRITE_EXPECTED_OUTPUTS=1 to write the expected
// files anew (only for a change that is meant to alter the outputs). Set YXSD_KEEP_OUTPUTS to a
// folder to keep the written files themselves there, one folder per case, for a comparison of
// the bytes before and after a change that must not alter them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "drawing/drawing_run.h"
#include "drawing/drawing_state.h"
#include "drawing/sheet_split.h"
#include "geometry/route_geometry.h"
#include "platform/code_page.h"
#include "platform/program_folder.h"
#include "speed/initialisation_run.h"
#include "support/python_with.h"
#include "support/scripted_desktop.h"
#include "support/temp_folder.h"
#include "tables/speed_files.h"
#include "tables/table_run.h"

namespace yxsd {
namespace {

using namespace yxsd::testing;
namespace fs = std::filesystem;

const std::string expected_root = YXSD_TEST_DATA "/outputs";

struct output_case {
  const char* name;   // also the folder of its expected files
  const char* route;  // stem of the three input files
  std::function<void(settings&)> adjust;
};

void PrintTo(const output_case& c, std::ostream* os) { *os << c.name; }

std::string route(const char* name) { return std::string(YXSD_TEST_DATA) + "/speed/" + name + "/route"; }

void as_given(settings&) {}

void detailed_reverse(settings& s) {
  s.prescribed_table_format = 0;
  s.draw_forward = false;
  s.draw_reverse = true;
}

void without_vertical_curves(settings& s) { s.use_vertical_curves = 0; }

void trucks_only(settings& s) {
  s.truck_grade_2pct_all = 1;
  s.out_car_fwd_enabled = s.out_car_rev_enabled = s.curve_grade_limit_3pct_enabled = false;
}

std::function<void(settings&)> station_range(const char* start, const char* end) {
  return [=](settings& s) {
    s.use_station_range = 1;
    s.range_start_station = start;
    s.range_end_station = end;
  };
}

const std::vector<output_case>& cases() {
  static const std::vector<output_case> all = {
      {"sample", YXSD_EXAMPLES "/sample", as_given},
      {"sample_detailed_reverse", YXSD_EXAMPLES "/sample", detailed_reverse},
      {"sample_trucks_only", YXSD_EXAMPLES "/sample", trucks_only},
      {"sample_range", YXSD_EXAMPLES "/sample", station_range("1000", "B8000")},
      {"sample_without_vertical_curves", YXSD_EXAMPLES "/sample", without_vertical_curves},
      {"r11", "r11", as_given},
      {"r11_detailed_reverse", "r11", detailed_reverse},
      {"r11_range", "r11", station_range("44000", "B50000")},
      {"r12", "r12", as_given},
      {"r12_trucks_only", "r12", trucks_only},
      {"r12_range", "r12", station_range("42000", "B55500")},
      {"r13", "r13", as_given},
      {"r13_detailed_reverse", "r13", detailed_reverse},
      {"r13_range", "r13", station_range("58000", "B65000")},
      {"steep", "steep", as_given},
      {"steep_detailed_reverse", "steep", detailed_reverse},
  };
  return all;
}

std::string input_stem(const output_case& c) {
  const std::string r = c.route;
  return r.find('/') == std::string::npos ? route(c.route) : r;
}

// What a published file holds, as a real reader sees it; the test's own folder reads as a
// fixed name so that the dump does not depend on where the test ran.
std::string read_with(const std::string& python, file_reader reader, const std::string& path,
                      const std::string& folder) {
  const command_result read = run_reader(python, reader, path);
  EXPECT_EQ(read.exit_code, 0) << path << "\n" << read.output;
  std::string text = read.output;
  for (std::size_t at = text.find(folder); at != std::string::npos; at = text.find(folder, at))
    text.replace(at, folder.size(), "<program folder>");
  return text;
}

// The first line where two dumps part, for a readable failure.
std::string first_difference(const std::string& expected, const std::string& actual) {
  std::istringstream e(expected), a(actual);
  std::string le, la;
  for (int line = 1;; ++line) {
    const bool more_e = static_cast<bool>(std::getline(e, le));
    const bool more_a = static_cast<bool>(std::getline(a, la));
    if (!more_e && !more_a) return "the same lines, other bytes (line ends?)";
    if (!more_e || !more_a || le != la)
      return "line " + std::to_string(line) + "\n  expected: " + (more_e ? le : "<end>") +
             "\n  written:  " + (more_a ? la : "<end>");
  }
}

bool writing_expected() {
  const char* v = std::getenv("YXSD_WRITE_EXPECTED_OUTPUTS");
  return v && std::string(v) == "1";
}

// The dumps of the workbook and the drawings are large and repetitive: they are kept gzipped.
bool gzipped(const std::string& file) { return file.size() > 3 && file.compare(file.size() - 3, 3, ".gz") == 0; }

std::string expected_bytes(const fs::path& path) {
  if (!gzipped(path.string())) return read_file_bytes(path.string());
  const command_result unpacked = run_command("gzip -dc '" + path.string() + "'");
  EXPECT_EQ(unpacked.exit_code, 0) << path;
  return unpacked.output;
}

void write_expected(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  if (!gzipped(path.string())) return write_file(path.string(), bytes);
  const std::string plain = path.string().substr(0, path.string().size() - 3);
  write_file(plain, bytes);
  ASSERT_EQ(run_command("gzip -9 -n -f '" + plain + "'").exit_code, 0) << plain;
}

void expect_same(const std::string& case_name, const std::string& file, const std::string& actual) {
  const fs::path path = fs::path(expected_root) / case_name / file;
  if (writing_expected()) return write_expected(path, actual);
  ASSERT_TRUE(fs::exists(path)) << path << " is missing; write it with YXSD_WRITE_EXPECTED_OUTPUTS=1";
  const std::string expected = expected_bytes(path);
  EXPECT_TRUE(expected == actual) << case_name << "/" << file << ": " << first_difference(expected, actual);
}

// Every file the commands wrote, but the title block the test put there.
void keep_written_files(const fs::path& target, const std::string& folder) {
  fs::create_directories(target);
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.is_regular_file() && entry.path().filename() != "tk.dwg")
      fs::copy_file(entry.path(), target / entry.path().filename(), fs::copy_options::overwrite_existing);
}

class published_outputs : public ::testing::TestWithParam<output_case> {};

TEST_P(published_outputs, are_the_expected_ones) {
  const std::string xlsx_python = python_with("openpyxl").value_or("");
  const std::string dxf_python = python_with("ezdxf").value_or("");
  if (xlsx_python.empty() || dxf_python.empty()) GTEST_SKIP() << "python3 with openpyxl and ezdxf is not available";
  const output_case& c = GetParam();
  temp_folder files("yxsd-outputs");
  const std::string folder = files.path();
  set_program_folder(folder);
  set_documents_folder(folder);
  write_file(files.file("tk.dwg"), "title block");

  settings options;
  c.adjust(options);
  scripted_desktop screen;
  route_geometry geometry;
  run_results results;
  const std::string stem = input_stem(c);
  for (const char* ext : {".jdx", ".dl", ".zdm"}) screen.dialog_answers.push_back(stem + ext);
  const run_outcome outcome = Command1_click(options, screen, geometry, results, [] {});
  ASSERT_TRUE(outcome.success) << (screen.messages.empty() ? "" : screen.messages.back().text);
  options.profile_vertical_scale = outcome.text18;
  options.sheet_length = outcome.text20;

  spreadsheet_connection workbook;
  xpcmdbutton1_click(options, screen, geometry, results, workbook);
  screen.dialog_answers.push_back(files.file("speeds.txt"));
  speed_file_dialog dialog;
  xpcmdbutton2_click(options, screen, geometry, results, dialog);
  drawing_state drawing;
  xpcmdbutton6_click(options, screen, geometry, results, drawing);
  xpcmdbutton7_click(options, screen, geometry, results, drawing);
  ASSERT_TRUE(screen.messages.empty()) << screen.messages.front().text;
  ASSERT_EQ(screen.opened.size(), 3u);

  if (const char* keep = std::getenv("YXSD_KEEP_OUTPUTS")) keep_written_files(fs::path(keep) / c.name, folder);
  expect_same(c.name, "run.txt", "Text18 " + outcome.text18 + "\nText20 " + outcome.text20 + "\n");
  const char* const speed_names[] = {"speeds_car_fwd.txt", "speeds_truck_fwd.txt", "speeds_car_rev.txt",
                                      "speeds_truck_rev.txt"};
  for (speed_case sc : all_speed_cases) {
    const std::string path = speed_file_path(folder + "/", options.speed_file_prefix, sc);
    expect_same(c.name, speed_names[static_cast<int>(sc)], fs::exists(path) ? read_file_bytes(path) : "(not written)\n");
  }
  expect_same(c.name, "tables.txt.gz", read_with(xlsx_python, file_reader::xlsx, screen.opened[0], folder));
  expect_same(c.name, "strip.txt.gz", read_with(dxf_python, file_reader::dxf, screen.opened[1], folder));
  expect_same(c.name, "sheets.txt.gz", read_with(dxf_python, file_reader::dxf, screen.opened[2], folder));
}

INSTANTIATE_TEST_SUITE_P(routes, published_outputs, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<output_case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace yxsd
