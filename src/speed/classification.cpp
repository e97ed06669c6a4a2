/*
 * Turns segment boundaries into typed segments, held in parallel one-based columns where segment k
 * runs from boundary k to boundary k + 1, so n boundaries make n - 1 segments. classify_segments
 * first derives types from radius and grade, then removes boundaries, and only then computes
 * lengths, half grades and the finer types, because those depend on the final boundaries.
 * Adjoining radii and end kinds follow. The names are filled by a separate call that reads the
 * finished type codes.
 */
#include "speed/classification.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/route_geometry.h"
#include "platform/checked_math.h"
#include "speed/pieces.h"

namespace yxsd {
namespace {

bool curve_or_curve_grade(int code) { return code == type_curve || code == type_curve_grade; }

// The boundaries kept while a merge or a drop is in progress, each with the columns of the
// segment that starts there.
struct kept_boundaries {
  // Collecting the kept rows apart from the table lets a step compare neighbouring segments
  // without meeting rows it has already moved.
  table1000<double> boundary, radius, grade;
  table1000<int> type;
  int count = 0;

  void keep(const segment_table& t, int k) {
    ++count;
    boundary(count) = t.seg_boundary(k);
    radius(count) = t.seg_radius(k);
    grade(count) = t.seg_grade(k);
    type(count) = t.seg_type(k);
  }

