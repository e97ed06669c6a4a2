// After an initialisation run on a real route, both commands publish its results.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/program_folder.h"
#include "speed/initialisation_run.h"
#include "platform/code_page.h"
#include "support/scripted_desktop.h"
#include "support/temp_folder.h"
#include "tables/speed_files.h"
#include "tables/table_fixture.h"
#include "tables/table_run.h"

namespace yxsd {
namespace {

using namespace yxsd::testing;
namespace fs = std::filesystem;

std::string read_all(const fs::path& path) { return read_file_bytes(path.string()); }

// files must be declared before folder, whose initialiser asks it for the path.
struct end_to_end : ::testing::TestWithParam<const char*> {
  settings options;
  scripted_desktop screen;
  route_geometry geometry;
  run_results results;
  temp_folder files{"yxsd-tables-e2e"};
  fs::path folder = files.path();

  void initialise(const std::string& stem) {
    set_documents_folder((folder / "documents").string());
    // The answers are queued in the order .jdx, .dl, .zdm, and the run has to ask for its files in
    // that order.
    for (const char* ext : {".jdx", ".dl", ".zdm"}) screen.dialog_answers.push_back(stem + ext);
    run_outcome outcome = Command1_click(options, screen, geometry, results, [] {});
    // A failed ASSERT leaves this helper but not the calling test. The message list may be empty
    // on failure, hence the check before back().
    ASSERT_TRUE(outcome.success) << (screen.messages.empty() ? "" : screen.messages.back().text);
    // Cleared so that the later checks for no messages see just what the two commands report.
    screen.messages.clear();
  }
};

TEST_P(end_to_end, tables_in_both_layouts_and_the_speed_files) {
  initialise(GetParam());
  // Two boundaries make one segment; this also stops the test when initialise failed without
  // leaving results.
  ASSERT_GE(results.segments.seg_boundary_count, 2);
  for (int check11 : {1, 0}) {
    options.prescribed_table_format = check11;
    spreadsheet_connection connection;
    xpcmdbutton1_click(options, screen, geometry, results, connection);
    // The streamed text is evaluated on failure alone, when the list is not empty, so back() is
    // valid.
    EXPECT_TRUE(screen.messages.empty()) << screen.messages.back().text;
    // Three sheets of a new workbook plus one for each of the four speed cases.
    ASSERT_EQ(connection.xl_book->sheet_count(), 7);
    EXPECT_EQ(connection.xl_book->sheet(0).name(), "小客车－正向");
  }
  EXPECT_EQ(screen.opened.size(), 2u);

  screen.dialog_answers.push_back((folder / "x.txt").string());
  speed_file_dialog dialog;
  xpcmdbutton2_click(options, screen, geometry, results, dialog);
  EXPECT_TRUE(screen.messages.empty()) << screen.messages.back().text;
  for (speed_case c : all_speed_cases) {
    const fs::path path = speed_file_path(folder.string() + "/", options.speed_file_prefix, c);
    const std::string content = read_all(path);
    EXPECT_EQ(content, speed_file_content(geometry, results.plots.list(c))) << path;
    const bool zoned = geometry.breaks.break_count != 0;
    EXPECT_EQ(content.substr(0, 1) == "A", zoned) << content.substr(0, 30);
    // The comparison above would also hold if both contents were empty.
    EXPECT_GT(content.size(), 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(routes, end_to_end, ::testing::Values(YXSD_EXAMPLES "/sample"));

}  // namespace
}  // namespace yxsd
