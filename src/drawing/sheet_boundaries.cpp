/*
 * Splits a chainage range into sheets. Everything that can be refused is tested before the table
 * is cleared, so a refused plan leaves the previous one intact.
 */
#include "drawing/sheet_boundaries.h"

#include <cmath>

namespace yxsd {

sheet_plan_result plan_sheet_boundaries(sheet_plan& sheets, double sheet_length, double start_chain, double end_chain) {
  const double L = sheet_length, S0 = start_chain, Se = end_chain;
  if (!(L > 0)) return sheet_plan_result::bad_sheet_length;
  // From 130 to 2000 with L 700: first_boundary is 800, count is 1 + 3 = 4, and the boundaries are
  // 130, 800, 1500, 2000.
  const double first_boundary = std::floor((S0 + L) / 100) * 100;
  double count = 2;
  if (Se - S0 > L) {
    // With L 60 and S0 130 the hundred would be 100, before the start.
    if (!(first_boundary > S0)) return sheet_plan_result::bad_sheet_length;
    // The 0.000001 keeps a remainder that is an exact multiple of L from adding an empty sheet.
    count = std::floor((Se - first_boundary) / (L + 0.000001)) + 3;
  }
  if (!(count <= sheets.boundary.last())) return sheet_plan_result::too_many_sheets;

  const int m = static_cast<int>(count);
  sheets.boundary.clear();
  sheets.boundary(1) = S0;
  if (m > 2) {
    sheets.boundary(2) = first_boundary;
    for (int k = 3; k <= m - 1; ++k) sheets.boundary(k) = first_boundary + (k - 2) * L;
  }
  sheets.boundary(m) = Se;
  sheets.boundary_count = m;
  return sheet_plan_result::ok;
}

}  // namespace yxsd
