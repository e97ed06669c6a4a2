#pragma once
// The central result of the initialisation run: the calculation range cut into typed segments,
// with geometry, stations and the speeds of the four speed cases; and the working records of
// the run that later phases read (pieces, speed parameters, reach points).
#include <string>

#include "platform/checked_table.h"
#include "speed/speed_case.h"

namespace yxsd {

// Segment type codes.
enum seg_type_code : int {
  type_tangent = 1,          // "平直"
  type_curve = 2,            // "曲线"
  type_grade = 3,            // "纵坡"
  type_curve_grade = 4,      // "弯坡"
  type_curve_then_grade = 5,  // "前曲线后弯坡"
  type_grade_then_curve = 6,  // "前弯坡后曲线"
  type_short_tangent = 11,   // "短直线"
  type_short_grade = 31,     // "短纵坡"
};

// Codes 2, 4, 5 and 6: the only types with middle speeds, end kinds and half names.
inline bool is_curve_type(int code) { return code == 2 || code == 4 || code == 5 || code == 6; }

// Segment k runs from seg_boundary(k) to seg_boundary(k + 1); the low end is the lower chainage
// in both directions. Chainages are continuous, stations nominal (breaks applied).
struct segment_table {
  int seg_boundary_count = 0;       // n boundaries, n - 1 segments
  table1000<double> seg_boundary;   // chainage, strictly ascending

  table1000<int> seg_type;
  table1000<std::string> seg_type_name;
  table1000<std::string> seg_half1_name;  // low half of a curve-type segment
  table1000<std::string> seg_half2_name;  // high half
  table1000<double> seg_radius;       // m; 0 = tangent or large radius; negative at a switchback
  table1000<double> seg_grade;        // fraction; 0 below the critical grade
  table1000<double> seg_half1_grade;  // fraction, low half (前纵坡)
  table1000<double> seg_half2_grade;  // fraction, high half (后纵坡)
  table1000<double> seg_low_radius;   // m, curve adjoining the low end; 0 = none
  table1000<double> seg_high_radius;  // m, curve adjoining the high end; 0 = none
  table1000<double> seg_low_chain;    // chainage
  table1000<double> seg_high_chain;   // chainage
  table1000<double> seg_mid_chain;    // chainage
  table1000<double> seg_low_station;  // station
  table1000<double> seg_high_station;  // station
  table1000<double> seg_mid_station;  // station
  table1000<double> seg_length;       // m
  table1000<int> seg_low_end_kind;    // curve types: 2 曲线, 1 直线; else 0
  table1000<int> seg_high_end_kind;

  // Forward speeds, km/h: low = entry, high = exit; mid 0 = no middle speed.
  checked_table<double> car_fwd_low{1, 1000}, truck_fwd_low{1, 1000};
  checked_table<double> car_fwd_high{1, 1000}, truck_fwd_high{1, 1000};
  checked_table<double> car_fwd_mid{1, 1000}, truck_fwd_mid{1, 1000};
  // Reverse speeds, km/h, indexed 0 to 1000: high = entry, low = exit; row 0 of high is the
  // speed at the start of the range.
  checked_table<double> car_rev_low{0, 1000}, truck_rev_low{0, 1000};
  checked_table<double> car_rev_high{0, 1000}, truck_rev_high{0, 1000};
  checked_table<double> car_rev_mid{0, 1000}, truck_rev_mid{0, 1000};

  // Remarks (备注) per speed case.
  table1000<std::string> car_fwd_note, truck_fwd_note, car_rev_note, truck_rev_note;

  // The columns of one speed case.
  checked_table<double>& low_speed(speed_case c);
  checked_table<double>& high_speed(speed_case c);
  checked_table<double>& mid_speed(speed_case c);
  table1000<std::string>& note(speed_case c);
  const checked_table<double>& low_speed(speed_case c) const;
  const checked_table<double>& high_speed(speed_case c) const;
  const checked_table<double>& mid_speed(speed_case c) const;
  const table1000<std::string>& note(speed_case c) const;

  // Every element back to 0 or the empty text; the count is kept.
  void clear();
};

// Working lists of the segmentation.
struct piece_lists {
  table1000<double> plan_piece_start;   // chainage; the last entry is the route end
  table1000<double> plan_piece_radius;  // m; 0 = tangent or large radius
  int plan_piece_count = 0;
  table1000<double> grade_piece_start;  // chainage; the last entry is the last profile point
  table1000<double> grade_piece_grade;  // fraction; 0 below the critical grade
  int grade_piece_count = 0;
  table1000<double> merged_boundary;    // chainage, sorted, exact duplicates removed
  int merged_count = 0;

  void clear();  // the columns, not the counts
};

// Numbers of the run.
struct speed_params {
  double calc_start_chain = 0;  // chainage
  double calc_end_chain = 0;    // chainage
  double car_v0 = 0, truck_v0 = 0;                // km/h
  double car_v_desired = 0, truck_v_desired = 0;  // km/h
  double car_accel = 0, truck_accel = 0;          // (km/h)² per m: m/s² times 12.96

  double v0(speed_case c) const { return is_car(c) ? car_v0 : truck_v0; }
  double v_desired(speed_case c) const { return is_car(c) ? car_v_desired : truck_v_desired; }
  double accel(speed_case c) const { return is_car(c) ? car_accel : truck_accel; }
};

// Points where a speed case reaches its desired speed, in the order the pass finds them.
struct reach_list {
  int car_fwd_reach_count = 0, truck_fwd_reach_count = 0, car_rev_reach_count = 0, truck_rev_reach_count = 0;
  table1000<double> car_fwd_reach_x, truck_fwd_reach_x, car_rev_reach_x, truck_rev_reach_x;  // chainage

  int& count(speed_case c);
  int count(speed_case c) const;
  table1000<double>& reach_x(speed_case c);
  const table1000<double>& reach_x(speed_case c) const;

  void clear();  // the chainage columns, not the counts
};

}  // namespace yxsd
