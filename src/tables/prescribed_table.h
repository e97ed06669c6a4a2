#pragma once
// The prescribed table layout: fourteen columns A to N; one row per tangent or grade segment,
// two per curve segment (cut at its middle station), and a closing row with the last station.
#include "platform/spreadsheet/spreadsheet.h"
#include "settings/settings.h"
#include "speed/segment_table.h"
#include "speed/speed_case.h"

namespace yxsd {

// Types 1, 3, 11 and 31 take one row; every other code two.
inline bool is_one_row_type(int code) { return code == 1 || code == 3 || code == 11 || code == 31; }

// Writes the headings (row 2), the data rows from row 3 and the closing row of the case. The
// lane, shoulder and kerb-strip widths are the texts of the settings, as typed.
void fill_prescribed_sheet(worksheet& sheet, const segment_table& segments, speed_case c,
                           const settings& options);

}  // namespace yxsd
