/*
 * Checks how prepare_profile turns a table of vertical points into grades and curves, and how
 * design_elevation reads elevations from the result. The tests mostly fill and prepare a table
 * through one helper, then compare its columns, or elevations at named chainages, with values
 * worked out by hand. Elevations rest on the prepared columns, so a changed radius takes effect
 * after preparing again. One prepared table, a crest followed by a sag, is shared as a constant,
 * and the test that alters it works on a copy.
 */
#include "geometry/profile.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "platform/failures.h"

namespace yxsd {
namespace {

// A negative radius stands for a tangent length: -50 asks for a curve reaching 50 to either side
// of the point. The default 0 means no curve.
struct vip {
  double chain, elevation, radius = 0;
};

profile_table profile(const std::vector<vip>& points) {
  profile_table p;
  for (const vip& v : points) {
    const int i = p.add_row();
    p.vip_chain(i) = v.chain;
    p.vip_elevation(i) = v.elevation;
    p.vip_radius_read(i) = v.radius;
    // Starts equal to the column as read; preparing then replaces a tangent length here by its
    // radius, -50 by 2500, and leaves the other column alone.
    p.vip_radius(i) = v.radius;
  }
  prepare_profile(p);
  return p;
}

struct elevation_row {
  const char* name;
  double chain, elevation;
};

void expect_elevations(const profile_table& p, const std::vector<elevation_row>& rows) {
  for (const elevation_row& r : rows) EXPECT_NEAR(design_elevation(p, r.chain), r.elevation, 1e-9) << r.name;
}

TEST(prepare_profile, two_points_are_one_grade) {
  const profile_table p = profile({{0, 100}, {1000, 120}});
  EXPECT_DOUBLE_EQ(p.vip_grade(1), 0.02);
  EXPECT_EQ(p.vip_grade(2), 0);
  EXPECT_EQ(p.vip_grade_change(1), 0);
  EXPECT_EQ(p.vip_grade_change(2), 0);
  EXPECT_EQ(p.vip_curve_end(1), 0);
  EXPECT_EQ(p.vip_curve_end(2), 1000);
  // Outside the profile the nearest grade runs on: 120 + 500 * 0.02 = 130 at 1500.
  expect_elevations(p, {{"before the start", -100, 98}, {"start", 0, 100}, {"middle", 500, 110},
                        {"end", 1000, 120}, {"beyond the end", 1500, 130}});
}

// A crest given by its tangent length and a sag given by its radius.
const profile_table crest_and_sag = profile({{0, 100}, {500, 110, -50}, {1000, 100, 4000}, {1500, 120}});

TEST(prepare_profile, tangent_length_read_as_negative_radius) {
  const profile_table& p = crest_and_sag;
  EXPECT_NEAR(p.vip_grade_change(2), -0.04, 1e-15);
  // The grades 0.02 and -0.02 differ by -0.04, so R = 2T / |w| = 2 * 50 / 0.04 = 2500.
  EXPECT_NEAR(p.vip_radius(2), 2500, 1e-9);
  EXPECT_NEAR(p.vip_tangent(2), 50, 1e-9);
  EXPECT_EQ(p.vip_radius_read(2), -50) << "kept as read";
  EXPECT_NEAR(p.vip_grade_change(3), 0.06, 1e-15);
  // T = R |w| / 2 = 4000 * 0.06 / 2 = 120, so the sag runs from 880 to 1120.
  EXPECT_NEAR(p.vip_tangent(3), 120, 1e-9);
  EXPECT_NEAR(p.vip_curve_end(3), 1120, 1e-9);
  EXPECT_EQ(p.vip_tangent(1), 0);
  EXPECT_EQ(p.vip_tangent(4), 0);
}

TEST(design_elevation, on_grades_and_vertical_curves) {
  // On a curve the offset from the grade line is d * d / 2R, with d the distance from the nearer
  // curve end: at 950, d = 70 and 4900 / 8000 = 0.6125. A crest lowers the line and a sag raises
  // it.
  expect_elevations(crest_and_sag, {
                                       {"first grade extended back", -50, 99},
                                       {"crest begins", 450, 109},
                                       {"on the crest, before the point", 475, 109.5 - 0.125},
                                       {"crest point: Z - |w| T / 4", 500, 109.5},
                                       {"crest ends", 550, 109},
                                       {"between the curves", 700, 106},
                                       {"sag, before the point", 950, 101 + 0.6125},
                                       {"sag, after the point", 1050, 102 + 0.6125},
                                       {"last point", 1500, 120},
                                       {"last grade extended", 1600, 124},
                                   });
}

// Curves at 100 (crest) and 200 (sag), each with a tangent length of 60: the sag begins at 140,
// before the crest ends at 160. Each chainage takes the curve whose curve-end interval holds it.
TEST(design_elevation, overlapping_vertical_curves) {
  const profile_table p = profile({{0, 0}, {100, 4, 1500}, {200, 0, 1500}, {300, 4}});
  EXPECT_DOUBLE_EQ(p.vip_curve_end(2), 160);
  EXPECT_DOUBLE_EQ(p.vip_curve_end(3), 260);
  // A curve-end interval includes its lower end: 160 already belongs to the sag and gets 1.6 + 400
  // / 3000, where the crest would give 1.6.
  expect_elevations(p, {
                           {"crest point", 100, 2.8},
                           {"sag begun, still on the crest", 150, 2 - 0.01 * 10 * 10 / 30},
                           {"crest end: the sag's parabola from its start", 160, 1.6 + 0.01 * 20 * 20 / 30},
                           {"on the sag before its point", 170, 1.2 + 0.3},
                           {"sag point", 200, 1.2},
                           {"sag end: the last grade", 260, 2.4},
                       });
}

TEST(design_elevation, point_without_vertical_curve) {
  const profile_table p = profile({{0, 100}, {400, 108}, {900, 98}});
  expect_elevations(p, {{"at the point", 400, 108}, {"just before", 399, 107.98}, {"just after", 401, 107.98}});
}

TEST(design_elevation, reprepared_with_radii_back_as_read) {
  profile_table p = crest_and_sag;
  for (int i = 1; i <= p.vip_count; ++i) p.vip_radius(i) = 0;
  prepare_profile(p);
  expect_elevations(p, {{"crest point on the grade lines", 500, 110}});
  // The column as read still holds -50 for the crest, so preparing derives the radius 2500 anew.
  for (int i = 1; i <= p.vip_count; ++i) p.vip_radius(i) = p.vip_radius_read(i);
  prepare_profile(p);
  expect_elevations(p, {{"crest point on the curve again", 500, 109.5}});
}

TEST(prepare_profile, degenerate_profiles_fail) {
  EXPECT_THROW(profile({{0, 100}, {0, 110}}), arithmetic_error) << "equal chainages";
  // Both grades are 0.02, so 2T / |w| would divide by zero.
  EXPECT_THROW(profile({{0, 100}, {100, 102, -30}, {200, 104}}), arithmetic_error)
      << "tangent length without grade change";
}

TEST(prepare_profile, grade_change_beyond_the_double_range_fails_before_it_is_stored) {
  // Two steep opposite grades, each within the double range, gave an infinite grade change that
  // stayed in the table while the tangent length failed.
  profile_table p;
  // The grades are 1e308 and -1e308; their difference, -2e308, exceeds the largest double, about
  // 1.8e308. The rows are filled here because the helper's table would be lost when preparing
  // throws.
  const double rows[][2] = {{0, 0}, {1e-8, 1e300}, {2e-8, 0}};
  for (const auto& r : rows) {
    const int i = p.add_row();
    p.vip_chain(i) = r[0];
    p.vip_elevation(i) = r[1];
  }
  EXPECT_THROW(prepare_profile(p), arithmetic_error);
  EXPECT_TRUE(std::isfinite(p.vip_grade_change(2)));
}

TEST(profile_table, rows_grow_within_the_capacity) {
  profile_table p;
  EXPECT_THROW(p.vip_chain(1), index_error);
  // Rows count from 1, so the last valid number equals the capacity.
  for (int i = 1; i <= profile_table::capacity; ++i) ASSERT_EQ(p.add_row(), i);
  EXPECT_THROW(p.add_row(), index_error);
  EXPECT_EQ(p.vip_station_text(profile_table::capacity), "");
  p.clear();
  EXPECT_EQ(p.vip_count, 0);
  EXPECT_THROW(p.vip_elevation(1), index_error);
  EXPECT_THROW(design_elevation(p, 0), index_error);
}

}  // namespace
}  // namespace yxsd
