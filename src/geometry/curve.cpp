#include "geometry/curve.h"

#include <cmath>

#include "platform/checked_math.h"

namespace yxsd {
namespace {

constexpr double series_stop = 1e-20;
const double pi = 4 * std::atan(1.0);

int sign_of(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

double fold_half_turn(double a) {
  if (a < -pi) return a + 2 * pi;
  if (a > pi) return a - 2 * pi;
  return a;
}

double shift_full_turn(double a) { return a >= 0 ? a - 2 * pi : a + 2 * pi; }

double power(double base, int e) { return e == 0 ? 1.0 : checked_pow(base, e); }

double sign_power(int k) { return k % 2 == 0 ? 1.0 : -1.0; }

// Sums term(k) for k = 0, 1, ... up to and including the first term below the stopping size.
template <class Term>
double series(Term term) {
  double sum = 0;
  for (int k = 0;; ++k) {
    double t = term(k);
    sum = finite(sum + t);
    if (std::fabs(t) < series_stop) return sum;
  }
}

point_xy rotate_onto(point_xy origin, double cx, double cy, double direction) {
  return {origin.x + cx * std::cos(direction) - cy * std::sin(direction),
          origin.y + cx * std::sin(direction) + cy * std::cos(direction)};
}

double distance(point_xy a, point_xy b) { return finite(std::hypot(b.x - a.x, b.y - a.y)); }

}  // namespace

double factorial(int k) {
  if (k < 0) throw arithmetic_error("factorial of a negative number");
  double f = 1;
  for (int i = 2; i <= k; ++i) f = checked_mul(f, i);
  return f;
}

double spiral_q(double ls, double r) {
  return series([&](int k) {
    double denominator = checked_mul(checked_mul(power(r, 2 * k), factorial(2 * k)),
                                     checked_mul((4.0 * k + 1) * (4.0 * k + 2), power(2, 2 * k)));
    return sign_power(k) * checked_div(power(ls, 2 * k + 1), denominator);
  });
}

double spiral_p(double ls, double r) {
  return series([&](int k) {
    double denominator = checked_mul(checked_mul(power(r, 2 * k + 1), factorial(2 * k + 1)),
                                     checked_mul((4.0 * k + 3) * (4.0 * k + 4), power(2, 2 * k + 1)));
    return sign_power(k) * checked_div(power(ls, 2 * k + 2), denominator);
  });
}

double clothoid_x(double l, double a2) {
  return series([&](int k) {
    double denominator = checked_mul(checked_mul(power(2 * a2, 2 * k), factorial(2 * k)), 4.0 * k + 1);
    return sign_power(k) * checked_div(power(l, 4 * k + 1), denominator);
  });
}

double clothoid_y(double l, double a2) {
  return series([&](int k) {
    double denominator = checked_mul(checked_mul(power(2 * a2, 2 * k + 1), factorial(2 * k + 1)), 4.0 * k + 3);
    return sign_power(k) * checked_div(power(l, 4 * k + 3), denominator);
  });
}

double tangent_in(double r, double p1, double p2, double q1, double a) {
  a = std::fabs(a);
  return finite(checked_div(r + p2 - (r + p1) * std::cos(a), std::sin(a)) + q1);
}

double tangent_out(double r, double p1, double p2, double q2, double a) {
  a = std::fabs(a);
  return finite(checked_div(r + p1 - (r + p2) * std::cos(a), std::sin(a)) + q2);
}

// Each line as a point and a direction, solved with cross products: exact for every direction,
// where the slope form loses every digit on a line close to the Y axis.
point_xy intersect_lines(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4) {
  double d1x = x2 - x1, d1y = y2 - y1;
  double d2x = x4 - x3, d2y = y4 - y3;
  double cross = d1x * d2y - d1y * d2x;
  // Directions that agree to rounding are parallel: their "intersection" would be noise.
  double scale = std::hypot(d1x, d1y) * std::hypot(d2x, d2y);
  if (!(std::fabs(cross) > 1e-14 * scale)) throw arithmetic_error("parallel lines");
  double t = checked_div((x3 - x1) * d2y - (y3 - y1) * d2x, cross);
  return {finite(x1 + t * d1x), finite(y1 + t * d1y)};
}

double azimuth(point_xy p, point_xy q) {
  double dx = q.x - p.x, dy = q.y - p.y;
  if (dx == 0) return dy > 0 ? pi / 2 : 3 * pi / 2;
  double t = std::atan(finite(dy / dx));
  if (dx > 0) return t < 0 ? t + 2 * pi : t;
  return t + pi;
}

curve_elements solve_curve(double r, double r1, double r2, double ls1, double ls2, double alpha, double az1,
                           double az2) {
  curve_elements c;
  const int s = sign_of(alpha);
  const bool negative = ls1 < 0 || ls2 < 0 || r < 0 || r1 < 0 || r2 < 0;

  c.l01 = r1 != 0 ? checked_div(r * ls1, r1 - r) : 0;
  c.l02 = r2 != 0 ? checked_div(r * ls2, r2 - r) : 0;
  c.az1v = fold_half_turn(r1 != 0 ? az1 - checked_div(c.l01, 2 * r1 * s) : az1);
  c.az2v = fold_half_turn(r2 != 0 ? az2 + checked_div(c.l02, 2 * r2 * s) : az2);
  c.alphav = fold_half_turn(c.az2v - c.az1v);
  if (negative) c.alphav = shift_full_turn(c.alphav);
  if (alpha * c.alphav < 0) c.alphav = shift_full_turn(c.alphav);

  const double lf1 = ls1 + c.l01, lf2 = ls2 + c.l02;
  const double p1 = spiral_p(lf1, r), q1 = spiral_q(lf1, r);
  const double p2 = spiral_p(lf2, r), q2 = spiral_q(lf2, r);
  double t1v = tangent_in(r, p1, p2, q1, c.alphav);
  double t2v = tangent_out(r, p1, p2, q2, c.alphav);
  if (negative) t1v = -t1v, t2v = -t2v;

  // Local plane with the virtual intersection point at the origin.
  const point_xy a{-t1v * std::cos(c.az1v), -t1v * std::sin(c.az1v)};
  const point_xy b{t2v * std::cos(c.az2v), t2v * std::sin(c.az2v)};

  double cx = 0, cy = 0;
  if (ls1 != 0) {
    double a2 = checked_mul(r * s, lf1);
    cx = clothoid_x(std::fabs(c.l01), a2);
    cy = clothoid_y(std::fabs(c.l01), a2);
  }
  const point_xy start = rotate_onto(a, cx, cy, c.az1v);

  cx = cy = 0;
  if (ls2 != 0) {
    double a2 = checked_mul(-r * s, lf2);
    cx = clothoid_x(std::fabs(c.l02), a2);
    cy = clothoid_y(std::fabs(c.l02), a2);
  }
  const point_xy end = rotate_onto(b, cx, cy, pi + c.az2v);

  const point_xy j = intersect_lines(start.x, start.y, start.x + 100 * std::cos(az1), start.y + 100 * std::sin(az1),
                                     end.x, end.y, end.x + 100 * std::cos(az2), end.y + 100 * std::sin(az2));
  c.t1 = distance(j, start);
  c.t2 = distance(j, end);
  if (negative) {
    if (std::fabs(azimuth(j, start) - az1) < 0.0001) c.t1 = -c.t1;
    if (std::fabs(azimuth(end, j) - az2) < 0.0001) c.t2 = -c.t2;
  }
  return c;
}

}  // namespace yxsd
