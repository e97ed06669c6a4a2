/*
 * Checks the speed formulas for a single segment: the curve models, which go from entry to middle
 * and from middle to exit, and the grade rules, which go straight from entry to exit. Each call
 * depends only on its arguments, so the tests are mostly tables of inputs and expected speeds in
 * km/h. The results are raw: they are not held to the desired speed, and some fall below 0. Bad
 * input is expected to end in an exception, or in a debug assertion where the caller is at fault.
 */
#include "speed/speed_models.h"

#include <gtest/gtest.h>

#include "platform/failures.h"

namespace yxsd {
namespace {

constexpr vehicle car = vehicle::car;
constexpr vehicle truck = vehicle::truck;
constexpr curve_family flat = curve_family::flat;
constexpr curve_family graded = curve_family::graded;
constexpr travel_direction fwd = travel_direction::forward;
constexpr travel_direction rev = travel_direction::reverse;

// The type alone picks the family for the whole segment; the grades are not asked for.
// EXPECT_DEBUG_DEATH expects the assertion only in debug builds; with NDEBUG the statement simply
// runs.
TEST(speed_models, family_follows_the_type) {
  EXPECT_EQ(curve_family_of(2), flat);
  EXPECT_EQ(curve_family_of(5), flat);
  EXPECT_EQ(curve_family_of(4), graded);
  EXPECT_EQ(curve_family_of(6), graded);
  // Asking for the model of another type is a fault of the program, not of the data.
  EXPECT_DEBUG_DEATH(curve_family_of(1), "only curve segments have a curve model");
}

TEST(speed_models, curve_entry_speeds) {
  struct row {
    const char* name;
    vehicle veh;
    curve_family family;
    double v, r, rb, i1, expected;
  };
  // An rb of 0 means no adjoining curve, while even 0.001 counts as one and gives a speed far
  // above the entry speed of 100. The grade i1 is in percent, unlike the fractions the grade rules
  // take.
  const row rows[] = {
      {"car flat, no adjoining curve", car, flat, 100, 400, 0, 0, 93.513100390382},
      {"car flat, adjoining curve", car, flat, 100, 400, 600, 0, 94.444861731165},
      {"car flat, adjoining radius 0.001", car, flat, 100, 400, 0.001, 0, 173.727479254053},
      {"car graded, no adjoining curve", car, graded, 90, 300, 0, 3.5, 84.991107908123},
      {"car graded, adjoining curve", car, graded, 90, 300, 500, -4, 89.551176983641},
      {"truck flat, no adjoining curve", truck, flat, 75, 400, 0, 0, 71.912009040698},
      {"truck flat, adjoining radius only selects", truck, flat, 75, 400, 250, 0, 71.521024841455},
      {"truck graded, no adjoining curve", truck, graded, 70, 250, 0, 5, 65.965667257763},
      {"truck graded, adjoining curve", truck, graded, 70, 250, 800, 5, 68.833783004993},
      {"switchback radii enter as magnitudes", car, flat, 100, -400, -600, 0, 94.444861731165},
  };
  for (const row& r : rows)
    EXPECT_NEAR(curve_entry_speed(r.veh, r.family, r.v, r.r, r.rb, r.i1), r.expected, 1e-9) << r.name;
}

TEST(speed_models, curve_exit_speeds) {
  struct row {
    const char* name;
    vehicle veh;
    curve_family family;
    double vm, r, ra, i2;
    travel_direction dir;
    double expected;
  };
  // The tolerance must stay tight: the forward and reverse factors 2.0601 and 2.06 move the car's
  // exit speed by only about 0.0006 km/h. Without an adjoining curve the flat car model is linear
  // in the middle speed: 11.946 + 0.908 * 95 = 98.206.
  const row rows[] = {
      {"car flat, no adjoining curve", car, flat, 95, 400, 0, 0, fwd, 98.206},
      {"car flat, adjoining curve forward (2.0601)", car, flat, 95, 400, 300, 0, fwd, 94.954764102139},
      {"car flat, adjoining curve reverse (2.06)", car, flat, 95, 400, 300, 0, rev, 94.955363248594},
      {"car graded, no adjoining curve", car, graded, 85, 350, 0, 4, fwd, 82.718},
      {"car graded, adjoining curve", car, graded, 85, 350, 700, -3, rev, 88.056215433452},
      {"truck flat, no adjoining curve", truck, flat, 70, 400, 0, 0, fwd, 70.037},
      {"truck flat, adjoining curve", truck, flat, 70, 400, 900, 0, fwd, 66.865566007290},
      {"truck graded, no adjoining curve", truck, graded, 65, 300, 0, 6, fwd, 61.113},
      {"truck graded, adjoining curve", truck, graded, 65, 300, 450, 6, rev, 60.555113046041},
      {"flat family ignores the exit grade", car, flat, 95, 400, 0, 5, fwd, 98.206},
  };
  for (const row& r : rows)
    EXPECT_NEAR(curve_exit_speed(r.veh, r.family, r.vm, r.r, r.ra, r.i2, r.dir), r.expected, 1e-9) << r.name;
}

TEST(speed_models, a_zero_radius_fails_where_its_logarithm_is_needed) {
  // The entry model needs the logarithm of the curve's own radius even though rb is 0 here; the
  // exit model needs it only because 200 is given as the adjoining radius.
  EXPECT_THROW(curve_entry_speed(car, flat, 100, 0, 0, 0), arithmetic_error);
  EXPECT_THROW(curve_exit_speed(truck, graded, 60, 0, 200, 0, fwd), arithmetic_error);
  // Without an adjoining curve the exit models take no logarithm.
  EXPECT_DOUBLE_EQ(curve_exit_speed(car, flat, 95, 0, 0, 0, fwd), 98.206);
}

// The switches are integers and not bools because a check box has a third, grey state, 2, which
// must not count as ticked.
settings with_checks(int check3, int check4) {
  settings s;
  s.short_grade_as_long = check3;
  s.grade_length_300_long = check4;
  return s;
}

TEST(speed_models, grade_rule_by_length_and_switches) {
  struct row {
    const char* name;
    int check3, check4;
    double length;
    grade_rule expected;
  };
  const row rows[] = {
      {"300 m with Check4 counts as long", 0, 1, 300, grade_rule::long_grade},
      {"300 m without Check4 is short", 0, 0, 300, grade_rule::short_grade},
      {"300.01 m without Check4 is long", 0, 0, 300.01, grade_rule::long_grade},
      {"299 m with Check4 is short", 0, 1, 299, grade_rule::short_grade},
      {"Check3 makes every length long", 1, 0, 50, grade_rule::long_grade},
      {"a grey Check3 is not ticked", 2, 0, 50, grade_rule::short_grade},
  };
  for (const row& r : rows) EXPECT_EQ(grade_rule_for(r.length, with_checks(r.check3, r.check4)), r.expected) << r.name;
}

TEST(speed_models, grade_segment_speeds) {
  constexpr grade_rule long_rule = grade_rule::long_grade;
  constexpr grade_rule short_rule = grade_rule::short_grade;
  struct row {
    const char* name;
    vehicle veh;
    grade_rule rule;
    double g, length, v, a, expected;
  };
  // Here g is a fraction, positive uphill in the direction of travel. The long rules scale with
  // length: 750 m down gives 80 + 10 * 750 / 500 = 95. The short rules use v² ∓ 2aL: sqrt(3600 - 2
  // * 4.212 * 100) = 52.51 uphill. That a is 0.325 m/s² times 12.96 (3.6 squared), so speeds stay
  // in km/h and lengths in metres.
  const row rows[] = {
      {"car up exactly 4 %: 5 per 1000 m", car, long_rule, 0.04, 1000, 100, 0, 95},
      {"car up 4.01 %: 8 per 1000 m", car, long_rule, 0.0401, 1000, 100, 0, 92},
      {"car up from a low speed goes negative", car, long_rule, 0.05, 1000, 3, 0, -5},
      {"car down: 10 per 500 m", car, long_rule, -0.06, 750, 80, 0, 95},
      {"car level counts as down", car, long_rule, 0, 500, 80, 0, 90},
      {"truck down exactly -4 %: 10 per 500 m", truck, long_rule, -0.04, 500, 60, 0, 70},
      {"truck down -4.01 %: 15 per 500 m", truck, long_rule, -0.0401, 500, 60, 0, 75},
      {"truck up 6 % over 500 m", truck, long_rule, 0.06, 500, 75, 0, 75 - 14.849952391896775},
      {"short up: uniform deceleration", car, short_rule, 0.03, 100, 60, 4.212, 52.512855568899},
      {"short up with v² = 2aL stops at 0", car, short_rule, 0.03, 100, 60, 18, 0},
      {"short up with v² < 2aL stops at 0", truck, short_rule, 0.05, 200, 30, 4, 0},
      {"short down: as on a tangent", car, short_rule, -0.03, 100, 60, 4.212, 66.651331569594},
  };
  for (const row& r : rows)
    EXPECT_NEAR(grade_segment_speed(r.veh, r.rule, r.g, r.length, r.v, r.a).exit_speed, r.expected, 1e-9) << r.name;
}

TEST(speed_models, only_the_truck_up_grade_under_the_long_rules_hands_back_a_loss) {
  // The loss comes back beside the exit speed, 75 - 14.85 = 60.15, because the speed passes write
  // it into the segment's note.
  grade_speed up = grade_segment_speed(truck, grade_rule::long_grade, 0.06, 500, 75, 0);
  EXPECT_TRUE(up.has_loss);
  EXPECT_NEAR(up.loss, 14.849952391896775, 1e-9);
  EXPECT_FALSE(grade_segment_speed(truck, grade_rule::long_grade, -0.06, 500, 75, 0).has_loss);
  EXPECT_FALSE(grade_segment_speed(truck, grade_rule::short_grade, 0.06, 500, 75, 1).has_loss);
  EXPECT_FALSE(grade_segment_speed(car, grade_rule::long_grade, 0.06, 500, 75, 0).has_loss);
}

// A truck climb of 10 % lies outside the loss table and is not extrapolated. On the short
// down-grade 10² - 2 * 1 * 1000 = -1900 has no root, and unlike the short up-grade it does not
// stop at 0 but fails.
TEST(speed_models, failures_of_the_grade_rules) {
  EXPECT_THROW(grade_segment_speed(truck, grade_rule::long_grade, 0.10, 500, 75, 0), index_error);
  // A negative acceleration can make the down-grade root negative.
  EXPECT_THROW(grade_segment_speed(car, grade_rule::short_grade, -0.03, 1000, 10, -1), arithmetic_error);
}

}  // namespace
}  // namespace yxsd
