#pragma once
// Checks shared by the CAD stand-in's operations (internal to the stand-in).
#include <string>
#include <string_view>

#include "platform/cad/cad.h"

namespace yxsd::cad {

// CAD symbol names compare without regard to the case of Latin letters.
bool same_name(std::string_view a, std::string_view b);

// A name CAD accepts for a style, layer, block or selection set, in the drawing's code page;
// else automation_error.
void check_name(const std::string& name);

// Coordinates, sizes and angles must be finite and no larger in size than this; else
// automation_error. The file prints every number in full, so a huge one cannot be written.
inline constexpr double largest_value = 1e100;
void check_finite(double value);
void check_point(const point& p);

// A colour number 0..256; else automation_error.
void check_color(int color_number);

// A line weight CAD knows: by layer, by block, default or one of the standard weights.
void check_line_weight(int weight);

}  // namespace yxsd::cad
