/*
 * Turns intersection points and curve data into route geometry, from leg azimuths to the chainages
 * of the curve points. solve_alignment runs its steps in a fixed order over one table, later steps
 * reading columns that earlier ones filled. Switchbacks are handled by sign: radius and spirals
 * turn negative before the curves are solved, and the whole curve length is made positive again
 * before chainages are summed.
 */
#include "geometry/alignment.h"

#include <cmath>

#include "geometry/curve.h"
#include "platform/checked_math.h"

namespace yxsd {
namespace {

point_xy point_at(const alignment_table& t, int i) { return {t.jd_x(i), t.jd_y(i)}; }

// Only exactly 1.0 counts; another value leaves the row an ordinary curve.
bool is_switchback(const alignment_table& t, int i) { return t.jd_switchback(i) == 1.0; }

double leg_distance(const alignment_table& t, int from, int to) {
  return finite(std::hypot(t.jd_x(to) - t.jd_x(from), t.jd_y(to) - t.jd_y(from)));
}

void solve_leg_azimuths(alignment_table& t, int n) {
  for (int i = 1; i <= n - 1; ++i) t.leg_azimuth(i) = azimuth(point_at(t, i), point_at(t, i + 1));
  // Overwrites the plain azimuths beside a switchback. A leg between two switchbacks is written
  // twice and the later point's flag decides; solve_leg_lengths goes in the same order, so sign
  // and azimuth stay matched.
  for (int i = 2; i <= n - 1; ++i) {
    if (!is_switchback(t, i)) continue;
    t.leg_azimuth(i - 1) = t.jd_back_forward(i) == 1.0 ? azimuth(point_at(t, i - 1), point_at(t, i))
                                                       : azimuth(point_at(t, i), point_at(t, i - 1));
    t.leg_azimuth(i) = t.jd_ahead_forward(i) == 1.0 ? azimuth(point_at(t, i), point_at(t, i + 1))
                                                    : azimuth(point_at(t, i + 1), point_at(t, i));
  }
}

void solve_deflections(alignment_table& t, int n) {
  const double pi = t.pi;
  for (int i = 2; i <= n - 1; ++i) {
    // Folds the difference to the shorter way round: azimuths 6.1 and then 0.2 differ by -5.9,
    // which becomes about 0.38.
    double a = t.leg_azimuth(i) - t.leg_azimuth(i - 1);
    if (a < -pi) a += 2 * pi;
    else if (a > pi) a -= 2 * pi;
    t.jd_deflection(i) = a;
  }
  // A switchback turns through more than half a circle, against the folded leg difference.
  for (int i = 2; i <= n - 1; ++i) {
    if (!is_switchback(t, i)) continue;
    double& a = t.jd_deflection(i);
    // A folded -2.5 becomes about 3.78: the same final direction, reached by turning the other
    // way.
    a = a < 0 ? a + 2 * pi : a - 2 * pi;
  }
}

// Works in place, so a second solve of the same table would flip the signs back. It has to precede
// solve_curves, which reads these columns.
void negate_switchback_values(alignment_table& t, int n) {
  for (int i = 2; i <= n - 1; ++i) {
    if (!is_switchback(t, i)) continue;
    for (auto* column : {&t.jd_ls1, &t.jd_ls2, &t.jd_radius, &t.jd_r1, &t.jd_r2}) (*column)(i) = -(*column)(i);
  }
}

void solve_curves(alignment_table& t, int n) {
  // The route ends have no curve, yet solve_chainages reads their tangents, so rows 1 and n must
  // hold 0 too.
  for (int i = 1; i <= n; ++i) t.jd_t1(i) = t.jd_t2(i) = 0;
  for (int i = 2; i <= n - 1; ++i) {
    const double r = t.jd_radius(i), ls1 = t.jd_ls1(i), ls2 = t.jd_ls2(i);
    const curve_elements c =
        solve_curve(r, t.jd_r1(i), t.jd_r2(i), ls1, ls2, t.jd_deflection(i), t.leg_azimuth(i - 1), t.leg_azimuth(i));
    t.jd_t1(i) = c.t1;
    t.jd_t2(i) = c.t2;
    t.jd_l01(i) = c.l01;
    t.jd_l02(i) = c.l02;
    t.jd_az1v(i) = c.az1v;
    t.jd_az2v(i) = c.az2v;
    t.jd_alphav(i) = c.alphav;
    // Each complete spiral takes half its length out of the circle. R = 500, a virtual deflection
    // of 0.4 and complete spirals of 60 give 200 here, an arc of 140 and a whole curve of 60 + 140
    // + 60 = 260.
    const double circle = r * std::fabs(c.alphav);
    t.jd_arc_length(i) = finite(circle - (ls1 + c.l01 + ls2 + c.l02) / 2);
    t.jd_curve_length(i) = finite(circle + (ls1 + ls2 - c.l01 - c.l02) / 2);
    // Squared clothoid parameters of the complete virtual spirals.
    if (r * (ls1 + c.l01) < 0 || r * (ls2 + c.l02) < 0)
      throw arithmetic_error("outer spiral radius not larger than the circular radius");
  }
  // The negative radius made these lengths negative, but solve_chainages adds them as real
  // distances along the route.
  for (int i = 2; i <= n - 1; ++i)
    if (is_switchback(t, i)) t.jd_curve_length(i) = -t.jd_curve_length(i);
}

void solve_leg_lengths(alignment_table& t, int n) {
  for (int i = 2; i <= n; ++i) t.leg_length(i - 1) = leg_distance(t, i - 1, i);
  // A leg whose azimuth solve_leg_azimuths reversed gets a negative length, so the two together
  // still describe the same step between the points.
  for (int i = 2; i <= n - 1; ++i) {
    if (!is_switchback(t, i)) continue;
    t.leg_length(i - 1) = (t.jd_back_forward(i) == 1.0 ? 1 : -1) * leg_distance(t, i - 1, i);
    t.leg_length(i) = (t.jd_ahead_forward(i) == 1.0 ? 1 : -1) * leg_distance(t, i, i + 1);
  }
}

// Row 1 carries no curve: its length and tangents count as 0.
double curve_length_or_zero(const alignment_table& t, int i) { return i == 1 ? 0 : t.jd_curve_length(i); }

void solve_chainages(alignment_table& t, int n) {
  t.jd_chain(1) = t.start_station;
  // A curve replaces its two tangents by its own length. From station 0, with legs 300 and 400,
  // tangents of 130 and a curve of 250 at row 2, row 2 lies at 300 and row 3 at 700 + 250 - 260 =
  // 690.
  for (int i = 2; i <= n; ++i)
    t.jd_chain(i) = finite(t.jd_chain(i - 1) + t.leg_length(i - 1) + curve_length_or_zero(t, i - 1) -
                           t.jd_t1(i - 1) - t.jd_t2(i - 1));
  for (int i = 1; i <= n - 1; ++i) t.tangent_after(i) = t.leg_length(i) - t.jd_t2(i) - t.jd_t1(i + 1);
  for (int i = 2; i <= n - 1; ++i) {
    const double zh = t.jd_chain(i) - t.jd_t1(i);
    // Spiral lengths are still negative at switchbacks, while the stations below need distances.
    const double l = t.jd_curve_length(i), ls1 = std::fabs(t.jd_ls1(i)), ls2 = std::fabs(t.jd_ls2(i));
    t.zh_chain(i) = zh;
    t.hy_chain(i) = zh + ls1;
    // Equals the entry spiral plus half the arc: with zh = 170, l = 250 and spirals of 60 and 40
    // it gives 170 + 125 + 10 = 305, which is 170 + 60 + 75.
    t.qz_chain(i) = zh + l / 2 + (ls1 - ls2) / 2;
    t.yh_chain(i) = zh + l - ls2;
    t.hz_chain(i) = zh + l;
  }
  for (int i = 2; i <= n - 1; ++i) t.turn_side(i) = t.jd_deflection(i) > 0 ? 1 : 0;
}

}  // namespace

// turn_side is cleared apart because its element type does not fit the pointer lists. pi is left
// alone, as each solve sets it.
void alignment_table::clear() {
  for (auto* c : {&jd_name, &jd_data_line}) c->clear();
  for (auto* c : {&jd_switchback, &jd_back_forward, &jd_ahead_forward, &jd_x, &jd_y, &jd_radius, &jd_ls1, &jd_ls2,
                  &jd_r1, &jd_r2, &jd_seven_fields, &leg_azimuth, &jd_deflection, &jd_t1, &jd_t2, &jd_l01, &jd_l02,
                  &jd_az1v, &jd_az2v, &jd_alphav, &jd_arc_length, &jd_curve_length, &jd_chain, &tangent_after,
                  &zh_chain, &hy_chain, &qz_chain, &yh_chain, &hz_chain, &leg_length})
    c->clear();
  turn_side.clear();
  start_station = 0;
  jd_count = 0;
}

// pi comes first because solve_deflections reads it from the table. With two rows the curve loops
// do nothing, and the route end lies one leg after the start station.
void solve_alignment(alignment_table& t) {
  const int n = t.jd_count;
  t.pi = 4 * std::atan(1.0);
  solve_leg_azimuths(t, n);
  solve_deflections(t, n);
  negate_switchback_values(t, n);
  solve_curves(t, n);
  solve_leg_lengths(t, n);
  solve_chainages(t, n);
}

}  // namespace yxsd
