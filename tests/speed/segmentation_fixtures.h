#pragma once
// Small hand-made geometry for the segmentation tests: an alignment given directly by its curves'
// main points (no solve), a profile given by its points (prepared), no chainage breaks.
#include <utility>
#include <vector>

#include "geometry/route_geometry.h"

namespace yxsd::testing {

struct test_curve {
  double radius;  // m, as stored after the solve (negative at a switchback)
  double zh;      // chainage
  double hz;      // chainage
};

// Route start at chainage `start`, the curves in order, route end at `end`.
inline alignment_table alignment_of(double start, const std::vector<test_curve>& curves, double end) {
  alignment_table a;
  const int n = static_cast<int>(curves.size()) + 2;
  a.jd_count = n;
  a.start_station = start;
  a.jd_chain(1) = start;
  a.jd_chain(n) = end;
  a.jd_radius(1) = a.jd_radius(n) = 0;
  double previous_end = start;
  for (int i = 2; i <= n - 1; ++i) {
    const test_curve& c = curves[static_cast<std::size_t>(i - 2)];
    a.jd_radius(i) = c.radius;
    a.zh_chain(i) = c.zh;
    a.hz_chain(i) = c.hz;
    a.jd_chain(i) = (c.zh + c.hz) / 2;
    a.tangent_after(i - 1) = c.zh - previous_end;
    previous_end = c.hz;
  }
  a.tangent_after(n - 1) = end - previous_end;
  return a;
}

// Points (chainage, elevation) without vertical curves, prepared.
inline profile_table profile_of(const std::vector<std::pair<double, double>>& points) {
  profile_table p;
  for (const auto& [chain, elevation] : points) {
    const int i = p.add_row();
    p.vip_chain(i) = chain;
    p.vip_elevation(i) = elevation;
  }
  prepare_profile(p);
  return p;
}

}  // namespace yxsd::testing
