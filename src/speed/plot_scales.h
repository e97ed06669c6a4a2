#pragma once
// The last phase of the initialisation run: the four speed-diagram point lists, the profile
// vertical scale fitted to the elevations inside the range (Text18), the sheet length (Text20)
// and the profile grid step.
#include <string>

#include "geometry/profile.h"
#include "speed/run_failures.h"
#include "settings/settings.h"
#include "speed/run_results.h"

namespace yxsd {

struct route_geometry;

// Fills the four plot lists from the boundaries, middle speeds and reach points of results.
void build_speed_plot_lists(const setting_numbers& numbers, run_results& results);

struct elevation_range {
  double zmin = 0, zmax = 0;  // m
};

// Lowest and highest profile elevation between the first and last boundary: the two ends
// interpolated, the inner vertical intersection points strictly inside taken as they are.
// More than 1000 points inside the range throws index_error (the working list's capacity).
elevation_range profile_elevation_range(double range_start, double range_end, const profile_table& profile);

// The profile vertical scale denominator: from the largest multiple of 1000 not above the exact
// scale, the first multiple of 1000 at which the elevation band, rounded out to whole grid cells,
// fits the height the speed diagram leaves (paper mm). speed_scale is the number in Text19
// (0 throws arithmetic_error); grid_step in paper mm.
// The band is never less than three grid cells, and never less than four when the elevations
// straddle 0 m (zmin < 0 <= zmax). When the first estimate does not fit and the height left is
// below that band, or no height is left at all, no scale fits: this throws
// unsuitable_scale_error instead of searching for ever (the run then ends with its message and
// Text18 keeps its value). A search that can no longer change the band also ends this way.
// A search of more than a million steps (an elevation range of thousands of kilometres) throws
// program_error: the data are wrong.
double fit_profile_scale(const elevation_range& z, double speed_scale, double grid_step);

// The chainage length (m) of 340 paper mm at the horizontal scale, in whole hundreds, rounded down.
double sheet_length_for(double horizontal_scale);

struct fitted_scales {
  std::string text18;  // profile vertical scale, plain number
  std::string text20;  // sheet length, plain number
};

// Plot lists, profile_grid_step := 10, the fit of Text18 and Text20.
fitted_scales build_plot_lists_and_scales(const setting_numbers& numbers, const route_geometry& geometry,
                                          run_results& results);

}  // namespace yxsd