  void copy_back(segment_table& t) const {
    for (int k = 1; k <= count; ++k) {
      t.seg_boundary(k) = boundary(k);
      t.seg_radius(k) = radius(k);
      t.seg_grade(k) = grade(k);
      t.seg_type(k) = type(k);
    }
    // Rows beyond the new count keep their old contents, so loops over the table must stop at this
    // count.
    t.seg_boundary_count = count;
  }
};

// Either tick makes assign_types test grades against exact zero and turns join_flat_tangents off.
// A grey box counts as not ticked.
bool default_grade_rules(const settings& s) {
  return !ticked(s.curve_grade_limit_3pct) && !ticked(s.truck_grade_2pct_all);
}

// b lies strictly inside a plan piece of non-zero radius.
bool inside_curve_piece(const piece_lists& p, const route_spans& starts, double b) {
  // Ordered starts allow a direct lookup; otherwise every piece is scanned. Both ends are
  // excluded, so the boundaries where a curve begins and ends are not dropped by
  // one_segment_per_curve.
  if (starts.ordered()) {
    const int j = starts.strictly_holding(b);
    return j != 0 && p.plan_piece_radius(j) != 0;
  }
  for (int j = 1; j <= p.plan_piece_count - 1; ++j)
    if (p.plan_piece_start(j) < b && b < p.plan_piece_start(j + 1) && p.plan_piece_radius(j) != 0) return true;
  return false;
}

double counting_radius(const settings& s, const alignment_table& a, int j) {
  // Index 0 means that no curve was found. A radius that is not small also yields 0 unless
  // mixed_radius_as_curve is ticked, so callers cannot tell the two cases apart.
  if (j == 0) return 0;
  const double r = a.jd_radius(j);
  return ticked(s.mixed_radius_as_curve) || is_small_radius(s, r) ? r : 0;
}

// On curves 2 % is the critical grade, on tangents 3 %.
int default_type(const settings& s, double radius, double& grade) {
  // The grade is passed by reference because a tangent below the steep limit has it set to 0 in
  // the table. With radius 0 a grade of -0.025 becomes type_tangent with grade 0; with radius 400
  // it becomes type_curve_grade and keeps -0.025.
  const double g = std::fabs(grade);
  // The ticks decide only where the exact limit falls: 0.02 is not low when grade_2pct_steep is
  // ticked, and low when it is not.
  const bool low = ticked(s.grade_2pct_steep) ? g < 0.02 : g <= 0.02;
  const bool high = ticked(s.grade_3pct_steep) ? g >= 0.03 : g > 0.03;
  if (radius != 0) return low ? type_curve : type_curve_grade;
  if (high) return type_grade;
  grade = 0;
  return type_tangent;
}

void require_a_segment(const segment_table& t) {
  if (t.seg_boundary_count < 2) throw program_error("fewer than two distinct segment boundaries");
}

}  // namespace

void assign_types(const settings& s, segment_table& t) {
  const bool plain = !default_grade_rules(s);
  for (int k = 1; k <= t.seg_boundary_count - 1; ++k) {
    const double r = t.seg_radius(k);
    if (plain) {
      const double g = t.seg_grade(k);
      t.seg_type(k) = r == 0 ? (g == 0 ? type_tangent : type_grade) : (g == 0 ? type_curve : type_curve_grade);
    } else {
      t.seg_type(k) = default_type(s, r, t.seg_grade(k));
    }
  }
}

// The first and last boundaries are kept, and an inner one goes when tangents lie on both sides.
// Tangent, tangent, grade over boundaries 1 to 4 leaves 1, 3 and 4. The joined segment takes the
// columns of its first part, which loses nothing, since default_type has set both grades to 0. At
// least two boundaries are needed, or the same one would be kept twice.
void join_flat_tangents(const settings& s, segment_table& t) {
  if (!default_grade_rules(s)) return;
  const int n = t.seg_boundary_count;
  kept_boundaries kept;
  kept.keep(t, 1);
  for (int k = 1; k <= n - 2; ++k)
    if (!(t.seg_type(k) == type_tangent && t.seg_type(k + 1) == type_tangent)) kept.keep(t, k + 1);
  kept.keep(t, n);
  kept.copy_back(t);
}

void one_segment_per_curve(const settings& s, const piece_lists& p, segment_table& t) {
  if (!s.curve_one_segment) return;
  const int n = t.seg_boundary_count;
  const route_spans starts = route_spans::pieces(p.plan_piece_start, p.plan_piece_count);
  kept_boundaries kept;
  for (int k = 1; k <= n; ++k) {
    // Dropping the boundary extends the preceding segment. With a curve from 500 to 900 cut at 700
    // by a grade change, 700 goes and the segment from 500 keeps its own type and grade, which
    // fill_half_grades and split_mixed_curves refine later. The last boundary starts no segment
    // and is kept.
    const bool drop =
        k < n && curve_or_curve_grade(t.seg_type(k)) && inside_curve_piece(p, starts, t.seg_boundary(k));
    if (!drop) kept.keep(t, k);
  }
  kept.copy_back(t);
}

void fill_geometry(const route_geometry& g, segment_table& t) {
  for (int k = 1; k <= t.seg_boundary_count - 1; ++k) {
    const double low = t.seg_boundary(k);
    const double high = t.seg_boundary(k + 1);
    t.seg_low_chain(k) = low;
    t.seg_high_chain(k) = high;
    t.seg_low_station(k) = chain_to_station(g.breaks, low);
    t.seg_high_station(k) = chain_to_station(g.breaks, high);
    // Chainages near the double range would overflow; such a segment fails instead.
    t.seg_length(k) = finite(high - low);
    t.seg_mid_chain(k) = finite((high + low) / 2);
    // The middle is found in chainage and then converted, since averaging the two stations could
    // be wrong with a station break between them.
    t.seg_mid_station(k) = chain_to_station(g.breaks, t.seg_mid_chain(k));
  }
}

void fill_half_grades(const settings& s, const route_geometry& g, segment_table& t) {
  for (int k = 1; k <= t.seg_boundary_count - 1; ++k) {
    // Needs the chainages and lengths from fill_geometry. A merged curve may hold several grades,
    // so each half gets its mean grade from the design elevations; other segments use their own
    // grade for both halves.
    if (s.curve_one_segment && curve_or_curve_grade(t.seg_type(k))) {
      const double zl = design_elevation(g.profile, t.seg_low_chain(k));
      const double zm = design_elevation(g.profile, t.seg_mid_chain(k));
      const double zh = design_elevation(g.profile, t.seg_high_chain(k));
      // Rise over half the length: from 100 to 106 m in the first half of a 400 m segment gives 2
      // * 6 / 400 = 0.03.
      const double g1 = checked_div(2 * (zm - zl), t.seg_length(k));
      const double g2 = checked_div(2 * (zh - zm), t.seg_length(k));
      // A half that is not steep is stored as 0, which split_mixed_curves reads as "no grade
      // here".
      t.seg_half1_grade(k) = is_steep_grade(s, g1) ? g1 : 0;
      t.seg_half2_grade(k) = is_steep_grade(s, g2) ? g2 : 0;
    } else {
      t.seg_half1_grade(k) = t.seg_half2_grade(k) = t.seg_grade(k);
    }
  }
}

void mark_short_tangents(const settings& s, segment_table& t) {
  // The first and last segments are left out because each has a neighbour on one side only.
  for (int k = 2; k <= t.seg_boundary_count - 2; ++k) {
    const double len = t.seg_length(k);
    const bool shorter = ticked(s.tangent_200_long) ? len < 200 : len <= 200;
    if (t.seg_type(k) == type_tangent && curve_or_curve_grade(t.seg_type(k - 1)) &&
        curve_or_curve_grade(t.seg_type(k + 1)) && shorter)
      t.seg_type(k) = type_short_tangent;
  }
}

void mark_short_grades(const settings& s, segment_table& t) {
  for (int k = 1; k <= t.seg_boundary_count - 1; ++k) {
    const double len = t.seg_length(k);
    // A grade of exactly 300 m stays type_grade when the box is ticked and becomes
    // type_short_grade when it is not.
    const bool shorter = ticked(s.grade_length_300_long) ? len < 300 : len <= 300;
    if (t.seg_type(k) == type_grade && shorter) t.seg_type(k) = type_short_grade;
  }
}

// Decides the curve type anew from the two half grades, whatever assign_types had chosen. Halves
// of 0 and 0.035 give type_curve_then_grade, and two steep halves give type_curve_grade even where
// the first part alone was type_curve.
void split_mixed_curves(const settings& s, segment_table& t) {
  if (!s.curve_one_segment) return;
  for (int k = 1; k <= t.seg_boundary_count - 1; ++k) {
    if (!curve_or_curve_grade(t.seg_type(k))) continue;
    const bool low_steep = t.seg_half1_grade(k) != 0;
    const bool high_steep = t.seg_half2_grade(k) != 0;
    if (!low_steep && high_steep) t.seg_type(k) = type_curve_then_grade;
    else if (low_steep && !high_steep) t.seg_type(k) = type_grade_then_curve;
    else t.seg_type(k) = low_steep ? type_curve_grade : type_curve;
  }
}

// Builds the curve spans on each call; find_adjoining_radii applies the same rule with spans built
// once for its loops.
double adjoining_radius(const settings& s, const route_geometry& g, double x) {
  return counting_radius(s, g.alignment, route_spans::curves(g.alignment).holding(x));
}

void find_adjoining_radii(const settings& s, const setting_numbers& numbers, const route_geometry& g,
                          const piece_lists& p, segment_table& t) {
  const int n = t.seg_boundary_count;
  // Looked for just beyond the common-tangent limit, so that a negligible tangent still adjoins.
  const double d = numbers.common_tangent_limit() + 1;
  const route_spans curves = route_spans::curves(g.alignment);
  auto radius_at = [&](double x) { return counting_radius(s, g.alignment, curves.holding(x)); };
  // With a limit of 0.1 the distance d is 1.1 m, so a boundary at 1000 is probed at 998.9 for the
  // segment above it and at 1001.1 for the one below.
  for (int k = 1; k <= n - 1; ++k) t.seg_low_radius(k) = radius_at(t.seg_boundary(k) - d);
  for (int k = 2; k <= n; ++k) t.seg_high_radius(k - 1) = radius_at(t.seg_boundary(k) + d);
  // At the very start or end of the plan pieces the radius typed by the user replaces the probed
  // one. The box is read only in that case, so its text does not matter to a run that begins or
  // ends elsewhere.
  if (t.seg_boundary(1) == p.plan_piece_start(1)) t.seg_low_radius(1) = numbers.start_joined_radius();
  if (t.seg_boundary(n) == p.plan_piece_start(p.plan_piece_count))
    t.seg_high_radius(n - 1) = numbers.end_joined_radius();
}

void set_end_kinds(segment_table& t) {
  for (int k = 1; k <= t.seg_boundary_count - 1; ++k) {
    if (!is_curve_type(t.seg_type(k))) continue;
    // Kind 2 means that a counting curve adjoins this end, 1 that none does. Segments that are not
    // curves leave both columns untouched.
    t.seg_low_end_kind(k) = t.seg_low_radius(k) != 0 ? 2 : 1;
    t.seg_high_end_kind(k) = t.seg_high_radius(k) != 0 ? 2 : 1;
  }
}

void classify_segments(const settings& s, const setting_numbers& numbers, const route_geometry& g, run_results& r) {
  segment_table& t = r.segments;
  require_a_segment(t);
  assign_types(s, t);
  join_flat_tangents(s, t);
  one_segment_per_curve(s, r.pieces, t);
  // Checked again because one_segment_per_curve may have removed boundaries.
  require_a_segment(t);
  fill_geometry(g, t);
  fill_half_grades(s, g, t);
  // Must come before split_mixed_curves: curve_or_curve_grade does not recognise the mixed types,
  // so a short tangent beside one would be missed.
  mark_short_tangents(s, t);
  mark_short_grades(s, t);
  split_mixed_curves(s, t);
  find_adjoining_radii(s, numbers, g, r.pieces, t);
  set_end_kinds(t);
}

const char* seg_type_name_of(int code) {
  switch (code) {
    case type_tangent: return "平直";
    case type_curve: return "曲线";
    case type_grade: return "纵坡";
    case type_curve_grade: return "弯坡";
    case type_curve_then_grade: return "前曲线后弯坡";
    case type_grade_then_curve: return "前弯坡后曲线";
    case type_short_tangent: return "短直线";
    case type_short_grade: return "短纵坡";
    default: return "";
  }
}

const char* seg_half1_name_of(int code) {
  switch (code) {
    case type_curve: return "曲线";
    case type_curve_grade: return "弯坡";
    case type_curve_then_grade: return "曲线";
    case type_grade_then_curve: return "弯坡";
    default: return "";
  }
}

// Not a mirror of the first half: the steep second half of type_curve_then_grade has a text of its
// own.
const char* seg_half2_name_of(int code) {
  switch (code) {
    case type_curve: return "曲线";
    case type_curve_grade: return "弯坡";
    case type_curve_then_grade: return "弯坡组合";
    case type_grade_then_curve: return "曲线";
    default: return "";
  }
}

// The names are copies derived from seg_type, so a type changed after this call leaves them out of
// date.
void name_segments(segment_table& t) {
  for (int k = 1; k <= t.seg_boundary_count - 1; ++k) {
    t.seg_type_name(k) = seg_type_name_of(t.seg_type(k));
    t.seg_half1_name(k) = seg_half1_name_of(t.seg_type(k));
    t.seg_half2_name(k) = seg_half2_name_of(t.seg_type(k));
  }
}

}  // namespace yxsd
