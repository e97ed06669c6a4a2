/*
 * Builds made-up run results for the table tests from constant tables. repeated_route_results lays
 * the eight template segments end to end, moves each copy on, and has fill_speeds add the speeds
 * of the four cases; small_route_results is its one-copy form. tangent_route_results makes a given
 * number of equal 100 m segments instead. Segments count from 1 and the constant tables from 0,
 * hence the (i - 1) % 8 in both loops.
 */
#include "tables/table_fixture.h"

#include <array>

namespace yxsd::testing {
namespace {

struct segment_row {
  int type;
  const char* name;
  const char* half1;
  const char* half2;
  double low, high;  // stations, m
  double radius;     // m
  double grade, half1_grade, half2_grade;  // fractions
  int low_kind, high_kind;
};

// Each segment must start where the one before ends, because just the low station is copied into
// the boundaries. The whole must span copy_length (3500 - 1000 = 2500), or repeated copies would
// overlap or leave a gap.
constexpr std::array<segment_row, 8> rows = {{
    {1, "平直", "", "", 1000, 1250, 0, 0, 0, 0, 0, 0},
    {2, "曲线", "曲线", "曲线", 1250, 1650, 800, 0, 0, 0.015, 1, 2},
    {31, "短纵坡", "", "", 1650, 1900, 0, 0.035, 0.035, 0.035, 0, 0},
    {5, "前曲线后弯坡", "曲线", "弯坡组合", 1900, 2300, 612.5, 0.01, 0, 0.032, 2, 1},
    {11, "短直线", "", "", 2300, 2450, 0, 0, 0, 0, 0, 0},
    {6, "前弯坡后曲线", "弯坡", "曲线", 2450, 2750, 1200, -0.02, -0.04, 0, 1, 1},
    {3, "纵坡", "", "", 2750, 3200, 0, -0.045, -0.045, -0.045, 0, 0},
    {4, "弯坡", "弯坡", "弯坡", 3200, 3500, -900, -0.03, -0.03, -0.03, 2, 2},
}};

// Speeds at the nine boundaries and the middles of the eight segments (0 = none), per case.
struct case_speeds {
  std::array<double, 9> boundary;
  std::array<double, 8> mid;
};

constexpr case_speeds car_fwd{{100, 104, 96, 98, 90, 92, 88, 80, 86}, {0, 95, 0, 93, 0, 89, 0, 82}};
constexpr case_speeds truck_fwd{{75, 74, 70, 60, 58, 62, 60, 55, 57}, {0, 72, 0, 59, 0, 61, 0, 56}};
constexpr case_speeds car_rev{{90, 94, 92, 85, 88, 84, 86, 78, 80}, {0, 91, 0, 86, 0, 85, 0, 79}};
constexpr case_speeds truck_rev{{70, 72, 69, 66, 64, 63, 62, 60, 65}, {0, 71, 0, 65, 0, 62.5, 0, 61}};

constexpr double copy_length = 2500;  // m, from the first station to the last

// Segment k (from 1) of the copies is segment (k - 1) % 8 + 1 of the eight, moved on by the copies before.
void fill_speeds(segment_table& s, speed_case c, const case_speeds& v, int segments) {
  for (int i = 1; i <= segments; ++i) {
    const auto k = static_cast<std::size_t>((i - 1) % 8);
    s.low_speed(c)(i) = v.boundary[k];
    // The high speed is the next boundary's, so within a copy it equals the low speed of the
    // following segment. At the seam it does not: car_fwd ends segment 8 at 86 and starts segment
    // 9 at 100 again.
    s.high_speed(c)(i) = v.boundary[k + 1];
    s.mid_speed(c)(i) = v.mid[k];
  }
}

}  // namespace

run_results small_route_results() { return repeated_route_results(1); }

run_results repeated_route_results(int copies) {
  run_results r;
  segment_table& s = r.segments;
  const int segments = 8 * copies;
  s.seg_boundary_count = segments + 1;
  for (int i = 1; i <= segments; ++i) {
    const segment_row& row = rows[static_cast<std::size_t>((i - 1) % 8)];
    // Integer division gives the number of whole copies before this segment: segments 1 to 8 get
    // 0, segment 9 gets 2500 and so starts at 3500.
    const double shift = copy_length * ((i - 1) / 8);
    s.seg_boundary(i) = row.low + shift;
    s.seg_type(i) = row.type;
    s.seg_type_name(i) = row.name;
    s.seg_half1_name(i) = row.half1;
    s.seg_half2_name(i) = row.half2;
    s.seg_radius(i) = row.radius;
    s.seg_grade(i) = row.grade;
    s.seg_half1_grade(i) = row.half1_grade;
    s.seg_half2_grade(i) = row.half2_grade;
    // Without breaks in the route, chainage and station are the same number.
    s.seg_low_chain(i) = s.seg_low_station(i) = row.low + shift;
    s.seg_high_chain(i) = s.seg_high_station(i) = row.high + shift;
    s.seg_mid_chain(i) = s.seg_mid_station(i) = (row.low + row.high) / 2 + shift;
    s.seg_length(i) = row.high - row.low;
    s.seg_low_end_kind(i) = row.low_kind;
    s.seg_high_end_kind(i) = row.high_kind;
  }
  // There is one boundary more than segments, and the loop leaves it out. For two copies it is
  // 3500 + 2500 = 6000.
  s.seg_boundary(segments + 1) = rows.back().high + copy_length * (copies - 1);
  fill_speeds(s, speed_case::car_fwd, car_fwd, segments);
  fill_speeds(s, speed_case::truck_fwd, truck_fwd, segments);
  fill_speeds(s, speed_case::car_rev, car_rev, segments);
  fill_speeds(s, speed_case::truck_rev, truck_rev, segments);
  for (int copy = 0; copy < copies; ++copy) {
    s.car_fwd_note(8 * copy + 2) = "K1+300.000处达到期望速度";
    s.truck_rev_note(8 * copy + 4) = "坡底";
  }
  return r;
}

// Segment i runs from 100 * i to 100 * (i + 1). With 0 segments the loop is skipped and a single
// boundary at 100 remains. Chainages, radii, grades and middle speeds are not set here.
run_results tangent_route_results(int segments) {
  run_results r;
  segment_table& s = r.segments;
  s.seg_boundary_count = segments + 1;
  for (int i = 1; i <= segments; ++i) {
    s.seg_boundary(i) = 100.0 * i;
    s.seg_type(i) = 1;
    s.seg_type_name(i) = "平直";
    s.seg_low_station(i) = 100.0 * i;
    s.seg_high_station(i) = 100.0 * (i + 1);
    s.seg_mid_station(i) = 100.0 * i + 50;
    s.seg_length(i) = 100;
    for (speed_case c : all_speed_cases) {
      s.low_speed(c)(i) = 80;
      s.high_speed(c)(i) = 80;
    }
  }
  s.seg_boundary(segments + 1) = 100.0 * (segments + 1);
  return r;
}

route_geometry small_route_geometry() {
  route_geometry g;
  g.route_title = "示例公路";
  return g;
}

}  // namespace yxsd::testing
