/*
 * Draws the longitudinal profile above the band table: ruler, scale notes, grade line, design line
 * and vertical curve symbols. The grade line points inside the range are gathered first, because
 * their lowest and highest elevations fix the ruler's base, top and cell count. The resulting
 * frame, together with the profile, then maps elevations to drawing units for the drawing steps
 * and is returned to the caller, which takes the top of the diagram from it.
 */
#include "drawing/profile_drawing.h"

#include <cmath>

#include "drawing/diagram_colours.h"
#include "geometry/route_geometry.h"
#include "platform/checked_math.h"
#include "platform/number_text.h"
#include "settings/settings.h"
#include "speed/numeric_helpers.h"
#include "speed/run_results.h"

namespace yxsd {
namespace {

// The grade line's elevation at a chainage, between the vertical intersection points.
double profile_elevation_at(const profile_table& p, double chain) {
  return nc(chain, p.vip_chain, p.vip_elevation, p.vip_count);
}

// The profile as drawn: with the file's vertical curves even when the speeds ignored them.
profile_table drawn_profile(const diagram_context& c) {
  // Works on a copy, as the radii may be overwritten below while the route geometry must stay as
  // the speed calculation used it.
  profile_table p = c.geometry.profile;
  if (!ticked(c.options.use_vertical_curves)) {
    for (int i = 1; i <= p.vip_count; ++i) p.vip_radius(i) = p.vip_radius_read(i);
    // Runs again after the radii change, so that the prepared values match the radii now in the
    // copy.
    prepare_profile(p);
  }
  c.doc.regen(0);
  return p;
}

// One vertex every 10 m from x0 and one at xN; a count beyond the 16-bit point count fails.
int design_line_point_count(double x0, double xN) {
  // From 0 to 95 this gives 9 + 2 = 11 vertices: 0, 10 and so on to 90, then 95. From 0 to 100 it
  // gives 12, the last two both at 100.
  const double n = std::floor((xN - x0) / 10) + 2;
  // Written as a negated comparison so that a NaN count is refused too, before the cast to int.
  if (!(n <= max_design_line_points)) throw index_error("design line longer than its point count allows");
  return static_cast<int>(n);
}

// The two ends and every vertical intersection point strictly between them.
int grade_line_point_count(const profile_table& p, double x0, double xN) {
  int count = 2;
  // The first and last intersection points are left out; the range ends stand in for them. The
  // test must stay the same as in grade_line_points, since this count is what guards the capacity
  // of its tables.
  for (int i = 2; i <= p.vip_count - 1; ++i)
    if (x0 < p.vip_chain(i) && p.vip_chain(i) < xN) ++count;
  return count;
}

struct grade_line {
  table1000<double> chain;
  table1000<double> elevation;
  int count = 0;
};

// Start of range, inner intersection points, end of range: the points follow the order of the
// profile table. The two end elevations are interpolated, so count is at least 2.
grade_line grade_line_points(const diagram_context& c, const profile_table& p) {
  grade_line g;
  auto append = [&g](double chain, double elevation) {
    ++g.count;
    g.chain(g.count) = chain;
    g.elevation(g.count) = elevation;
  };
  append(c.x0, profile_elevation_at(p, c.x0));
  for (int i = 2; i <= p.vip_count - 1; ++i)
    if (c.x0 < p.vip_chain(i) && p.vip_chain(i) < c.xN) append(p.vip_chain(i), p.vip_elevation(i));
  append(c.xN, profile_elevation_at(p, c.xN));
  return g;
}

// Carries the frame by value; y() depends on origin_y, which has to be set before anything is
// drawn through it.
struct profile_mapping {
  const diagram_context& c;
  const profile_table& profile;
  profile_frame frame;
  double y(double elevation) const {
    // Elevations are stretched by H / P against the horizontal: with H 2000 and P 200, one metre
    // becomes 10 units, which is 5 paper mm.
    return frame.origin_y + (elevation - frame.base) * checked_div(c.layout.draw_h_scale, c.layout.draw_profile_scale);
  }
};

void draw_ruler(const profile_mapping& m) {
  const diagram_context& c = m.c;
  const profile_frame& f = m.frame;
  const double yP = f.origin_y, yT = m.y(f.top);
  const double outer = c.x0 - c.mm(diagram_size::ruler_width);
  add_coloured_line(c.space(), {c.x0, yP}, {c.x0, yT}, ruler_colour);
  add_coloured_line(c.space(), {outer, yP}, {outer, yT}, ruler_colour);
  const double cell = c.mm(c.layout.profile_grid_step);
  const double half_width = c.mm(diagram_size::ruler_width / 2);
  for (int j = 1; j <= f.cells; ++j) {
    // Odd cells are centred 0.5 mm and even cells 1.5 mm left of the range start. With a bar 1 mm
    // wide, the filled cells alternate between the two halves of the 2 mm ruler.
    const double xc = c.x0 - c.mm(j % 2 == 0 ? 1.5 : 0.5);
    cad::polyline& pl =
        add_coloured_polyline(c.space(), {{xc, yP + (j - 1) * cell}, {xc, yP + j * cell}}, ruler_colour);
    pl.set_width(0, half_width, half_width);
    // The number belongs to the top edge of cell j, so the base itself gets none: base 90 with
    // step 10 starts at 100.
    add_diagram_text(c, format_plain(f.base + j * f.elevation_step),
                     {.at = {c.x0 - c.mm(3), yP + j * cell},
                      .height = diagram_size::ruler_text_height,
                      .colour = caption_colour,
                      .horizontal = h_align::right});
  }
  add_coloured_line(c.space(), {outer, yT}, {c.x0, yT}, ruler_colour);
}

void draw_scale_notes(const diagram_context& c, double yP) {
  const double x = c.x0 - c.mm(0.9 * diagram_size::label_column_width);
  const double h = diagram_size::ruler_text_height;
  const std::string H = "H " + format_plain(c.layout.draw_h_scale);
  // H hangs down from 7.5 mm and V stands on 8.5 mm, which leaves a gap of 1 mm between the two
  // notes.
  add_diagram_text(c, H, {.at = {x, yP + c.mm(7.5)}, .height = h, .colour = caption_colour, .vertical = v_align::top});
  add_diagram_text(c, "V " + format_plain(c.layout.draw_profile_scale),
                   {.at = {x, yP + c.mm(8.5)}, .height = h, .colour = caption_colour});
  const double y = c.y(diagram_size::speeds.axis_middle);
  add_diagram_text(c, H, {.at = {x, y - c.mm(0.5)}, .height = h, .colour = caption_colour, .vertical = v_align::top});
  add_diagram_text(c, "V " + format_plain(c.layout.draw_speed_scale),
                   {.at = {x, y + c.mm(0.5)}, .height = h, .colour = caption_colour});
}

void draw_grade_line(const profile_mapping& m, const grade_line& g) {
  std::vector<drawing_point> points;
  for (int i = 1; i <= g.count; ++i) points.push_back({g.chain(i), m.y(g.elevation(i))});
  add_coloured_polyline(m.c.space(), points, grade_line_colour, 0);
}

void draw_design_line(const profile_mapping& m) {
  const diagram_context& c = m.c;
  const int n = design_line_point_count(c.x0, c.xN);
  std::vector<drawing_point> points;
  points.reserve(static_cast<std::size_t>(n));
  for (int j = 1; j <= n; ++j) {
    // The last vertex is put on xN itself, as the range rarely ends on a 10 m step.
    const double x = j < n ? c.x0 + 10.0 * (j - 1) : c.xN;
    points.push_back({x, m.y(design_elevation(m.profile, x))});
  }
  add_coloured_polyline(c.space(), points, design_line_colour, 40);
  c.doc.regen(0);
}

void draw_vertical_curve_symbols(const profile_mapping& m) {
  const diagram_context& c = m.c;
  const profile_table& p = m.profile;
  const double yS = m.frame.origin_y + c.mm(5);
  const double h = c.mm(diagram_size::vc_symbol_height);
  for (int i = 2; i <= p.vip_count - 1; ++i) {
    const double k = p.vip_chain(i);
    if (!(c.x0 < k && k < c.xN)) continue;
    const double t = p.vip_tangent(i);
    const double hook = p.vip_grade_change(i) > 0 ? h : -h;  // a sag's end hooks point up
    // Seven vertices: end hook, base line to the intersection point, a spike to the opposite side
    // and back, base line, end hook. With k 1000, t 50 and a positive grade change, the hooks rise
    // at 950 and 1050 and the spike points down at 1000.
    std::vector<drawing_point> v = {{k - t, yS + hook}, {k - t, yS},       {k, yS}, {k, yS - hook}, {k, yS},
                                    {k + t, yS},        {k + t, yS + hook}};
    // A curve reaching over the range start is cut there: hook and corner both collapse onto the
    // base line, so no hook suggests that the curve begins at the cut. The next line does the same
    // at the range end.
    if (k - t < c.x0) v[0] = v[1] = {c.x0, yS};
    if (k + t >= c.xN) v[5] = v[6] = {c.xN, yS};
    add_coloured_polyline(c.space(), v, vertical_curve_colour);
  }
}

}  // namespace

// yxsdt calls this before it opens a new drawing, so a refused range leaves no half-finished
// drawing behind.
void refuse_undrawable_profile(const profile_table& p, double x0, double xN) {
  design_line_point_count(x0, xN);  // fails on a range too long for the design line
  if (grade_line_point_count(p, x0, xN) > table1000_capacity)
    throw index_error("grade line longer than its table");
}

profile_frame profile_band(double emin, double emax, double elevation_step) {
  // The step is a divisor below; the negated test also catches NaN.
  if (!(elevation_step > 0)) throw arithmetic_error("elevation step is not positive");
  profile_frame f;
  f.elevation_step = elevation_step;
  // Elevations from 103 to 127 with step 10 give base 100 - 10 = 90 and top 120 + 20 = 140, thus 5
  // cells. At least one full step stays free below the line and more than one above it.
  f.base = std::floor(checked_div(emin, elevation_step)) * elevation_step - elevation_step;
  f.top = std::floor(checked_div(emax, elevation_step)) * elevation_step + 2 * elevation_step;
  // Rounded because the quotient may fall just under a whole number, and the cast would then drop
  // a cell.
  const double cells = std::round((f.top - f.base) / elevation_step);
  if (!(cells <= max_ruler_cells)) throw index_error("too many ruler cells");
  f.cells = static_cast<int>(cells);
  return f;
}

profile_frame draw_profile(const diagram_context& c) {
  const profile_table profile = drawn_profile(c);
  const grade_line g = grade_line_points(c, profile);
  double emin = g.elevation(1), emax = g.elevation(1);
  for (int i = 2; i <= g.count; ++i) {
    if (g.elevation(i) > emax) emax = g.elevation(i);
    if (g.elevation(i) < emin) emin = g.elevation(i);
  }
  // The paper step becomes metres of elevation: 10 mm at P 200 is 2 m, so one ruler cell and one
  // elevation step have the same height in the drawing.
  profile_mapping m{c, profile,
                    profile_band(emin, emax, c.layout.profile_grid_step / 1000 * c.layout.draw_profile_scale)};
  // profile_band does not set origin_y, so it is filled in here, before the first drawing step
  // maps an elevation.
  m.frame.origin_y = c.layout.band_bottom() + c.mm(diagram_size::bands.top());

  draw_ruler(m);
  draw_scale_notes(c, m.frame.origin_y);
  draw_grade_line(m, g);
  draw_design_line(m);
  draw_vertical_curve_symbols(m);
  return m.frame;
}

}  // namespace yxsd
