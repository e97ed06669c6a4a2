#pragma once
// The four speed passes over the segment table: car forward, truck forward, car reverse, truck
// reverse. Each fills the low, high and middle speeds of its case, the notes and the points where
// the desired speed is reached. A stored speed is capped at the desired speed (but for a short
// tangent's) and never falls below 0.
#include <functional>
#include <string>

#include "settings/settings.h"
#include "speed/run_results.h"
#include "speed/speed_case.h"

namespace yxsd {

struct route_geometry;

// The station text of a note, from a continuous chainage.
using station_text_fn = std::function<std::string(double chain)>;

// Reads the initial and desired speeds and the accelerations (times 12.96) from Text2 to Text7
// and sets the four reach counts to 0.
void read_speed_params(const setting_numbers& numbers, speed_params& params, reach_list& reaches);

// One pass over segments 1..n-1 of results.segments; the speed params must be read before.
void run_speed_pass(speed_case c, const settings& s, const station_text_fn& station_text, run_results& results);

// read_speed_params, then the four passes in order; the notes take their stations from the
// route's chainage breaks (sj_dlstr_6).
void run_speed_passes(const settings& s, const setting_numbers& numbers, const route_geometry& geometry,
                      run_results& results);

// The same with another station text (tests, routes without breaks).
void run_speed_passes(const settings& s, const setting_numbers& numbers, const station_text_fn& station_text,
                      run_results& results);

}  // namespace yxsd
