#pragma once
// A small hand-made result of the initialisation run with every segment type, for the tables
// and speed-file tests.
#include <string>

#include "geometry/route_geometry.h"
#include "speed/run_results.h"

namespace yxsd::testing {

// Eight segments from station 1000 to 3500, types 1, 2, 31, 5, 11, 6, 3, 4, no breaks.
// Speeds per case are given at the nine boundaries; low(i) is boundary i, high(i) boundary i + 1.
run_results small_route_results();

// The eight segments `copies` times one after the other, each copy 2500 m on from the one before,
// with the speeds and notes of the eight (up to 124 copies).
run_results repeated_route_results(int copies);

// The same segments with n segments of type 1 only (n up to 999), for the page counts.
run_results tangent_route_results(int segments);

// A route title and no breaks.
route_geometry small_route_geometry();

}  // namespace yxsd::testing
