// Whole workbooks of the table run read back by a real reader (openpyxl, through a script).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>

#include "support/python_with.h"
#include "support/scripted_desktop.h"
#include "support/temp_folder.h"
#include "tables/table_fixture.h"
#include "tables/table_run.h"

namespace yxsd {
namespace {

using namespace yxsd::testing;

const char* check_script = YXSD_TEST_DATA "/../tables/check_tables_xlsx.py";

int run_shell(const std::string& command) {
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct xlsx_case {
  const char* name;
  int check11;
  const char* layout;
  const char* route;
};

class tables_xlsx_file : public ::testing::TestWithParam<xlsx_case> {};

TEST_P(tables_xlsx_file, reads_back_as_written) {
  auto python = python_with("openpyxl");
  if (!python) GTEST_SKIP() << "python3 with openpyxl is missing";
  const xlsx_case& c = GetParam();
  documents_in_temp_folder documents("yxsd-tables-xlsx");
  settings options;
  options.prescribed_table_format = c.check11;
  scripted_desktop screen;
  route_geometry geometry = small_route_geometry();
  run_results results = std::string(c.route) == "small" ? small_route_results() : tangent_route_results(45);
  spreadsheet_connection connection;
  xpcmdbutton1_click(options, screen, geometry, results, connection);
  ASSERT_TRUE(screen.messages.empty()) << screen.messages[0].text;
  ASSERT_EQ(screen.opened.size(), 1u);
  int status = run_shell(*python + " '" + check_script + "' '" + screen.opened[0] + "' " + c.layout + " " + c.route);
  if (status == 77) GTEST_SKIP() << "openpyxl is missing";
  EXPECT_EQ(status, 0) << "see the differences above, file " << screen.opened[0];
}

INSTANTIATE_TEST_SUITE_P(layouts, tables_xlsx_file,
                         ::testing::Values(xlsx_case{"prescribed_small", 1, "prescribed", "small"},
                                           xlsx_case{"detailed_small", 0, "detailed", "small"},
                                           xlsx_case{"prescribed_two_pages", 1, "prescribed", "tangents45"},
                                           xlsx_case{"detailed_two_pages", 0, "detailed", "tangents45"}),
                         [](const ::testing::TestParamInfo<xlsx_case>& info) { return info.param.name; });

}  // namespace
}  // namespace yxsd
