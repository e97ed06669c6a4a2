#pragma once
// The numbers of the text boxes that the initialisation run computes with and that no road or
// drawing can do without: speeds, accelerations and drawing scales.
#include "settings/settings.h"
#include "speed/run_failures.h"

namespace yxsd {

// The first box, in box order, whose number the run cannot use throws setting_refused with the
// box's label and what its number must be ("设计速度应大于0，请修改！"). The design speed, the
// desired speeds, the accelerations, the horizontal scale and the speed vertical scale must be
// greater than 0; the initial speeds at least 0, since a pass may start from a standstill.
void check_run_settings(const setting_numbers& numbers);

}  // namespace yxsd
