#pragma once
// The band table above the speed frame on layer "纵断面图": segment band, alignment band
// (straights and curves, radii, main points), station band and grade band, with the column of
// band titles left of the range start; and the segment type names on layer "分段类型".
#include "drawing/diagram_context.h"
#include "platform/checked_table.h"

namespace yxsd {

struct alignment_table;

void draw_band_table(const diagram_context& c);
void draw_segment_type_names(const diagram_context& c);

// The straight-and-curve symbol: chainage and offset (paper mm) pairs, from 1.
struct alignment_symbol {
  table1000<double> chain;   // continuous chainage
  table1000<double> offset;  // paper mm above the baseline (below when negative)
  int count = 0;
};

// The symbol of the whole route, incomplete spirals held off the baseline; curve_offset in mm.
alignment_symbol build_alignment_symbol(const alignment_table& a, double curve_offset);

// The symbol's offset at a range end, interpolated between its entries. Where the end falls
// on entries of that very chainage (a curve without spirals has its ZH and HY there, two
// curves without a tangent between share HZ and ZH), the range start takes the last of them
// and the range end the first, so that the symbol continues the way it runs inside the range
// and a vertical step at the end is not drawn as a ramp.
double symbol_offset_at(const alignment_symbol& s, double chain, bool range_start);

}  // namespace yxsd
