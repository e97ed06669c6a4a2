#include "speed/plot_scales.h"

#include <algorithm>
#include <cmath>

#include "geometry/route_geometry.h"
#include "platform/checked_math.h"
#include "platform/number_text.h"
#include "speed/numeric_helpers.h"

namespace yxsd {

unsuitable_scale_error::unsuitable_scale_error() : program_error(unsuitable_scale_message) {}

namespace {

constexpr long max_scale_steps = 1000000;

// Boundaries with their speeds, then the middle speeds and reach points, sorted by chainage.
void fill_plot_list(speed_case c, double v_desired, run_results& r) {
  const segment_table& t = r.segments;
  speed_plot_list& list = r.plots.list(c);
  int n = t.seg_boundary_count;
  for (int k = 1; k <= n; ++k) list.plot_x(k) = t.seg_boundary(k);
  for (int k = 1; k <= n - 1; ++k) list.plot_speed(k) = t.low_speed(c)(k);
  list.plot_speed(n) = t.high_speed(c)(n - 1);
  int count = n;
  for (int k = 1; k <= n - 1; ++k) {
    if (t.mid_speed(c)(k) == 0) continue;
    ++count;
    list.plot_x(count) = t.seg_mid_chain(k);
    list.plot_speed(count) = t.mid_speed(c)(k);
  }
  for (int k = 1; k <= r.reaches.count(c); ++k) {
    list.plot_x(count + k) = r.reaches.reach_x(c)(k);
    list.plot_speed(count + k) = v_desired;
  }
  count += r.reaches.count(c);
  list.plot_count = count;
  zhvpx(list.plot_x, list.plot_speed, count);
}

// Paper height (mm) of the elevation band at scale s: the grid cells from one below the lowest
// to two above the highest elevation.
double band_height(const elevation_range& z, double s, double grid_step) {
  double g = grid_step / 1000 * s;  // m of elevation per grid cell
  double lo = std::floor(z.zmin / g) * g - g;
  double hi = std::floor(z.zmax / g) * g + 2 * g;
  return finite((hi - lo) / s * 1000);
}

// The band never has fewer than three cells, and when the elevations straddle 0 m it keeps a
// cell on each side of 0 at any scale.
double smallest_band(const elevation_range& z, double grid_step) {
  int cells = z.zmin < 0 && z.zmax >= 0 ? 4 : 3;
  return cells * grid_step;
}

}  // namespace

void build_speed_plot_lists(const setting_numbers& numbers, run_results& results) {
  int n = results.segments.seg_boundary_count;
  for (speed_case c : all_speed_cases) results.plots.list(c).plot_count = n;
  for (speed_case c : all_speed_cases) {
    double v_desired = is_car(c) ? numbers.car_desired_speed() : numbers.truck_desired_speed();
    fill_plot_list(c, v_desired, results);
  }
}

elevation_range profile_elevation_range(double range_start, double range_end, const profile_table& profile) {
  // The working list keeps the capacity of the program's tables.
  table1000<double> elevation;
  int count = 1;
  elevation(count) = nc(range_start, profile.vip_chain, profile.vip_elevation, profile.vip_count);
  for (int j = 2; j <= profile.vip_count - 1; ++j) {
    double chain = profile.vip_chain(j);
    if (range_start < chain && chain < range_end) elevation(++count) = profile.vip_elevation(j);
  }
  elevation(++count) = nc(range_end, profile.vip_chain, profile.vip_elevation, profile.vip_count);

  elevation_range z{elevation(1), elevation(1)};
  for (int k = 2; k <= count; ++k) {
    if (elevation(k) > z.zmax) z.zmax = elevation(k);
    if (elevation(k) < z.zmin) z.zmin = elevation(k);
  }
  return z;
}

double fit_profile_scale(const elevation_range& z, double speed_scale, double grid_step) {
  double h = checked_div(120, speed_scale) * 1000 + 22 + 10;  // mm: 120 km/h on the speed axis and the gaps
  double avail = 277 - h - 57.5;                               // mm left for the profile
  double spread = finite(z.zmax - z.zmin);
  // No height left: the first estimate would be a zero or negative scale.
  if (!(avail > 0)) throw unsuitable_scale_error();

  double s = finite(std::floor(checked_div(spread, avail) * 1000 / 1000) * 1000);
  double excess = s == 0 ? 1 : checked_div(spread, s) * 1000 - avail;
  // A first estimate that fits stands; otherwise a height below the smallest band would keep the
  // search below going for ever.
  if (excess > 0 && !(avail >= smallest_band(z, grid_step))) throw unsuitable_scale_error();
  // Beyond this cell size the band keeps its smallest height; only a rounding tie can keep the
  // loop going there.
  double settled_cell = 2 * std::max(std::fabs(z.zmin), std::fabs(z.zmax));
  // Any road fits within a few hundred steps; an elevation range of thousands of kilometres
  // would step on for hours, so it is taken for the bad data it is.
  for (long steps = 0; excess > 0; ++steps) {
    if (steps == max_scale_steps) throw program_error("elevation range too large for a profile scale");
    double next = s + 1000;
    if (next == s || grid_step / 1000 * s > settled_cell) throw unsuitable_scale_error();
    s = next;
    excess = band_height(z, s, grid_step) - avail;
  }
  return s;
}

double sheet_length_for(double horizontal_scale) {
  return std::floor(checked_mul(horizontal_scale, 0.34) / 100) * 100;
}

fitted_scales build_plot_lists_and_scales(const setting_numbers& numbers, const route_geometry& geometry,
                                          run_results& results) {
  build_speed_plot_lists(numbers, results);
  const segment_table& t = results.segments;
  elevation_range z =
      profile_elevation_range(t.seg_boundary(1), t.seg_boundary(t.seg_boundary_count), geometry.profile);
  results.profile_grid_step = 10;
  fitted_scales out;
  out.text18 = format_plain(fit_profile_scale(z, numbers.speed_vertical_scale(), results.profile_grid_step));
  out.text20 = format_plain(sheet_length_for(numbers.horizontal_scale()));
  return out;
}

}  // namespace yxsd
