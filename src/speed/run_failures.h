#pragma once
// The ways an initialisation run ends before its results are complete. Each carries what the
// run's handler needs to tell the user; Command1_click maps them to their messages in one place,
// and every other failure of a phase to the data-format message.
#include <string>

#include "platform/failures.h"

namespace yxsd {

// The text box the main window focuses after a range or setting message; each value is the
// number of its box.
enum class focus_target {
  none = 0,
  text1 = 1,
  text2 = 2,
  text3 = 3,
  text4 = 4,
  text5 = 5,
  text6 = 6,
  text7 = 7,
  text10 = 10,
  text11 = 11,
  text17 = 17,
  text19 = 19,
};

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

// A text box holds what the run cannot use; what() is the message that names it, box the box the
// main window focuses after the message.
struct text_box_refusal : program_error {
  text_box_refusal(const std::string& message, focus_target box) : program_error(message), box(box) {}
  focus_target box;
};
inline constexpr const char* text_box_refusal_title = "数据有误";

// A range station (Text10 or Text11) lies outside the plan and profile data.
struct range_outside : text_box_refusal {
  using text_box_refusal::text_box_refusal;
};

// A number that no road or drawing can have: a speed, an acceleration or a scale.
struct setting_refused : text_box_refusal {
  using text_box_refusal::text_box_refusal;
};

// The speed vertical scale leaves too little height for the profile: no profile vertical scale
// can fit it. what() is the message.
struct unsuitable_scale_error : program_error {
  unsuitable_scale_error();
};
inline constexpr const char* unsuitable_scale_message = "运行速度图纵向比例不合适，纵断面图无法布置！";

}  // namespace yxsd
