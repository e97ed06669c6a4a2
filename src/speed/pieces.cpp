/*
 * Divides the route into segments on which the plan radius and the grade are both constant. Plan
 * and profile are each reduced to a list of start chainages with a value, where an entry ends at
 * the start of the next and the last one closes the list. The overlap of the two lists, or the
 * typed stations, gives the calculation range. The starts of both lists are then merged and
 * sorted, and route_spans finds the values that hold at each segment's low end.
 */
#include "speed/pieces.h"

#include <algorithm>
#include <utility>

#include "geometry/route_geometry.h"
#include "speed/input_files.h"
#include "speed/numeric_helpers.h"

namespace yxsd {
namespace {

// The count rises after the writes, so an index_error from a full table leaves it covering
// complete entries only.
void add_plan_piece(piece_lists& p, double start, double radius) {
  const int j = p.plan_piece_count + 1;
  p.plan_piece_start(j) = start;
  p.plan_piece_radius(j) = radius;
  p.plan_piece_count = j;
}

void add_grade_piece(piece_lists& p, double start, double grade) {
  const int j = p.grade_piece_count + 1;
  p.grade_piece_start(j) = start;
  p.grade_piece_grade(j) = grade;
  p.grade_piece_count = j;
}

// The value of the piece that holds x, else the last piece's.
double value_at(const route_spans& starts, const table1000<double>& value, int count, double x) {
  const int j = starts.holding(x);
  return value(j != 0 ? j : count);
}

// One range station as a chainage inside lo..hi (bounds inclusive); a refused text throws
// station_refused, a chainage outside the data range_outside.
double range_station(const route_geometry& g, const std::string& text, focus_target box, double lo, double hi) {
  const double x = dlstr_sj(g.breaks, accepted_station(g.breaks, text));
  if (x < lo || x > hi) throw range_outside(range_message(text), box);
  return x;
}

}  // namespace

route_spans::route_spans(int first_number, std::vector<double> from, std::vector<double> to)
    : first_number_(first_number), from_(std::move(from)), to_(std::move(to)) {
  // Stretches that only touch, such as 100-200 and 200-300, stay ordered; 100-200 followed by
  // 190-300 does not, and the lookups then scan.
  for (std::size_t i = 0; i < from_.size(); ++i)
    if (to_[i] < from_[i] || (i > 0 && from_[i] < to_[i - 1])) ordered_ = false;
}

route_spans route_spans::pieces(const table1000<double>& start, int count) {
  std::vector<double> from, to;
  for (int j = 1; j <= count - 1; ++j) {
    from.push_back(start(j));
    to.push_back(start(j + 1));
  }
  return {1, std::move(from), std::move(to)};
}

route_spans route_spans::curves(const alignment_table& a) {
  std::vector<double> from, to;
  for (int j = 2; j <= a.jd_count - 1; ++j) {
    from.push_back(a.zh_chain(j));
    to.push_back(a.hz_chain(j));
  }
  return {2, std::move(from), std::move(to)};
}

int route_spans::holding(double x) const {
  if (!ordered_) {
    for (std::size_t i = 0; i < from_.size(); ++i)
      if (from_[i] <= x && x < to_[i]) return first_number_ + static_cast<int>(i);
    return 0;
  }
  // In ordered stretches only the last one starting at or before x can hold it.
  const auto i = static_cast<std::size_t>(std::upper_bound(from_.begin(), from_.end(), x) - from_.begin());
  // For stretches 0-100 and 100-250 and x = 100, two start at or before x, so i = 2 and the answer
  // is stretch 2. At x = 250 the end test fails and gives 0.
  return i > 0 && x < to_[i - 1] ? first_number_ + static_cast<int>(i) - 1 : 0;
}

int route_spans::strictly_holding(double x) const {
  if (!ordered_) {
    for (std::size_t i = 0; i < from_.size(); ++i)
      if (from_[i] < x && x < to_[i]) return first_number_ + static_cast<int>(i);
    return 0;
  }
  // lower_bound leaves out a stretch that starts exactly at x; the one before it ends there at the
  // latest, so the answer is 0.
  const auto i = static_cast<std::size_t>(std::lower_bound(from_.begin(), from_.end(), x) - from_.begin());
  return i > 0 && x < to_[i - 1] ? first_number_ + static_cast<int>(i) - 1 : 0;
}

bool is_small_radius(const settings& s, double radius) {
  return ticked(s.radius_1000_small) ? radius <= 1000 : radius < 1000;
}

bool uses_3pct_rule(const settings& s) {
  return ticked(s.curve_grade_limit_3pct) && !ticked(s.truck_grade_2pct_all);
}

bool is_steep_grade(const settings& s, double grade) {
  const bool three = uses_3pct_rule(s);
  // Grades are ratios, not percentages. Under the 3 % rule with its tie box unticked, 0.03 is not
  // steep but -0.031 is.
  const double limit = three ? 0.03 : 0.02;
  const bool tie_is_steep = ticked(three ? s.grade_3pct_steep : s.grade_2pct_steep);
  return tie_is_steep ? (grade >= limit || grade <= -limit) : (grade > limit || grade < -limit);
}

void build_plan_pieces(const settings& s, const setting_numbers& numbers, const alignment_table& a, piece_lists& p) {
  const double t = numbers.common_tangent_limit();
  const int n = a.jd_count;
  auto small = [&](int i) { return is_small_radius(s, a.jd_radius(i)); };
  p.plan_piece_count = 0;
  add_plan_piece(p, a.start_station, a.tangent_after(1) <= t && small(1) ? a.jd_radius(1) : 0);
  // Example with t = 50: curves 2 and 3 have radii 400 and 600, a tangent of 30 between them and
  // long tangents outside. Curve 2 opens a piece of 400 at its ZH and one of 600 at its HZ; curve
  // 3 opens none at its ZH, and its HZ starts a piece of radius 0.
  for (int i = 2; i <= n - 1; ++i) {
    if (!small(i)) continue;  // a large-radius curve lies inside a piece of radius 0
    // Otherwise the curve continues the piece opened at the previous curve's HZ.
    if (a.tangent_after(i - 1) > t || !small(i - 1)) add_plan_piece(p, a.zh_chain(i), a.jd_radius(i));
    // A negligible tangent after the curve goes with the next curve.
    if (a.tangent_after(i) > t) add_plan_piece(p, a.hz_chain(i), 0);
    else add_plan_piece(p, a.hz_chain(i), small(i + 1) ? a.jd_radius(i + 1) : 0);
  }
  add_plan_piece(p, a.jd_chain(n), 0);
}

void build_grade_pieces(const settings& s, const profile_table& pr, piece_lists& p) {
  const int m = pr.vip_count;
  auto steep_or_0 = [&](int j) { return is_steep_grade(s, pr.vip_grade(j)) ? pr.vip_grade(j) : 0.0; };
  p.grade_piece_count = 0;
  add_grade_piece(p, pr.vip_chain(1), steep_or_0(1));
  // Grade j runs from point j to point j + 1, so m points have m - 1 grades. A point between two
  // grades that are not steep starts no piece: with a 2 % limit, grades 0.01, 0.015, 0.04 give one
  // piece of 0 from point 1 and one of 0.04 from point 3.
  for (int j = 1; j <= m - 2; ++j)
    if (is_steep_grade(s, pr.vip_grade(j)) || is_steep_grade(s, pr.vip_grade(j + 1)))
      add_grade_piece(p, pr.vip_chain(j + 1), steep_or_0(j + 1));
  add_grade_piece(p, pr.vip_chain(m), 0);
}

void determine_range(const settings& s, const route_geometry& g, const piece_lists& p, speed_params& params) {
  // The later start and the earlier end: a plan over 0-5000 and a profile over 200-4800 give
  // 200-4800. Both lists must already be closed, since their last starts serve as ends.
  const double lo = std::max(p.plan_piece_start(1), p.grade_piece_start(1));
  const double hi = std::min(p.plan_piece_start(p.plan_piece_count), p.grade_piece_start(p.grade_piece_count));
  if (!ticked(s.use_station_range)) {
    params.calc_start_chain = lo;
    params.calc_end_chain = hi;
    return;
  }
  params.calc_start_chain = range_station(g, s.range_start_station, focus_target::text10, lo, hi);
  params.calc_end_chain = range_station(g, s.range_end_station, focus_target::text11, lo, hi);
}

std::string range_message(const std::string& box_text) {
  return "桩号" + trim_blanks(box_text) + "超出平、纵数据文件，请修改！";
}

void build_boundaries(const settings& s, run_results& r) {
  piece_lists& p = r.pieces;
  segment_table& t = r.segments;
  const speed_params& params = r.params;

  int m = 0;
  for (int j = 1; j <= p.plan_piece_count; ++j) p.merged_boundary(++m) = p.plan_piece_start(j);
  for (int j = 1; j <= p.grade_piece_count; ++j) p.merged_boundary(++m) = p.grade_piece_start(j);
  // Without typed stations the range limits are piece starts and so already in the list.
  if (ticked(s.use_station_range)) {
    p.merged_boundary(++m) = params.calc_start_chain;
    p.merged_boundary(++m) = params.calc_end_chain;
  }
  pzzhpx(p.merged_boundary, m);

  int kept = m > 0 ? 1 : 0;
  // Needs the sorted order, as only neighbours are compared. The write position never passes j, so
  // the list can be compacted in place: 0, 100, 100, 250 becomes 0, 100, 250 with kept = 3.
  for (int j = 2; j <= m; ++j)
    if (p.merged_boundary(j) != p.merged_boundary(j - 1)) p.merged_boundary(++kept) = p.merged_boundary(j);
  p.merged_count = kept;

  int n = 0;
  for (int j = 1; j <= kept; ++j) {
    const double b = p.merged_boundary(j);
    if (params.calc_start_chain <= b && b <= params.calc_end_chain) t.seg_boundary(++n) = b;
  }
  t.seg_boundary_count = n;

  const route_spans plan = route_spans::pieces(p.plan_piece_start, p.plan_piece_count);
  const route_spans grade = route_spans::pieces(p.grade_piece_start, p.grade_piece_count);
  // Each piece start inside the range is itself a boundary, so no value changes within a segment
  // and its low end speaks for all of it.
  for (int k = 1; k <= n - 1; ++k) {
    t.seg_radius(k) = value_at(plan, p.plan_piece_radius, p.plan_piece_count, t.seg_boundary(k));
    t.seg_grade(k) = value_at(grade, p.grade_piece_grade, p.grade_piece_count, t.seg_boundary(k));
  }
}

// A refused or out-of-range station throws from the third step, before anything in r.segments has
// changed.
void cut_route(const settings& s, const setting_numbers& numbers, const route_geometry& g, run_results& r) {
  build_plan_pieces(s, numbers, g.alignment, r.pieces);
  build_grade_pieces(s, g.profile, r.pieces);
  determine_range(s, g, r.pieces, r.params);
  build_boundaries(s, r);
}

}  // namespace yxsd
