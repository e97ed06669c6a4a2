#pragma once
// The ways an initialisation run ends before its results are complete. Each carries what the
// run's handler needs to tell the user; Command1_click maps them to their messages in one place,
// and every other failure of a phase to the data-format message.
#include <string>

#include "platform/failures.h"

namespace yxsd {

// The box the main window focuses after a range message.
enum class focus_target { none, text10, text11 };

// The open dialog was cancelled, or the chosen file exists but cannot be opened or read
// ("读取文件被取消！").
struct input_cancelled : program_error {
  using program_error::program_error;
};

// The input data cannot be used as they are ("数据文件格式有误！", as every failure not listed
// here).
struct data_format_error : program_error {
  using program_error::program_error;
};

// A typed station lies in a break's gap or overlap; what() is the message for the user.
struct station_refused : program_error {
  using program_error::program_error;
};

// A range station (Text10 or Text11) lies outside the plan and profile data; what() is the
// range message, box the box that holds the station.
struct range_outside : program_error {
  range_outside(const std::string& message, focus_target box) : program_error(message), box(box) {}
  focus_target box;
};

// The speed vertical scale leaves too little height for the profile: no profile vertical scale
// can fit it. what() is the message.
struct unsuitable_scale_error : program_error {
  unsuitable_scale_error();
};
inline constexpr const char* unsuitable_scale_message = "运行速度图纵向比例不合适，纵断面图无法布置！";

}  // namespace yxsd
