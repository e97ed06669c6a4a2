#pragma once
// The "  初始化" command: saves the settings, reads the plan, chainage-break and profile files,
// cuts the route into typed segments, computes the speeds of the four speed cases, builds the
// speed-diagram point lists and fits the profile vertical scale and the sheet length.
#include <functional>
#include <string>

#include "platform/desktop.h"
#include "settings/settings.h"
#include "speed/run_failures.h"
#include "speed/run_results.h"

namespace yxsd {

struct route_geometry;

inline constexpr const char* cancelled_message = "读取文件被取消！";
inline constexpr const char* data_format_message = "数据文件格式有误！";
inline constexpr const char* run_error_title = "错误";

struct run_outcome {
  bool success = false;  // the four output commands, Text18 and Text20 may be enabled
  std::string text18;    // fitted profile vertical scale, on success
  std::string text20;    // sheet length, on success
  focus_target focus = focus_target::none;  // the box to focus after a range or setting message
};

// The whole run. The caller disables the four output commands before calling (the run's first
// step, as an input change does) and, on success only, writes text18 and text20 and enables the
// output commands and the two boxes. Every failure is shown here as its message and reported as
// no success; no exception leaves the run. save_settings_file writes the forty values; when it
// throws, the run ends with the data-format message.
run_outcome Command1_click(const settings& s, desktop& d, route_geometry& geometry, run_results& results,
                           const std::function<void()>& save_settings_file);

}  // namespace yxsd
