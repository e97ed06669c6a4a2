#include "drawing/diagram_context.h"

#include "platform/number_text.h"
#include "settings/settings.h"
#include "speed/run_results.h"

namespace yxsd {

double first_boundary(const run_results& results) { return results.segments.seg_boundary(1); }

double last_boundary(const run_results& results) {
  return results.segments.seg_boundary(results.segments.seg_boundary_count);
}

cad::text& add_convention_text(cad::block& space, const std::string& content, drawing_point anchor, double height,
                               int colour, std::optional<double> rotation, int vertical, int horizontal) {
  const cad::point at{anchor.x, anchor.y, 0};
  cad::text& t = space.add_text(content, at, height);
  t.set_color(colour);
  t.set_scale_factor(0.7);
  t.set_style_name("kestro");
  if (rotation) t.set_rotation(*rotation);
  t.set_vertical_alignment(vertical);
  t.set_horizontal_alignment(horizontal);
  t.set_text_alignment_point(at);
  return t;
}

cad::text& add_diagram_text(const diagram_context& c, const std::string& content, drawing_point anchor,
                            double height_mm, int colour, std::optional<double> rotation, int vertical,
                            int horizontal) {
  return add_convention_text(c.space(), content, anchor, c.mm(height_mm), colour, rotation, vertical, horizontal);
}

cad::line& add_coloured_line(cad::block& space, drawing_point from, drawing_point to, int colour,
                             std::optional<int> weight) {
  cad::line& l = space.add_line({from.x, from.y, 0}, {to.x, to.y, 0});
  l.set_color(colour);
  if (weight) l.set_line_weight(*weight);
  return l;
}

cad::polyline& add_coloured_polyline(cad::block& space, const std::vector<drawing_point>& points, int colour,
                                     std::optional<int> weight) {
  std::vector<double> flat;
  flat.reserve(points.size() * 2);
  for (const drawing_point& p : points) {
    flat.push_back(p.x);
    flat.push_back(p.y);
  }
  cad::polyline& pl = space.add_lightweight_polyline(flat);
  pl.set_color(colour);
  if (weight) pl.set_line_weight(*weight);
  return pl;
}

cad::circle& add_coloured_circle(cad::block& space, drawing_point centre, double radius, int colour) {
  cad::circle& c = space.add_circle({centre.x, centre.y, 0}, radius);
  c.set_color(colour);
  return c;
}

std::string command_corner(double x, double y) { return format_plain(x) + "," + format_plain(y); }

bool trucks_only(const settings& options) { return ticked(options.truck_grade_2pct_all); }

bool forward_drawn(const settings& options) { return options.draw_forward; }

const speed_plot_list& drawn_list(const run_results& results, const settings& options, bool car) {
  if (forward_drawn(options)) return results.plots.list(car ? speed_case::car_fwd : speed_case::truck_fwd);
  return results.plots.list(car ? speed_case::car_rev : speed_case::truck_rev);
}

}  // namespace yxsd
