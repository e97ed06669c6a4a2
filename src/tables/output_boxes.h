#pragma once
// The output boxes Check7 to Check10: a speed case is published when its box is enabled and
// ticked (value 1; the grey state 2 does not count).
#include "settings/settings.h"
#include "speed/speed_case.h"

namespace yxsd {

inline bool output_box_on(const settings& options, speed_case c) {
  switch (c) {
    case speed_case::car_fwd: return options.out_car_fwd_enabled && ticked(options.out_car_fwd);
    case speed_case::truck_fwd: return ticked(options.out_truck_fwd);
    case speed_case::car_rev: return options.out_car_rev_enabled && ticked(options.out_car_rev);
    case speed_case::truck_rev: return ticked(options.out_truck_rev);
  }
  return false;
}

}  // namespace yxsd
