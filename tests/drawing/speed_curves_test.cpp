/*
 * Checks the speed diagram: its grid and axis, the kilometre posts, the curves of cars and trucks,
 * and their titles and labels. The fixture class draws a route and finds entities on the diagram's
 * layer by kind or by text. Mode 1 gives a continuous strip and mode 2 a layout that reads the
 * sheet plan, which must be filled in before the run. Expected heights follow from y(v) = u·v, so
 * a speed in km/h is also a height in paper millimetres.
 */
#include "drawing/speed_curves.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "drawing/drawing_run.h"
#include "drawing/kilometre_posts.h"
#include "geometry/chainage_breaks.h"
#include "platform/failures.h"
#include "drawing_fixture.h"

namespace yxsd {
namespace {

using testing::drawing_fixture;
using testing::of_kind_on_layer;

constexpr double u = 50;  // drawing units per paper mm with the fixture's scales; y(v) = u·v

class speed_curves : public ::testing::Test {
 protected:
  drawing_fixture f;

  // A failed ASSERT here leaves the helper, not the calling test.
  void run(int mode = 1) {
    ASSERT_TRUE(f.draw(mode));
  }
  std::vector<cad::line*> lines() const { return of_kind_on_layer<cad::line>(f.model(), "速度图"); }
  std::vector<cad::text*> texts() const { return of_kind_on_layer<cad::text>(f.model(), "速度图"); }
  std::vector<cad::polyline*> polylines() const { return of_kind_on_layer<cad::polyline>(f.model(), "速度图"); }
  std::vector<cad::circle*> circles() const { return of_kind_on_layer<cad::circle>(f.model(), "速度图"); }
  std::vector<cad::text*> texts_reading(const std::string& s) const {
    std::vector<cad::text*> found;
    for (cad::text* t : texts())
      if (t->content() == s) found.push_back(t);
    return found;
  }
  // Throws unless the text occurs exactly once, so a duplicate label fails the test just as a
  // missing one does.
  cad::text& text(const std::string& s) const {
    auto found = texts_reading(s);
    if (found.size() != 1) throw std::runtime_error("not one text " + s);
    return *found[0];
  }
};

void expect_at(const cad::text& t, double x, double y, int vertical, int horizontal) {
  EXPECT_DOUBLE_EQ(t.alignment_point().x, x) << t.content();
  EXPECT_DOUBLE_EQ(t.alignment_point().y, y) << t.content();
  EXPECT_EQ(static_cast<int>(t.vertical()), vertical) << t.content();
  EXPECT_EQ(static_cast<int>(t.horizontal()), horizontal) << t.content();
}

TEST_F(speed_curves, grid_frame_and_design_speed_line) {
  run();
  auto l = lines();
  ASSERT_GE(l.size(), 12u);
  // The grid has the eleven inner lines for 30 to 130 km/h. The twelfth line is the design speed,
  // drawn after the grid so that it lies over the grid line at 100.
  for (int k = 0; k < 11; ++k) {
    EXPECT_EQ(l[k]->start().x, 0);
    EXPECT_EQ(l[k]->end().x, 2500);
    EXPECT_EQ(l[k]->start().y, (30 + 10 * k) * u);
    EXPECT_EQ(l[k]->color(), 250);
    EXPECT_EQ(l[k]->line_weight(), 0);
  }
  EXPECT_EQ(l[11]->start().y, 100 * u);
  EXPECT_EQ(l[11]->color(), 3);
  // The frame is the first polyline on the layer. Its vertex 2 is the upper right corner, at 140
  // km/h.
  auto frame = polylines().front();
  ASSERT_EQ(frame->vertices().size(), 5u);
  EXPECT_EQ(frame->vertices()[2].x, 2500);
  EXPECT_EQ(frame->vertices()[2].y, 140 * u);
  EXPECT_EQ(frame->color(), 5);
  EXPECT_EQ(frame->line_weight(), 50);
}

TEST_F(speed_curves, axis_numbers_and_range_stations) {
  run();
  // The numbers run from 20 to 140, so unlike the grid lines they include the lower and upper edge
  // of the diagram.
  for (int v = 20; v <= 140; v += 10) {
    cad::text& t = text(std::to_string(v));
    expect_at(t, -1 * u, v * u, 1, 2);
    EXPECT_EQ(t.height(), 2.5 * u);
    EXPECT_EQ(t.color(), 1);
  }
  expect_at(text("K0+000"), 0, 22.5 * u, 3, 0);
  expect_at(text("K2+500"), 2500, 22.5 * u, 1, 0);
  EXPECT_EQ(text("K2+500").color(), 151);
  EXPECT_DOUBLE_EQ(text("K2+500").rotation(), half_pi);
}

struct post_case {
  const char* name;
  int break_count;
  // The stationing reads back up to the break and continues from ahead, so ahead > back is a gap
  // and ahead < back an overlap.
  double back, ahead;                                 // the one break
  std::vector<std::pair<std::string, double>> posts;  // label, chainage
};

// Labels show stations while positions are chainages along the route. With back 1500 and ahead
// 1800, K2 lies 200 m past the break, at 1700. With back 1200 and ahead 900 the station 1000 is
// passed twice, at 1000 and at 1200 + 100 = 1300. A kilometre exactly on the start or end of a
// zone gets no post, as the last two rows show.
TEST_F(speed_curves, kilometre_posts_zone_by_zone) {
  const post_case cases[] = {
      {"no_break", 0, 0, 0, {{"K1", 1000}, {"K2", 2000}}},
      {"gap", 1, 1500, 1800, {{"K1", 1000}, {"K2", 1700}}},
      {"overlap_same_kilometre_twice", 1, 1200, 900, {{"K1", 1000}, {"K1", 1300}, {"K2", 2300}}},
      {"zone_starts_on_a_kilometre", 1, 800, 1000, {{"K2", 1800}}},
      {"post_on_a_zone_end", 1, 1000, 1100, {{"K2", 1900}}},
  };
  for (const post_case& c : cases) {
    drawing_fixture g;
    if (c.break_count == 1) testing::set_one_break(g.geometry.breaks, 0, 2500, c.back, c.ahead);
    ASSERT_TRUE(g.draw()) << c.name;
    std::vector<std::pair<std::string, double>> found;
    // The length limit keeps out the range stations such as K0+000, which also begin with K.
    for (cad::text* t : of_kind_on_layer<cad::text>(g.model(), "速度图"))
      if (t->content().size() <= 3 && t->content()[0] == 'K') {
        found.emplace_back(t->content(), t->alignment_point().x);
        EXPECT_EQ(t->alignment_point().y, 22.5 * u);
        EXPECT_EQ(static_cast<int>(t->vertical()), 2);
      }
    EXPECT_EQ(found, c.posts) << c.name;
    // Each post has a short stroke from the diagram's lower edge up to its label; counting them
    // catches a label without a stroke.
    std::size_t ticks = 0;
    for (cad::line* l : of_kind_on_layer<cad::line>(g.model(), "速度图"))
      if (l->color() == 1 && l->start().y == 20 * u && l->end().y == 22.5 * u) ++ticks;
    EXPECT_EQ(ticks, c.posts.size()) << c.name;
  }
}

TEST_F(speed_curves, strip_curves_with_a_circle_at_every_point) {
  run();
  auto p = polylines();
  ASSERT_EQ(p.size(), 3u);  // frame, car, truck
  const cad::polyline& car = *p[1];
  const cad::polyline& truck = *p[2];
  EXPECT_EQ(car.color(), 4);
  EXPECT_EQ(truck.color(), 6);
  EXPECT_EQ(car.line_weight(), 40);
  ASSERT_EQ(car.vertices().size(), 8u);
  EXPECT_EQ(car.vertices()[2].x, 500);
  EXPECT_EQ(car.vertices()[2].y, 80 * u);
  EXPECT_EQ(truck.vertices()[7].y, 72 * u);
  auto c = circles();
  // Two curves of eight points each: indices 0 to 7 belong to the car, 8 to 15 to the truck.
  ASSERT_EQ(c.size(), 16u);
  EXPECT_EQ(c[0]->radius(), 0.5 * u);
  EXPECT_EQ(c[0]->color(), 2);
  EXPECT_EQ(c[7]->center().x, 2500);
  EXPECT_EQ(c[7]->center().y, 100 * u);
  // The circles of a curve come before its polyline.
  auto all = f.model().entities();
  auto index_of = [&](const cad::entity* e) { return std::find(all.begin(), all.end(), e) - all.begin(); };
  EXPECT_LT(index_of(c[7]), index_of(&car));
  EXPECT_GT(index_of(c[8]), index_of(&car));
}

TEST_F(speed_curves, reverse_direction_draws_the_reverse_lists) {
  f.options.draw_forward = false;
  f.options.draw_reverse = true;
  run();
  auto p = polylines();
  ASSERT_EQ(p.size(), 3u);
  // The last points of the reverse lists are 110 and 75 km/h, against 100 and 72 forward, so a
  // mix-up of the lists would show here.
  EXPECT_EQ(p[1]->vertices()[7].y, 110 * u);
  EXPECT_EQ(p[2]->vertices()[7].y, 75 * u);
  EXPECT_EQ(texts_reading("返向运行速度图（小客车、大货车）").size(), 1u);
}

TEST_F(speed_curves, title_legend_and_range_label_of_the_strip) {
  run();
  expect_at(text("正向运行速度图（小客车、大货车）"), 1250, 20 * u - 3 * u, 3, 1);
  // xm 1250: car 95.4 km/h, truck 68.4 km/h; d = 8.35 km/h, dx = 22.5 mm.
  const double d = 8.35 * u, dx = 22.5 * u;
  expect_at(text("小客车运行速度"), 1250 + d + dx / 2, 95.4 * u + d + 0.1 * d, 1, 1);
  expect_at(text("大货车运行速度"), 1250 + d + dx / 2, 68.4 * u - d + 0.05 * d, 1, 1);
  expect_at(text("设计速度"), 1250 + d + 0.3 * dx, 100 * u + d + 0.1 * d, 1, 1);
  // The range label has no leader: it sits at 3/8 of the range, just above the design speed plus
  // 20 km/h.
  expect_at(text("设计速度+20km/h范围"), 2500 * 3.0 / 8, 120 * u + 0.1 * d, 1, 1);
  EXPECT_EQ(text("设计速度+20km/h范围").color(), 2);
  EXPECT_EQ(text("小客车运行速度").color(), 4);
  EXPECT_EQ(text("大货车运行速度").color(), 6);
  EXPECT_EQ(text("设计速度").color(), 3);
  // The truck's leader runs from the curve down to the kink, then the rule is drawn back to it.
  auto l = lines();
  // The colour alone also fits the rule, so the start at xm picks out the leader. The rule is the
  // next line in drawing order.
  auto leader = std::find_if(l.begin(), l.end(), [&](cad::line* x) { return x->color() == 6 && x->start().x == 1250; });
  ASSERT_NE(leader, l.end());
  EXPECT_DOUBLE_EQ((*leader)->end().y, 68.4 * u - d);
  EXPECT_DOUBLE_EQ((*(leader + 1))->start().x, 1250 + d + dx);
  EXPECT_DOUBLE_EQ((*(leader + 1))->end().x, 1250 + d);
}

TEST_F(speed_curves, trucks_only) {
  // With this option set the car's curve, circles and label go, and so does the +20 km/h label;
  // the title names trucks alone.
  f.options.truck_grade_2pct_all = 1;
  run();
  auto p = polylines();
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[1]->color(), 6);
  EXPECT_EQ(circles().size(), 8u);
  EXPECT_EQ(texts_reading("正向运行速度图（大货车）").size(), 1u);
  EXPECT_TRUE(texts_reading("小客车运行速度").empty());
  EXPECT_TRUE(texts_reading("设计速度+20km/h范围").empty());
  EXPECT_EQ(texts_reading("大货车运行速度").size(), 1u);
  EXPECT_EQ(texts_reading("设计速度").size(), 1u);
}

TEST_F(speed_curves, design_speed_120_puts_the_range_label_over_the_frame) {
  f.options.design_speed = "120";
  run();
  // 120 + 20 = 140 km/h is the top of the frame, and the usual offset of 0.1·d = 0.835u places the
  // text above it.
  EXPECT_DOUBLE_EQ(text("设计速度+20km/h范围").alignment_point().y, 140 * u + 0.835 * u);
}

TEST_F(speed_curves, sheet_layout_has_a_title_per_sheet_and_no_end_circles) {
  // Filled in by hand, since the test calls the drawing without the command that plans the sheets.
  f.state.sheets.boundary_count = 4;
  const double g[] = {0, 1000, 2000, 2500};
  for (int k = 0; k < 4; ++k) f.state.sheets.boundary(k + 1) = g[k];
  // Titles and labels are centred per sheet: (0 + 1000)/2, (1000 + 2000)/2 and (2000 + 2500)/2.
  run(2);
  auto titles = texts_reading("正向运行速度图（小客车、大货车）");
  ASSERT_EQ(titles.size(), 3u);
  EXPECT_EQ(titles[0]->alignment_point().x, 500);
  EXPECT_EQ(titles[1]->alignment_point().x, 1500);
  EXPECT_EQ(titles[2]->alignment_point().x, 2250);
  EXPECT_EQ(texts_reading("小客车运行速度").size(), 3u);
  EXPECT_EQ(texts_reading("设计速度+20km/h范围").size(), 3u);
  // Sheet 2 (1000..2000) centres on 1500: car 85 + 7·50/250 = 86.4 km/h.
  EXPECT_DOUBLE_EQ(texts_reading("小客车运行速度")[1]->alignment_point().y, 86.4 * u + 8.35 * u * 1.1);
  auto c = circles();
  // The first and last of the eight points lose their circle on both curves, which leaves 2·6 =
  // 12. The sheet split draws those end circles itself, on the page layer.
  ASSERT_EQ(c.size(), 12u);
  for (cad::circle* x : c) {
    EXPECT_NE(x->center().x, 0);
    EXPECT_NE(x->center().x, 2500);
  }
}

}  // namespace
}  // namespace yxsd

namespace yxsd {
namespace {

// Between 2^63 and 2^64 neighbouring doubles are 2048 apart. Near 1e19 a step of 1000 is less than
// half of that, so the sum rounds back to the same number.
TEST(kilometre_posts_far_out, fail_instead_of_looping_for_ever) {
  // At a chainage where adding 1000 m no longer changes the number the post loop never ended.
  chainage_break_table b;
  // The zone has to cover the range asked for, so that the search for posts really begins.
  b.zone_start(1) = 1e19 - 1e5;
  b.zone_end(1) = 2e19;
  EXPECT_THROW(kilometre_posts(b, 1e19, 1e19 + 1e6), arithmetic_error);
}

}  // namespace
}  // namespace yxsd
