#pragma once
// The speed cases as the table run writes them: order, sheet names and titles.
#include <array>

#include "speed/speed_case.h"

namespace yxsd {

// Each sheet goes before the active one, so this order leaves the tabs car forward first.
inline constexpr std::array<speed_case, 4> table_case_order = {speed_case::truck_rev, speed_case::car_rev,
                                                                speed_case::truck_fwd, speed_case::car_fwd};

// "大货车－返向" ...: the sheet names are the box captions.
inline const char* table_sheet_name(speed_case c) { return speed_case_caption(c); }

// The title in A1, merged over the title row.
inline const char* table_title(speed_case c) {
  switch (c) {
    case speed_case::car_fwd: return "运行速度计算表（小客车正向）";
    case speed_case::truck_fwd: return "运行速度计算表（大货车正向）";
    case speed_case::car_rev: return "运行速度计算表（小客车返向）";
    case speed_case::truck_rev: return "运行速度计算表（大货车返向）";
  }
  return "";
}

}  // namespace yxsd
