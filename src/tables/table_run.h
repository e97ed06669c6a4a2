#pragma once
// The "  计算出表" command: a new spreadsheet application with a new workbook and one formatted
// sheet per ticked and enabled speed case, truck reverse first, in the layout Check11 chooses.
#include "platform/desktop.h"
#include "platform/spreadsheet/spreadsheet.h"
#include "settings/settings.h"
#include "speed/run_results.h"

namespace yxsd {

struct route_geometry;

// Title of the message that ends a failed table run.
inline constexpr const char* table_failure_title = "错误";
// Text of that message, followed by what failed.
inline constexpr const char* table_failure_text = "生成计算表格时出错：";

// A new visible application with a new workbook in connection.xl_app. A failing step is
// skipped and the next one tried; a failed start keeps the previous application.
void start_excel(spreadsheet_connection& connection);

// The click handler of "  计算出表". The connection is the main window's: each run replaces its
// application. When the run ends, also by a failure, the workbook is written and opened; a
// failure then shows table_failure_text with its Chinese detail (failure_detail). Never throws.
void xpcmdbutton1_click(const settings& options, desktop& screen, const route_geometry& geometry,
                        const run_results& results, spreadsheet_connection& connection);

}  // namespace yxsd
