/*
 * Shared entity makers for the diagram. Texts, lines, polylines and circles are added to the block
 * passed in, and each gets its colour here. Both public text functions end in the same helper and
 * differ only in how paper millimetres become drawing units. The remaining functions read the
 * range ends from the segment table and choose the plot list from the direction option and the car
 * flag.
 */
#include "drawing/diagram_context.h"

#include "platform/number_text.h"
#include "settings/settings.h"
#include "speed/run_results.h"

namespace yxsd {

double first_boundary(const run_results& results) { return results.segments.seg_boundary(1); }

double last_boundary(const run_results& results) {
  // The table counts from 1, so the count is also the index of the last boundary.
  return results.segments.seg_boundary(results.segments.seg_boundary_count);
}

namespace {

// Takes the height already in drawing units, so t.height is not read here; each caller converts it
// with its own scale.
cad::text& add_text_of_height(cad::block& space, const std::string& content, const diagram_text& t, double height) {
  const cad::point at{t.at.x, t.at.y, 0};
  cad::text& text = space.add_text(content, at, height);
  text.set_color(t.colour);
  text.set_scale_factor(0.7);
  text.set_style_name(diagram_style_name);
  // Only an empty optional skips this; the default of 0 is still written to the text.
  if (t.rotation) text.set_rotation(*t.rotation);
  text.set_vertical_alignment(static_cast<int>(t.vertical));
  text.set_horizontal_alignment(static_cast<int>(t.horizontal));
  text.set_text_alignment_point(at);
  return text;
}

}  // namespace

cad::text& add_convention_text(cad::block& space, const std::string& content, const diagram_text& t, double bv) {
  // With bv 2, a text of 2.5 paper mm becomes 5 drawing units high.
  return add_text_of_height(space, content, t, t.height * bv);
}

cad::text& add_diagram_text(const diagram_context& c, const std::string& content, const diagram_text& t) {
  return add_text_of_height(c.space(), content, t, c.mm(t.height));
}

cad::line& add_coloured_line(cad::block& space, drawing_point from, drawing_point to, int colour,
                             std::optional<int> weight) {
  cad::line& l = space.add_line({from.x, from.y, 0}, {to.x, to.y, 0});
  l.set_color(colour);
  // Tests presence, not value: a weight of 0 is passed on, and only a missing one leaves the
  // entity's weight as it was created.
  if (weight) l.set_line_weight(*weight);
  return l;
}

cad::polyline& add_coloured_polyline(cad::block& space, const std::vector<drawing_point>& points, int colour,
                                     std::optional<int> weight) {
  // The polyline call takes one flat list x1, y1, x2, y2, without z, hence two numbers for each
  // point.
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
