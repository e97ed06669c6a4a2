#pragma once
// The four speed passes over the segment table: car forward, truck forward, car reverse, truck
// reverse. Each fills the low, high and middle speeds of its case, the notes and the points where
// the desired speed is reached. A stored speed is capped at the desired speed (but for a short
// tangent's) and never falls below 0.
#include "settings/settings.h"
#include "speed/run_results.h"

namespace yxsd {

struct route_geometry;

// Reads the initial and desired speeds and the accelerations (times 12.96) from Text2 to Text7,
// sets the four reach counts to 0, then runs the four passes in order; the notes take their
// stations from the route's chainage breaks (sj_dlstr_6).
void run_speed_passes(const settings& s, const setting_numbers& numbers, const route_geometry& geometry,
                      run_results& results);

}  // namespace yxsd
