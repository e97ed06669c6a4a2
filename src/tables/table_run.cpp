/*
 * Builds the calculation tables in a spreadsheet application, one sheet for each speed case whose
 * output box is on, then has the workbook finished and shows at most one failure message. The
 * connection is the shared state: start_excel fills its application, write_tables takes the
 * workbook from that, and the cells are written through the sheet it holds, so this order must
 * stay. Finishing is tried after a failed write too.
 */
#include "tables/table_run.h"

#include "geometry/route_geometry.h"
#include "tables/detailed_table.h"
#include "tables/failure_detail.h"
#include "tables/output_boxes.h"
#include "tables/prescribed_table.h"
#include "tables/sheet_formatting.h"
#include "tables/table_cases.h"

namespace yxsd {
namespace {

// Runs one step of start_excel; a failing step does not stop the next.
template <class Step>
void try_step(Step&& step) {
  // The exception is dropped here, so a caller has to look at the connection itself to learn
  // whether a step worked, as write_tables does with xl_app.
  try {
    step();
  } catch (...) {
  }
}

void write_case_sheet(spreadsheet_connection& connection, desktop& screen, const route_geometry& geometry,
                      const run_results& results, const settings& options, speed_case c, bool prescribed) {
  const segment_table& segments = results.segments;
  if (prescribed)
    comm1(connection, screen, segments, geometry.route_title);
  else
    comm(connection, screen, segments, geometry.route_title);
  // Read after comm or comm1 has run, so that name, title and rows go to the sheet the connection
  // holds by then.
  worksheet& sheet = *connection.xl_sheet;
  sheet.set_name(table_sheet_name(c));
  // The title spans 14 columns in the prescribed layout and 16 in the detailed one.
  sheet.range(prescribed ? "A1:N1" : "A1:P1").set_merge_cells(true);
  sheet.cells(1, 1).set_value(table_title(c));
  if (prescribed)
    fill_prescribed_sheet(sheet, segments, c, options);
  else
    fill_detailed_sheet(sheet, segments, c);
}

void write_tables(const settings& options, desktop& screen, const route_geometry& geometry,
                  const run_results& results, spreadsheet_connection& connection) {
  start_excel(connection);
  if (!connection.xl_app) throw automation_error("无法启动电子表格程序");
  connection.xl_book = &connection.xl_app->active_workbook();
  const bool prescribed = options.prescribed_table_format != 0;
  for (speed_case c : table_case_order)
    if (output_box_on(options, c)) write_case_sheet(connection, screen, geometry, results, options, c, prescribed);
}

// Writes and opens what the run produced; a failure here is reported like any other.
void show_workbook(spreadsheet_connection& connection, desktop& screen) {
  // Without an application there is nothing to finish; write_tables has already thrown in that
  // case.
  if (connection.xl_app) finish_workbook(connection, screen);
}

void report_failure(desktop& screen, const std::string& detail) {
  screen.message_box(table_failure_text + detail, table_failure_title, message_icon::critical);
}

}  // namespace

void start_excel(spreadsheet_connection& connection) {
  try_step([&] { connection.start(); });
  try_step([&] {
    if (connection.xl_app) connection.xl_app->set_visible(true);
  });
  try_step([&] {
    if (connection.xl_app) connection.xl_app->add_workbook();
  });
}

void xpcmdbutton1_click(const settings& options, desktop& screen, const route_geometry& geometry,
                        const run_results& results, spreadsheet_connection& connection) {
  std::string failure;
  try {
    write_tables(options, screen, geometry, results, connection);
  } catch (const std::exception& e) {
    failure = failure_detail(e);
  } catch (...) {
    failure = "未知错误";
  }
  // What was written stays visible, also after a failure.
  try {
    show_workbook(connection, screen);
  } catch (const std::exception& e) {
    // A failure of the writing step takes precedence over one met while finishing.
    if (failure.empty()) failure = failure_detail(e);
  } catch (...) {
    if (failure.empty()) failure = "未知错误";
  }
  if (!failure.empty()) report_failure(screen, failure);
}

}  // namespace yxsd
