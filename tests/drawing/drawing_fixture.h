#pragma once
// A small hand-made computed route for the drawing tests: 0 to 2500 m, a right-hand curve at
// 300..700 m, a left-hand curve at 1200..1700 m, four profile points, five segments, and a
// program folder and documents folder of the test's own.
#include <string>
#include <vector>

#include "drawing/drawing_state.h"
#include "geometry/route_geometry.h"
#include "platform/cad/cad.h"
#include "settings/settings.h"
#include "speed/run_results.h"
#include "support/python_with.h"
#include "support/scripted_desktop.h"
#include "support/temp_folder.h"

namespace yxsd::testing {

struct curve_points {
  double zh, hy, qz, yh, hz;  // chainages
  double radius;              // m
  int turn_side;              // 1 right, 0 left
};

// Fills the alignment with route start, the curves and route end.
void set_alignment(alignment_table& a, double start, double end, const std::vector<curve_points>& curves);
// Sets the profile points (chainage, elevation, radius read) and prepares the table.
struct profile_point {
  double chain, elevation, radius;
};
void set_profile(profile_table& p, const std::vector<profile_point>& points);
// No breaks: one zone over start..end.
void set_no_breaks(chainage_break_table& b, double start, double end);
// One break (station back, then ahead) on a route from start to end (continuous chainages).
void set_one_break(chainage_break_table& b, double start, double end, double back, double ahead);
// Segment boundaries, type names, and plot lists with the given speeds at the boundaries.
void set_segments(run_results& r, const std::vector<double>& boundaries, const std::vector<std::string>& names);
void set_plot(speed_plot_list& list, const std::vector<double>& x, const std::vector<double>& speed);

struct drawing_fixture {
  settings options;
  scripted_desktop shell;
  route_geometry geometry;
  run_results results;
  drawing_state state;
  temp_folder files;
  std::string folder;  // program folder and documents folder of this test, in `files`

  drawing_fixture();

  // One drawing run (1 the strip, 2 the sheets) on the fixture's route; whether it completed.
  bool draw(int mode = 1);

  // Puts an (empty) "tk.dwg" into the program folder.
  void add_title_block();

  // The drawing the last run made.
  cad::document& doc() const;
  cad::block& model() const { return doc().model_space(); }
};

// The entities of one layer, or of one kind on one layer.
std::vector<cad::entity*> on_layer(const cad::block& space, const std::string& layer);
template <class T>
std::vector<T*> of_kind_on_layer(const cad::block& space, const std::string& layer) {
  std::vector<T*> found;
  for (cad::entity* e : on_layer(space, layer))
    if (T* t = dynamic_cast<T*>(e)) found.push_back(t);
  return found;
}
// The texts with this content.
std::vector<cad::text*> texts_reading(const cad::block& space, const std::string& content);
cad::text& only_text(const cad::block& space, const std::string& content);

}  // namespace yxsd::testing
