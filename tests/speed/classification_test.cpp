// Segment classification: the ties are tested on the segment table itself, the steps that need
// the geometry on small hand-made routes.
#include "speed/classification.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "geometry/route_geometry.h"
#include "speed/initialisation_run.h"
#include "speed/pieces.h"
#include "speed/segmentation_fixtures.h"
#include "support/scripted_desktop.h"

namespace yxsd {
namespace {

using testing::alignment_of;
using testing::profile_of;

// A row of a segment table as the tests write it. The high end is not given: it is the low of the
// next row, or the end passed to table_of. Radius 0 is a tangent and a negative radius a
// switchback curve; type stays 0 where the function under test has to find it.
struct seg {
  double low;  // boundary at the low end
  double radius, grade;
  int type = 0;
};

// Segments in order and the last boundary.
segment_table table_of(const std::vector<seg>& segs, double end) {
  // The table counts from 1, and n segments need n + 1 boundaries. Lows 0 and 400 with the end
  // 1000 give boundaries 0, 400, 1000 and a count of 3. No rows give the one boundary end and a
  // count of 1, a table without a segment.
  segment_table t;
  int k = 0;
  for (const seg& sg : segs) {
    ++k;
    t.seg_boundary(k) = sg.low;
    t.seg_radius(k) = sg.radius;
    t.seg_grade(k) = sg.grade;
    t.seg_type(k) = sg.type;
  }
  t.seg_boundary(k + 1) = end;
  t.seg_boundary_count = k + 1;
  return t;
}

std::vector<double> boundaries_of(const segment_table& t) {
  std::vector<double> b;
  for (int k = 1; k <= t.seg_boundary_count; ++k) b.push_back(t.seg_boundary(k));
  return b;
}

std::vector<int> types_of(const segment_table& t) {
  std::vector<int> v;
  // The last boundary opens no segment, so this list is one shorter than that of boundaries_of.
  for (int k = 1; k <= t.seg_boundary_count - 1; ++k) v.push_back(t.seg_type(k));
  return v;
}

// The rows sit on and beside the 2 % and 3 % limits, because the switches decide what happens on
// the limit itself. The size of the grade decides, not its sign: -0.03 behaves like 0.03. A
// segment that ends as type 1 has its grade set to 0, so 2.5 % on a tangent becomes 0, while the
// other types keep their signed grade.
TEST(segment_types, bands_and_ties) {
  struct row {
    const char* name;
    std::function<void(settings&)> set;
    double radius, grade;
    int type;
    double grade_after;
  } rows[] = {
      {"tangent 2.5 % is flat", [](settings&) {}, 0, 0.025, 1, 0},
      {"tangent 3 % with Check2", [](settings&) {}, 0, 0.03, 3, 0.03},
      {"tangent 3 % without Check2", [](settings& s) { s.grade_3pct_steep = 0; }, 0, -0.03, 1, 0},
      {"tangent 2.99 % without Check2", [](settings& s) { s.grade_3pct_steep = 0; }, 0, 0.0299, 1, 0},
      {"tangent 3.01 % without Check2", [](settings& s) { s.grade_3pct_steep = 0; }, 0, 0.0301, 3, 0.0301},
      {"tangent down-grade 3.5 % without Check2", [](settings& s) { s.grade_3pct_steep = 0; }, 0, -0.035, 3, -0.035},
      {"tangent down-grade 3 % with Check2", [](settings&) {}, 0, -0.03, 3, -0.03},
      {"curve 2 % with Check13", [](settings&) {}, 500, 0.02, 4, 0.02},
      {"curve 2 % without Check13", [](settings& s) { s.grade_2pct_steep = 0; }, 500, 0.02, 2, 0.02},
      {"curve 1.99 %", [](settings&) {}, 500, -0.0199, 2, -0.0199},
      {"switchback curve on 5 %", [](settings&) {}, -300, 0.05, 4, 0.05},
      {"Check12: a curve with a grade", [](settings& s) { s.curve_grade_limit_3pct = 1; }, 500, 0.031, 4, 0.031},
      {"Check12: a flat curve", [](settings& s) { s.curve_grade_limit_3pct = 1; }, 500, 0, 2, 0},
      {"Check14: a tangent with a grade", [](settings& s) { s.truck_grade_2pct_all = 1; }, 0, 0.02, 3, 0.02},
      {"Check14: a flat tangent", [](settings& s) { s.truck_grade_2pct_all = 1; }, 0, 0, 1, 0},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    settings s;
    r.set(s);
    segment_table t = table_of({{0, r.radius, r.grade}}, 100);
    assign_types(s, t);
    EXPECT_EQ(t.seg_type(1), r.type);
    EXPECT_EQ(t.seg_grade(1), r.grade_after);
  }
}

TEST(join_flat_tangents, runs_of_type_1_become_one_segment) {
  settings s;
  segment_table t = table_of({{0, 0, 0, 1}, {100, 0, 0, 1}, {200, 0, 0, 1}, {300, 0, 0.05, 3}, {400, 0, 0, 1}}, 500);
  join_flat_tangents(s, t);
  EXPECT_EQ(boundaries_of(t), (std::vector<double>{0, 300, 400, 500}));
  EXPECT_EQ(types_of(t), (std::vector<int>{1, 3, 1}));
  // The grade has to move with its boundary: the steep segment was the fourth and becomes the
  // second once 100 and 200 are gone. The flat tangent from 400 stays apart because the steep one
  // lies between.
  EXPECT_EQ(t.seg_grade(2), 0.05);

  // Under either of these two switches flat tangents are not joined, so three segments keep their
  // four boundaries.
  for (auto set : {std::function<void(settings&)>([](settings& x) { x.curve_grade_limit_3pct = 1; }),
                   std::function<void(settings&)>([](settings& x) { x.truck_grade_2pct_all = 1; })}) {
    settings plain;
    set(plain);
    segment_table u = table_of({{0, 0, 0, 1}, {100, 0, 0, 1}, {200, 0, 0, 1}}, 300);
    join_flat_tangents(plain, u);
    EXPECT_EQ(u.seg_boundary_count, 4);
  }
}

TEST(one_segment_per_curve, boundaries_inside_a_curve_piece_are_dropped) {
  settings s;
  piece_lists p;
  p.plan_piece_count = 4;
  // Four starts describe three pieces, the last start being the end of the third. The curve
  // therefore runs from 100 to 400: the boundary 250 lies strictly inside and goes, while 100 and
  // 400 lie on its ends and stay. The merged segment keeps type 2 from its low end.
  p.plan_piece_start(1) = 0, p.plan_piece_start(2) = 100, p.plan_piece_start(3) = 400, p.plan_piece_start(4) = 1000;
  p.plan_piece_radius(2) = 500;

  segment_table t = table_of({{0, 0, 0, 1}, {100, 500, 0, 2}, {250, 500, 0.04, 4}, {400, 0, 0, 1}}, 1000);
  one_segment_per_curve(s, p, t);
  EXPECT_EQ(boundaries_of(t), (std::vector<double>{0, 100, 400, 1000}));
  EXPECT_EQ(types_of(t), (std::vector<int>{1, 2, 1}));

  // A range that begins strictly inside the curve starts at the next kept boundary.
  segment_table u = table_of({{150, 500, 0, 2}, {400, 0, 0, 1}}, 1000);
  one_segment_per_curve(s, p, u);
  EXPECT_EQ(boundaries_of(u), (std::vector<double>{400, 1000}));

  s.curve_one_segment = false;
  s.combined_segmentation = true;
  segment_table v = table_of({{0, 0, 0, 1}, {100, 500, 0, 2}, {250, 500, 0.04, 4}, {400, 0, 0, 1}}, 1000);
  one_segment_per_curve(s, p, v);
  EXPECT_EQ(v.seg_boundary_count, 5);
}

TEST(one_segment_per_curve, out_of_order_pieces_drop_inside_any_curve_piece) {
  // Overlapping curves put a piece start out of order: 400 lies in the flat piece 1 (0 to 500)
  // and also strictly inside the curve piece 3 (300 to 1000), which is enough to drop it.
  settings s;
  piece_lists p;
  p.plan_piece_count = 4;
  p.plan_piece_start(1) = 0, p.plan_piece_start(2) = 500, p.plan_piece_start(3) = 300, p.plan_piece_start(4) = 1000;
  p.plan_piece_radius(3) = 450;
  // 700 also lies strictly between 300 and 1000 but is expected to stay. Its segment has radius 0,
  // while the one at 400 has radius 450.
  segment_table t = table_of({{0, 0, 0, 1}, {400, 450, 0, 2}, {700, 0, 0, 1}}, 1000);
  one_segment_per_curve(s, p, t);
  EXPECT_EQ(boundaries_of(t), (std::vector<double>{0, 700, 1000}));
}

// A tangent turns from type 1 to 11 when it is short and has a curve on both sides. The 50 m
// tangent beside a type 3 segment stays 1, and so does the 100 m one at the start of the table,
// which has one neighbour. The switches decide the exact lengths: 200 m and 300 m count as short
// when their switch is 0. A curve on a grade keeps type 4 however short it is.
TEST(short_segments, tangents_between_curves_and_short_grades) {
  struct row {
    const char* name;
    std::function<void(settings&)> set;
    std::vector<seg> segs;
    std::vector<int> types;
  } rows[] = {
      {"200 m tangent between curves without Check5", [](settings& s) { s.tangent_200_long = 0; },
       {{0, 500, 0, 2}, {100, 0, 0, 1}, {300, 600, 0.03, 4}}, {2, 11, 4}},
      {"200 m tangent between curves with Check5", [](settings&) {},
       {{0, 500, 0, 2}, {100, 0, 0, 1}, {300, 600, 0.03, 4}}, {2, 1, 4}},
      {"199.5 m tangent with Check5", [](settings&) {}, {{0, 500, 0, 2}, {100.5, 0, 0, 1}, {300, 600, 0, 2}},
       {2, 11, 2}},
      {"tangent next to a grade", [](settings&) {}, {{0, 500, 0, 2}, {100, 0, 0, 1}, {150, 0, 0.05, 3}},
       {2, 1, 3}},
      {"first and last position", [](settings& s) { s.tangent_200_long = 0; },
       {{0, 0, 0, 1}, {100, 500, 0, 2}, {200, 0, 0, 1}}, {1, 2, 1}},
      {"300 m grade without Check4", [](settings& s) { s.grade_length_300_long = 0; }, {{0, 0, 0.05, 3}}, {31}},
      {"300 m grade with Check4", [](settings&) {}, {{0, 0, 0.05, 3}}, {3}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    settings s;
    r.set(s);
    segment_table t = table_of(r.segs, r.segs.size() == 1 ? 300 : 500);
    // table_of fills in no lengths, so they are derived here before the marking: the first row's
    // tangent gets 300 - 100 = 200.
    for (int k = 1; k <= t.seg_boundary_count - 1; ++k) t.seg_length(k) = t.seg_boundary(k + 1) - t.seg_boundary(k);
    mark_short_tangents(s, t);
    mark_short_grades(s, t);
    EXPECT_EQ(types_of(t), r.types);
  }
}

// Two half grades of 0 give type 2, two others type 4, and one of each gives 5 or 6 depending on
// which half is flat. The type held before and the segment's own grade of 3 % make no difference.
// With curve_one_segment off the type is left alone.
TEST(split_mixed_curves, by_the_half_grades) {
  struct row {
    double half1, half2;
    int type;
  } rows[] = {{0, 0.03, 5}, {-0.03, 0, 6}, {0.03, -0.025, 4}, {0, 0, 2}};
  for (const row& r : rows) {
    for (int before : {2, 4}) {
      settings s;
      segment_table t = table_of({{0, 500, 0.03, before}}, 100);
      t.seg_half1_grade(1) = r.half1;
      t.seg_half2_grade(1) = r.half2;
      split_mixed_curves(s, t);
      EXPECT_EQ(t.seg_type(1), r.type) << r.half1 << " " << r.half2;
      s.curve_one_segment = false;
      // The first call has overwritten the type, so it is put back before the second case.
      t.seg_type(1) = before;
      split_mixed_curves(s, t);
      EXPECT_EQ(t.seg_type(1), before);
    }
  }
}

// A curve of radius 800 from 100 to 500 and one of radius 1500 from 700 to 900 on a 2 km route.
route_geometry two_curve_route() {
  route_geometry g;
  g.alignment = alignment_of(0, {{800, 100, 500}, {1500, 700, 900}}, 2000);
  g.profile = profile_of({{0, 100}, {2000, 100}});
  return g;
}

TEST(adjoining_radii, just_beyond_the_common_tangent_limit) {
  settings s;
  const route_geometry g = two_curve_route();
  EXPECT_EQ(adjoining_radius(s, g, 499.9), 800);
  EXPECT_EQ(adjoining_radius(s, g, 500), 0);  // HZ belongs to the tangent after it
  EXPECT_EQ(adjoining_radius(s, g, 100), 800);
  EXPECT_EQ(adjoining_radius(s, g, 800), 1500);
  // A radius of 1500 counts as an adjoining curve while this switch is on, as it is by default,
  // and as tangent when it is 0.
  s.mixed_radius_as_curve = 0;
  EXPECT_EQ(adjoining_radius(s, g, 800), 0);

  piece_lists p;
  build_plan_pieces(s, setting_numbers(s), g.alignment, p);
  // Low end 0.5 m after the HZ: the point 1.1 m before it lies in the curve.
  segment_table t = table_of({{500.5, 0, 0, 2}, {600, 0, 0, 1}}, 1000);
  // The radius is looked up 1.1 m outside each end, so a curve that stops just short of the
  // segment is still found: 500.5 - 1.1 = 499.4 is inside the curve that ends at 500. At the high
  // end 601.1 meets none. set_end_kinds has to follow, as it turns a radius found into kind 2 and
  // a 0 into kind 1.
  find_adjoining_radii(s, setting_numbers(s), g, p, t);
  set_end_kinds(t);
  EXPECT_EQ(t.seg_low_radius(1), 800);
  EXPECT_EQ(t.seg_low_end_kind(1), 2);
  EXPECT_EQ(t.seg_high_radius(1), 0);
  EXPECT_EQ(t.seg_high_end_kind(1), 1);
  EXPECT_EQ(t.seg_high_radius(2), 0);  // 1001.1 lies in no curve
  EXPECT_EQ(t.seg_low_end_kind(2), 0);  // not a curve type
}

TEST(adjoining_radii, overlapping_curves_take_the_first_in_order) {
  settings s;
  route_geometry g;
  // The second curve starts before the first ends (a negative tangent between them).
  g.alignment = alignment_of(0, {{800, 100, 500}, {600, 400, 700}, {300, 900, 950}}, 2000);
  g.profile = profile_of({{0, 100}, {2000, 100}});
  // 450 lies in both the first curve (100 to 500) and the second (400 to 700).
  EXPECT_EQ(adjoining_radius(s, g, 450), 800);
  EXPECT_EQ(adjoining_radius(s, g, 600), 600);
  EXPECT_EQ(adjoining_radius(s, g, 920), 300);
  EXPECT_EQ(adjoining_radius(s, g, 800), 0);
}

TEST(adjoining_radii, joined_radii_only_at_the_route_ends) {
  settings s;
  // The leading number counts, so this reads as 650.
  s.start_joined_radius = "650abc";
  s.end_joined_radius = "420";
  const route_geometry g = two_curve_route();
  piece_lists p;
  build_plan_pieces(s, setting_numbers(s), g.alignment, p);
  segment_table t = table_of({{0, 0, 0, 2}, {1000, 0, 0, 2}}, 2000);
  find_adjoining_radii(s, setting_numbers(s), g, p, t);
  EXPECT_EQ(t.seg_low_radius(1), 650);
  EXPECT_EQ(t.seg_high_radius(2), 420);

  // Neither end is an end of the route, which runs from 0 to 2000. At 1999 the point looked up is
  // already past the route end, and the joined radius is still not used.
  segment_table u = table_of({{50, 0, 0, 2}}, 1999);
  find_adjoining_radii(s, setting_numbers(s), g, p, u);
  EXPECT_EQ(u.seg_low_radius(1), 0);
  EXPECT_EQ(u.seg_high_radius(1), 0);
}

TEST(half_grades, from_design_elevations_under_option3) {
  settings s;
  route_geometry g;
  // 2 % up to 400, then 3 % down.
  g.profile = profile_of({{0, 100}, {400, 108}, {800, 96}});
  segment_table t = table_of({{100, 500, 0.02, 4}, {300, 500, 0.02, 2}, {500, 0, 0.03, 3}}, 700);
  // The middles have to be there before the half grades. Segment 2 runs from 300 to 500 with its
  // middle at 400 and elevations of 106, 108 and 105, which gives 2 / 100 = 0.02 and -3 / 100 =
  // -0.03.
  fill_geometry(g, t);
  fill_half_grades(s, g, t);
  ASSERT_EQ(t.seg_half1_grade(1), 0.02);  // an exact tie of the profile
  EXPECT_EQ(t.seg_half2_grade(1), 0.02);
  EXPECT_EQ(t.seg_half1_grade(2), 0.02);
  EXPECT_DOUBLE_EQ(t.seg_half2_grade(2), -0.03);
  EXPECT_EQ(t.seg_half1_grade(3), 0.03);  // not a curve: the segment's own grade
  EXPECT_EQ(t.seg_mid_chain(2), 400);
  EXPECT_EQ(t.seg_length(3), 200);

  // Exactly 2 % now counts as flat, and a flat half is stored as 0.
  s.grade_2pct_steep = 0;
  fill_half_grades(s, g, t);
  EXPECT_EQ(t.seg_half1_grade(1), 0);
  EXPECT_EQ(t.seg_half2_grade(1), 0);

  // Without one segment per curve both halves take the segment's own grade, here 0.02 in place of
  // -0.03.
  s.curve_one_segment = false;
  fill_half_grades(s, g, t);
  EXPECT_EQ(t.seg_half2_grade(2), 0.02);
}

TEST(fill_geometry, regression_overflowing_length_or_middle_fails) {
  // Segments between chainages near the double range stored an infinite length or middle.
  const route_geometry g;
  // The length 7e307 is finite, but the sum of the ends, 2.7e308, is beyond the largest double
  // (about 1.8e308). In the second table the middle is 0 and the length 2e308 overflows.
  segment_table far = table_of({{1e308, 0, 0, 1}}, 1.7e308);
  EXPECT_THROW(fill_geometry(g, far), arithmetic_error);
  segment_table wide = table_of({{-1e308, 0, 0, 1}}, 1e308);
  EXPECT_THROW(fill_geometry(g, wide), arithmetic_error);
}

TEST(classify_segments, curve_with_a_grade_change_is_one_mixed_segment) {
  struct row {
    const char* name;
    std::vector<std::pair<double, double>> profile;
    int type;
    const char* half1;
    const char* half2;
  } rows[] = {
      {"flat then steep", {{0, 100}, {300, 100}, {1000, 135}}, 5, "曲线", "弯坡组合"},
      {"steep then flat", {{0, 100}, {300, 115}, {1000, 115}}, 6, "弯坡", "曲线"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    settings s;
    route_geometry g;
    g.alignment = alignment_of(0, {{600, 100, 500}}, 1000);
    g.profile = profile_of(r.profile);
    run_results res;
    // cut_route fills the table that classify_segments works on, and the names come last because
    // they follow from the final types. The profile bends at 300, the middle of the curve, so one
    // half is flat and the other has 35 / 700 or 15 / 300, both 5 %. The cut at 300 is gone after
    // classification.
    ASSERT_NO_THROW(cut_route(s, setting_numbers(s), g, res));
    classify_segments(s, setting_numbers(s), g, res);
    name_segments(res.segments);
    const segment_table& t = res.segments;
    EXPECT_EQ(boundaries_of(t), (std::vector<double>{0, 100, 500, 1000}));
    EXPECT_EQ(t.seg_type(2), r.type);
    EXPECT_EQ(t.seg_half1_name(2), r.half1);
    EXPECT_EQ(t.seg_half2_name(2), r.half2);
    EXPECT_EQ(t.seg_low_end_kind(2), 1);

    // Combined segmentation keeps the grade change as a boundary and never mixes.
    s.curve_one_segment = false;
    s.combined_segmentation = true;
    run_results combined;
    ASSERT_NO_THROW(cut_route(s, setting_numbers(s), g, combined));
    classify_segments(s, setting_numbers(s), g, combined);
    EXPECT_EQ(boundaries_of(combined.segments), (std::vector<double>{0, 100, 300, 500, 1000}));
  }
}

TEST(classify_segments, grade_rule_decides_through_the_pieces) {
  // A constant 2.5 % grade over a tangent, a curve of radius 600 and a tangent.
  struct row {
    const char* name;
    std::function<void(settings&)> set;
    std::vector<int> types;
  } rows[] = {
      {"default: flat on tangents below 3 %, steep on the curve", [](settings&) {}, {1, 4, 1}},
      {"Check12: below 3 % nowhere steep", [](settings& s) { s.curve_grade_limit_3pct = 1; }, {1, 2, 1}},
      {"Check14: 2 % everywhere, the 100 m grade short", [](settings& s) { s.truck_grade_2pct_all = 1; }, {31, 4, 3}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    settings s;
    r.set(s);
    route_geometry g;
    g.alignment = alignment_of(0, {{600, 100, 500}}, 1000);
    // 25 m over 1000 m is 2.5 %: below 3 % on the tangents but above 2 % on the curve. Check12
    // raises the curve's limit to 3 % and Check14 lowers the tangents' to 2 %. The first tangent
    // is then a grade of 100 m, under 300 m and so 31, while the last has 500 m and stays 3.
    g.profile = profile_of({{0, 100}, {1000, 125}});
    run_results res;
    ASSERT_NO_THROW(cut_route(s, setting_numbers(s), g, res));
    classify_segments(s, setting_numbers(s), g, res);
    EXPECT_EQ(boundaries_of(res.segments), (std::vector<double>{0, 100, 500, 1000}));
    EXPECT_EQ(types_of(res.segments), r.types);
  }
}

// The sample road of examples/ worked by hand under the default settings: grade pieces at every
// profile point but 7480 and 10480 (beyond the route end), the curves of radius 800, 600 and 900 as
// plan pieces (1200 is large); 4600 and 5980 vanish in the joined flat tangent, 1600 and 7480 lie
// inside curves. In the first curve the crest near 1680 leaves the low half flat (0.09 %) and the
// high half at -3.41 %; in the last one the halves are -1.27 % and -2.77 %.
TEST(classify_segments, sample_road_worked_by_hand) {
  settings s;
  testing::scripted_desktop d;
  route_geometry g;
  run_results res;
  const std::string dir = YXSD_EXAMPLES;
  // The dialogs ask for plan, breaks and profile in this order.
  d.dialog_answers = {dir + "/sample.jdx", dir + "/sample.dl", dir + "/sample.zdm"};
  ASSERT_TRUE(Command1_click(s, d, g, res, [] {}).success);
  const alignment_table& a = g.alignment;
  const profile_table& p = g.profile;
  const segment_table& t = res.segments;
  EXPECT_EQ(boundaries_of(t),
            (std::vector<double>{0, p.vip_chain(2), a.zh_chain(2), a.hz_chain(2), p.vip_chain(4), p.vip_chain(5),
                                 a.zh_chain(3), a.hz_chain(3), a.zh_chain(5), a.hz_chain(5), p.vip_chain(9),
                                 a.jd_chain(6)}));
  EXPECT_EQ(types_of(t), (std::vector<int>{3, 3, 5, 31, 3, 1, 2, 1, 5, 3, 1}));
  EXPECT_EQ(t.seg_type_name(3), "前曲线后弯坡");
  EXPECT_EQ(t.seg_type_name(4), "短纵坡");
  EXPECT_EQ(t.seg_half1_grade(3), 0);
  EXPECT_NEAR(t.seg_half2_grade(3), -0.0341, 1e-4);
  EXPECT_EQ(t.seg_half1_grade(9), 0);
  EXPECT_NEAR(t.seg_half2_grade(9), -0.0277, 1e-4);
  // A segment's own grade and its half grades are separate values: here the own grade is +2 %, the
  // high half falls at 2.77 %, and the low half's -1.27 % is stored as 0 because it is under 2 %.
  EXPECT_EQ(t.seg_grade(9), 0.02);  // the grade piece at the curve's ZH
  std::vector<double> low, high;
  std::vector<int> kinds;
  for (int k = 1; k <= t.seg_boundary_count - 1; ++k) {
    low.push_back(t.seg_low_radius(k));
    high.push_back(t.seg_high_radius(k));
    // Both kinds are packed into one number, low end in the tens: 11 is a curve with no adjoining
    // curve at either end, 0 a segment that is no curve.
    kinds.push_back(t.seg_low_end_kind(k) * 10 + t.seg_high_end_kind(k));
  }
  EXPECT_EQ(low, (std::vector<double>{0, 0, 0, 800, 0, 0, 0, 600, 0, 900, 0}));
  EXPECT_EQ(high, (std::vector<double>{0, 800, 0, 0, 0, 600, 0, 900, 0, 0, 0}));
  EXPECT_EQ(kinds, (std::vector<int>{0, 0, 11, 0, 0, 0, 11, 0, 11, 0, 0}));
}

TEST(classify_segments, no_segment_left_is_a_failure) {
  settings s;
  route_geometry g;
  g.alignment = alignment_of(0, {{600, 100, 500}}, 1000);
  g.profile = profile_of({{0, 100}, {1000, 100}});
  run_results res;
  // One boundary and no segment; cut_route is left out so that the table stays like this.
  res.segments = table_of({}, 300);
  EXPECT_THROW(classify_segments(s, setting_numbers(s), g, res), program_error);
}

// The names depend on the code alone. Half names exist for the curve types 2, 4, 5 and 6, and 5
// and 6 are not mirror images: the steep half is 弯坡组合 in type 5 but 弯坡 in type 6.
TEST(segment_names, every_type_code) {
  struct row {
    int code;
    const char* name;
    const char* half1;
    const char* half2;
  } rows[] = {
      {1, "平直", "", ""},           {2, "曲线", "曲线", "曲线"},
      {3, "纵坡", "", ""},           {4, "弯坡", "弯坡", "弯坡"},
      {5, "前曲线后弯坡", "曲线", "弯坡组合"}, {6, "前弯坡后曲线", "弯坡", "曲线"},
      {11, "短直线", "", ""},        {31, "短纵坡", "", ""},
  };
  for (const row& r : rows) {
    segment_table t = table_of({{0, 0, 0, r.code}}, 10);
    name_segments(t);
    EXPECT_EQ(t.seg_type_name(1), r.name);
    EXPECT_EQ(t.seg_half1_name(1), r.half1);
    EXPECT_EQ(t.seg_half2_name(1), r.half2);
  }
}

}  // namespace
}  // namespace yxsd
