#include "speed/speed_passes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "geometry/route_geometry.h"
#include "platform/failures.h"
#include "platform/number_text.h"

namespace yxsd {
namespace {

// One row of a hand-made segment table.
struct seg {
  int type;
  double length;  // m
  double radius = 0;
  double grade = 0;  // fraction, also both half grades unless given
  double half1 = NAN, half2 = NAN;
  double low_radius = 0, high_radius = 0;
};

// Boundaries from start, each segment's columns as the classification leaves them.
run_results table_of(const std::vector<seg>& segs, double start = 0) {
  run_results r;
  segment_table& t = r.segments;
  t.seg_boundary_count = static_cast<int>(segs.size()) + 1;
  double x = start;
  t.seg_boundary(1) = x;
  for (int i = 1; i <= static_cast<int>(segs.size()); ++i) {
    const seg& s = segs[i - 1];
    t.seg_type(i) = s.type;
    t.seg_length(i) = s.length;
    t.seg_radius(i) = s.radius;
    t.seg_grade(i) = s.grade;
    t.seg_half1_grade(i) = std::isnan(s.half1) ? s.grade : s.half1;
    t.seg_half2_grade(i) = std::isnan(s.half2) ? s.grade : s.half2;
    t.seg_low_radius(i) = s.low_radius;
    t.seg_high_radius(i) = s.high_radius;
    t.seg_low_chain(i) = x;
    x += s.length;
    t.seg_high_chain(i) = x;
    t.seg_mid_chain(i) = (t.seg_low_chain(i) + x) / 2;
    t.seg_boundary(i + 1) = x;
  }
  return r;
}

// Notes through the route's own station texts, on a route without breaks.
void run(const settings& s, run_results& r) { run_speed_passes(s, setting_numbers(s), route_geometry{}, r); }

// Entry speed of segment i in the case's direction, and its exit speed.
double entry(const run_results& r, speed_case c, int i) {
  return is_forward(c) ? r.segments.low_speed(c)(i) : r.segments.high_speed(c)(i);
}
double exit_of(const run_results& r, speed_case c, int i) {
  return is_forward(c) ? r.segments.high_speed(c)(i) : r.segments.low_speed(c)(i);
}

// The default settings: car 110 -> 120 km/h at 0.325 m/s², truck 75 -> 75 km/h at 0.225 m/s².
constexpr double car_a = 0.325 * 12.96;

TEST(speed_passes, reads_the_speed_parameters_and_resets_the_reach_counts) {
  settings s;
  s.car_acceleration = "0.5m/s2";
  run_results r = table_of({{type_tangent, 100}});
  r.reaches.car_rev_reach_count = 7;
  run(s, r);
  EXPECT_EQ(r.params.car_v0, 110);
  EXPECT_EQ(r.params.truck_v0, 75);
  EXPECT_EQ(r.params.car_v_desired, 120);
  EXPECT_EQ(r.params.truck_v_desired, 75);
  EXPECT_DOUBLE_EQ(r.params.car_accel, 0.5 * 12.96);
  EXPECT_DOUBLE_EQ(r.params.truck_accel, 0.225 * 12.96);
  EXPECT_EQ(r.reaches.car_rev_reach_count, 0);
}

TEST(speed_passes, a_long_tangent_reaches_the_desired_speed_once_per_direction) {
  settings s;
  run_results r = table_of({{type_tangent, 1000}});
  run(s, r);
  double d = (120.0 * 120 - 110 * 110) / 2 / car_a;  // 273.029 m
  const segment_table& t = r.segments;
  EXPECT_EQ(t.car_fwd_high(1), 120);
  EXPECT_EQ(t.car_rev_low(1), 120);
  ASSERT_EQ(r.reaches.car_fwd_reach_count, 1);
  ASSERT_EQ(r.reaches.car_rev_reach_count, 1);
  EXPECT_DOUBLE_EQ(r.reaches.car_fwd_reach_x(1), d);
  EXPECT_DOUBLE_EQ(r.reaches.car_rev_reach_x(1), 1000 - d);
  EXPECT_EQ(t.car_fwd_note(1), "K0+273.029达到期望运行车速");
  EXPECT_EQ(t.car_rev_note(1), "K0+726.971达到期望运行车速");
  // The truck starts at its desired speed: no reach point, exit capped back to 75.
  EXPECT_EQ(r.reaches.truck_fwd_reach_count, 0);
  EXPECT_EQ(r.reaches.truck_rev_reach_count, 0);
  EXPECT_EQ(t.truck_fwd_high(1), 75);
  EXPECT_EQ(t.truck_rev_low(1), 75);
  EXPECT_EQ(t.truck_fwd_note(1), "");
  EXPECT_EQ(t.car_fwd_mid(1), 0);
}

TEST(speed_passes, reverse_reach_points_run_from_high_to_low_chainage) {
  settings s;
  s.car_initial_speed = "60";
  // Each tangent reaches 120 from 60 only when it starts below; the curve between brings it down.
  run_results r = table_of({{type_tangent, 2000}, {type_curve, 200, 150}, {type_tangent, 2000}}, 500);
  run(s, r);
  ASSERT_EQ(r.reaches.car_fwd_reach_count, 2);
  ASSERT_EQ(r.reaches.car_rev_reach_count, 2);
  EXPECT_LT(r.reaches.car_fwd_reach_x(1), r.reaches.car_fwd_reach_x(2));
  EXPECT_GT(r.reaches.car_rev_reach_x(1), r.reaches.car_rev_reach_x(2));
  EXPECT_GT(r.reaches.car_rev_reach_x(1), 2700);  // on the last segment, found first
  EXPECT_FALSE(r.segments.car_rev_note(3).empty());
  EXPECT_FALSE(r.segments.car_rev_note(1).empty());
  EXPECT_EQ(r.segments.car_rev_note(2), "");  // no reach point is looked for in curves
}

TEST(speed_passes, an_initial_speed_above_the_desired_speed) {
  settings s;
  s.car_initial_speed = "130";
  run_results r = table_of({{type_short_tangent, 50}, {type_tangent, 500}, {type_short_tangent, 40}});
  run(s, r);
  const segment_table& t = r.segments;
  // Forward: the short tangent carries 130 through uncapped, the tangent caps it.
  EXPECT_EQ(t.car_fwd_high(1), 130);
  EXPECT_EQ(t.car_fwd_high(2), 120);
  EXPECT_EQ(t.car_fwd_high(3), 120);
  // Reverse: likewise from the high end.
  EXPECT_EQ(t.car_rev_low(3), 130);
  EXPECT_EQ(t.car_rev_low(2), 120);
  EXPECT_EQ(r.reaches.car_fwd_reach_count, 0);
  EXPECT_EQ(r.reaches.car_rev_reach_count, 0);
  EXPECT_EQ(t.car_fwd_note(2), "");
}

TEST(speed_passes, zero_acceleration_keeps_the_speed_on_a_tangent) {
  settings s;
  s.car_acceleration = "0";
  run_results r = table_of({{type_tangent, 800}});
  run(s, r);
  EXPECT_EQ(r.segments.car_fwd_high(1), 110);
  EXPECT_EQ(r.reaches.car_fwd_reach_count, 0);
}

TEST(speed_passes, truck_on_a_long_up_grade_and_back_down) {
  settings s;
  run_results r = table_of({{type_grade, 500, 0, 0.06}});
  run(s, r);
  const segment_table& t = r.segments;
  EXPECT_NEAR(t.truck_fwd_high(1), 60.150047608103, 1e-9);
  EXPECT_EQ(t.truck_fwd_note(1), "速度折减14.850Km/h");
  // Reverse it is a down-grade steeper than 4 %: +15 km/h, capped at 75.
  EXPECT_EQ(t.truck_rev_low(1), 75);
  EXPECT_EQ(t.truck_rev_note(1), "");
  // The car loses 8 km/h per 1000 m and has no note.
  EXPECT_DOUBLE_EQ(t.car_fwd_high(1), 106);
  EXPECT_EQ(t.car_fwd_note(1), "");
}

TEST(speed_passes, reach_points_on_long_down_grades) {
  settings s;
  s.truck_initial_speed = "60";
  s.car_initial_speed = "100";
  // Forward the grade rises; reverse it falls 6 %: truck gains 15, car 10 km/h per 500 m.
  run_results r = table_of({{type_grade, 1200, 0, 0.06}}, 2000);
  run(s, r);
  ASSERT_EQ(r.reaches.truck_rev_reach_count, 1);
  EXPECT_DOUBLE_EQ(r.reaches.truck_rev_reach_x(1), 3200 - (75.0 - 60) * 500 / 15);
  EXPECT_EQ(r.segments.truck_rev_note(1), "K2+700达到期望运行车速");
  ASSERT_EQ(r.reaches.car_rev_reach_count, 1);
  EXPECT_DOUBLE_EQ(r.reaches.car_rev_reach_x(1), 3200 - (120.0 - 100) * 500 / 10);
  EXPECT_EQ(r.segments.car_rev_note(1), "K2+200达到期望运行车速");
  EXPECT_EQ(r.reaches.truck_fwd_reach_count, 0);
  EXPECT_EQ(r.segments.truck_rev_low(1), 75);
  EXPECT_EQ(r.segments.car_rev_low(1), 120);
}

// The truck's gain of 15 km/h per 500 m starts just beyond a fall of 4 %; exactly 4 % gains 10.
// The reach distance must draw the same line as the exit speed.
TEST(speed_passes, truck_down_grade_gain_at_exactly_4_percent) {
  struct row {
    const char* name;
    double grade;  // stored fraction
    speed_case c;
    double reach_x;  // m; the grade runs from 0 to 1200
  };
  const row rows[] = {
      {"forward, falling exactly 4 %: 10 per 500 m", -0.04, speed_case::truck_fwd, (75.0 - 60) * 500 / 10},
      {"forward, falling 4.01 %: 15 per 500 m", -0.0401, speed_case::truck_fwd, (75.0 - 60) * 500 / 15},
      {"reverse, falling exactly 4 %: 10 per 500 m", 0.04, speed_case::truck_rev, 1200 - (75.0 - 60) * 500 / 10},
      {"reverse, falling 4.01 %: 15 per 500 m", 0.0401, speed_case::truck_rev, 1200 - (75.0 - 60) * 500 / 15},
  };
  for (const row& w : rows) {
    settings s;
    s.truck_initial_speed = "60";
    run_results r = table_of({{type_grade, 1200, 0, w.grade}});
    run(s, r);
    ASSERT_EQ(r.reaches.count(w.c), 1) << w.name;
    EXPECT_DOUBLE_EQ(r.reaches.reach_x(w.c)(1), w.reach_x) << w.name;
    EXPECT_EQ(exit_of(r, w.c, 1), 75) << w.name;
  }
}

TEST(speed_passes, short_grades_under_uniform_motion) {
  settings s;
  s.short_grade_as_long = 0;
  s.car_initial_speed = "60";
  run_results r = table_of({{type_short_grade, 200, 0, 0.04}});
  run(s, r);
  // Up forward: uniform deceleration, no note for the truck.
  EXPECT_NEAR(r.segments.car_fwd_high(1), std::sqrt(3600 - 2 * car_a * 200), 1e-9);
  EXPECT_EQ(r.segments.truck_fwd_note(1), "");
  EXPECT_EQ(r.reaches.car_fwd_reach_count, 0);
  // Down in reverse: as on a tangent; 60 -> 120 needs more than 200 m, so no reach point.
  EXPECT_NEAR(r.segments.car_rev_low(1), std::sqrt(3600 + 2 * car_a * 200), 1e-9);
  EXPECT_EQ(r.reaches.car_rev_reach_count, 0);

  s.car_initial_speed = "115";
  r = table_of({{type_short_grade, 200, 0, 0.04}});
  run(s, r);
  ASSERT_EQ(r.reaches.car_rev_reach_count, 1);
  EXPECT_DOUBLE_EQ(r.reaches.car_rev_reach_x(1), 200 - (120.0 * 120 - 115 * 115) / 2 / car_a);
  EXPECT_EQ(r.segments.car_rev_low(1), 120);
}

// The grade rules and the curve models ran below 0 (a truck losing 103.752 km/h on a long 4 %
// climb left at -28.752), and the next tangent squared the sign away and "accelerated" from
// +28.752. A stored speed now stops at 0, and what follows starts from standing.
TEST(speed_passes, regression_speeds_went_below_zero) {
  constexpr double truck_a = 0.225 * 12.96;
  struct row {
    const char* name;
    std::vector<seg> segs;  // in chainage order
    speed_case c;
    const char* v0;
    int stopped;          // the segment whose exit speed floors to 0
    int next;             // the segment after it in the direction of travel
    double next_exit;     // km/h
    const char* note;     // of the stopped segment
  };
  const seg climb{type_grade, 5012, 0, 0.04}, fall{type_grade, 5012, 0, -0.04};
  const seg car_climb{type_grade, 1000, 0, 0.05}, car_fall{type_grade, 1000, 0, -0.05};
  const seg tangent{type_tangent, 500};
  const row rows[] = {
      {"truck forward up 4 %, then a tangent from 0", {climb, tangent}, speed_case::truck_fwd, "75", 1, 2,
       std::sqrt(2 * truck_a * 500), "速度折减103.752Km/h"},
      {"truck reverse up 4 %, then a tangent from 0", {tangent, fall}, speed_case::truck_rev, "75", 2, 1,
       std::sqrt(2 * truck_a * 500), "速度折减103.752Km/h"},
      {"car forward 1000 m of 5 % from 3 km/h", {car_climb, tangent}, speed_case::car_fwd, "3", 1, 2,
       std::sqrt(2 * car_a * 500), ""},
      {"car reverse 1000 m of 5 % from 3 km/h", {tangent, car_fall}, speed_case::car_rev, "3", 2, 1,
       std::sqrt(2 * car_a * 500), ""},
      {"a short tangent carries the 0 through", {car_climb, {type_short_tangent, 30}}, speed_case::car_fwd, "3", 1, 2,
       0, ""},
  };
  for (const row& w : rows) {
    settings s;
    (is_car(w.c) ? s.car_initial_speed : s.truck_initial_speed) = w.v0;
    run_results r = table_of(w.segs);
    run(s, r);
    EXPECT_EQ(exit_of(r, w.c, w.stopped), 0) << w.name;
    EXPECT_EQ(entry(r, w.c, w.next), 0) << w.name;
    EXPECT_DOUBLE_EQ(exit_of(r, w.c, w.next), w.next_exit) << w.name;
    EXPECT_EQ(r.segments.note(w.c)(w.stopped), w.note) << w.name;
  }
}

// A curve entered at 1 km/h: the entry model gives about -0.97 km/h in the middle, stored as 0
// (no middle speed); the exit model then starts from 0, and with a tight adjoining curve it too
// runs below 0.
TEST(speed_passes, curve_speeds_floor_at_zero) {
  struct row {
    const char* name;
    speed_case c;
    double low_radius, high_radius;
    double exit;
  };
  const row rows[] = {
      {"car forward, flat exit from 0", speed_case::car_fwd, 0, 0, 11.946},
      {"car reverse, flat exit from 0", speed_case::car_rev, 0, 0, 11.946},
      {"car forward, exit into a 1 m curve below 0", speed_case::car_fwd, 0, 1, 0},
      {"car reverse, exit into a 1 m curve below 0", speed_case::car_rev, 1, 0, 0},
  };
  for (const row& w : rows) {
    settings s;
    s.car_initial_speed = "1";
    run_results r = table_of({{type_curve, 200, 50, 0, NAN, NAN, w.low_radius, w.high_radius}});
    run(s, r);
    EXPECT_EQ(r.segments.mid_speed(w.c)(1), 0) << w.name;
    EXPECT_DOUBLE_EQ(exit_of(r, w.c, 1), w.exit) << w.name;
  }
}

TEST(speed_passes, curve_segments) {
  struct row {
    const char* name;
    int type;
    double radius, half1, half2, low_radius, high_radius;
    speed_case c;
    double v0, v_desired, mid, exit;
  };
  const row rows[] = {
      {"type 2 car forward, adjoining curve at the entry", 2, 400, 0, 0, 600, 0, speed_case::car_fwd, 100, 120, 94.444861731165, 97.701934451898},
      {"type 2 car reverse, adjoining curve at the exit (2.06)", 2, 400, 0, 0, 600, 0, speed_case::car_rev, 100, 120, 93.513100390382, 97.170069994444},
      {"type 2 truck forward", 2, 400, 0, 0, 0, 250, speed_case::truck_fwd, 75, 80, 71.912009040698, 68.212747134779},
      {"type 4 car forward on 4 %", 4, 300, 0.04, 0.04, 0, 0, speed_case::car_fwd, 100, 120, 90.549107908123, 86.713357693848},
      {"type 4 truck reverse falls in its direction", 4, 300, 0.04, 0.04, 0, 500, speed_case::truck_rev, 70, 80, 69.967897916352, 72.042414639332},
      {"type 5 car forward: flat exit ignores the graded half", 5, 500, 0, 0.05, 0, 0, speed_case::car_fwd, 100, 120, 94.791489795861, 98.016672734642},
      {"type 5 car reverse: flat entry", 5, 500, 0, 0.05, 0, 0, speed_case::car_rev, 100, 120, 94.791489795861, 98.016672734642},
      {"type 6 car forward: graded exit with I2 = 0", 6, 600, 0.05, 0, 0, 0, speed_case::car_fwd, 100, 120, 98.844633981202, 98.462136466465},
      {"type 6 truck reverse: graded, I1 = 0, I2 = -5", 6, 600, 0.05, 0, 700, 0, speed_case::truck_rev, 70, 80, 69.562727867639, 68.817862664458},
      {"middle and exit capped", 2, 400, 0, 0, 0, 0, speed_case::car_fwd, 120, 100, 100, 100},
      {"switchback radii as magnitudes", 2, -400, 0, 0, -600, 0, speed_case::car_fwd, 100, 120, 94.444861731165, 97.701934451898},
  };
  for (const row& w : rows) {
    settings s;
    std::string v0 = format_plain(w.v0), vd = format_plain(w.v_desired);
    (is_car(w.c) ? s.car_initial_speed : s.truck_initial_speed) = v0;
    (is_car(w.c) ? s.car_desired_speed : s.truck_desired_speed) = vd;
    seg one{w.type, 200, w.radius, std::max(w.half1, w.half2), w.half1, w.half2, w.low_radius, w.high_radius};
    run_results r = table_of({one});
    run(s, r);
    EXPECT_NEAR(r.segments.mid_speed(w.c)(1), w.mid, 1e-9) << w.name;
    EXPECT_NEAR(exit_of(r, w.c, 1), w.exit, 1e-9) << w.name;
    EXPECT_EQ(r.reaches.count(w.c), 0) << w.name;
  }
}

TEST(speed_passes, speeds_chain_across_boundaries_in_both_directions) {
  settings s;
  s.car_initial_speed = "80";
  s.truck_initial_speed = "60";
  run_results r = table_of({{type_tangent, 400},
                            {type_curve, 250, 350, 0, NAN, NAN, 0, 600},
                            {type_short_tangent, 60},
                            {type_curve_grade, 300, 600, 0.035, NAN, NAN, 350, 0},
                            {type_grade, 700, 0, -0.045},
                            {type_short_grade, 120, 0, 0.03},
                            {type_tangent, 900}},
                           1234.5);
  run(s, r);
  const segment_table& t = r.segments;
  int n = t.seg_boundary_count;
  for (speed_case c : all_speed_cases) {
    double v0 = r.params.v0(c);
    if (is_forward(c)) {
      EXPECT_EQ(t.low_speed(c)(1), v0);
      for (int k = 1; k <= n - 1; ++k) EXPECT_EQ(t.low_speed(c)(k + 1), t.high_speed(c)(k)) << k;
    } else {
      EXPECT_EQ(t.high_speed(c)(n - 1), v0);
      for (int k = 1; k <= n - 1; ++k) EXPECT_EQ(t.high_speed(c)(k - 1), t.low_speed(c)(k)) << k;
    }
    for (int k = 1; k <= n - 1; ++k) {
      if (t.seg_type(k) != type_short_tangent) {
        EXPECT_LE(exit_of(r, c, k), r.params.v_desired(c));
      }
      EXPECT_EQ(t.mid_speed(c)(k) != 0, is_curve_type(t.seg_type(k))) << k;
      EXPECT_TRUE(std::isfinite(entry(r, c, k)));
    }
  }
  EXPECT_EQ(t.car_rev_high(0), t.car_rev_low(1));
}

// A switchback curve stores its radius negated, and its logarithm ended every run covering one
// with the data-format message. The models now take the magnitudes; the table keeps the sign.
TEST(speed_passes, regression_switchback_curve_ended_the_run) {
  settings s;
  run_results r = table_of({{type_tangent, 300, 0, 0, NAN, NAN, 0, -250},
                            {type_curve_grade, 200, -250, 0.05, NAN, NAN, 0, -400},
                            {type_curve, 200, -400, 0, NAN, NAN, -250, 0}});
  ASSERT_NO_THROW(run(s, r));
  EXPECT_EQ(r.segments.seg_radius(2), -250);
  run_results positive = table_of({{type_tangent, 300, 0, 0, NAN, NAN, 0, 250},
                                   {type_curve_grade, 200, 250, 0.05, NAN, NAN, 0, 400},
                                   {type_curve, 200, 400, 0, NAN, NAN, 250, 0}});
  run(s, positive);
  for (speed_case c : all_speed_cases)
    for (int i = 1; i <= 3; ++i) {
      EXPECT_EQ(exit_of(r, c, i), exit_of(positive, c, i));
      EXPECT_EQ(r.segments.mid_speed(c)(i), positive.segments.mid_speed(c)(i));
    }
}

TEST(speed_passes, failures_end_the_pass) {
  settings s;
  run_results steep = table_of({{type_grade, 500, 0, 0.10}});
  EXPECT_THROW(run(s, steep), index_error);
  run_results zero_radius = table_of({{type_curve, 200, 0}});
  EXPECT_THROW(run(s, zero_radius), arithmetic_error);
  // A segment the classification left without a type is a fault of the program, not of the data.
  run_results no_type = table_of({{0, 200}});
  EXPECT_DEBUG_DEATH(run(s, no_type), "the classification gives every segment a type");
  settings braking;
  braking.short_grade_as_long = 0;
  braking.car_acceleration = "-5";
  run_results down = table_of({{type_short_grade, 200, 0, -0.04}});
  EXPECT_THROW(run(braking, down), arithmetic_error);
}

TEST(speed_passes, long_grades_take_the_grade_of_the_travel_direction) {
  struct row {
    const char* name;
    double grade;  // stored fraction, uphill forward when positive
    speed_case c;
    double exit;
    const char* note;
  };
  // Every vehicle starts at 50 km/h below its desired speed; 500 m, long-grade rules.
  const row rows[] = {
      {"falling 6 %: reverse truck climbs and loses from the table", -0.06, speed_case::truck_rev, 35.15004760810322,
       "速度折减14.850Km/h"},
      {"falling 6 %: forward truck gains 15 per 500 m", -0.06, speed_case::truck_fwd, 65, ""},
      {"falling 6 %: reverse car climbs steeply, 8 per 1000 m", -0.06, speed_case::car_rev, 46, ""},
      {"falling 6 %: forward car gains 10 per 500 m", -0.06, speed_case::car_fwd, 60, ""},
      {"rising 5 %: reverse truck gains 15 per 500 m", 0.05, speed_case::truck_rev, 65, ""},
      {"rising 5 %: forward truck loses from the table", 0.05, speed_case::truck_fwd, 39.026912048942954,
       "速度折减10.973Km/h"},
      {"rising exactly 4 %: reverse truck gains only 10", 0.04, speed_case::truck_rev, 60, ""},
      {"falling exactly 4 %: reverse car loses only 5 per 1000 m", -0.04, speed_case::car_rev, 47.5, ""},
  };
  for (const row& w : rows) {
    settings s;
    s.car_initial_speed = "50";
    s.truck_initial_speed = "50";
    run_results r = table_of({{type_grade, 500, 0, w.grade}});
    run(s, r);
    EXPECT_NEAR(exit_of(r, w.c, 1), w.exit, 1e-9) << w.name;
    EXPECT_EQ(r.segments.note(w.c)(1), w.note) << w.name;
    EXPECT_EQ(r.reaches.count(w.c), 0) << w.name;
  }
}

TEST(speed_passes, a_full_table_of_999_segments) {
  settings s;
  s.car_initial_speed = "60";
  std::vector<seg> segs;
  for (int i = 0; i < 999; ++i) segs.push_back(i % 2 == 0 ? seg{type_tangent, 2000} : seg{type_grade, 1000, 0, 0.05});
  run_results r = table_of(segs);
  run(s, r);
  EXPECT_EQ(r.segments.seg_boundary_count, 1000);
  EXPECT_EQ(r.reaches.car_fwd_reach_count, 500);  // every tangent climbs back to 120
  EXPECT_EQ(r.reaches.truck_fwd_reach_count, 499);
  EXPECT_EQ(r.segments.car_fwd_low(1000), 120);
  EXPECT_EQ(r.segments.car_rev_high(0), 120);
}

TEST(speed_passes, notes_take_their_station_from_the_chainage_breaks) {
  route_geometry g;
  g.breaks.break_count = 1;
  g.breaks.break_back(1) = 100;
  g.breaks.break_ahead(1) = 150;
  g.breaks.break_back(2) = 5000;
  g.breaks.break_ahead(2) = 5000;
  settings s;
  run_results r = table_of({{type_tangent, 1000}});
  run_speed_passes(s, setting_numbers(s), g, r);
  EXPECT_EQ(r.segments.car_fwd_note(1), "K0+323.029达到期望运行车速");
}

}  // namespace
}  // namespace yxsd
