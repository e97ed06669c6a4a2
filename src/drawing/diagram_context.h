#pragma once
// What every drawing step of one run works on, and the few ways the diagram makes entities:
// texts by the diagram's text convention, lines and polylines with colour and line weight.
#include <optional>
#include <string>
#include <vector>

#include "drawing/drawing_layout.h"
#include "platform/cad/cad.h"

namespace yxsd {

struct settings;
class setting_numbers;
struct route_geometry;
struct run_results;
struct speed_plot_list;

inline constexpr double half_pi = 1.57079632679489661923;  // rad: a text reading upwards

// Alignment codes of the diagram's texts.
enum text_vertical : int { v_bottom = 1, v_middle = 2, v_top = 3 };
enum text_horizontal : int { h_left = 0, h_center = 1, h_right = 2 };

struct diagram_context {
  const settings& options;
  const setting_numbers& numbers;
  const drawing_layout& layout;
  cad::document& doc;
  const route_geometry& geometry;
  const run_results& results;
  bool sheet_mode = false;  // false: one strip
  double x0 = 0;            // continuous chainage of the first segment boundary
  double xN = 0;            // continuous chainage of the last segment boundary

  cad::block& space() const { return doc.model_space(); }
  double mm(double k) const { return layout.mm(k); }
  double y(double v) const { return layout.y(v); }
};

// x0 and xN of the segment table (at least two boundaries, else index_error).
double first_boundary(const run_results& results);
double last_boundary(const run_results& results);

// A text hung on its anchor by its alignment: height in paper mm; the rotation is left
// unset when none is given (the page box).
cad::text& add_diagram_text(const diagram_context& c, const std::string& content, drawing_point anchor,
                            double height_mm, int colour, std::optional<double> rotation, int vertical, int horizontal);
// The same on any block, with the height already in drawing units.
cad::text& add_convention_text(cad::block& space, const std::string& content, drawing_point anchor, double height,
                               int colour, std::optional<double> rotation, int vertical, int horizontal);

// A line in a colour, with a line weight when one is given.
cad::line& add_coloured_line(cad::block& space, drawing_point from, drawing_point to, int colour,
                             std::optional<int> weight = std::nullopt);
// A light-weight polyline through the points.
cad::polyline& add_coloured_polyline(cad::block& space, const std::vector<drawing_point>& points, int colour,
                                     std::optional<int> weight = std::nullopt);
cad::circle& add_coloured_circle(cad::block& space, drawing_point centre, double radius, int colour);

// "x,y" of a corner in a command string.
std::string command_corner(double x, double y);

// Trucks only (Check14), forward direction drawn (Option1).
bool trucks_only(const settings& options);
bool forward_drawn(const settings& options);
// The car or truck plot list of the direction drawn.
const speed_plot_list& drawn_list(const run_results& results, const settings& options, bool car);

}  // namespace yxsd
