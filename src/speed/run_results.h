#pragma once
// Everything the initialisation run leaves for the output commands (besides the geometry tables
// in route_geometry): they live until the next run clears and refills them.
#include "speed/plot_lists.h"
#include "speed/segment_table.h"

namespace yxsd {

struct run_results {
  segment_table segments;
  piece_lists pieces;
  speed_params params;
  reach_list reaches;
  speed_plot_lists plots;
  double profile_grid_step = 10;  // paper mm, set by the run for the profile drawing

  // Every table back to 0 or the empty text; counts and scalars kept.
  void clear() {
    segments.clear();
    pieces.clear();
    reaches.clear();
    plots.clear();
  }
};

}  // namespace yxsd
