#pragma once
// Elements of one horizontal curve: a circular arc between an entry and an exit spiral that may
// differ (unsymmetrical) and may be incomplete (start at a finite radius instead of a tangent).
// An incomplete spiral is the inner part of a complete virtual spiral; the curve is solved on
// the virtual legs first and then placed on the real legs.
//
// Pure functions. A degenerate input (zero radius, zero deflection, equal inner and outer spiral
// radius, parallel legs, a series that does not converge within the double range) throws
// arithmetic_error; no infinity or NaN is returned.

namespace yxsd {

struct point_xy {
  double x = 0;  // m
  double y = 0;  // m
};

// What solve_curve gives, in the order the alignment table stores it.
struct curve_elements {
  double t1 = 0;      // m, entry tangent length (signed in the negative case)
  double t2 = 0;      // m, exit tangent length (signed in the negative case)
  double l01 = 0;     // m, missing length of the entry spiral (0 for a complete spiral)
  double l02 = 0;     // m, missing length of the exit spiral
  double az1v = 0;    // rad, azimuth of the virtual entry leg, [-pi, pi]
  double az2v = 0;    // rad, azimuth of the virtual exit leg, [-pi, pi]
  double alphav = 0;  // rad, virtual deflection, sign of alpha
};

// r: circular radius; r1, r2: radius at the outer end of the entry / exit spiral (0 = complete);
// ls1, ls2: spiral lengths as built; alpha: deflection of the real legs (sign = turn side);
// az1, az2: azimuths of the incoming and outgoing legs in [0, 2 pi). Any of r, r1, r2, ls1, ls2
// below 0 is the negative case (switchback curves).
curve_elements solve_curve(double r, double r1, double r2, double ls1, double ls2, double alpha, double az1,
                           double az2);

// Shift p and tangent offset q of a complete spiral of length ls ending at radius r.
double spiral_p(double ls, double r);
double spiral_q(double ls, double r);

// Point at arc length l from the origin of a clothoid with squared parameter a2 (signed),
// along (x) and across (y) the origin tangent.
double clothoid_x(double l, double a2);
double clothoid_y(double l, double a2);

// k! in doubles; beyond the double range (k > 170) or for k < 0 it throws arithmetic_error.
double factorial(int k);

// Tangent lengths of an unsymmetrical curve; a is taken in magnitude.
double tangent_in(double r, double p1, double p2, double q1, double a);
double tangent_out(double r, double p1, double p2, double q2, double a);

// Intersection of the line through (x1, y1) and (x2, y2) with the line through (x3, y3) and
// (x4, y4). Parallel lines throw arithmetic_error.
point_xy intersect_lines(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4);

// Direction from p to q in [0, 2 pi), from the X axis towards the Y axis; equal points give 3 pi / 2.
double azimuth(point_xy p, point_xy q);

}  // namespace yxsd
