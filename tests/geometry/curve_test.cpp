#include "geometry/curve.h"

#include <cmath>

#include <gtest/gtest.h>

#include "platform/failures.h"

namespace yxsd {
namespace {

const double pi = 4 * std::atan(1.0);

TEST(azimuth, quadrants_axes_and_equal_points) {
  struct row {
    const char* name;
    point_xy q;
    double expected;
  };
  const row rows[] = {
      {"east", {1, 0}, 0},
      {"north east", {1, 1}, pi / 4},
      {"north", {0, 1}, pi / 2},
      {"north west", {-1, 1}, 3 * pi / 4},
      {"west", {-1, 0}, pi},
      {"south west", {-1, -1}, 5 * pi / 4},
      {"south", {0, -1}, 3 * pi / 2},
      {"south east", {1, -1}, 7 * pi / 4},
      {"same point", {0, 0}, 3 * pi / 2},
  };
  for (const row& r : rows) EXPECT_NEAR(azimuth({0, 0}, r.q), r.expected, 1e-15) << r.name;
}

TEST(factorial, values_and_double_range) {
  EXPECT_EQ(factorial(0), 1);
  EXPECT_EQ(factorial(1), 1);
  EXPECT_EQ(factorial(10), 3628800);
  EXPECT_TRUE(std::isfinite(factorial(170)));
  EXPECT_THROW(factorial(171), arithmetic_error);
  EXPECT_THROW(factorial(-1), arithmetic_error);
}

TEST(series, first_terms_and_zero_length) {
  EXPECT_EQ(spiral_q(0, 500), 0);
  EXPECT_EQ(clothoid_x(0, 40000), 0);
  EXPECT_EQ(spiral_p(0, 500), 0);
  // The clothoid against a numerical integral of its tangent direction.
  const double l = 100, a2 = 50000;
  double x = 0, y = 0;
  const int steps = 2000;
  for (int i = 0; i < steps; ++i) {
    double s0 = l * i / steps, s1 = l * (i + 1) / steps, sm = (s0 + s1) / 2;
    auto th = [&](double s) { return s * s / (2 * a2); };
    x += (l / steps) * (std::cos(th(s0)) + 4 * std::cos(th(sm)) + std::cos(th(s1))) / 6;
    y += (l / steps) * (std::sin(th(s0)) + 4 * std::sin(th(sm)) + std::sin(th(s1))) / 6;
  }
  EXPECT_NEAR(clothoid_x(l, a2), x, 1e-9);
  EXPECT_NEAR(clothoid_y(l, a2), y, 1e-9);
  // Shift and offset of a spiral ending at radius R: its end point less the arc of radius R.
  const double ls = 100, r = 500, theta = ls / (2 * r);
  EXPECT_NEAR(spiral_q(ls, r), clothoid_x(ls, r * ls) - r * std::sin(theta), 1e-9);
  EXPECT_NEAR(spiral_p(ls, r), clothoid_y(ls, r * ls) - r * (1 - std::cos(theta)), 1e-9);
  EXPECT_NEAR(spiral_q(ls, r), ls / 2 - ls * ls * ls / (240 * r * r), 1e-5) << "first terms";
  EXPECT_NEAR(spiral_p(ls, r), ls * ls / (24 * r) - std::pow(ls, 4) / (2688 * std::pow(r, 3)), 1e-6) << "first terms";
  // A negative parameter puts the point on the other side.
  EXPECT_DOUBLE_EQ(clothoid_y(100, -50000), -clothoid_y(100, 50000));
  EXPECT_DOUBLE_EQ(clothoid_x(100, -50000), clothoid_x(100, 50000));
}

TEST(series, failures_instead_of_infinities) {
  EXPECT_THROW(spiral_p(100, 0), arithmetic_error) << "zero radius";
  EXPECT_THROW(spiral_p(0, 0), arithmetic_error) << "zero radius, zero length";
  // Spirals far longer than their radius never meet the stopping rule within the double range.
  EXPECT_THROW(spiral_q(3000, 1), arithmetic_error);
  EXPECT_THROW(spiral_p(3000, 1), arithmetic_error);
  EXPECT_THROW(clothoid_x(1, 1e-3), arithmetic_error);
  EXPECT_THROW(clothoid_y(1, 1e-3), arithmetic_error);
}

TEST(intersect_lines, every_direction) {
  struct row {
    const char* name;
    double x1, y1, x2, y2, x3, y3, x4, y4;
    point_xy expected;
  };
  const row rows[] = {
      {"general", 0, 0, 1, 1, 0, 2, 1, 1, {1, 1}},
      {"first vertical", 3, 0, 3, 5, 0, 1, 1, 2, {3, 4}},
      {"second vertical", 0, 1, 1, 2, 3, 0, 3, 5, {3, 4}},
      {"first horizontal, second vertical", -5, 7, 5, 7, 2, -1, 2, 1, {2, 7}},
      // The direction of a leg along the Y axis, as the curve construction builds it.
      {"nearly vertical", 1000, 1200, 1000 + 100 * std::cos(pi / 2), 1300, 0, 2000, 10, 2010, {1000, 3000}},
  };
  for (const row& r : rows) {
    point_xy p = intersect_lines(r.x1, r.y1, r.x2, r.y2, r.x3, r.y3, r.x4, r.y4);
    EXPECT_NEAR(p.x, r.expected.x, 1e-9) << r.name;
    EXPECT_NEAR(p.y, r.expected.y, 1e-9) << r.name;
  }
}

TEST(intersect_lines, parallel_lines_fail) {
  EXPECT_THROW(intersect_lines(0, 0, 1, 1, 0, 1, 1, 2), arithmetic_error) << "equal slopes";
  EXPECT_THROW(intersect_lines(0, 0, 0, 1, 2, 0, 2, 1), arithmetic_error) << "both vertical";
  // Opposite legs built from azimuths differ by rounding only.
  const double az = 0.7;
  EXPECT_THROW(intersect_lines(0, 0, 100 * std::cos(az), 100 * std::sin(az), 5, 0, 5 + 100 * std::cos(az + pi),
                               100 * std::sin(az + pi)),
               arithmetic_error)
      << "antiparallel";
}

// A curve given by its legs: azimuths in [0, 2 pi) and the deflection as the alignment folds it.
struct curve_case {
  const char* name;
  double az1, alpha, r, ls1, ls2, r1, r2;
  double t1, t2;  // from an independent numerical integration of the curvature along the curve
};

double leg_after(double az1, double alpha) {
  double az2 = az1 + alpha;
  if (az2 < 0) az2 += 2 * pi;
  if (az2 >= 2 * pi) az2 -= 2 * pi;
  return az2;
}

TEST(solve_curve, tangent_lengths_match_the_integrated_curve) {
  const curve_case cases[] = {
      {"incomplete both, left turn", 0.3, 0.7, 400, 120, 60, 1200, 900, 184.3083389603566, 165.18904560240992},
      {"complete unsymmetrical, right turn", 1.0, -0.5, 300, 80, 40, 0, 0, 115.41626098877079, 98.04579733095373},
      {"incomplete exit, right turn across 0", 6.2, -1.1, 250, 50, 90, 0, 600, 180.03882019199847,
       178.99424074841954},
  };
  for (const curve_case& c : cases) {
    const curve_elements e = solve_curve(c.r, c.r1, c.r2, c.ls1, c.ls2, c.alpha, c.az1, leg_after(c.az1, c.alpha));
    EXPECT_NEAR(e.t1, c.t1, 1e-5) << c.name;
    EXPECT_NEAR(e.t2, c.t2, 1e-5) << c.name;
    EXPECT_NEAR(e.l01, c.r1 != 0 ? c.r * c.ls1 / (c.r1 - c.r) : 0, 1e-12) << c.name;
    EXPECT_NEAR(e.l02, c.r2 != 0 ? c.r * c.ls2 / (c.r2 - c.r) : 0, 1e-12) << c.name;
    EXPECT_GT(e.alphav * c.alpha, 0) << c.name;
  }
}

// Regression: the leg intersection in slope-intercept form lost every digit on a leg along the Y
// axis (cos(pi / 2) is not 0) and gave T1 217.307 and T2 219.449 for this curve.
TEST(solve_curve, leg_along_the_y_axis_keeps_its_tangent_lengths) {
  const double az1 = azimuth({1000, 1200}, {1000, 2000}), az2 = azimuth({1000, 2000}, {1500, 2600});
  const curve_elements e = solve_curve(500, 1500, 0, 100, 80, az2 - az1, az1, az2);
  EXPECT_NEAR(e.t1, 213.8267332761701, 1e-5);
  EXPECT_NEAR(e.t2, 222.11096301553593, 1e-5);
}

TEST(solve_curve, symmetric_complete_spirals) {
  const double r = 600, ls = 120, alpha = 0.8;
  const curve_elements e = solve_curve(r, 0, 0, ls, ls, alpha, 0.2, 1.0);
  const double p = spiral_p(ls, r), q = spiral_q(ls, r);
  EXPECT_EQ(e.l01, 0);
  EXPECT_EQ(e.l02, 0);
  EXPECT_DOUBLE_EQ(e.az1v, 0.2);
  EXPECT_DOUBLE_EQ(e.az2v, 1.0);
  EXPECT_NEAR(e.alphav, alpha, 1e-15);
  EXPECT_NEAR(e.t1, (r + p) * std::tan(alpha / 2) + q, 1e-9);
  EXPECT_NEAR(e.t2, e.t1, 1e-9);
}

TEST(solve_curve, no_spirals) {
  const curve_elements e = solve_curve(200, 0, 0, 0, 0, -0.9, 3.0, 2.1);
  EXPECT_NEAR(e.t1, 200 * std::tan(0.45), 1e-9);
  EXPECT_NEAR(e.t2, 200 * std::tan(0.45), 1e-9);
  EXPECT_NEAR(e.alphav, -0.9, 1e-15);
}

TEST(solve_curve, incomplete_entry_rotates_the_virtual_leg_against_the_turn) {
  const double r = 500, r1 = 1500, ls1 = 100;
  const curve_elements left = solve_curve(r, r1, 0, ls1, 80, 0.6, 1.0, 1.6);
  const double l01 = r * ls1 / (r1 - r);
  EXPECT_DOUBLE_EQ(left.l01, l01);
  EXPECT_DOUBLE_EQ(left.az1v, 1.0 - l01 / (2 * r1));
  const curve_elements right = solve_curve(r, r1, 0, ls1, 80, -0.6, 1.0, 0.4);
  EXPECT_DOUBLE_EQ(right.az1v, 1.0 + l01 / (2 * r1));
}

TEST(solve_curve, mirrored_curves_agree_but_for_the_sign) {
  // Mirror in the X axis: azimuth a becomes 2 pi - a and the deflection changes sign.
  const double az1 = 0.5, alpha = 0.9;
  const curve_elements left = solve_curve(400, 1000, 800, 90, 70, alpha, az1, az1 + alpha);
  const curve_elements right = solve_curve(400, 1000, 800, 90, 70, -alpha, 2 * pi - az1, 2 * pi - az1 - alpha);
  EXPECT_NEAR(left.t1, right.t1, 1e-9);
  EXPECT_NEAR(left.t2, right.t2, 1e-9);
  EXPECT_DOUBLE_EQ(left.l01, right.l01);
  EXPECT_DOUBLE_EQ(left.l02, right.l02);
  EXPECT_NEAR(left.alphav, -right.alphav, 1e-12);
}

TEST(solve_curve, degenerate_curves_fail) {
  EXPECT_THROW(solve_curve(0, 0, 0, 0, 0, 0.5, 0, 0.5), arithmetic_error) << "zero radius";
  EXPECT_THROW(solve_curve(500, 0, 0, 100, 100, 0, 1, 1), arithmetic_error) << "zero deflection";
  EXPECT_THROW(solve_curve(500, 1500, 0, 100, 100, 0, 1, 1), arithmetic_error) << "zero deflection, incomplete";
  EXPECT_THROW(solve_curve(500, 500, 0, 100, 100, 0.5, 0, 0.5), arithmetic_error) << "R1 equal to R";
  EXPECT_THROW(solve_curve(500, 0, 500, 100, 100, 0.5, 0, 0.5), arithmetic_error) << "R2 equal to R";
}

TEST(solve_curve, negative_case_signs_a_curve_start_beyond_the_intersection) {
  // A switchback with forward legs: east, then back towards the west-north-west, turning right
  // through more than half a circle. The loop starts past the intersection point and ends on the
  // far side of it; the lengths agree with an integration of the loop itself.
  const double az1 = 0, az2 = pi - std::atan(0.2);
  const curve_elements e = solve_curve(-40, 0, 0, -20, -20, az2 - 2 * pi, az1, az2);
  EXPECT_NEAR(e.t1, -398.1801222955817, 1e-6);
  EXPECT_NEAR(e.t2, -398.1801222955817, 1e-6);
  EXPECT_NEAR(e.alphav, az2 - 2 * pi, 1e-12);
}

}  // namespace
}  // namespace yxsd
