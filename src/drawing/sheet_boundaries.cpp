#include "drawing/sheet_boundaries.h"

#include <cmath>

namespace yxsd {

sheet_plan plan_sheet_boundaries(drawing_layout& layout, double sheet_length, double start_chain, double end_chain) {
  const double L = sheet_length, S0 = start_chain, Se = end_chain;
  if (!(L > 0)) return sheet_plan::bad_sheet_length;
  const double first_boundary = std::floor((S0 + L) / 100) * 100;
  double count = 2;
  if (Se - S0 > L) {
    if (!(first_boundary > S0)) return sheet_plan::bad_sheet_length;
    // The 0.000001 keeps a remainder that is an exact multiple of L from adding an empty sheet.
    count = std::floor((Se - first_boundary) / (L + 0.000001)) + 3;
  }
  if (!(count <= layout.sheet_boundary.last())) return sheet_plan::too_many_sheets;

  const int m = static_cast<int>(count);
  layout.split_sheet_length = L;
  layout.split_start_chain = S0;
  layout.split_end_chain = Se;
  layout.split_first_boundary = first_boundary;
  layout.sheet_boundary.clear();
  layout.sheet_boundary(1) = S0;
  if (m > 2) {
    layout.sheet_boundary(2) = first_boundary;
    for (int k = 3; k <= m - 1; ++k) layout.sheet_boundary(k) = first_boundary + (k - 2) * L;
  }
  layout.sheet_boundary(m) = Se;
  layout.sheet_boundary_count = m;
  return sheet_plan::ok;
}

}  // namespace yxsd
