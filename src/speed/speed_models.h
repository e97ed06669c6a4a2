#pragma once
// The regression models of operating speed: middle and exit speed of curve segments, exit speed
// of grade segments. Pure functions of one segment and the speed handed in; they cap nothing
// (the speed passes cap at the desired speed).
#include "settings/settings.h"

namespace yxsd {

enum class vehicle { car, truck };
enum class curve_family { flat, graded };
enum class travel_direction { forward, reverse };

// The family follows the segment type alone: 2 and 5 flat, 4 and 6 graded; only these types
// have one.
curve_family curve_family_of(int seg_type);

// Middle speed (km/h) from the entry speed v (km/h). r: radius of the curve (m); rb: radius of the
// curve adjoining the entry end, exactly 0 = none; i1: grade of the entry half in percent,
// uphill positive. The radii enter as magnitudes (a switchback stores its radius negated);
// a radius of 0 where its logarithm is needed throws arithmetic_error.
double curve_entry_speed(vehicle veh, curve_family family, double v, double r, double rb, double i1);

// Exit speed (km/h) from the capped middle speed vm. ra: radius adjoining the exit end, 0 = none;
// i2: grade of the exit half in percent. The direction matters only for the car's flat family
// with an adjoining curve.
double curve_exit_speed(vehicle veh, curve_family family, double vm, double r, double ra, double i2,
                        travel_direction dir);

enum class grade_rule {
  long_grade,   // fixed loss or gain per length; the truck's up-grade loss from the table
  short_grade,  // uniform motion with the vehicle's acceleration
};

// Long when length >= 300 m with Check4 ticked, > 300 m otherwise; the long rules also apply to
// every length while Check3 is ticked.
grade_rule grade_rule_for(double length, const settings& s);

// The gain in km/h per 500 m on a down-grade or level (g <= 0, fraction) under the long rules:
// 15 for a truck on a grade steeper than 4 %, else 10.
double down_grade_gain(vehicle veh, double g);

struct grade_speed {
  double exit_speed = 0;  // km/h, unbounded below under the long rules
  double loss = 0;        // km/h, truck up-grade under the long rules only
  bool has_loss = false;  // loss holds the truck's table loss
};

// Exit speed of a grade segment (types 3 and 31). g: grade (fraction) uphill positive in the
// direction of travel; length in m; v entry speed km/h; a acceleration in (km/h)² per m.
grade_speed grade_segment_speed(vehicle veh, grade_rule rule, double g, double length, double v, double a);

}  // namespace yxsd
