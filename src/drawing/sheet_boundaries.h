#pragma once
// Cutting the calculation range into stretches of at most one sheet length, the inner
// boundaries on whole hundreds of metres.
#include "drawing/drawing_layout.h"

namespace yxsd {

enum class sheet_plan_result { ok, bad_sheet_length, too_many_sheets };

// Fills the sheet plan for sheet length L (m) over S0..Se (continuous chainage).
// A length that is not positive, or so short that the first inner boundary would not lie
// beyond S0, gives bad_sheet_length; more than 100 boundaries give too_many_sheets. In both
// cases the plan is left as it was.
sheet_plan_result plan_sheet_boundaries(sheet_plan& sheets, double sheet_length, double start_chain, double end_chain);

}  // namespace yxsd
