#pragma once
// The horizontal alignment: one row per intersection point (JD), row 1 the route start, row
// jd_count the route end, curves at rows 2 to jd_count - 1. Lengths in m, angles in rad,
// chainages continuous chainage.
#include <string>

#include "platform/checked_table.h"

namespace yxsd {

struct alignment_table {
  // Loaded from the plan file.
  table1000<std::string> jd_name;       // name line, trimmed
  table1000<double> jd_switchback;      // 1.0: switchback curve ("HT" in the name)
  table1000<double> jd_back_forward;    // 1.0: arriving leg travelled towards this point
  table1000<double> jd_ahead_forward;   // 1.0: leaving leg travelled away from this point
  table1000<std::string> jd_data_line;  // data line as read
  table1000<double> jd_x;               // m
  table1000<double> jd_y;               // m
  table1000<double> jd_radius;          // m, R (negated at switchbacks by the solve)
  table1000<double> jd_ls1;             // m, entry spiral length (negated at switchbacks)
  table1000<double> jd_ls2;             // m, exit spiral length (negated at switchbacks)
  table1000<double> jd_r1;              // m, radius at the outer end of the entry spiral, 0 = complete
  table1000<double> jd_r2;              // m, radius at the outer end of the exit spiral, 0 = complete
  table1000<double> jd_seven_fields;    // 1.0: the data line had seven fields
  double start_station = 0;             // m, station of the route start
  int jd_count = 0;                     // rows used, route start and end included

  // Derived by solve_alignment.
  double pi = 3.14159265358979323846;    // set to 4 arctan(1) by every solve
  table1000<double> leg_azimuth;         // rad, leg i from point i to i+1 (reversed at switchbacks)
  table1000<double> jd_deflection;       // rad, positive turns from X towards Y
  table1000<double> jd_t1;               // m, entry tangent length, signed at switchbacks
  table1000<double> jd_t2;               // m, exit tangent length, signed at switchbacks
  table1000<double> jd_l01;              // m, missing entry spiral length
  table1000<double> jd_l02;              // m, missing exit spiral length
  table1000<double> jd_az1v;             // rad, virtual entry leg azimuth
  table1000<double> jd_az2v;             // rad, virtual exit leg azimuth
  table1000<double> jd_alphav;           // rad, virtual deflection
  table1000<double> jd_arc_length;       // m, circular arc
  table1000<double> jd_curve_length;     // m, whole curve with spirals, always positive
  table1000<double> jd_chain;            // m, chainage of the point; row jd_count = route end
  table1000<double> tangent_after;       // m, straight between curve i and curve i+1
  table1000<double> zh_chain;            // m, tangent to spiral
  table1000<double> hy_chain;            // m, spiral to arc
  table1000<double> qz_chain;            // m, arc midpoint
  table1000<double> yh_chain;            // m, arc to spiral
  table1000<double> hz_chain;            // m, spiral to tangent
  table1000<int> turn_side;              // 1 when the deflection is above 0, else 0
  table1000<double> leg_length;          // m, signed leg lengths of the last solve (working value)

  // Every element back to 0 or the empty text, counts and start station to 0.
  void clear();
};

// Derives every derived column from the loaded ones; call once per load (it negates the
// switchback values in place). A degenerate curve throws arithmetic_error.
void solve_alignment(alignment_table& t);

}  // namespace yxsd
