// The written drawings read back with a real DXF reader (python3-ezdxf): audit without errors
// or fixes, and layers, style, blocks, texts and clips as drawn.
#include <gtest/gtest.h>

#include <algorithm>

#include "drawing/drawing_run.h"
#include "drawing/sheet_split.h"
#include "drawing_fixture.h"
#include "dxf_readback.h"

namespace yxsd {
namespace {

using testing::drawing_fixture;
using testing::dumped_texts;
using testing::dxf_readback;
using testing::json;

// The names of a table's entries, in the order of the file.
std::vector<std::string> names(const json& table) {
  std::vector<std::string> found;
  for (const json& entry : table) found.push_back(entry.at("name").get<std::string>());
  return found;
}

// Returns a reference into the dump, or a static null that outlives the call when no style has the
// name. Calling at() on that null throws, so a test that reads a missing style's font fails there.
const json& style_named(const json& dump, const std::string& name) {
  for (const json& s : dump.at("styles"))
    if (s.at("name") == name) return s;
  static const json none;
  return none;
}

// The block references of model space, of one block unless the name is empty.
std::vector<const json*> inserts(const json& dump, const std::string& block = "") {
  // The pointers lead into the dump, which must stay alive and unchanged while they are used.
  std::vector<const json*> found;
  for (const json& e : dump.at("modelspace"))
    if (e.at("type") == "INSERT" && (block.empty() || e.at("name") == block)) found.push_back(&e);
  return found;
}

// Corners are compared exactly, lower left first. A null clip has size 0, so a reference without
// one is passed over before any corner is read.
bool has_clip(const json& dump, double x0, double y0, double x1, double y1) {
  const std::vector<const json*> all = inserts(dump);
  return std::any_of(all.begin(), all.end(), [&](const json* e) {
    const json& c = e->at("clip");
    return c.size() == 2 && c[0][0] == x0 && c[0][1] == y0 && c[1][0] == x1 && c[1][1] == y1;
  });
}

class dxf_file : public ::testing::Test {
 protected:
  // A skip leaves SetUp at once and the test body is not run, so the title block is added only
  // when there is a reader to check the drawing.
  void SetUp() override {
    python = testing::python_with("ezdxf").value_or("");
    if (python.empty()) GTEST_SKIP() << "python3 with ezdxf is not available";
    f.add_title_block();
  }
  // A default result has exit code -1, so when the command opened no file or several, the caller's
  // check for 0 ends the test before the dump is read.
  dxf_readback written() {
    EXPECT_TRUE(f.shell.messages.empty());
    if (f.shell.opened.size() != 1) return {};
    return testing::read_back(python, f.shell.opened[0]);
  }
  std::string python;
  drawing_fixture f;
};

TEST_F(dxf_file, strip_reads_back_and_audits_clean) {
  xpcmdbutton6_click(f.options, f.shell, f.geometry, f.results, f.state);
  const dxf_readback r = written();
  ASSERT_EQ(r.exit_code, 0) << r.output.substr(0, 2000);
  const json& d = r.dump;
  EXPECT_EQ(d.at("dxfversion").get<std::string>(), "AC1015");
  const std::vector<std::string> layers = names(d.at("layers"));
  const std::vector<std::string> drawn = {"速度图", "纵断面图", "分段类型", "页码"};
  // The four layers must stand next to each other in this order; other layers may come before or
  // after them.
  EXPECT_NE(std::search(layers.begin(), layers.end(), drawn.begin(), drawn.end()), layers.end());
  EXPECT_EQ(style_named(d, "Kestro").at("font").get<std::string>(), "fsdb_e.shx");
  EXPECT_EQ(style_named(d, "Kestro").at("bigfont").get<std::string>(), "fsdb.shx");
  const std::vector<const json*> title = dumped_texts(d.at("modelspace"), "正向运行速度图（小客车、大货车）");
  EXPECT_TRUE(std::any_of(title.begin(), title.end(), [](const json* t) { return t->at("style") == "Kestro"; }));
  EXPECT_FALSE(dumped_texts(d.at("modelspace"), "K0+000~K2+500").empty());
  EXPECT_FALSE(dumped_texts(d.at("modelspace"), "坡度(%)/坡长(m)").empty());
  EXPECT_EQ(inserts(d).size(), 1u);
}

TEST_F(dxf_file, sheets_read_back_with_their_clips) {
  f.options.sheet_length = "1000";
  xpcmdbutton7_click(f.options, f.shell, f.geometry, f.results, f.state);
  const dxf_readback r = written();
  ASSERT_EQ(r.exit_code, 0) << r.output.substr(0, 2000);
  const json& d = r.dump;
  EXPECT_FALSE(style_named(d, "Kestro").is_null());
  // 2500 m in sheets of 1000 m makes three: one reference for the first sheet and two for each
  // later one, 1 + 2 · 2 = 5. Three title blocks bring the total to 8.
  EXPECT_EQ(inserts(d, "Kestro").size(), 5u);
  EXPECT_EQ(inserts(d).size(), 8u);
  // Sheet 2's stretch: 21000..22000 wide, from the frame bottom 277 mm up.
  EXPECT_TRUE(has_clip(d, 21000, -100, 22000, 13750));
  EXPECT_TRUE(has_clip(d, -1750, -100, 1000, 12875));
  EXPECT_FALSE(dumped_texts(d.at("modelspace"), "K2+000~K2+500").empty());
}

}  // namespace
}  // namespace yxsd
