/*
 * Checks how finished speed results are turned into plot lists, an elevation range, a fitted
 * vertical scale for the profile and a sheet length. The list tests fill a run_results by hand,
 * call build_speed_plot_lists and read the lists back from r.plots, so speeds, middles and reach
 * points must be in place before the call. The range, scale and sheet length functions take plain
 * values and are checked by tables of cases. The last test sends one small route through
 * build_plot_lists_and_scales, which joins these steps.
 */
#include "speed/plot_scales.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "geometry/route_geometry.h"
#include "platform/failures.h"

namespace yxsd {
namespace {

// Boundaries at the given chainages; middles halfway.
run_results boundaries_at(const std::vector<double>& xs) {
  // The tables count from 1 and the vector from 0, hence xs[k - 1]. N boundaries enclose N - 1
  // segments, so the middles stop one short.
  run_results r;
  segment_table& t = r.segments;
  t.seg_boundary_count = static_cast<int>(xs.size());
  for (int k = 1; k <= t.seg_boundary_count; ++k) t.seg_boundary(k) = xs[k - 1];
  for (int k = 1; k <= t.seg_boundary_count - 1; ++k) t.seg_mid_chain(k) = (xs[k - 1] + xs[k]) / 2;
  return r;
}

// Copies just the plot_count entries in use, so comparing the result with a vector checks the
// number of points as well as their order.
std::vector<double> xs_of(const speed_plot_list& l) {
  std::vector<double> out;
  for (int i = 1; i <= l.plot_count; ++i) out.push_back(l.plot_x(i));
  return out;
}
std::vector<double> speeds_of(const speed_plot_list& l) {
  std::vector<double> out;
  for (int i = 1; i <= l.plot_count; ++i) out.push_back(l.plot_speed(i));
  return out;
}

TEST(plot_lists, without_curves_or_reach_points_every_list_holds_the_boundaries) {
  run_results r = boundaries_at({0, 100, 250});
  segment_table& t = r.segments;
  // high_speed(1) is left unset on purpose of the check: the 72 expected at chainage 100 must come
  // from low_speed(2), and only the last boundary takes a high speed, 74.
  for (speed_case c : all_speed_cases) {
    t.low_speed(c)(1) = 70;
    t.low_speed(c)(2) = 72;
    t.high_speed(c)(2) = 74;
  }
  const settings defaults;
  build_speed_plot_lists(setting_numbers(defaults), r);
  for (speed_case c : all_speed_cases) {
    EXPECT_EQ(xs_of(r.plots.list(c)), (std::vector<double>{0, 100, 250}));
    EXPECT_EQ(speeds_of(r.plots.list(c)), (std::vector<double>{70, 72, 74}));
  }
}

TEST(plot_lists, middles_and_reach_points_are_sorted_in) {
  settings s;  // desired speeds 120 (car) and 75 (truck)
  run_results r = boundaries_at({1000, 1400, 1600, 2000});
  segment_table& t = r.segments;
  // Segment 2 is a curve; the car reaches 120 on segments 1 and 3 forward, the truck on 3 in reverse.
  t.car_fwd_low(1) = 110, t.car_fwd_low(2) = 120, t.car_fwd_low(3) = 105, t.car_fwd_high(3) = 120;
  // Only segment 2 gets a middle speed, so only its middle, (1400 + 1600) / 2 = 1500, joins the
  // list. Four boundaries, one middle and two reach points make the seven car points.
  t.car_fwd_mid(2) = 100;
  r.reaches.car_fwd_reach_count = 2;
  r.reaches.car_fwd_reach_x(1) = 1273;
  r.reaches.car_fwd_reach_x(2) = 1800;
  t.truck_rev_low(1) = 75, t.truck_rev_low(2) = 75, t.truck_rev_low(3) = 70, t.truck_rev_high(3) = 60;
  t.truck_rev_mid(2) = 66;
  r.reaches.truck_rev_reach_count = 1;
  r.reaches.truck_rev_reach_x(1) = 1700;
  build_speed_plot_lists(setting_numbers(s), r);

  const speed_plot_list& car = r.plots.car_fwd;
  EXPECT_EQ(xs_of(car), (std::vector<double>{1000, 1273, 1400, 1500, 1600, 1800, 2000}));
  EXPECT_EQ(speeds_of(car), (std::vector<double>{110, 120, 120, 100, 105, 120, 120}));
  const speed_plot_list& truck = r.plots.truck_rev;
  EXPECT_EQ(xs_of(truck), (std::vector<double>{1000, 1400, 1500, 1600, 1700, 2000}));
  // The last point of a reverse list is the initial speed (the entry of the last segment).
  EXPECT_EQ(speeds_of(truck), (std::vector<double>{75, 75, 66, 70, 75, 60}));
  // This case was given no middle speed and no reach point, so only the four boundaries remain;
  // points of one case must not leak into another.
  EXPECT_EQ(r.plots.truck_fwd.plot_count, 4);
}

TEST(plot_lists, reach_points_take_the_desired_speed_as_typed) {
  settings s;
  s.truck_desired_speed = "80km/h";
  run_results r = boundaries_at({0, 500});
  r.reaches.truck_fwd_reach_count = 1;
  r.reaches.truck_fwd_reach_x(1) = 200;
  build_speed_plot_lists(setting_numbers(s), r);
  // Index 1 is the reach point at 200, between the boundaries 0 and 500. The default of 75 would
  // show here if the typed text were not read.
  EXPECT_EQ(speeds_of(r.plots.truck_fwd)[1], 80);
}

TEST(plot_lists, more_than_1000_points_fail_on_the_capacity) {
  std::vector<double> xs;
  for (int k = 0; k < 1000; ++k) xs.push_back(k * 10.0);
  run_results r = boundaries_at(xs);
  r.segments.car_fwd_mid(5) = 50;  // one middle point too many
  const settings defaults;
  EXPECT_THROW(build_speed_plot_lists(setting_numbers(defaults), r), index_error);
}

profile_table profile_of(const std::vector<std::pair<double, double>>& points) {
  profile_table p;
  for (auto [chain, z] : points) {
    int i = p.add_row();
    p.vip_chain(i) = chain;
    p.vip_elevation(i) = z;
  }
  return p;
}

// Both range ends are interpolated and compared with the points strictly between them. From 120 to
// 180 there is no such point: on the fall from 50 to 5 the ends give 50 - 0.2 * 45 = 41 and 50 -
// 0.8 * 45 = 14.
TEST(elevation_range, ends_interpolated_inner_points_strictly_inside) {
  profile_table p = profile_of({{0, 10}, {100, 50}, {200, 5}, {300, 20}});
  struct row {
    const char* name;
    double start, end, zmin, zmax;
  };
  const row rows[] = {
      {"inner points inside", 50, 250, 5, 50},
      {"points on the range ends come from interpolation", 100, 200, 5, 50},
      {"first and last points only through interpolation", 0, 300, 5, 50},
      {"one interval", 120, 180, 14, 41},
  };
  for (const row& w : rows) {
    elevation_range z = profile_elevation_range(w.start, w.end, p);
    EXPECT_DOUBLE_EQ(z.zmin, w.zmin) << w.name;
    EXPECT_DOUBLE_EQ(z.zmax, w.zmax) << w.name;
  }
}

TEST(elevation_range, more_than_1000_points_inside_the_range_fail) {
  std::vector<std::pair<double, double>> points;
  for (int k = 0; k <= 1001; ++k) points.push_back({k * 10.0, 100.0 + k % 7});
  profile_table p = profile_of(points);
  EXPECT_NO_THROW(profile_elevation_range(5, 9985, p));  // 998 inner points and the two ends
  // Points 1 to 1000 lie strictly inside, and the two ends bring the count to 1002.
  EXPECT_THROW(profile_elevation_range(0, 10010, p), index_error);
}

TEST(profile_scale, fits) {
  struct row {
    const char* name;
    double zmin, zmax, speed_scale, expected;
  };
  // The expected values are scale denominators. A smaller positive speed scale leaves the profile
  // less height: 100 to 180 m fits at 3000 when the speed scale is 1000, needs 10000 at 800, and
  // is refused at 700 in the next test.
  const row rows[] = {
      {"100 to 180 m at the default speed scale", 100, 180, 1000, 3000},
      {"flat profile", 150, 150, 1000, 1000},
      {"a band of three cells fits at once", 100.5, 101, 1000, 1000},
      {"below sea level", -180, -100, 1000, 3000},
      {"straddling 0 m with room for four cells", -10, 10, 850, 2000},
      {"not straddling at 37.5 mm", 100, 180, 800, 10000},
      {"zero at the low end does not straddle", 0, 10, 800, 2000},
      {"high mountains", 4100, 4650, 1000, 17000},
      {"a negative speed scale leaves more height", 100, 180, -1000, 1000},
  };
  for (const row& w : rows)
    EXPECT_EQ(fit_profile_scale({w.zmin, w.zmax}, w.speed_scale, 10), w.expected) << w.name;
}

TEST(profile_scale, no_scale_fits_the_height_left) {
  struct row {
    const char* name;
    double zmin, zmax, speed_scale;
  };
  const row rows[] = {
      {"less than three cells left (16 mm)", 100, 180, 700},
      {"no height left at all", 100, 180, 500},
      {"straddling 0 m needs four cells, 37.5 mm left", -10, 10, 800},
      {"straddling with zero at the top", -5, 0, 800},
  };
  // Caught by hand because the message is checked too. ADD_FAILURE records and carries on, so one
  // row that fails to throw does not hide the rows after it.
  for (const row& w : rows) {
    try {
      fit_profile_scale({w.zmin, w.zmax}, w.speed_scale, 10);
      ADD_FAILURE() << w.name << ": no failure";
    } catch (const unsuitable_scale_error& e) {
      EXPECT_STREQ(e.what(), "运行速度图纵向比例不合适，纵断面图无法布置！") << w.name;
    }
  }
}

TEST(profile_scale, regression_an_exact_first_estimate_was_refused_for_a_small_height) {
  // The height guard refused a profile whose first estimate already fitted exactly, though the
  // search it guards against was never entered: -10 .. 27.5 m fills the 37.5 mm at 1:1000.
  EXPECT_EQ(fit_profile_scale({-10, 27.5}, 800, 10), 1000);
  // Still refused when that estimate does not fit.
  EXPECT_THROW(fit_profile_scale({-10, 27.6}, 800, 10), unsuitable_scale_error);
}

TEST(profile_scale, regression_a_huge_elevation_range_searched_for_ever) {
  // 0 to 1e12 m stepped the scale by 1000 for some 10^10 steps before the band fitted.
  try {
    fit_profile_scale({0, 1e12}, 1000, 10);
    ADD_FAILURE() << "a scale was found";
  } catch (const unsuitable_scale_error&) {
    // Handlers are tried in order: an unsuitable scale is caught here and fails the test, while
    // the program_error handler below is the passing outcome and needs no body.
    ADD_FAILURE() << "bad data, not an unsuitable speed scale";
  } catch (const program_error&) {
  }
  // A range of 20 km still gets its exact scale.
  EXPECT_EQ(fit_profile_scale({-500, 19500}, 1000, 10), 651000);
}

TEST(profile_scale, a_zero_speed_scale_divides_by_zero) {
  // A plain division of doubles by zero throws nothing in C++, so this error has to be raised
  // explicitly. It also differs from the refusal that a speed scale of 500 gets.
  EXPECT_THROW(fit_profile_scale({100, 180}, 0, 10), arithmetic_error);
}

TEST(sheet_length, whole_hundreds_of_340_paper_mm) {
  // 340 mm of paper at 1:50000 cover 0.34 * 50000 = 17000 m of route.
  EXPECT_EQ(sheet_length_for(50000), 17000);
  EXPECT_EQ(sheet_length_for(10000), 3400);
  EXPECT_EQ(sheet_length_for(2000), 600);  // 680 m rounded down
  EXPECT_EQ(sheet_length_for(0), 0);
}

TEST(plot_lists_and_scales, texts_of_the_fit_and_the_grid_step) {
  route_geometry g;
  // The ends give 100 and 120 and the inner point 180, so the range is 100 to 180 m, which fits at
  // 3000 as in the first row of the fits test.
  g.profile = profile_of({{0, 100}, {1000, 180}, {2000, 120}});
  settings s;
  s.horizontal_scale = "10000";
  run_results r = boundaries_at({0, 2000});
  // Cleared first, so the 10 found afterwards must have been written by the call.
  r.profile_grid_step = 0;
  fitted_scales out = build_plot_lists_and_scales(setting_numbers(s), g, r);
  EXPECT_EQ(out.text18, "3000");
  EXPECT_EQ(out.text20, "3400");
  EXPECT_EQ(r.profile_grid_step, 10);
  EXPECT_EQ(r.plots.car_fwd.plot_count, 2);
}

}  // namespace
}  // namespace yxsd
