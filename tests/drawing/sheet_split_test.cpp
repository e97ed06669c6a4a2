/*
 * Runs the command that draws the route and then lays it out as sheets side by side, and checks
 * the result in the model space. The drawn route is moved into one block, and each sheet shows
 * parts of that block through clipped inserts, with page marks added on top. Sheets are a fixed
 * distance apart, so the expected positions combine that distance with the chainage where a sheet
 * begins. Further tests cover bad sheet lengths and failures before and during the sheet steps;
 * what reaches the user is read from the fixture's shell.
 */
#include "drawing/sheet_split.h"

#include <gtest/gtest.h>

#include "drawing/drawing_run.h"
#include "drawing_fixture.h"
#include "dxf_readback.h"
#include "platform/cad/test_access.h"

namespace yxsd {
namespace {

using testing::drawing_fixture;
using testing::of_kind_on_layer;

constexpr double u = 50;           // drawing units per paper mm
constexpr double sheet = 420 * u;  // distance between sheets
constexpr double x0p = -35 * u;    // frame corner of sheet 1
constexpr double y0 = -2 * u;
constexpr double top = 257.5 * u;  // diagram_top of the fixture

using corners = std::pair<std::pair<double, double>, std::pair<double, double>>;

struct insert_row {
  std::string block;
  double x;
  corners clip;
};

// Lists the inserts in drawing order, title blocks included. An insert without a clip gets corners
// of zero.
std::vector<insert_row> inserts_of(const drawing_fixture& f) {
  std::vector<insert_row> rows;
  for (cad::block_reference* r : f.model().entities_of<cad::block_reference>()) {
    corners c{};
    if (r->clip())
      c = {{r->clip()->lower_left.x, r->clip()->lower_left.y}, {r->clip()->upper_right.x, r->clip()->upper_right.y}};
    rows.push_back({r->block_name(), r->insertion_point().x, c});
  }
  return rows;
}

class sheet_split : public ::testing::Test {
 protected:
  drawing_fixture f;
  // Uses the fixture's own state, so the sheet plan and layout can be read from f.state
  // afterwards.
  void split() { xpcmdbutton7_click(f.options, f.shell, f.geometry, f.results, f.state); }
  std::vector<cad::circle*> circles() const { return of_kind_on_layer<cad::circle>(f.model(), "页码"); }
  // On the page layer, colour 5 marks the lines that close a sheet where the route is cut.
  std::vector<cad::line*> cut_lines() const {
    std::vector<cad::line*> found;
    for (cad::line* l : of_kind_on_layer<cad::line>(f.model(), "页码"))
      if (l->color() == 5) found.push_back(l);
    return found;
  }
};

TEST_F(sheet_split, three_sheets_side_by_side) {
  f.options.sheet_length = "1000";
  split();
  EXPECT_TRUE(f.shell.messages.empty());
  const sheet_plan& s = f.state.sheets;
  ASSERT_EQ(s.boundary_count, 4);
  EXPECT_EQ(s.boundary(2), 1000);
  EXPECT_EQ(s.boundary(3), 2000);

  const auto& sent = f.doc().sent_commands();
  ASSERT_GE(sent.size(), 4u);
  // The window is the area of three sheets with a margin of 500 units: x from -1750 - 500 to -1750
  // + 3·21000 + 500, y from -100 - 500 to 12875 + 500.
  EXPECT_EQ(sent[1], "zoom w\r-2250,-600 61750,13375\r");
  // The erase empties the model space, so the entities must have been copied into the block before
  // it.
  EXPECT_EQ(sent[2], "erase\rall\r\r");
  // The clip of sheet 1 goes through the command line, with the corners x0p, y0 and boundary 2,
  // top; the same rectangle is expected on the first insert below.
  EXPECT_EQ(sent[3], "xclip\rl\r\r\rr\r-1750,-100\r1000,12875\r");
  EXPECT_EQ(sent[4], "xclipframe\r0\r");
  EXPECT_EQ(sent.back(), "zoom\re\r");
  EXPECT_EQ(f.doc().xclipframe(), 0);

  cad::block* block = f.doc().find_block("Kestro");
  ASSERT_NE(block, nullptr);
  EXPECT_FALSE(block->entities().empty());
  EXPECT_FALSE(of_kind_on_layer<cad::polyline>(*block, "速度图").empty());
  EXPECT_NE(f.doc().find_selection_set("Kestro"), nullptr);

  // Sheet 1 needs one insert, since the ruler and the first stretch adjoin. Each later sheet takes
  // two: one moved by whole sheets and clipped to the ruler strip left of x = 0, and one moved so
  // that its stretch begins right beside it. For sheet 2 the second shift is 21000 - 1000 = 20000,
  // which brings chainage 1000 to x = 21000. The last clip reaches one unit past its 500 m
  // stretch.
  const std::vector<insert_row> expected = {
      {"Kestro", 0, {{x0p, y0}, {1000, top}}},
      {"Kestro", sheet, {{x0p + sheet, y0}, {sheet, top}}},
      {"Kestro", sheet - 1000, {{sheet, y0}, {sheet + 1000, y0 + 277 * u}}},
      {"Kestro", 2 * sheet, {{x0p + 2 * sheet, y0}, {2 * sheet, top}}},
      {"Kestro", 2 * sheet - 2000, {{2 * sheet, y0}, {2 * sheet + 501, y0 + 277 * u}}},
  };
  auto inserts = inserts_of(f);
  ASSERT_EQ(inserts.size(), expected.size());
  for (std::size_t k = 0; k < expected.size(); ++k) {
    EXPECT_EQ(inserts[k].block, expected[k].block) << k;
    EXPECT_EQ(inserts[k].x, expected[k].x) << k;
    EXPECT_EQ(inserts[k].clip, expected[k].clip) << k;
  }
  // Everything drawn before the block went into it; model space holds only the sheets.
  EXPECT_TRUE(of_kind_on_layer<cad::text>(f.model(), "速度图").empty());

  // Each of the two cuts has a pair of lines, one over the speed diagram and one from 150u to
  // 207.5u, where the profile begins. The last sheet ends with the range and gets none.
  auto cuts = cut_lines();
  ASSERT_EQ(cuts.size(), 4u);
  for (int k : {0, 1}) EXPECT_EQ(cuts[k]->start().x, 1000);
  for (int k : {2, 3}) EXPECT_EQ(cuts[k]->start().x, sheet + 1000);
  EXPECT_EQ(cuts[0]->start().y, 20 * u);
  EXPECT_EQ(cuts[0]->end().y, 140 * u);
  EXPECT_EQ(cuts[1]->start().y, 150 * u);
  EXPECT_EQ(cuts[1]->end().y, 207.5 * u);
  EXPECT_EQ(cuts[1]->line_weight(), 50);

  // The strip's end circles are drawn again on the page layer once the sheets exist. The end pair
  // moves with the last stretch, to 2500 + 42000 - 2000 = 42500.
  auto c = circles();
  ASSERT_EQ(c.size(), 4u);
  EXPECT_EQ(c[0]->center().x, 0);  // start: car, truck
  EXPECT_EQ(c[0]->center().y, 100 * u);
  EXPECT_EQ(c[1]->center().y, 70 * u);
  EXPECT_EQ(c[2]->center().x, 2500 + 2 * sheet - 2000);  // end, shifted to the last sheet
  EXPECT_EQ(c[2]->center().y, 100 * u);
  EXPECT_EQ(c[3]->center().y, 72 * u);
  EXPECT_EQ(c[3]->radius(), 0.5 * u);
  EXPECT_EQ(c[3]->color(), 2);

  // Without "tk.dwg": no title blocks, no page boxes.
  EXPECT_TRUE(of_kind_on_layer<cad::text>(f.model(), "页码").empty());
  ASSERT_EQ(f.shell.opened.size(), 1u);
}

TEST_F(sheet_split, title_blocks_and_page_boxes_with_tk_dwg) {
  f.options.sheet_length = "1000";
  // The title block has to be available before the split, which otherwise leaves out title blocks
  // and page boxes.
  f.add_title_block();
  split();
  std::vector<double> title_blocks;
  for (cad::block_reference* r : f.model().entities_of<cad::block_reference>())
    if (r->block_name() != "Kestro") {
      title_blocks.push_back(r->insertion_point().x);
      EXPECT_EQ(r->insertion_point().y, y0);
      // H/1000 with the fixture's horizontal scale of 50000.
      EXPECT_EQ(r->x_scale(), 50);
      EXPECT_EQ(r->y_scale(), 50);
      // Sheet 1 takes H/1000 as z scale too, the later sheets 1.
      EXPECT_EQ(r->z_scale(), title_blocks.size() == 1 ? 50 : 1);
    }
  EXPECT_EQ(title_blocks, (std::vector<double>{x0p, x0p + sheet, x0p + 2 * sheet}));
  // Five texts per sheet, in drawing order: the two captions, the sheet's number, the number of
  // sheets and its stretch of stations.
  std::vector<std::string> page;
  for (cad::text* t : of_kind_on_layer<cad::text>(f.model(), "页码")) page.push_back(t->content());
  const std::vector<std::string> expected = {"第          页", "共          页", "1", "3", "K0+000~K1+000",
                                             "第          页", "共          页", "2", "3", "K1+000~K2+000",
                                             "第          页", "共          页", "3", "3", "K2+000~K2+500"};
  EXPECT_EQ(page, expected);
  cad::text& box = testing::only_text(f.model(), "K1+000~K2+000");
  EXPECT_EQ(box.alignment_point().x, x0p + sheet + 355 * u);
  EXPECT_EQ(box.alignment_point().y, y0 + 269.5 * u);
  EXPECT_EQ(box.height(), 3.5 * u);
  EXPECT_EQ(box.color(), 150);
  EXPECT_EQ(box.rotation(), 0);
  EXPECT_EQ(static_cast<int>(box.vertical()), 2);
  EXPECT_EQ(static_cast<int>(box.horizontal()), 1);
}

// Worked by hand for a range that starts off the hundreds: S0 = 250 m, Se = 2500 m, L = 1000 m
// give boundaries 250, 1200, 2200, 2500 and stretch shifts t_k = S0 + s_k - G(k).
TEST_F(sheet_split, a_range_starting_off_the_hundreds_is_worked_by_hand) {
  f.options.sheet_length = "1000";
  f.add_title_block();
  testing::set_segments(f.results, {250, 700, 1200, 1700, 2500}, {"曲线", "平直", "曲线", "平直"});
  const std::vector<double> x = {250, 500, 700, 1200, 1450, 1700, 2500};
  testing::set_plot(f.results.plots.car_fwd, x, {100, 80, 90, 98, 85, 92, 100});
  testing::set_plot(f.results.plots.truck_fwd, x, {70, 60, 66, 70, 62, 65, 72});
  split();
  EXPECT_TRUE(f.shell.messages.empty());
  const sheet_plan& s = f.state.sheets;
  ASSERT_EQ(s.boundary_count, 4);
  EXPECT_EQ(s.boundary(2), 1200);
  EXPECT_EQ(s.boundary(3), 2200);
  EXPECT_EQ(f.state.layout.diagram_top, top);  // grade line 96..108 m as in the full range

  const double corner = 250 - 35 * u;  // x0'
  const auto& sent = f.doc().sent_commands();
  ASSERT_GE(sent.size(), 4u);
  EXPECT_EQ(sent[1], "zoom w\r-2000,-600 62000,13375\r");
  EXPECT_EQ(sent[3], "xclip\rl\r\r\rr\r-1500,-100\r1200,12875\r");

  // t2 = 250 + 21000 - 1200 = 20050 and t3 = 250 + 42000 - 2200 = 40050. A stretch thus always
  // begins at 250 plus whole sheets, the same place on the paper as on sheet 1.
  const double t2 = 250 + sheet - 1200, t3 = 250 + 2 * sheet - 2200;
  const std::vector<insert_row> expected = {
      {"Kestro", 0, {{corner, y0}, {1200, top}}},
      {"Kestro", sheet, {{corner + sheet, y0}, {250 + sheet, top}}},
      {"Kestro", t2, {{1200 + t2, y0}, {2200 + t2, y0 + 277 * u}}},
      {"Kestro", 2 * sheet, {{corner + 2 * sheet, y0}, {250 + 2 * sheet, top}}},
      {"Kestro", t3, {{2200 + t3, y0}, {2500 + t3 + 1, y0 + 277 * u}}},
  };
  std::vector<insert_row> inserts;
  std::vector<double> title_blocks;
  // Kestro inserts and title blocks alternate in the model space, so they are sorted into two
  // lists before comparison.
  for (const insert_row& r : inserts_of(f)) (r.block == "Kestro" ? inserts.push_back(r) : title_blocks.push_back(r.x));
  ASSERT_EQ(inserts.size(), expected.size());
  for (std::size_t k = 0; k < expected.size(); ++k) {
    EXPECT_EQ(inserts[k].x, expected[k].x) << k;
    EXPECT_EQ(inserts[k].clip, expected[k].clip) << k;
  }
  EXPECT_EQ(title_blocks, (std::vector<double>{corner, corner + sheet, corner + 2 * sheet}));

  auto cuts = cut_lines();
  ASSERT_EQ(cuts.size(), 4u);
  EXPECT_EQ(cuts[0]->start().x, 1200);
  // 2200 + 20050 = 22250, the right end of the second stretch on its sheet.
  EXPECT_EQ(cuts[2]->start().x, 2200 + t2);

  auto c = circles();
  ASSERT_EQ(c.size(), 4u);
  EXPECT_EQ(c[0]->center().x, 250);
  EXPECT_EQ(c[2]->center().x, 2500 + t3);
  EXPECT_EQ(c[3]->center().y, 72 * u);

  for (const char* stretch : {"K0+250~K1+200", "K1+200~K2+200", "K2+200~K2+500"})
    EXPECT_EQ(testing::texts_reading(f.model(), stretch).size(), 1u) << stretch;
  EXPECT_EQ(testing::only_text(f.model(), "K1+200~K2+200").alignment_point().x, corner + sheet + 355 * u);

  // The written file holds the same.
  const std::string python = testing::python_with("ezdxf").value_or("");
  ASSERT_EQ(f.shell.opened.size(), 1u);
  if (!python.empty()) testing::expect_read_back_as_drawn(python, f.shell.opened[0]);
}

// 0 + 2500 meets the range end, so there are two boundaries, one sheet and no cut. The clip then
// ends at 2500 itself, without the extra unit of a later last sheet.
TEST_F(sheet_split, one_sheet_ends_exactly_at_the_range_end) {
  f.options.sheet_length = "2500";
  f.options.truck_grade_2pct_all = 1;
  split();
  ASSERT_EQ(f.state.sheets.boundary_count, 2);
  auto inserts = inserts_of(f);
  ASSERT_EQ(inserts.size(), 1u);
  EXPECT_EQ(inserts[0].clip, (corners{{x0p, y0}, {2500, top}}));
  EXPECT_TRUE(cut_lines().empty());
  // With a single sheet the end circles come before the start ones, the reverse of the order found
  // with three sheets.
  auto c = circles();  // trucks only: the truck's end and start
  ASSERT_EQ(c.size(), 2u);
  EXPECT_EQ(c[0]->center().x, 2500);
  EXPECT_EQ(c[0]->center().y, 72 * u);
  EXPECT_EQ(c[1]->center().x, 0);
}

TEST_F(sheet_split, end_circles_follow_the_direction_drawn) {
  f.options.sheet_length = "2500";
  f.options.draw_forward = false;  // Option1 not ticked: the reverse lists
  split();
  auto c = circles();  // end car, end truck, start car, start truck
  ASSERT_EQ(c.size(), 4u);
  // These speeds come from the reverse lists; the forward ones would give 100u and 72u at the end.
  const std::pair<double, double> expected[] = {{2500, 110 * u}, {2500, 75 * u}, {0, 101 * u}, {0, 71 * u}};
  for (std::size_t k = 0; k < c.size(); ++k) {
    EXPECT_EQ(c[k]->center().x, expected[k].first) << k;
    EXPECT_EQ(c[k]->center().y, expected[k].second) << k;
  }
}

TEST_F(sheet_split, unusable_sheet_lengths_draw_nothing) {
  const std::pair<const char*, const char*> cases[] = {
      {"0", "分图长度无效，请修改！"},
      {"-5", "分图长度无效，请修改！"},
      {"abc", "分图长度无效，请修改！"},
      {"100", "分图超过99张，请加大分图长度！"},
  };
  for (const auto& [length, message] : cases) {
    // A fresh fixture per case, so that exactly one message is expected each time.
    drawing_fixture g;
    // Over 20 km a length of 100 m would give 200 sheets, more than the 99 allowed; the other
    // lengths fail whatever the range is.
    testing::set_segments(g.results, {0, 20000}, {"平直"});
    g.options.sheet_length = length;
    // Starting the application first gives a document count to compare with, whether or not an
    // earlier test ran.
    cad::application& app = cad::connection().start();
    const std::size_t documents = app.documents().size();
    xpcmdbutton7_click(g.options, g.shell, g.geometry, g.results, g.state);
    ASSERT_EQ(g.shell.messages.size(), 1u) << length;
    EXPECT_EQ(g.shell.messages[0].text, message);
    EXPECT_EQ(g.shell.messages[0].title, "数据有误");
    EXPECT_EQ(app.documents().size(), documents) << length;
    EXPECT_TRUE(g.shell.opened.empty()) << length;
  }
}

TEST_F(sheet_split, a_failed_run_stops_before_the_sheets) {
  // The run opens its drawing before this scale makes it fail, so there is something to write; the
  // sheet steps must not start on it.
  f.options.speed_vertical_scale = "0";
  f.options.sheet_length = "1000";
  split();
  ASSERT_EQ(f.shell.messages.size(), 1u);
  EXPECT_EQ(f.shell.messages[0].text, "操作不当或其它未知错误！");
  EXPECT_EQ(f.doc().find_block("Kestro"), nullptr);
  EXPECT_EQ(f.shell.opened.size(), 1u);  // what was drawn is written
}

TEST_F(sheet_split, a_missing_member_in_the_sheet_steps_is_reported) {
  f.options.sheet_length = "1000";
  // Has to come before the split, which uses the same application. Copying into the block then
  // fails after the route itself was drawn, so the file is still written.
  cad::test_access::remove_member(cad::connection().start(), "CopyObjects");
  split();
  ASSERT_EQ(f.shell.messages.size(), 1u);
  EXPECT_EQ(f.shell.messages[0].text, "程序仅支持R2000以上版本！");
  EXPECT_EQ(f.shell.messages[0].icon, message_icon::critical);
  EXPECT_EQ(f.shell.opened.size(), 1u);
  // Ends the application that lacks the member, so that later tests don't get it through the
  // shared connection.
  cad::test_access::quit_application();
}

}  // namespace
}  // namespace yxsd
