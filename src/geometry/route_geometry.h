#pragma once
// The geometry tables the initialisation run fills and the tables and drawing commands read.
#include <string>

#include "geometry/alignment.h"
#include "geometry/chainage_breaks.h"
#include "geometry/profile.h"

namespace yxsd {

class desktop;

struct route_geometry {
  alignment_table alignment;
  chainage_break_table breaks;
  profile_table profile;
  std::string route_title;
  int station_ok = 1;  // 1 when the last zh_dlstr accepted its text

  void clear() {
    alignment.clear();
    breaks.clear();
    profile.clear();
    route_title.clear();
    station_ok = 1;
  }
};

// zh_dlstr on the route's breaks, keeping station_ok in the route.
inline void zh_dlstr(route_geometry& g, desktop& d, const std::string& zhstr, std::string& zhdlstr) {
  g.station_ok = zh_dlstr(g.breaks, d, zhstr, zhdlstr);
}

}  // namespace yxsd
