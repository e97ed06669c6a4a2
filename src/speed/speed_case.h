#pragma once
// The four speed cases, always in this order.
#include <array>

namespace yxsd {

enum class speed_case { car_fwd = 0, truck_fwd = 1, car_rev = 2, truck_rev = 3 };

inline constexpr std::array<speed_case, 4> all_speed_cases = {speed_case::car_fwd, speed_case::truck_fwd,
                                                               speed_case::car_rev, speed_case::truck_rev};

inline bool is_car(speed_case c) { return c == speed_case::car_fwd || c == speed_case::car_rev; }
inline bool is_forward(speed_case c) { return c == speed_case::car_fwd || c == speed_case::truck_fwd; }

// "小客车－正向", "大货车－正向", "小客车－返向", "大货车－返向": sheet names and box captions.
inline const char* speed_case_caption(speed_case c) {
  switch (c) {
    case speed_case::car_fwd: return "小客车－正向";
    case speed_case::truck_fwd: return "大货车－正向";
    case speed_case::car_rev: return "小客车－返向";
    case speed_case::truck_rev: return "大货车－返向";
  }
  return "";
}

}  // namespace yxsd
