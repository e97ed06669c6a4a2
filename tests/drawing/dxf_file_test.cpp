// The written drawings read back with a real DXF reader (python3-ezdxf): audit without errors
// or fixes, and layers, style, blocks, texts and clips as drawn.
#include <gtest/gtest.h>

#include "drawing/drawing_run.h"
#include "drawing/sheet_split.h"
#include "drawing_fixture.h"

namespace yxsd {
namespace {

using testing::drawing_fixture;

using testing::command_result;

command_result check_dxf(const std::string& python, const std::string& path) {
  return testing::run_command(python + " '" + std::string(YXSD_TEST_DATA) + "/../drawing/check_dxf.py' '" + path + "'");
}

class dxf_file : public ::testing::Test {
 protected:
  void SetUp() override {
    python = testing::python_with("ezdxf").value_or("");
    if (python.empty()) GTEST_SKIP() << "python3 with ezdxf is not available";
    f.add_title_block();
  }
  command_result written() {
    EXPECT_TRUE(f.shell.messages.empty());
    if (f.shell.opened.size() != 1) return {};
    return check_dxf(python, f.shell.opened[0]);
  }
  static std::size_t count(const std::string& haystack, const std::string& needle) {
    std::size_t n = 0;
    for (std::size_t at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + 1)) ++n;
    return n;
  }
  std::string python;
  drawing_fixture f;
};

TEST_F(dxf_file, strip_reads_back_and_audits_clean) {
  xpcmdbutton6_click(f.options, f.shell, f.geometry, f.results, f.state);
  const command_result r = written();
  ASSERT_EQ(r.exit_code, 0) << r.output;
  EXPECT_NE(r.output.find("\"dxfversion\": \"AC1015\""), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("\"速度图\", \"纵断面图\", \"分段类型\", \"页码\""), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("\"Kestro\": [\"fsdb_e.shx\", \"fsdb.shx\"]"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("\"text\": \"正向运行速度图（小客车、大货车）\", \"style\": \"Kestro\""), std::string::npos);
  EXPECT_NE(r.output.find("\"text\": \"K0+000~K2+500\""), std::string::npos);
  EXPECT_NE(r.output.find("\"text\": \"坡度(%)/坡长(m)\""), std::string::npos);
  EXPECT_EQ(count(r.output, "\"type\": \"INSERT\""), 1u) << r.output;
}

TEST_F(dxf_file, sheets_read_back_with_their_clips) {
  f.options.sheet_length = "1000";
  xpcmdbutton7_click(f.options, f.shell, f.geometry, f.results, f.state);
  const command_result r = written();
  ASSERT_EQ(r.exit_code, 0) << r.output;
  EXPECT_NE(r.output.find("\"Kestro\""), std::string::npos);
  EXPECT_EQ(count(r.output, "\"name\": \"Kestro\""), 5u) << r.output;
  EXPECT_EQ(count(r.output, "\"type\": \"INSERT\""), 8u) << r.output;
  // Sheet 2's stretch: 21000..22000 wide, from the frame bottom 277 mm up.
  EXPECT_NE(r.output.find("\"clip\": [[21000.0, -100.0], [22000.0, 13750.0]]"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("\"clip\": [[-1750.0, -100.0], [1000.0, 12875.0]]"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("\"text\": \"K2+000~K2+500\""), std::string::npos);
}

}  // namespace
}  // namespace yxsd
