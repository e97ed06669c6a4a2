// Whole drawings written as DXF and read back by a real reader (python3-ezdxf).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <numbers>

#include "cad_test_files.h"
#include "platform/cad/cad.h"
#include "platform/cad/document_file.h"
#include "platform/cad/test_access.h"

namespace yxsd::cad {
namespace {

using testing::read_with_ezdxf;
using testing::temp_folder;

// Each test builds a whole drawing, writes it, lets read_dxf.py load it with ezdxf and compares
// the printed lines. No drawing is made in SetUp, because the tests set up their own styles and
// layers.
class dxf_read_back : public ::testing::Test {
 protected:
  void SetUp() override { test_access::quit_application(); }
  void TearDown() override { test_access::quit_application(); }

  // An empty result means that python3 or ezdxf is missing, and callers skip on it. The file is
  // written before that is known, so write_dxf runs even on a machine without the reader.
  std::vector<std::string> written_and_read(const document& drawing) {
    std::string path = folder.file("drawing.dxf");
    write_dxf(drawing, path);
    auto lines = read_with_ezdxf(path);
    if (!lines) return {};
    return *lines;
  }

  // A text made the way the diagram makes every text.
  static text& diagram_text(block& space, const std::string& content, point anchor, double height, int color,
                            double rotation, int vertical, int horizontal) {
    text& t = space.add_text(content, anchor, height);
    t.set_color(color);
    t.set_scale_factor(0.7);
    // The style has to exist in the drawing under some spelling of this name; the file reads back
    // with the declared one, Kestro.
    t.set_style_name("kestro");
    t.set_rotation(rotation);
    t.set_vertical_alignment(vertical);
    t.set_horizontal_alignment(horizontal);
    // Comes after both alignments: in AutoCAD the alignment point only takes effect once the text
    // has an alignment other than the default.
    t.set_text_alignment_point(anchor);
    return t;
  }

