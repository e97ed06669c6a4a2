#include "drawing/kilometre_posts.h"

#include <cmath>

#include "geometry/chainage_breaks.h"
#include "platform/number_text.h"

namespace yxsd {

std::vector<kilometre_post> kilometre_posts(const chainage_break_table& breaks, double x0, double xN) {
  std::vector<kilometre_post> posts;
  for (int z = 1; z <= breaks.break_count + 1; ++z) {
    const double end = breaks.zone_end(z) - 0.0001;
    for (double k = std::floor((breaks.zone_start(z) + 1000) / 1000) * 1000; k <= end; k += 1000) {
      const double x = station_to_chain(breaks, z, k);
      if (x0 < x && x < xN) posts.push_back({x, k, "K" + format_decimals(std::floor(k / 1000), 0)});
    }
  }
  return posts;
}

}  // namespace yxsd
