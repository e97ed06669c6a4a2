// Plan pieces, grade pieces, the calculation range and the segment boundaries.
#include "speed/pieces.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "speed/segmentation_fixtures.h"
#include "support/scripted_desktop.h"

namespace yxsd {
namespace {

using testing::alignment_of;
using testing::profile_of;
using testing::test_curve;
using piece_rows = std::vector<std::pair<double, double>>;  // (start, radius or grade)

piece_rows plan_pieces_of(const piece_lists& p) {
  piece_rows rows;
  for (int j = 1; j <= p.plan_piece_count; ++j) rows.emplace_back(p.plan_piece_start(j), p.plan_piece_radius(j));
  return rows;
}

piece_rows grade_pieces_of(const piece_lists& p) {
  piece_rows rows;
  for (int j = 1; j <= p.grade_piece_count; ++j) rows.emplace_back(p.grade_piece_start(j), p.grade_piece_grade(j));
  return rows;
}

TEST(segmentation_rules, small_radius_and_steep_grade) {
  settings s;
  // Only an upper limit applies: 1000 itself counts through radius_1000_small, while 0 and
  // negative radii lie below it and pass.
  EXPECT_TRUE(is_small_radius(s, 1000));
  EXPECT_TRUE(is_small_radius(s, 0));
  EXPECT_TRUE(is_small_radius(s, -2500));  // a switchback's stored radius
  EXPECT_FALSE(is_small_radius(s, 1000.001));
  s.radius_1000_small = 0;
  EXPECT_FALSE(is_small_radius(s, 1000));
  s.radius_1000_small = 2;  // grey is not ticked
  EXPECT_FALSE(is_small_radius(s, 1000));

  struct row {
    const char* name;
    int check12, check14, check2, check13;
    double grade;
    bool steep;
  } rows[] = {
      {"2 % rule, tie steep", 0, 0, 1, 1, 0.02, true},
      {"2 % rule, tie not steep", 0, 0, 1, 0, -0.02, false},
      {"2 % rule, down-grade tie", 0, 0, 1, 1, -0.02, true},
      {"2 % rule ignores Check2", 0, 0, 0, 1, 0.025, true},
      {"3 % rule, tie steep", 1, 0, 1, 0, 0.03, true},
      {"3 % rule, tie not steep", 1, 0, 0, 1, -0.03, false},
      {"3 % rule, 2.5 %", 1, 0, 1, 1, 0.025, false},
      {"Check14 brings the 2 % rule back", 1, 1, 1, 1, 0.025, true},
  };
  // The 3 % limit holds only with Check12 on and Check14 off; otherwise it is 2 %. The sign of the
  // grade is ignored, and a grade exactly on the limit is decided by Check2 at 3 % and by Check13
  // at 2 %. The four settings are written on every row, as s is shared.
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    s.curve_grade_limit_3pct = r.check12;
    s.truck_grade_2pct_all = r.check14;
    s.grade_3pct_steep = r.check2;
    s.grade_2pct_steep = r.check13;
    EXPECT_EQ(is_steep_grade(s, r.grade), r.steep);
  }
}

// A piece runs from its start to the next start, and the last entry only marks the route end.
// Curves that are not small leave no piece of their own. A tangent up to the limit is dropped: 300
// to 300.25 equals the limit 0.25 and the next curve starts at 300, while 300 to 300.375 stays a
// piece. These fractions are exact in binary, so the tie is a true one.
TEST(plan_pieces, curves_tangents_and_joins) {
  struct row {
    const char* name;
    std::function<void(settings&)> set;
    std::vector<test_curve> curves;
    piece_rows expected;
  } rows[] = {
      {"radius 1000 is small with Check1", [](settings&) {}, {{1000, 100, 300}},
       {{0, 0}, {100, 1000}, {300, 0}, {1000, 0}}},
      {"radius 1000 is large without Check1", [](settings& s) { s.radius_1000_small = 0; }, {{1000, 100, 300}},
       {{0, 0}, {1000, 0}}},
      {"tangent exactly at the limit joins two curves", [](settings& s) { s.common_tangent_limit = "0.25"; },
       {{500, 100, 300}, {600, 300.25, 500}}, {{0, 0}, {100, 500}, {300, 600}, {500, 0}, {1000, 0}}},
      {"tangent above the limit keeps them apart", [](settings& s) { s.common_tangent_limit = "0.25"; },
       {{500, 100, 300}, {600, 300.375, 500}},
       {{0, 0}, {100, 500}, {300, 0}, {300.375, 600}, {500, 0}, {1000, 0}}},
      {"small curve joined to a large one", [](settings& s) { s.common_tangent_limit = "0.25"; },
       {{500, 100, 300}, {2000, 300.25, 600}}, {{0, 0}, {100, 500}, {300, 0}, {1000, 0}}},
      {"large curve joined to a small one", [](settings& s) { s.common_tangent_limit = "0.25"; },
       {{2000, 100, 300}, {500, 300.25, 600}}, {{0, 0}, {300.25, 500}, {600, 0}, {1000, 0}}},
      {"first curve within the limit of the start joins piece 1", [](settings& s) { s.common_tangent_limit = "0.25"; },
       {{400, 0.25, 200}}, {{0, 0}, {200, 0}, {1000, 0}}},
      {"last curve within the limit of the end", [](settings& s) { s.common_tangent_limit = "0.25"; },
       {{400, 100, 999.75}}, {{0, 0}, {100, 400}, {999.75, 0}, {1000, 0}}},
      {"switchback keeps its negative radius", [](settings&) {}, {{-300, 100, 300}},
       {{0, 0}, {100, -300}, {300, 0}, {1000, 0}}},
      {"no curves", [](settings&) {}, {}, {{0, 0}, {1000, 0}}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    settings s;
    r.set(s);
    piece_lists p;
    // setting_numbers(s) is built after the row's changes, so the limit given as text is the one
    // in force.
    build_plan_pieces(s, setting_numbers(s), alignment_of(0, r.curves, 1000), p);
    EXPECT_EQ(plan_pieces_of(p), r.expected);
  }
}

TEST(grade_pieces, steep_grades_and_runs_of_flat_ones) {
  // Grades 1 %, 3 %, 1 %, 0.5 %; then 2 % in the second profile.
  const std::vector<std::pair<double, double>> three = {{0, 100}, {100, 101}, {200, 104}, {300, 105}, {400, 105.5}};
  const std::vector<std::pair<double, double>> two = {{0, 100}, {100, 101}, {200, 103}, {300, 104}};
  struct row {
    const char* name;
    std::function<void(settings&)> set;
    // A reference, so the last row's braced list is a temporary; brace initialization of the array
    // keeps it alive as long as rows.
    const std::vector<std::pair<double, double>>& points;
    piece_rows expected;
  } rows[] = {
      {"3 % under the 3 % rule with Check2", [](settings& s) { s.curve_grade_limit_3pct = 1; }, three,
       {{0, 0}, {100, 0.03}, {200, 0}, {400, 0}}},
      {"3 % under the 3 % rule without Check2",
       [](settings& s) { s.curve_grade_limit_3pct = 1, s.grade_3pct_steep = 0; }, three, {{0, 0}, {400, 0}}},
      {"2 % with Check13", [](settings&) {}, two, {{0, 0}, {100, 0.02}, {200, 0}, {300, 0}}},
      {"2 % without Check13", [](settings& s) { s.grade_2pct_steep = 0; }, two, {{0, 0}, {300, 0}}},
      {"Check12 counts only without Check14",
       [](settings& s) { s.curve_grade_limit_3pct = 1, s.truck_grade_2pct_all = 1; }, two,
       {{0, 0}, {100, 0.02}, {200, 0}, {300, 0}}},
      {"steep first grade", [](settings&) {}, {{0, 100}, {100, 105}, {200, 105}}, {{0, 0.05}, {100, 0}, {200, 0}}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    settings s;
    r.set(s);
    piece_lists p;
    build_grade_pieces(s, profile_of(r.points), p);
    EXPECT_EQ(grade_pieces_of(p), r.expected);
  }
}

// The rules' own reading: the first piece in order that holds x.
int first_holding(const table1000<double>& start, int count, double x, bool strict) {
  // Pieces are half-open, so a shared point belongs to the later piece, and the last entry is only
  // an end mark, hence count - 1. With strict set, a start does not belong to its own piece: in 0,
  // 100, 100, 300 the point 100 gives 3 without it and 0 with it.
  for (int j = 1; j <= count - 1; ++j)
    if ((strict ? start(j) < x : start(j) <= x) && x < start(j + 1)) return j;
  return 0;
}

TEST(route_spans, piece_lookups_agree_with_a_scan_in_piece_order) {
  const std::vector<std::vector<double>> lists = {
      {0, 100, 100, 300, 1000},  // a piece of length 0
      {0, 1000},
      {5},
      {},
      {0, 500, 300, 1000},  // overlapping curves put a start out of order
      {0, 100, 250, 250, 250, 600, 601, 2000},
  };
  const std::vector<double> points = {-1, 0, 50, 100, 150, 250, 299.999, 300, 400, 500, 600, 600.5, 601,
                                      700, 1000, 1999, 2000, 2001};
  for (const auto& list : lists) {
    table1000<double> start;
    for (std::size_t j = 0; j < list.size(); ++j) start(static_cast<int>(j) + 1) = list[j];
    const int count = static_cast<int>(list.size());
    const route_spans starts = route_spans::pieces(start, count);
    // Where starts are out of order, the first piece in order must win: in 0, 500, 300, 1000 the
    // point 400 lies in pieces 1 and 3 and gives 1, while 600 gives 3 because piece 2, from 500 to
    // 300, is empty.
    for (double x : points) {
      EXPECT_EQ(starts.holding(x), first_holding(start, count, x, false)) << count << " pieces, x " << x;
      EXPECT_EQ(starts.strictly_holding(x), first_holding(start, count, x, true)) << count << " pieces, x " << x;
    }
  }
}

TEST(route_spans, curve_lookups_agree_with_a_scan_in_curve_order) {
  const std::vector<std::vector<test_curve>> routes = {
      {{800, 100, 500}, {1500, 700, 900}},
      {{800, 100, 500}, {600, 400, 700}, {300, 900, 950}},  // the second starts before the first ends
      {{800, 100, 500}, {600, 500, 500}, {300, 500, 950}},  // a curve of length 0 between two that touch
      {},
  };
  const std::vector<double> points = {-1, 0, 100, 300, 400, 450, 499.9, 500, 600, 700, 800, 900, 920, 950, 2000};
  for (const auto& curves : routes) {
    const alignment_table a = alignment_of(0, curves, 2000);
    const route_spans spans = route_spans::curves(a);
    for (double x : points) {
      int expected = 0;
      // Points 1 and jd_count are the route ends, so curves have indices from 2 to jd_count - 1
      // and 0 means none. The loop stops at the first hit: on the second route 450 lies in two
      // curves and gives 2, while 500 is past the end of the first and gives 3.
      for (int j = 2; j <= a.jd_count - 1 && expected == 0; ++j)
        if (a.zh_chain(j) <= x && x < a.hz_chain(j)) expected = j;
      EXPECT_EQ(spans.holding(x), expected) << curves.size() << " curves, x " << x;
    }
  }
}

class range : public ::testing::Test {
 protected:
  settings s;
  route_geometry g;
  run_results r;

  // Plan from 0 to 1000 with a curve from 100 to 300; profile from 200 to 1200.
  void SetUp() override {
    g.alignment = alignment_of(0, {{500, 100, 300}}, 1000);
    // The rise of 16 over 400 is a grade of 0.04; from 600 on the profile is level.
    g.profile = profile_of({{200, 100}, {600, 116}, {1200, 116}});
  }

  std::vector<double> boundaries() const {
    std::vector<double> b;
    for (int k = 1; k <= r.segments.seg_boundary_count; ++k) b.push_back(r.segments.seg_boundary(k));
    return b;
  }
};

TEST_F(range, covered_by_both_plan_and_profile) {
  ASSERT_NO_THROW(cut_route(s, setting_numbers(s), g, r));
  // The range is what plan and profile both cover: the later start, 200 over 0, and the earlier
  // end, 1000 over 1200.
  EXPECT_EQ(r.params.calc_start_chain, 200);
  EXPECT_EQ(r.params.calc_end_chain, 1000);
  EXPECT_EQ(boundaries(), (std::vector<double>{200, 300, 600, 1000}));
  // Segment 1 starts inside the curve on the 4 % grade.
  EXPECT_EQ(r.segments.seg_radius(1), 500);
  EXPECT_EQ(r.segments.seg_grade(1), 0.04);
  EXPECT_EQ(r.segments.seg_radius(2), 0);
  EXPECT_EQ(r.segments.seg_grade(2), 0.04);
  EXPECT_EQ(r.segments.seg_grade(3), 0);
  // Plan starts 0, 100, 300, 1000 and grade starts 200, 600, 1200 merge without duplicates;
  // merged_count covers the whole route, not just the range.
  EXPECT_EQ(r.pieces.merged_count, 7);  // 0 100 200 300 600 1000 1200
}

TEST_F(range, given_stations_are_boundaries_and_pieces_outside_leave_none) {
  s.use_station_range = 1;
  s.range_start_station = "250";
  s.range_end_station = " 650 ";
  ASSERT_NO_THROW(cut_route(s, setting_numbers(s), g, r));
  // 250 and 650 are no piece starts and come in as the range ends; starts such as 200 and 1000 lie
  // outside and are left out.
  EXPECT_EQ(boundaries(), (std::vector<double>{250, 300, 600, 650}));
  EXPECT_EQ(r.segments.seg_radius(1), 500);
}

TEST_F(range, bounds_are_inclusive) {
  s.use_station_range = 1;
  struct row {
    const char* name;
    const char* start;
    const char* end;
    focus_target outside;  // the box whose station lies outside, none when both are inside
  } rows[] = {
      {"exactly the data", "200", "1000", focus_target::none},
      {"start 0.001 before", "199.999", "1000", focus_target::text10},
      {"end 0.001 after", "200", "1000.001", focus_target::text11},
      {"empty start reads as 0", "", "1000", focus_target::text10},
      {"start after end is not compared", "900", "300", focus_target::none},
  };
  for (const row& rr : rows) {
    SCOPED_TRACE(rr.name);
    s.range_start_station = rr.start;
    s.range_end_station = rr.end;
    piece_lists p;
    build_plan_pieces(s, setting_numbers(s), g.alignment, p);
    build_grade_pieces(s, g.profile, p);
    try {
      determine_range(s, g, p, r.params);
      // Reached only when nothing was thrown, so the row must expect no box. In the handler the
      // box and the message must both belong to the station outside, with its text as typed.
      EXPECT_EQ(rr.outside, focus_target::none);
    } catch (const range_outside& e) {
      EXPECT_EQ(e.box, rr.outside);
      EXPECT_EQ(e.what(), range_message(rr.outside == focus_target::text10 ? rr.start : rr.end));
    }
  }
}

TEST(range_message, trimmed_station_text) {
  EXPECT_EQ(range_message("  A1200 "), "桩号A1200超出平、纵数据文件，请修改！");
  EXPECT_EQ(range_message(""), "桩号超出平、纵数据文件，请修改！");
}

TEST(boundaries, duplicates_removed_and_low_end_values) {
  settings s;
  run_results r;
  piece_lists& p = r.pieces;
  // A grade change exactly on a plan piece start gives one boundary.
  p.plan_piece_count = 3;
  p.plan_piece_start(1) = 0, p.plan_piece_start(2) = 100, p.plan_piece_start(3) = 500;
  p.plan_piece_radius(1) = 0, p.plan_piece_radius(2) = 700, p.plan_piece_radius(3) = 0;
  p.grade_piece_count = 3;
  p.grade_piece_start(1) = 0, p.grade_piece_start(2) = 100, p.grade_piece_start(3) = 500;
  p.grade_piece_grade(1) = 0, p.grade_piece_grade(2) = -0.05, p.grade_piece_grade(3) = 0;
  // Set by hand, since build_boundaries() cuts the merged starts to this range and
  // determine_range() is not called here.
  r.params.calc_start_chain = 0;
  r.params.calc_end_chain = 500;
  build_boundaries(s, r);
  // Six entries, three of them doubles, leave 0, 100 and 500. Segment 2 takes radius and grade
  // from its low end, 100, and the grade keeps its sign.
  EXPECT_EQ(p.merged_count, 3);
  ASSERT_EQ(r.segments.seg_boundary_count, 3);
  EXPECT_EQ(r.segments.seg_boundary(2), 100);
  EXPECT_EQ(r.segments.seg_radius(2), 700);
  EXPECT_EQ(r.segments.seg_grade(2), -0.05);
}

TEST(boundaries, more_than_1000_entries_overflow) {
  settings s;
  run_results r;
  r.pieces.plan_piece_count = 600;
  r.pieces.grade_piece_count = 401;
  for (int j = 1; j <= 600; ++j) r.pieces.plan_piece_start(j) = j;
  for (int j = 1; j <= 401; ++j) r.pieces.grade_piece_start(j) = j;
  r.params.calc_end_chain = 1000;
  // The limit counts entries before doubles are removed: 600 + 401 is 1001, although only 600
  // values differ. With 400 the sum is 1000 and fits, and the grade starts 1 to 400 vanish as
  // doubles of plan starts.
  EXPECT_THROW(build_boundaries(s, r), index_error);
  r.pieces.grade_piece_count = 400;
  EXPECT_NO_THROW(build_boundaries(s, r));
  EXPECT_EQ(r.pieces.merged_count, 600);
}

}  // namespace
}  // namespace yxsd