  temp_folder folder;
};

TEST_F(dxf_read_back, strip_reads_back_as_drawn_without_audit_findings) {
  application& app = connection().start();
  // The template path mixes slashes and backslashes on purpose.
  document& drawing = app.add_document("/opt/cad\\TEMPLATE\\acad.dwt");
  text_style& style = drawing.add_text_style("Kestro");
  style.set_font_file("fsdb_e.shx");
  style.set_big_font_file("fsdb.shx");
  // A folder name in Chinese makes the path of the external reference pass through GBK and back.
  std::filesystem::create_directory(folder.file("程序"));
  std::string title_block = folder.file("程序/tk.dwg");
  std::ofstream(title_block) << "title block";
  block& model = drawing.model_space();
  // Entities take the layer that is active when they are added. The title block and the point come
  // before the first set_active_layer and so belong to layer 0.
  model.insert_block({-35, -22, 0}, title_block, 2, 2, 1, 0);
  model.add_point({0, 0, 0}).set_color(5);
  drawing.set_active_layer(drawing.add_layer("速度图"));
  line& grid = model.add_line({0, 30, 0}, {1000, 30, 0});
  grid.set_color(250);
  // An explicit weight of 0 must stay distinct from an unset one, which reads back as -1.
  grid.set_line_weight(0);
  // The outline is closed by repeating its first point, so five vertices read back.
  polyline& frame = model.add_lightweight_polyline({0, 20, 1000, 20, 1000, 140, 0, 140, 0, 20});
  frame.set_color(5);
  frame.set_line_weight(50);
  model.add_circle({250.5, 60.25, 0}, 1).set_color(2);
  diagram_text(model, "速度（km/h）", {-16, 85, 0}, 8, 1, std::numbers::pi / 2, 1, 1);
  diagram_text(model, "正向运行速度图（小客车、大货车）", {500, 14, 0}, 8, 1, 0, 3, 1);
  drawing.set_active_layer(drawing.add_layer("纵断面图"));
  polyline& cell = model.add_lightweight_polyline({-1, 200, -1, 220});
  // Segment 0 is the only one. Its widths read back on the first vertex as (-1,200,2,2), while the
  // last vertex starts no segment and keeps 0,0.
  cell.set_width(0, 2, 2);
  cell.set_color(4);
  // The run of blanks inside the text must survive writing and reading unshortened.
  diagram_text(model, "第          页", {685, 549, 0}, 7, 150, 0, 2, 1);
  diagram_text(model, "坡度(%)/坡长(m)", {-30, 500, 0}, 8, 1, 0, 2, 1);
  // Nothing is drawn on this layer, yet it must be in the file and be named as the current one.
  drawing.set_active_layer(drawing.add_layer("页码"));

  std::vector<std::string> lines = written_and_read(drawing);
  if (lines.empty()) GTEST_SKIP() << "python3 with ezdxf is not available";
  // The lines come in the order of the report: audit, header, layers, styles, blocks, then
  // entities in the order they were added. Color 256 and weight -1 mean "by layer", that is, the
  // property was never set.
  std::vector<std::string> expected = {
      "audit errors=0 fixes=0",
      "version AC1015 codepage ANSI_936 encoding gbk",
      "xclipframe 1",
      "clayer 页码",
      "layer 0 color=7",
      "layer 速度图 color=7",
      "layer 纵断面图 color=7",
      "layer 页码 color=7",
      "layer Defpoints color=7",  // made by ezdxf itself when it loads a drawing
      "style Standard font=txt bigfont=",
      "style Kestro font=fsdb_e.shx bigfont=fsdb.shx",
      "block tk base=(0,0) xref=" + title_block,
      "INSERT layer=0 color=256 lw=-1 name=tk at=(-35,-22) scale=(2,2,1) rot=0",
      "POINT layer=0 color=5 lw=-1 at=(0,0)",
      "LINE layer=速度图 color=250 lw=0 start=(0,30) end=(1000,30)",
      "LWPOLYLINE layer=速度图 color=5 lw=50 points=[(0,20,0,0),(1000,20,0,0),(1000,140,0,0),(0,140,0,0),"
      "(0,20,0,0)]",
      "CIRCLE layer=速度图 color=2 lw=-1 center=(250.5,60.25) r=1",
      "TEXT layer=速度图 color=1 lw=-1 text=速度（km/h） insert=(-16,85) align=(-16,85) h=8 width=0.7 "
      "style=Kestro rot=90 halign=1 valign=1",
      "TEXT layer=速度图 color=1 lw=-1 text=正向运行速度图（小客车、大货车） insert=(500,14) align=(500,14) h=8 "
      "width=0.7 style=Kestro rot=0 halign=1 valign=3",
      "LWPOLYLINE layer=纵断面图 color=4 lw=-1 points=[(-1,200,2,2),(-1,220,0,0)]",
      "TEXT layer=纵断面图 color=150 lw=-1 text=第          页 insert=(685,549) align=(685,549) h=7 width=0.7 "
      "style=Kestro rot=0 halign=1 valign=2",
      "TEXT layer=纵断面图 color=1 lw=-1 text=坡度(%)/坡长(m) insert=(-30,500) align=(-30,500) h=8 width=0.7 "
      "style=Kestro rot=0 halign=1 valign=2",
  };
  EXPECT_EQ(lines, expected);
}

// Draws a diagram once, moves it into a block and shows it three times, each reference clipped to
// its own part. The order matters throughout: the objects are copied before model space is erased,
// and each xclip directly follows the insert it is meant for.
TEST_F(dxf_read_back, sheets_are_clipped_inserts_of_one_block) {
  application& app = connection().start();
  document& drawing = app.add_document("acad.dwt");
  drawing.add_text_style("Kestro");
  block& model = drawing.model_space();
  model.add_point({0, 0, 0}).set_color(5);
  drawing.set_active_layer(drawing.add_layer("速度图"));
  model.add_line({0, 30, 0}, {2000, 30, 0}).set_color(250);
  diagram_text(model, "大货车运行速度", {500, 60, 0}, 8, 6, 0, 1, 1);
  drawing.set_active_layer(drawing.add_layer("页码"));

  selection_set& everything = drawing.add_selection_set("Kestro");
  // The selection is taken before the block exists and holds what model space contains at this
  // point.
  everything.select(select_all);
  block& diagram = drawing.add_block({0, 0, 0}, "Kestro");
  drawing.copy_objects(everything.items(), diagram);
  // The block holds copies, so erasing the originals leaves the diagram in it intact.
  drawing.send_command("erase\rall\r\r");
  model.insert_block({0, 0, 0}, "Kestro", 1, 1, 1, 0);
  drawing.send_command("xclip\rl\r\r\rr\r-70,-44\r1000,700\r");
  drawing.send_command("xclipframe\r0\r");
  // Added after the first xclip; between the insert and the command it would be the last entity,
  // and xclip would refuse it.
  line& cut = model.add_line({1000, 0, 0}, {1000, 240, 0});
  cut.set_color(5);
  cut.set_line_weight(50);
  model.insert_block({840, 0, 0}, "kestro", 1, 1, 1, 0);
  // Corners are typed in drawing coordinates. With the insert at x = 840, the range 770 to 840 is
  // -70 to 0 inside the block, which is what clip_block must show.
  drawing.send_command("xclip\rl\r\r\rr\r770,-44\r840,700\r");
  model.insert_block({-160, 0, 0}, "KESTRO", 1, 1, 1, 0);
  // Here the insert lies at -160, so 840 to 1841 becomes 1000 to 2001 inside the block.
  drawing.send_command("xclip\rl\r\r\rr\r840,-44\r1841,510\r");
  drawing.send_command("zoom\re\r");

  std::vector<std::string> lines = written_and_read(drawing);
  if (lines.empty()) GTEST_SKIP() << "python3 with ezdxf is not available";
  // The second matrix of the filter as three rows of four numbers; it adds nothing to the inverse
  // of the insert.
  const std::string identity = " clip_enabled=1 transform=1,0,0,0,0,1,0,0,0,0,1,0";
  std::vector<std::string> expected = {
      "audit errors=0 fixes=0",
      "version AC1015 codepage ANSI_936 encoding gbk",
      "xclipframe 0",
      "clayer 页码",
      "layer 0 color=7",
      "layer 速度图 color=7",
      "layer 页码 color=7",
      "layer Defpoints color=7",
      "style Standard font=txt bigfont=",
      "style Kestro font=txt bigfont=",
      "block Kestro base=(0,0) xref=-",
      "  POINT layer=0 color=5 lw=-1 at=(0,0)",
      "  LINE layer=速度图 color=250 lw=-1 start=(0,30) end=(2000,30)",
      "  TEXT layer=速度图 color=6 lw=-1 text=大货车运行速度 insert=(500,60) align=(500,60) h=8 width=0.7 "
      "style=Kestro rot=0 halign=1 valign=1",
      "INSERT layer=页码 color=256 lw=-1 name=Kestro at=(0,0) scale=(1,1,1) rot=0 clip=[(-70,-44),(1000,700)] "
      "clip_block=[(-70,-44),(1000,700)]" + identity,
      "LINE layer=页码 color=5 lw=50 start=(1000,0) end=(1000,240)",
      "INSERT layer=页码 color=256 lw=-1 name=Kestro at=(840,0) scale=(1,1,1) rot=0 clip=[(770,-44),(840,700)] "
      "clip_block=[(-70,-44),(0,700)]" + identity,
      "INSERT layer=页码 color=256 lw=-1 name=Kestro at=(-160,0) scale=(1,1,1) rot=0 clip=[(840,-44),(1841,510)] "
      "clip_block=[(1000,-44),(2001,510)]" + identity,
  };
  EXPECT_EQ(lines, expected);
}

TEST_F(dxf_read_back, characters_beyond_gbk_read_back_unchanged) {
  // The euro sign went out as the GBK byte 0x80, which a GBK reader turns into no character.
  application& app = connection().start();
  document& drawing = app.add_document("acad.dwt");
  drawing.set_active_layer(drawing.add_layer("速度图"));
  // One text combines the euro sign, Korean letters and a character beyond the basic plane, which
  // needs two UTF-16 halves in the file.
  drawing.model_space().add_text("速度€ 한글 𠀀", {0, 0, 0}, 1);

  std::vector<std::string> lines = written_and_read(drawing);
  if (lines.empty()) GTEST_SKIP() << "python3 with ezdxf is not available";
  EXPECT_EQ(lines.at(0), "audit errors=0 fixes=0");
  // The only entity is the last line printed. It also shows the defaults of a text whose
  // properties were never set: style Standard, width 1 and both alignments 0.
  EXPECT_EQ(lines.back(),
            "TEXT layer=速度图 color=256 lw=-1 text=速度€ 한글 𠀀 insert=(0,0) align=(0,0) h=1 width=1 "
            "style=Standard rot=0 halign=0 valign=0");
}

}  // namespace
}  // namespace yxsd::cad
