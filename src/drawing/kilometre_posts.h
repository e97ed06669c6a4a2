#pragma once
// The whole kilometres of every zone that lie strictly inside the drawn range; the speed
// diagram and the station band both mark them.
#include <string>
#include <vector>

namespace yxsd {

struct chainage_break_table;

struct kilometre_post {
  double chain = 0;    // continuous chainage of the post
  double station = 0;  // m, nominal station, a whole kilometre
  std::string label;   // "K" and the whole kilometres
};

// Zone by zone, from the first whole kilometre strictly above the zone start while it stays
// 0.0001 m short of the zone end; only posts with x0 < chain < xN.
std::vector<kilometre_post> kilometre_posts(const chainage_break_table& breaks, double x0, double xN);

}  // namespace yxsd
