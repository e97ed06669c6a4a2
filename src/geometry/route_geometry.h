#pragma once
// The geometry tables the initialisation run fills and the tables and drawing commands read.
#include <string>

#include "geometry/alignment.h"
#include "geometry/chainage_breaks.h"
#include "geometry/profile.h"

namespace yxsd {

struct route_geometry {
  alignment_table alignment;
  chainage_break_table breaks;
  profile_table profile;
  std::string route_title;

  void clear() {
    alignment.clear();
    breaks.clear();
    profile.clear();
    route_title.clear();
  }
};

}  // namespace yxsd
