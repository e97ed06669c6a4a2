#pragma once
// Adding and formatting the sheet of one table, before its cells are written: alignment, fonts,
// row heights, column widths, page set-up, the frame over the pages the table fills and the
// number formats. comm1 prepares the prescribed layout (A to N), comm the detailed one (A to P).
#include <string>

#include "platform/desktop.h"
#include "platform/spreadsheet/spreadsheet.h"
#include "speed/segment_table.h"

namespace yxsd {

// Rows per printed page below the heading row.
inline constexpr int table_rows_per_page = 40;

// Table rows of the prescribed layout: one per tangent or grade segment, two per curve
// segment, plus the closing row.
int prescribed_table_rows(const segment_table& segments);
// Table rows of the detailed layout: one per segment, at least 1.
int detailed_table_rows(const segment_table& segments);
// Pages of 40 rows that hold the given table rows (at least 1).
int table_pages(int rows);

// Both add a new sheet to connection.xl_book before the active one, make it xl_sheet, bring the
// spreadsheet window to the front and format the sheet. Failures of the spreadsheet throw.
void comm1(spreadsheet_connection& connection, desktop& screen, const segment_table& segments,
           const std::string& route_title);
void comm(spreadsheet_connection& connection, desktop& screen, const segment_table& segments,
          const std::string& route_title);

}  // namespace yxsd
