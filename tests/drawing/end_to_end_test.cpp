// "  初始化" on the fixture routes, then both drawing commands: the written drawings read back
// with ezdxf, audit clean and hold exactly what was drawn.
#include <gtest/gtest.h>

#include "drawing/diagram_context.h"
#include "drawing/drawing_run.h"
#include "drawing/sheet_split.h"
#include "drawing_fixture.h"
#include "dxf_readback.h"
#include "speed/initialisation_run.h"

namespace yxsd {
namespace {

using testing::drawing_fixture;

class end_to_end : public ::testing::TestWithParam<const char*> {};

TEST_P(end_to_end, both_commands_write_clean_drawings) {
  const std::string python = testing::python_with("ezdxf").value_or("");
  if (python.empty()) GTEST_SKIP() << "python3 with ezdxf is not available";
  drawing_fixture f;
  f.add_title_block();
  f.geometry.clear();
  f.results = run_results{};
  const std::string route = std::string(YXSD_TEST_DATA) + "/speed/" + GetParam() + "/route";
  for (const char* ext : {".jdx", ".dl", ".zdm"}) f.shell.dialog_answers.push_back(route + ext);
  const run_outcome outcome = Command1_click(f.options, f.shell, f.geometry, f.results, [] {});
  ASSERT_TRUE(outcome.success) << (f.shell.messages.empty() ? "" : f.shell.messages[0].text);
  f.options.profile_vertical_scale = outcome.text18;
  f.options.sheet_length = outcome.text20;

  xpcmdbutton6_click(f.options, f.shell, f.geometry, f.results, f.state);
  // A sheet length of a fifth of the route gives several sheets.
  const double length = last_boundary(f.results) - first_boundary(f.results);
  f.options.sheet_length = std::to_string(static_cast<int>(length / 5 / 100) * 100 + 100);
  xpcmdbutton7_click(f.options, f.shell, f.geometry, f.results, f.state);

  EXPECT_TRUE(f.shell.messages.empty()) << f.shell.messages[0].text;
  ASSERT_EQ(f.shell.opened.size(), 2u);
  EXPECT_GE(f.state.sheets.boundary_count, 6);
  for (const std::string& path : f.shell.opened) testing::expect_read_back_as_drawn(python, path);
}

INSTANTIATE_TEST_SUITE_P(routes, end_to_end, ::testing::Values("r11", "r12", "r13"));

}  // namespace
}  // namespace yxsd
