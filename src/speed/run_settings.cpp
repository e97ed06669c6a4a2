/*
 * Walks a constant table pairing each text box with its getter and lower limit, and throws at the
 * first number that fails.
 */
#include "speed/run_settings.h"

#include <string>

namespace yxsd {
namespace {

struct run_setting {
  focus_target box;
  double (setting_numbers::*value)() const;
  bool zero_allowed;
};

// Row order decides which box is reported when several numbers are unusable.
constexpr run_setting run_settings[] = {
    {focus_target::text1, &setting_numbers::design_speed, false},
    {focus_target::text2, &setting_numbers::car_initial_speed, true},
    {focus_target::text3, &setting_numbers::truck_initial_speed, true},
    {focus_target::text4, &setting_numbers::car_desired_speed, false},
    {focus_target::text5, &setting_numbers::truck_desired_speed, false},
    {focus_target::text6, &setting_numbers::car_acceleration, false},
    {focus_target::text7, &setting_numbers::truck_acceleration, false},
    {focus_target::text17, &setting_numbers::horizontal_scale, false},
    {focus_target::text19, &setting_numbers::speed_vertical_scale, false},
};

std::string setting_message(int box, bool zero_allowed) {
  return std::string(text_label(box)) + (zero_allowed ? "应不小于0，请修改！" : "应大于0，请修改！");
}

}  // namespace

void check_run_settings(const setting_numbers& numbers) {
  for (const run_setting& r : run_settings) {
    const double v = (numbers.*r.value)();
    // Stated as what is accepted, so NaN, which fails both comparisons, is refused; 0 passes for
    // text2 but not for text1.
    const bool usable = r.zero_allowed ? v >= 0 : v > 0;
    // The cast works because each focus_target value equals its box number.
    if (!usable) throw setting_refused(setting_message(static_cast<int>(r.box), r.zero_allowed), r.box);
  }
}

}  // namespace yxsd
