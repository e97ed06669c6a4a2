/*
 * Solves small routes with solve_alignment and compares the results with closed formulas or fixed
 * numbers, then checks clearing and index limits of alignment_table. Each route is a list of
 * plan_point values that load copies into the columns of a table; solve_alignment works in that
 * same table, and the tests read its columns back. The input columns and jd_count have to be set
 * before solving. A solved switchback hands its input columns back with changed signs. The
 * chainages of a whole route are tied together by expect_continuous.
 */
#include "geometry/alignment.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "geometry/curve.h"
#include "platform/failures.h"

namespace yxsd {
namespace {

const double pi = 4 * std::atan(1.0);

// Field order matters, because the routes are brace lists: {500, 0, 40, 20, 20, 0, 0, 1, 1, 1} is
// a point at (500, 0) with radius 40, two spirals of 20, no R1 or R2, and all three flags on.
// Fields left out at the end are 0, so a route end needs just x and y. A field inserted in the
// middle would silently shift the existing lists.
struct plan_point {
  double x, y, r = 0, ls1 = 0, ls2 = 0, r1 = 0, r2 = 0;
  double switchback = 0, back_forward = 0, ahead_forward = 0;
};

alignment_table load(double start_station, const std::vector<plan_point>& points) {
  alignment_table t;
  t.start_station = start_station;
  t.jd_count = static_cast<int>(points.size());
  // The table columns count from 1 and the vector from 0, hence the i - 1 below.
  for (int i = 1; i <= t.jd_count; ++i) {
    const plan_point& p = points[static_cast<std::size_t>(i - 1)];
    t.jd_x(i) = p.x;
    t.jd_y(i) = p.y;
    t.jd_radius(i) = p.r;
    t.jd_ls1(i) = p.ls1;
    t.jd_ls2(i) = p.ls2;
    t.jd_r1(i) = p.r1;
    t.jd_r2(i) = p.r2;
    t.jd_switchback(i) = p.switchback;
    t.jd_back_forward(i) = p.back_forward;
    t.jd_ahead_forward(i) = p.ahead_forward;
  }
  return t;
}

// The chainages are consistent along the whole route: each curve spans its length and the
// straights fill the rest.
void expect_continuous(const alignment_table& t) {
  const int n = t.jd_count;
  // Points 1 and n are route ends without a curve. The order checks allow equality because a curve
  // without spirals has zh equal to hy and yh equal to hz.
  for (int i = 2; i <= n - 1; ++i) {
    EXPECT_NEAR(t.hz_chain(i) - t.zh_chain(i), t.jd_curve_length(i), 1e-9) << "curve " << i;
    EXPECT_GT(t.jd_curve_length(i), 0) << "curve " << i;
    EXPECT_LE(t.zh_chain(i), t.hy_chain(i)) << "curve " << i;
    EXPECT_LE(t.hy_chain(i), t.qz_chain(i)) << "curve " << i;
    EXPECT_LE(t.qz_chain(i), t.yh_chain(i)) << "curve " << i;
    EXPECT_LE(t.yh_chain(i), t.hz_chain(i)) << "curve " << i;
  }
  // Needs a curve at both ends of the straight, so i stops at n - 2. With n = 3 the loop does not
  // run and the two end straights below are the whole check.
  for (int i = 2; i <= n - 2; ++i)
    EXPECT_NEAR(t.zh_chain(i + 1) - t.hz_chain(i), t.tangent_after(i), 1e-9) << "straight " << i;
  // These straights run from or to a route end, whose chainage is jd_chain. With two points there
  // is no curve to measure to.
  if (n >= 3) {
    EXPECT_NEAR(t.zh_chain(2) - t.jd_chain(1), t.tangent_after(1), 1e-9);
    EXPECT_NEAR(t.jd_chain(n) - t.hz_chain(n - 1), t.tangent_after(n - 1), 1e-9);
  }
}

TEST(solve_alignment, two_points_have_no_curve) {
  alignment_table t = load(1200, {{0, 0}, {300, 400}});
  solve_alignment(t);
  EXPECT_DOUBLE_EQ(t.pi, pi);
  EXPECT_DOUBLE_EQ(t.jd_chain(1), 1200);
  EXPECT_DOUBLE_EQ(t.jd_chain(2), 1700);
  EXPECT_DOUBLE_EQ(t.tangent_after(1), 500);
  EXPECT_EQ(t.zh_chain(1), 0);
  EXPECT_EQ(t.zh_chain(2), 0);
}

TEST(solve_alignment, symmetric_curve_with_complete_spirals) {
  const double r = 800, ls = 150;
  // The first leg has azimuth 0 and the second direction 0.6, so the deflection is 0.6 and both
  // legs are 1000 long.
  alignment_table t = load(0, {{0, 0}, {1000, 0, r, ls, ls}, {1000 + 1000 * std::cos(0.6), 1000 * std::sin(0.6)}});
  solve_alignment(t);
  EXPECT_NEAR(t.jd_deflection(2), 0.6, 1e-15);
  EXPECT_EQ(t.turn_side(2), 1);
  EXPECT_NEAR(t.jd_t1(2), t.jd_t2(2), 1e-9);
  EXPECT_NEAR(t.jd_t1(2), (r + spiral_p(ls, r)) * std::tan(0.3) + spiral_q(ls, r), 1e-9);
  // Each spiral takes ls / (2 r) of the turn, so the arc keeps 800 * 0.6 - 150 = 330, and the two
  // spirals bring the curve to 630.
  EXPECT_NEAR(t.jd_curve_length(2), r * 0.6 + ls, 1e-9);
  EXPECT_NEAR(t.jd_arc_length(2), r * 0.6 - ls, 1e-9);
  EXPECT_DOUBLE_EQ(t.jd_chain(2), 1000);
  EXPECT_NEAR(t.hy_chain(2) - t.zh_chain(2), ls, 1e-9);
  EXPECT_NEAR(t.hz_chain(2) - t.yh_chain(2), ls, 1e-9);
  EXPECT_NEAR(t.qz_chain(2) - t.zh_chain(2), t.jd_curve_length(2) / 2, 1e-9);
  // Along the route the curve replaces its two tangents: the 2000 of legs lose 2 * T1 and gain the
  // curve length.
  EXPECT_NEAR(t.jd_chain(3), 2000 + t.jd_curve_length(2) - 2 * t.jd_t1(2), 1e-9);
  expect_continuous(t);
}

TEST(solve_alignment, curve_without_spirals_and_right_turn) {
  alignment_table t = load(0, {{0, 0}, {500, 0, 300}, {1000, -500}});
  solve_alignment(t);
  // The second leg has azimuth 7 pi / 4. That difference from the first leg is beyond pi, so a
  // full turn comes off and a right turn is negative.
  EXPECT_NEAR(t.jd_deflection(2), -pi / 4, 1e-15);
  EXPECT_EQ(t.turn_side(2), 0);
  EXPECT_EQ(t.zh_chain(2), t.hy_chain(2));
  EXPECT_EQ(t.yh_chain(2), t.hz_chain(2));
  EXPECT_NEAR(t.jd_t1(2), 300 * std::tan(pi / 8), 1e-9);
  expect_continuous(t);
}

TEST(solve_alignment, route_of_mixed_curves_is_continuous) {
  alignment_table t = load(3500, {{0, 0},
                                  {900, 100, 600, 120, 100},
                                  {1800, 900, 450, 90, 110, 1400, 0},
                                  {2400, 1000, 350, 70, 60, 0, 900},
                                  {2400, 2200, 500, 100, 80, 1500, 0},
                                  {2900, 2800}});
  solve_alignment(t);
  EXPECT_EQ(t.turn_side(2), 1);
  EXPECT_EQ(t.turn_side(3), 0);
  EXPECT_EQ(t.turn_side(4), 1);
  EXPECT_EQ(t.turn_side(5), 0);
  // The part missing from an incomplete spiral is R * ls / (R1 - R), here 450 * 90 / 950, about
  // 42.63. The exit side does the same with R2: 350 * 60 / 550, about 38.18.
  EXPECT_NEAR(t.jd_l01(3), 450 * 90 / (1400.0 - 450), 1e-12);
  EXPECT_NEAR(t.jd_l02(4), 350 * 60 / (900.0 - 350), 1e-12);
  // The incomplete spiral leaving the leg along the Y axis.
  EXPECT_NEAR(t.jd_t1(5), 213.8267332761701, 1e-5);
  EXPECT_NEAR(t.jd_t2(5), 222.11096301553593, 1e-5);
  expect_continuous(t);
}

TEST(solve_alignment, coincident_points_and_unfolded_half_turns) {
  alignment_table t = load(0, {{0, 0}, {100, 0}, {100, 0}, {200, 0}});
  t.jd_count = 4;
  // Only the azimuths and deflections matter here; the curves of this route are degenerate.
  EXPECT_THROW(solve_alignment(t), arithmetic_error);
  // Two equal points have azimuth 3 pi / 2, and the deflection of 3 pi / 2 folds to -pi / 2. Both
  // can be read after the exception because they are stored in the table before the curve fails.
  EXPECT_DOUBLE_EQ(t.leg_azimuth(2), 3 * pi / 2);
  EXPECT_NEAR(t.jd_deflection(2), -pi / 2, 1e-15) << "beyond pi: folded";

  // There and back gives pi - 0, the reversed route below 0 - pi. Folding starts only beyond half
  // a turn, so the sign of an exact half turn depends on the order of the azimuths.
  alignment_table back = load(0, {{0, 0}, {100, 0, 50}, {0, 0}});
  EXPECT_THROW(solve_alignment(back), arithmetic_error);
  EXPECT_DOUBLE_EQ(back.jd_deflection(2), pi) << "exactly pi stays";

  alignment_table west_then_east = load(0, {{100, 0}, {0, 0, 50}, {100, 0}});
  EXPECT_THROW(solve_alignment(west_then_east), arithmetic_error);
  EXPECT_DOUBLE_EQ(west_then_east.jd_deflection(2), -pi) << "exactly -pi stays";
}

// Each row spoils a single condition. For R1 below R the missing spiral length would be 500 * 100
// / (400 - 500) = -500, which has no meaning as a length.
TEST(solve_alignment, degenerate_points_fail) {
  struct row {
    const char* name;
    std::vector<plan_point> points;
  };
  const std::vector<row> rows = {
      {"zero radius", {{0, 0}, {100, 0, 0}, {200, 100}}},
      {"collinear legs", {{0, 0}, {100, 0, 50, 10, 10}, {200, 0}}},
      {"R1 equal to R", {{0, 0}, {100, 0, 50, 10, 10, 50}, {200, 100}}},
      {"R2 equal to R", {{0, 0}, {100, 0, 50, 10, 10, 0, 50}, {200, 100}}},
      {"R1 below R", {{0, 0}, {1000, 0, 500, 100, 100, 400}, {2000, 1000}}},
  };
  for (const row& r : rows) {
    alignment_table t = load(0, r.points);
    EXPECT_THROW(solve_alignment(t), arithmetic_error) << r.name;
  }
}

TEST(solve_alignment, switchback_with_forward_legs) {
  alignment_table t = load(0, {{0, 0}, {500, 0, 40, 20, 20, 0, 0, 1, 1, 1}, {0, 100}});
  solve_alignment(t);
  EXPECT_DOUBLE_EQ(t.leg_azimuth(1), 0);
  EXPECT_NEAR(t.leg_azimuth(2), azimuth({500, 0}, {0, 100}), 1e-15);
  // The leg difference (below pi, not folded) shifted by a full turn the other way.
  EXPECT_NEAR(t.jd_deflection(2), azimuth({500, 0}, {0, 100}) - 2 * pi, 1e-12);
  EXPECT_EQ(t.turn_side(2), 0);
  EXPECT_GT(t.jd_curve_length(2), 0);
  EXPECT_GT(t.leg_length(1), 0);
  EXPECT_GT(t.leg_length(2), 0);
}

TEST(solve_alignment, switchback_values_read_back_negated) {
  alignment_table t = load(0, {{0, 0}, {1000, 0, 200, 60, 50}, {1000, 100, 40, 30, 25, 0, 0, 1, 0, 0}, {0, 300}});
  solve_alignment(t);
  // The solver writes the negated values into the input columns, so a solved table is no longer
  // the input it was loaded with. The chainage differences further down still use the positive 30
  // and 25.
  EXPECT_EQ(t.jd_radius(3), -40);
  EXPECT_EQ(t.jd_ls1(3), -30);
  EXPECT_EQ(t.jd_ls2(3), -25);
  EXPECT_EQ(t.jd_r1(3), 0) << "zero stays zero";
  EXPECT_EQ(t.jd_radius(2), 200) << "ordinary curve untouched";
  // Both flags off: both legs reversed and counted negative.
  EXPECT_DOUBLE_EQ(t.leg_azimuth(2), azimuth({1000, 100}, {1000, 0}));
  EXPECT_DOUBLE_EQ(t.leg_azimuth(3), azimuth({0, 300}, {1000, 100}));
  EXPECT_LT(t.leg_length(2), 0);
  EXPECT_LT(t.leg_length(3), 0);
  // The reversed legs differ by only about 1.373, so a full turn has to be added or removed before
  // the magnitude reaches pi.
  EXPECT_GE(std::fabs(t.jd_deflection(3)), pi);
  EXPECT_GT(t.jd_curve_length(3), 0);
  EXPECT_NEAR(t.hy_chain(3) - t.zh_chain(3), 30, 1e-9);
  EXPECT_NEAR(t.hz_chain(3) - t.yh_chain(3), 25, 1e-9);
  EXPECT_NEAR(t.hz_chain(3) - t.zh_chain(3), t.jd_curve_length(3), 1e-9);
}

TEST(solve_alignment, hairpin_between_ordinary_legs) {
  // Eastwards to a hairpin turning left through 190 degrees; the road leaves it heading back
  // towards the west-south-west and turns right at a point lying between the loop and its
  // intersection point, so the leaving leg is travelled towards the hairpin point.
  const double out = 190 * pi / 180, ahead = out - pi / 6;
  // Point 3 lies 200 behind the hairpin point as seen in direction out, at about (196.96, 34.73).
  // With the ahead flag off that leg counts as -200.
  const double x3 = -200 * std::cos(out), y3 = -200 * std::sin(out);
  alignment_table t = load(1000, {{-600, 0},
                                  {0, 0, 40, 25, 25, 0, 0, 1, 1, 0},
                                  {x3, y3, 200, 40, 40},
                                  {x3 + 600 * std::cos(ahead), y3 + 600 * std::sin(ahead)}});
  solve_alignment(t);
  EXPECT_NEAR(t.jd_deflection(2), out, 1e-12);
  EXPECT_EQ(t.turn_side(2), 1);
  EXPECT_DOUBLE_EQ(t.leg_length(2), -200);
  // A symmetric curve through more than half a turn: (R + p) tan(alpha / 2) + q is negative,
  // the curve starts past the intersection point.
  const double t_hairpin = (40 + spiral_p(25, 40)) * std::tan(out / 2) + spiral_q(25, 40);
  EXPECT_NEAR(t_hairpin, -452.158212324597, 1e-9);
  EXPECT_NEAR(t.jd_t1(2), t_hairpin, 1e-9);
  EXPECT_NEAR(t.jd_t2(2), t_hairpin, 1e-9);
  EXPECT_NEAR(t.jd_curve_length(2), 40 * out + 25, 1e-9);
  EXPECT_NEAR(t.zh_chain(2), 1600 - t_hairpin, 1e-9);
  EXPECT_NEAR(t.tangent_after(1), 600 - t_hairpin, 1e-9);
  // -200 + 452.158 leaves about 252.158, and the tangent of the next curve is taken from that. The
  // negative tangent outweighs the negative leg, so the straight is positive.
  EXPECT_NEAR(t.tangent_after(2), -200 - t_hairpin - t.jd_t1(3), 1e-9);
  EXPECT_GT(t.tangent_after(2), 0);
  EXPECT_NEAR(t.jd_chain(3), 1600 - 200 + 40 * out + 25 - 2 * t_hairpin, 1e-9);
  EXPECT_NEAR(t.jd_chain(3), 2461.9614478007634, 1e-9);
  EXPECT_NEAR(t.jd_deflection(3), -pi / 6, 1e-12);
  EXPECT_NEAR(t.jd_chain(4), 3059.3362865671556, 1e-9);
  expect_continuous(t);
}

TEST(solve_alignment, neighbouring_switchbacks_share_the_later_back_flag) {
  // A zigzag up a slope: the leg between the two switchbacks is reversed by the first point's
  // ahead flag and set forward again by the second point's back flag.
  alignment_table t = load(0, {{0, 0},
                               {1000, 0, 40, 20, 20, 0, 0, 1, 1, 0},
                               {0, 200, 40, 20, 20, 0, 0, 1, 1, 1},
                               {1000, 400}});
  solve_alignment(t);
  // The flags have to be applied in point order. The other way round, point 2 would have the last
  // word and leave this leg reversed with a negative length.
  EXPECT_DOUBLE_EQ(t.leg_azimuth(2), azimuth({1000, 0}, {0, 200}));
  EXPECT_GT(t.leg_length(2), 0);
  expect_continuous(t);
}

TEST(alignment_table, clear_empties_every_column) {
  alignment_table t = load(100, {{0, 0}, {300, 400}});
  t.jd_name(1) = "QD";
  solve_alignment(t);
  t.clear();
  EXPECT_EQ(t.jd_count, 0);
  EXPECT_EQ(t.start_station, 0);
  EXPECT_EQ(t.jd_name(1), "");
  EXPECT_EQ(t.jd_x(2), 0);
  EXPECT_EQ(t.jd_chain(2), 0);
  EXPECT_EQ(t.tangent_after(1), 0);
  // Rows 1 and 2 stay readable although jd_count is 0, so the index limit belongs to the columns
  // and not to the number of points in use.
  EXPECT_THROW(t.jd_x(1001), index_error);
}

}  // namespace
}  // namespace yxsd
