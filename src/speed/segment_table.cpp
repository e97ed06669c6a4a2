/*
 * Turns a speed case into the matching one of four parallel members, so that callers can loop over
 * all_speed_cases without naming columns. The non-const accessors hand their member pointers to
 * pick, which returns a reference into the object, and the const accessors go through them. The
 * clear functions reset columns, reaching the per-case ones through the same accessors. Counts in
 * segment_table, piece_lists and reach_list are left alone, so until a refill they can exceed the
 * rows that hold data.
 */
#include "speed/segment_table.h"

#include "speed/plot_lists.h"

namespace yxsd {

namespace {

// The pointers are matched by position: car forward, truck forward, car reverse, truck reverse.
// They share a type within a call, so two swapped arguments would still compile and silently
// exchange two cases.
template <class Self>
auto& pick(Self& self, speed_case c, auto car_fwd, auto truck_fwd, auto car_rev, auto truck_rev) {
  switch (c) {
    case speed_case::car_fwd: return self.*car_fwd;
    case speed_case::truck_fwd: return self.*truck_fwd;
    case speed_case::car_rev: return self.*car_rev;
    // Leaves the switch for the final return, so that the function ends in a return on every path.
    case speed_case::truck_rev: break;
  }
  return self.*truck_rev;
}

}  // namespace

checked_table<double>& segment_table::low_speed(speed_case c) {
  return pick(*this, c, &segment_table::car_fwd_low, &segment_table::truck_fwd_low,
              &segment_table::car_rev_low, &segment_table::truck_rev_low);
}
// The two reverse columns start at index 0, the forward ones at 1. The reverse pass relies on this
// when it stores its last exit speed in row 0.
checked_table<double>& segment_table::high_speed(speed_case c) {
  return pick(*this, c, &segment_table::car_fwd_high, &segment_table::truck_fwd_high,
              &segment_table::car_rev_high, &segment_table::truck_rev_high);
}
checked_table<double>& segment_table::mid_speed(speed_case c) {
  return pick(*this, c, &segment_table::car_fwd_mid, &segment_table::truck_fwd_mid,
              &segment_table::car_rev_mid, &segment_table::truck_rev_mid);
}
table1000<std::string>& segment_table::note(speed_case c) {
  return pick(*this, c, &segment_table::car_fwd_note, &segment_table::truck_fwd_note,
              &segment_table::car_rev_note, &segment_table::truck_rev_note);
}
// Casting const away is sound because the non-const overload merely selects a member; it must stay
// free of writes.
const checked_table<double>& segment_table::low_speed(speed_case c) const {
  return const_cast<segment_table*>(this)->low_speed(c);
}
const checked_table<double>& segment_table::high_speed(speed_case c) const {
  return const_cast<segment_table*>(this)->high_speed(c);
}
const checked_table<double>& segment_table::mid_speed(speed_case c) const {
  return const_cast<segment_table*>(this)->mid_speed(c);
}
const table1000<std::string>& segment_table::note(speed_case c) const {
  return const_cast<segment_table*>(this)->note(c);
}

void segment_table::clear() {
  seg_boundary.clear();
  seg_type.clear();
  seg_type_name.clear();
  seg_half1_name.clear();
  seg_half2_name.clear();
  // The pointer list needs one element type, so it holds table1000<double> columns. A new column
  // of that type must be added here, or its old rows survive the clear.
  for (auto* t : {&seg_radius, &seg_grade, &seg_half1_grade, &seg_half2_grade, &seg_low_radius, &seg_high_radius,
                  &seg_low_chain, &seg_high_chain, &seg_mid_chain, &seg_low_station, &seg_high_station,
                  &seg_mid_station, &seg_length})
    t->clear();
  seg_low_end_kind.clear();
  seg_high_end_kind.clear();
  // The passes write middle speeds and notes for some segments only, so rows left from an earlier
  // run would otherwise show up as results.
  for (speed_case c : all_speed_cases) {
    low_speed(c).clear();
    high_speed(c).clear();
    mid_speed(c).clear();
    note(c).clear();
  }
}

void piece_lists::clear() {
  plan_piece_start.clear();
  plan_piece_radius.clear();
  grade_piece_start.clear();
  grade_piece_grade.clear();
  merged_boundary.clear();
}

// Returned by reference so that the passes can reset and advance the count in place.
int& reach_list::count(speed_case c) {
  return pick(*this, c, &reach_list::car_fwd_reach_count, &reach_list::truck_fwd_reach_count,
              &reach_list::car_rev_reach_count, &reach_list::truck_rev_reach_count);
}
int reach_list::count(speed_case c) const { return const_cast<reach_list*>(this)->count(c); }
table1000<double>& reach_list::reach_x(speed_case c) {
  return pick(*this, c, &reach_list::car_fwd_reach_x, &reach_list::truck_fwd_reach_x,
              &reach_list::car_rev_reach_x, &reach_list::truck_rev_reach_x);
}
const table1000<double>& reach_list::reach_x(speed_case c) const {
  return const_cast<reach_list*>(this)->reach_x(c);
}
// read_speed_params sets the counts to 0 before new points are appended.
void reach_list::clear() {
  for (speed_case c : all_speed_cases) reach_x(c).clear();
}

speed_plot_list& speed_plot_lists::list(speed_case c) {
  return pick(*this, c, &speed_plot_lists::car_fwd, &speed_plot_lists::truck_fwd, &speed_plot_lists::car_rev,
              &speed_plot_lists::truck_rev);
}
const speed_plot_list& speed_plot_lists::list(speed_case c) const {
  return const_cast<speed_plot_lists*>(this)->list(c);
}
void speed_plot_lists::clear() {
  for (speed_case c : all_speed_cases) list(c).clear();
}

}  // namespace yxsd
