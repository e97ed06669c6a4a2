#include "geometry/profile.h"

#include <cmath>

#include "platform/checked_math.h"

namespace yxsd {

int profile_table::add_row() {
  if (vip_count >= capacity) throw index_error("more than " + std::to_string(capacity) + " profile points");
  for (auto* c : {&vip_chain, &vip_elevation, &vip_radius_read, &vip_radius, &vip_grade, &vip_grade_change,
                  &vip_tangent, &vip_curve_end})
    c->add_row();
  vip_station_text.add_row();
  return ++vip_count;
}

void profile_table::clear() {
  for (auto* c : {&vip_chain, &vip_elevation, &vip_radius_read, &vip_radius, &vip_grade, &vip_grade_change,
                  &vip_tangent, &vip_curve_end})
    c->remove_rows();
  vip_station_text.remove_rows();
  vip_count = 0;
}

void prepare_profile(profile_table& p) {
  const int n = p.vip_count;
  for (int i = 1; i <= n - 1; ++i)
    p.vip_grade(i) = checked_div(p.vip_elevation(i + 1) - p.vip_elevation(i), p.vip_chain(i + 1) - p.vip_chain(i));
  if (n >= 1) p.vip_grade(n) = 0;

  if (n >= 1) p.vip_grade_change(1) = 0;
  for (int i = 2; i <= n - 1; ++i) p.vip_grade_change(i) = finite(p.vip_grade(i) - p.vip_grade(i - 1));
  if (n >= 2) p.vip_grade_change(n) = 0;

  // A negative value read is the tangent length; the radius is twice it over the grade change.
  for (int i = 2; i <= n - 1; ++i)
    if (p.vip_radius(i) < 0) p.vip_radius(i) = checked_div(-2 * p.vip_radius(i), std::fabs(p.vip_grade_change(i)));

  if (n >= 1) p.vip_tangent(1) = 0;
  for (int i = 2; i <= n - 1; ++i) p.vip_tangent(i) = finite(std::fabs(p.vip_grade_change(i)) * p.vip_radius(i) / 2);
  if (n >= 2) p.vip_tangent(n) = 0;

  if (n >= 1) p.vip_curve_end(1) = p.vip_chain(1);
  for (int i = 2; i <= n - 1; ++i) p.vip_curve_end(i) = finite(p.vip_chain(i) + p.vip_tangent(i));
  if (n >= 2) p.vip_curve_end(n) = p.vip_chain(n);
}

namespace {

double grade_line(const profile_table& p, int i, double k) {
  return p.vip_elevation(i) + (k - p.vip_chain(i)) * p.vip_grade(i);
}

// The interval of curve ends that holds k; the last one when none does.
int curve_interval(const profile_table& p, double k) {
  const int n = p.vip_count;
  for (int i = 1; i <= n - 2; ++i)
    if (p.vip_curve_end(i) <= k && k < p.vip_curve_end(i + 1)) return i;
  return n - 1;
}

}  // namespace

double design_elevation(const profile_table& p, double k) {
  const int n = p.vip_count;
  if (n < 2) throw index_error("a profile needs two points");
  if (k <= p.vip_chain(1)) return finite(grade_line(p, 1, k));
  if (k >= p.vip_chain(n)) return finite(grade_line(p, n - 1, k));
  const int i = curve_interval(p, k);
  const int j = i + 1;
  const double w = p.vip_grade_change(j);
  const double s = w > 0 ? 1 : (w < 0 ? -1 : 0);
  const double kj = p.vip_chain(j), t = p.vip_tangent(j);
  if (k < kj - t) return finite(grade_line(p, i, k));
  if (k < kj) return finite(grade_line(p, i, k) + s * checked_div((k - kj + t) * (k - kj + t), 2 * p.vip_radius(j)));
  if (k < kj + t) return finite(grade_line(p, j, k) + s * checked_div((kj + t - k) * (kj + t - k), 2 * p.vip_radius(j)));
  // Past the curve at j although the curve ends said otherwise: overlapping vertical curves.
  return finite(grade_line(p, j, k));
}

}  // namespace yxsd
