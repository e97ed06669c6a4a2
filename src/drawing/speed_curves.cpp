/*
 * Draws the speed part of the diagram in drawing coordinates where x is the continuous chainage
 * itself, so the grid, posts, curves and legends line up without conversion. draw_speed_diagram
 * runs the steps from the background to the curves and then the texts, and they share nothing but
 * the read-only context. In sheet mode two things change: the end circles of the curves are left
 * out, and bzyx runs once per stretch of the sheet plan instead of once for the range, so that
 * plan must be filled beforehand.
 */
#include "drawing/speed_curves.h"

#include "drawing/diagram_colours.h"
#include "drawing/kilometre_posts.h"
#include "geometry/chainage_breaks.h"
#include "geometry/route_geometry.h"
#include "platform/checked_math.h"
#include "platform/number_text.h"
#include "settings/settings.h"
#include "speed/numeric_helpers.h"
#include "speed/run_results.h"

namespace yxsd {
namespace {

constexpr speed_frame speeds = diagram_size::speeds;
constexpr double step = diagram_size::speed_step;

void draw_grid_and_frame(const diagram_context& c) {
  cad::block& ms = c.space();
  // The lines at the bottom and top speeds are left to the frame. From 20 to 120 in steps of 10,
  // for example, this draws 30 to 110.
  for (double v = speeds.bottom + step; v < speeds.top; v += step)
    add_coloured_line(ms, {c.x0, c.y(v)}, {c.xN, c.y(v)}, grid_colour, 0);
  const double bottom = c.y(speeds.bottom), top = c.y(speeds.top);
  // The first corner is repeated as the fifth point to close the frame.
  add_coloured_polyline(ms, {{c.x0, bottom}, {c.xN, bottom}, {c.xN, top}, {c.x0, top}, {c.x0, bottom}}, frame_colour,
                        50);
  const double vd = c.numbers.design_speed();
  add_coloured_line(ms, {c.x0, c.y(vd)}, {c.xN, c.y(vd)}, design_speed_colour);
  c.doc.regen(0);
}

void draw_axis_numbers(const diagram_context& c) {
  // Unlike the grid, the numbers include both ends. The top number depends on v hitting speeds.top
  // exactly, so a step that adds up with rounding could lose it.
  for (double v = speeds.bottom; v <= speeds.top; v += step)
    add_diagram_text(c, format_decimals(v, 0),
                     {.at = {c.x0 - c.mm(1), c.y(v)},
                      .height = diagram_size::axis_number_height,
                      .colour = caption_colour,
                      .horizontal = h_align::right});
}

void draw_range_stations(const diagram_context& c) {
  const chainage_break_table& b = c.geometry.breaks;
  const double h = diagram_size::station_label_height;
  const double y = c.y(speeds.station_line);
  // Turned a quarter, the text has its top side facing left. Anchoring it by the top therefore
  // puts the label to the right of x0, inside the range.
  add_diagram_text(
      c, chain_to_k_text(b, c.x0),
      {.at = {c.x0, y}, .height = h, .colour = label_colour, .rotation = half_pi, .vertical = v_align::top});
  add_diagram_text(c, chain_to_k_text(b, c.xN),
                   {.at = {c.xN, y}, .height = h, .colour = label_colour, .rotation = half_pi});
}

void draw_kilometre_posts(const diagram_context& c) {
  const double bottom = c.y(speeds.bottom), y = c.y(speeds.station_line);
  // A post carries its position as continuous chainage and its label as finished text, because
  // after a chainage break the two no longer agree.
  for (const kilometre_post& post : kilometre_posts(c.geometry.breaks, c.x0, c.xN)) {
    add_coloured_line(c.space(), {post.chain, bottom}, {post.chain, y}, kilometre_tick_colour);
    add_diagram_text(c, post.label,
                     {.at = {post.chain, y},
                      .height = diagram_size::station_label_height,
                      .colour = label_colour,
                      .rotation = half_pi,
                      .vertical = v_align::middle});
  }
  c.doc.regen(0);
}

// In the sheet layout the sheet split draws the circles at both ends itself.
void draw_curve(const diagram_context& c, const speed_plot_list& list, int colour) {
  const int n = list.plot_count;
  std::vector<drawing_point> vertices;
  // A negative count converted to size_t would ask for an enormous reservation, so it is taken as
  // 0.
  vertices.reserve(static_cast<std::size_t>(n > 0 ? n : 0));
  for (int i = 1; i <= n; ++i) {
    const drawing_point p{list.plot_x(i), c.y(list.plot_speed(i))};
    vertices.push_back(p);
    // The loop runs from 1 to n, so these are the first and last points. They still go into the
    // polyline; just their circles are skipped in sheet mode.
    if (!c.sheet_mode || (i != 1 && i != n))
      add_coloured_circle(c.space(), p, c.mm(diagram_size::node_circle_radius), node_circle_colour);
  }
  add_coloured_polyline(c.space(), vertices, colour, 40);
}

void draw_speed_curves(const diagram_context& c) {
  // The truck curve is drawn in either case and comes second; the car curve depends on the vehicle
  // setting.
  if (!trucks_only(c.options)) draw_curve(c, drawn_list(c.results, c.options, true), car_colour);
  draw_curve(c, drawn_list(c.results, c.options, false), truck_colour);
}

void draw_titles_and_legends(const diagram_context& c) {
  if (!c.sheet_mode) {
    bzyx(c, c.x0, c.xN);
    return;
  }
  // One title and legend per stretch, so that each clipped sheet shows its own. Stretch i lies
  // between boundaries i and i + 1, hence one fewer than the boundaries.
  const sheet_plan& s = c.sheets;
  for (int i = 1; i <= s.boundary_count - 1; ++i) bzyx(c, s.boundary(i), s.boundary(i + 1));
}

// The legend's leader size: the drawing height of 8.35 km/h.
double leader_size(const diagram_context& c) {
  // The ratio of the two scales turns km/h into drawing units. With a step of 10, a horizontal
  // scale of 2000 and a speed scale of 1000, the size is 0.835 * 10 * 2 = 16.7.
  return 0.835 * diagram_size::speed_step * checked_div(c.layout.draw_h_scale, c.layout.draw_speed_scale);
}

// One legend entry: a leader from the curve at P up or down to Q, a rule of width w, the text over it.
void legend_entry(const diagram_context& c, drawing_point p, double rise, double w, double f, int colour,
                  const char* caption) {
  const double d = leader_size(c);
  // The leader goes as far sideways as it goes up or down, so it stands at 45 degrees. rise is +1
  // for up and -1 for down, while f lifts the text off the rule as a fraction of the leader size.
  const drawing_point q{p.x + d, p.y + rise * d};
  add_coloured_line(c.space(), p, q, colour);
  add_coloured_line(c.space(), {q.x + w, q.y}, q, colour);
  add_diagram_text(c, caption,
                   {.at = {q.x + w / 2, q.y + f * d},
                    .height = diagram_size::legend_text_height,
                    .colour = colour,
                    .horizontal = h_align::center});
}

double speed_at(const speed_plot_list& list, double x) { return nc(x, list.plot_x, list.plot_speed, list.plot_count); }

}  // namespace

// Both branches return string literals, so the caller has nothing to free and the pointer stays
// valid.
const char* speed_diagram_title(const settings& options) {
  if (trucks_only(options)) return forward_drawn(options) ? "正向运行速度图（大货车）" : "返向运行速度图（大货车）";
  return forward_drawn(options) ? "正向运行速度图（小客车、大货车）" : "返向运行速度图（小客车、大货车）";
}

void bzyx(const diagram_context& c, double bzqdzh, double bzzdzh) {
  // The middle of the stretch anchors the title as well as the legend leaders, which start on the
  // curves at this chainage.
  const double xm = bzqdzh / 2 + bzzdzh / 2;
  add_diagram_text(c, speed_diagram_title(c.options),
                   {.at = {xm, c.y(speeds.bottom) - c.mm(3)},
                    .height = diagram_size::title_text_height,
                    .colour = caption_colour,
                    .vertical = v_align::top,
                    .horizontal = h_align::center});
  const double dx = c.mm(22.5);
  const double vd = c.numbers.design_speed();
  if (!trucks_only(c.options))
    legend_entry(c, {xm, c.y(speed_at(drawn_list(c.results, c.options, true), xm))}, +1, dx, 0.1, car_colour,
                 "小客车运行速度");
  // This leader goes down while the car leader goes up, which keeps the two captions apart where
  // the curves run close together.
  legend_entry(c, {xm, c.y(speed_at(drawn_list(c.results, c.options, false), xm))}, -1, dx, 0.05, truck_colour,
               "大货车运行速度");
  // The design speed is the same along the whole range, so its leader starts on the straight line
  // at vd. Its shorter rule is 0.6 * 22.5 = 13.5 mm.
  legend_entry(c, {xm, c.y(vd)}, +1, 0.6 * dx, 0.1, design_speed_colour, "设计速度");
  if (!trucks_only(c.options)) {
    // Centred at three eighths of the stretch, left of the legends, which run to the right from
    // the middle. For 1000 to 2600 that is 1000 + 3 * 1600 / 8 = 1600, against a middle of 1800.
    add_diagram_text(c, "设计速度+20km/h范围",
                     {.at = {bzqdzh + 3 * (bzzdzh - bzqdzh) / 8, c.y(vd + 20) + 0.1 * leader_size(c)},
                      .height = diagram_size::legend_text_height,
                      .colour = speed_range_colour,
                      .horizontal = h_align::center});
  }
}

void draw_speed_diagram(const diagram_context& c) {
  draw_grid_and_frame(c);
  draw_axis_numbers(c);
  draw_range_stations(c);
  draw_kilometre_posts(c);
  draw_speed_curves(c);
  draw_titles_and_legends(c);
  // The axis title stands 8 mm left of the frame, beyond the axis numbers that end 1 mm from it.
  add_diagram_text(c, "速度（km/h）",
                   {.at = {c.x0 - c.mm(8), c.y(speeds.axis_middle)},
                    .height = diagram_size::title_text_height,
                    .colour = caption_colour,
                    .rotation = half_pi,
                    .horizontal = h_align::center});
}

}  // namespace yxsd
