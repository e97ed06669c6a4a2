/*
 * Computes the speed in the middle and at the end of one segment from the speed at its entry. For
 * a curve, the caller gets the family from curve_family_of, calls curve_entry_speed, caps the
 * result and feeds it to curve_exit_speed. For a grade, grade_rule_for chooses the rule and
 * grade_segment_speed applies it. No state is kept between calls, and results can be negative or
 * above the desired speed, so callers must limit them.
 */
#include "speed/speed_models.h"

#include <cassert>
#include <cmath>
#include <string>

#include "platform/checked_math.h"
#include "speed/truck_speed_loss.h"

namespace yxsd {

namespace {

// A switchback stores its radius negated; the models need the magnitude.
double ln_radius(double r) { return checked_log(std::fabs(r)); }

double car_entry(curve_family family, double v, double r, double rb, double i1) {
  if (family == curve_family::flat) {
    // The exact test for 0 must come before the other variant, which takes the logarithm of rb.
    if (rb == 0) return -24.212 + 0.834 * v + 5.729 * ln_radius(r);
    return 1.277 + 0.942 * v + 6.19 * ln_radius(r) - 5.959 * ln_radius(rb);
  }
  if (rb == 0) return -31.669 + 0.547 * v + 11.714 * ln_radius(r) + 0.176 * i1;
  // Here rb selects the variant but does not enter the sum.
  return 0.75 + 0.802 * v + 2.717 * ln_radius(r) - 0.281 * i1;
}

double truck_entry(curve_family family, double v, double r, double rb, double i1) {
  if (family == curve_family::flat) {
    if (rb == 0) return -9.432 + 0.963 * v + 1.522 * ln_radius(r);
    // The adjoining radius only selects this variant.
    return -24.472 + 0.99 * v + 3.629 * ln_radius(r);
  }
  // i1 is in percent, so a 4 % climb costs 0.51 * 4 = 2.04 km/h; a fraction would make the term
  // vanish almost entirely.
  if (rb == 0) return 1.782 + 0.859 * v + 1.196 * ln_radius(r) - 0.51 * i1;
  return -1.798 + 0.977 * v + 0.248 * ln_radius(r) + 0.23 * ln_radius(rb) - 0.133 * i1;
}

double car_exit(curve_family family, double vm, double r, double ra, double i2, travel_direction dir) {
  if (family == curve_family::flat) {
    if (ra == 0) return 11.946 + 0.908 * vm;
    // The two directions were fitted with slightly different coefficients of ln R.
    double c = dir == travel_direction::forward ? 2.0601 : 2.06;
    return -11.299 + 0.936 * vm - c * ln_radius(r) + 5.203 * ln_radius(ra);
  }
  if (ra == 0) return 27.294 + 0.72 * vm - 1.444 * i2;
  return 1.819 + 0.839 * vm + 1.427 * ln_radius(r) + 0.782 * ln_radius(ra) - 0.48 * i2;
}

double truck_exit(curve_family family, double vm, double r, double ra, double i2) {
  if (family == curve_family::flat) {
    if (ra == 0) return 5.217 + 0.926 * vm;
    return 5.899 + 0.925 * vm - 1.005 * ln_radius(r) + 0.329 * ln_radius(ra);
  }
  if (ra == 0) return 13.49 + 0.797 * vm - 0.697 * i2;
  return 26.837 + 0.83 * vm - 3.039 * ln_radius(r) + 0.109 * ln_radius(ra) - 0.594 * i2;
}

grade_speed long_grade_speed(vehicle veh, double g, double length, double v) {
  grade_speed out;
  if (g > 0) {
    if (veh == vehicle::car) {
      // Exactly 4 % still takes the lower rate. At 5 % over 500 m a car loses 8 * 500 / 1000 = 4
      // km/h.
      double h = g > 0.04 ? 8 : 5;  // km/h per 1000 m
      out.exit_speed = v - h * length / 1000;
    } else {
      out.loss = truck_speed_loss(length, g);
      // Lets the caller tell a computed loss from the default 0.
      out.has_loss = true;
      out.exit_speed = v - out.loss;
    }
  } else {
    // Level road (g = 0) lands here too and gains speed.
    out.exit_speed = v + down_grade_gain(veh, g) * length / 500;
  }
  out.exit_speed = finite(out.exit_speed);
  return out;
}

// The sign of g picks slowing or speeding up; its steepness has no effect. With v = 60 and a =
// 6.48, 200 m uphill gives sqrt(3600 - 2592), about 31.7 km/h.
grade_speed short_grade_speed(double g, double length, double v, double a) {
  grade_speed out;
  if (g > 0) {
    double r = finite(v * v - 2 * a * length);
    // A root argument of 0 or less means the vehicle stops before the end: v = 60, a = 6.48 and
    // 280 m give 3600 - 3628.8, hence 0.
    out.exit_speed = r > 0 ? checked_sqrt(r) : 0;
  } else {
    out.exit_speed = checked_sqrt(finite(v * v + 2 * a * length));
  }
  return out;
}

}  // namespace

curve_family curve_family_of(int seg_type) {
  switch (seg_type) {
    case 2:
    case 5: return curve_family::flat;
    case 4:
    case 6: return curve_family::graded;
  }
  // With NDEBUG defined the assert vanishes and other codes get the flat family.
  assert(!"only curve segments have a curve model");
  return curve_family::flat;
}

double curve_entry_speed(vehicle veh, curve_family family, double v, double r, double rb, double i1) {
  return finite(veh == vehicle::car ? car_entry(family, v, r, rb, i1) : truck_entry(family, v, r, rb, i1));
}

double curve_exit_speed(vehicle veh, curve_family family, double vm, double r, double ra, double i2,
                        travel_direction dir) {
  return finite(veh == vehicle::car ? car_exit(family, vm, r, ra, i2, dir) : truck_exit(family, vm, r, ra, i2));
}

// The passes also use this rate to locate the reach point, which keeps that distance consistent
// with the exit speed.
double down_grade_gain(vehicle veh, double g) { return veh == vehicle::truck && g < -0.04 ? 15 : 10; }

grade_rule grade_rule_for(double length, const settings& s) {
  // The two comparisons differ at exactly 300 m and nowhere else.
  bool is_long = ticked(s.grade_length_300_long) ? length >= 300 : length > 300;
  return is_long || ticked(s.short_grade_as_long) ? grade_rule::long_grade : grade_rule::short_grade;
}

grade_speed grade_segment_speed(vehicle veh, grade_rule rule, double g, double length, double v, double a) {
  return rule == grade_rule::long_grade ? long_grade_speed(veh, g, length, v) : short_grade_speed(g, length, v, a);
}

}  // namespace yxsd
