#include "drawing/kilometre_posts.h"

#include <algorithm>
#include <cmath>

#include "geometry/chainage_breaks.h"
#include "platform/failures.h"
#include "platform/number_text.h"

namespace yxsd {

std::vector<kilometre_post> kilometre_posts(const chainage_break_table& breaks, double x0, double xN) {
  std::vector<kilometre_post> posts;
  for (int z = 1; z <= breaks.break_count + 1; ++z) {
    const double end = breaks.zone_end(z) - 0.0001;
    // Within a zone the chainage is the station plus a constant: skip the kilometres that lie
    // far outside the range (a kilometre of margin on either side), so that a zone much longer
    // than the range costs nothing.
    const double shift = station_to_chain(breaks, z, 0);
    double k = std::floor((breaks.zone_start(z) + 1000) / 1000) * 1000;
    k = std::max(k, std::floor((x0 - shift) / 1000) * 1000 - 1000);
    for (; k <= end && k + shift < xN + 1000; k += 1000) {
      // So far out that a kilometre no longer changes the number: the loop would never end.
      if (k + 1000 == k) throw arithmetic_error("kilometre step lost at this chainage");
      const double x = station_to_chain(breaks, z, k);
      if (x0 < x && x < xN) posts.push_back({x, k, "K" + format_decimals(std::floor(k / 1000), 0)});
    }
  }
  return posts;
}

}  // namespace yxsd
