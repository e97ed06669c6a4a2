#pragma once
// The band table above the speed frame on layer "纵断面图": segment band, alignment band
// (straights and curves, radii, main points), station band and grade band, with the column of
// band titles left of the range start; and the segment type names on layer "分段类型".
#include "drawing/diagram_context.h"

namespace yxsd {

void draw_band_table(const diagram_context& c);
void draw_segment_type_names(const diagram_context& c);

}  // namespace yxsd
