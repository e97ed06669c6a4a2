#pragma once
// The detailed table layout: sixteen columns A to P, one row per segment from row 3.
#include "platform/spreadsheet/spreadsheet.h"
#include "speed/segment_table.h"
#include "speed/speed_case.h"

namespace yxsd {

// Writes the headings (row 2) and one data row per segment of the case into the sheet.
void fill_detailed_sheet(worksheet& sheet, const segment_table& segments, speed_case c);

}  // namespace yxsd
