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

// The text style of every diagram text, and its font files.
inline constexpr const char* diagram_style_name = "Kestro";
inline constexpr const char* diagram_font_file = "fsdb_e.shx";
inline constexpr const char* diagram_big_font_file = "fsdb.shx";

using v_align = cad::vertical_alignment;
using h_align = cad::horizontal_alignment;

// How a text of the diagram looks and where it hangs; its content is given beside it.
struct diagram_text {
  drawing_point at;   // the alignment point
  double height = 0;  // paper mm
  int colour = cad::color_by_layer;
  std::optional<double> rotation = 0;  // radians; none leaves the rotation unset (the page box)
  v_align vertical = v_align::bottom;
  h_align horizontal = h_align::left;
};

struct diagram_context {
  const settings& options;
  const setting_numbers& numbers;
  const drawing_layout& layout;
  const sheet_plan& sheets;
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

// A text in the diagram's style and width factor, hung on its alignment point.
cad::text& add_diagram_text(const diagram_context& c, const std::string& content, const diagram_text& t);
// The same on any block, at bv drawing units per paper millimetre.
cad::text& add_convention_text(cad::block& space, const std::string& content, const diagram_text& t, double bv);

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
