/*
 * Adds a worksheet and gives it the look of one of two table layouts before any cell is filled.
 * Each layout is a constant plan of ranges, widths and number formats, and one shared routine
 * applies either plan. The number of table rows is worked out from the segment table beforehand,
 * and from it the page count that sizes the frame, the separators and the page breaks. The new
 * sheet is left in the connection as xl_sheet.
 */
#include "tables/sheet_formatting.h"

#include <utility>
#include <vector>

#include "platform/code_page.h"
#include "tables/prescribed_table.h"

namespace yxsd {
namespace {

// What differs between the two layouts; the ranges are passed as written.
struct sheet_format_plan {
  // Together with the heading row, this column bounds the frame, whose height depends on the page
  // count.
  const char* last_column;
  const char* whole_area;
  const char* title_row;
  const char* heading_row;
  const char* body;
  std::vector<std::pair<const char*, double>> column_widths;  // characters
  // Applied in the order listed, so a later entry wins where ranges overlap. Under the station
  // format 1234.5 shows as K1+234.500.
  std::vector<std::pair<const char*, const char*>> number_formats;
  bool page_separators;
};

const sheet_format_plan& prescribed_plan() {
  static const sheet_format_plan plan{
      "N", "A1:N500", "A1:N1", "A2:N2", "A3:N500",
      {{"A:A", 4}, {"b:c", 14}, {"d:f", 11}, {"g:i", 8}, {"j:j", 20}, {"k:l", 11}, {"m:m", 12}, {"n:n", 25}},
      {{"B3:C500", "K0+000.000"}, {"E3:E500", "0.000"}, {"F3:F500", "0.000"}, {"K3:M500", "0.000"}},
      true};
  return plan;
}

// Column D first gets the station format and then "0.000", which it keeps.
const sheet_format_plan& detailed_plan() {
  static const sheet_format_plan plan{
      "P", "A1:P500", "A1:p1", "A2:p2", "A3:P500",
      {{"A:A", 4}, {"b:c", 12}, {"d:d", 9}, {"e:e", 12}, {"f:f", 8}, {"g:h", 8}, {"i:j", 8}, {"k:m", 11},
       {"n:n", 8}, {"o:o", 12}, {"p:p", 25}},
      {{"B3:D500", "K0+000.000"}, {"D3:E500", "0.000"}, {"G3:H500", "0.000"}, {"K3:O500", "0.000"}},
      false};
  return plan;
}

void add_sheet(spreadsheet_connection& connection, desktop& screen) {
  connection.xl_app->add_sheet();
  // The new sheet is picked up as the active one, so this has to follow add_sheet directly.
  connection.xl_sheet = &connection.xl_book->active_sheet();
  // Where no window has the caption there is nothing to bring forward; the run goes on.
  screen.activate_window(connection.xl_app->caption());
}

void format_cells(worksheet& sheet, const sheet_format_plan& plan) {
  cell_range area = sheet.range(plan.whole_area);
  area.set_horizontal_alignment(xl_center);
  area.set_vertical_alignment(xl_center);
  area.set_wrap_text(true);
  // Has to come after the wrap of the whole area, which includes A2 and would switch it on again.
  sheet.range("A2:A2").set_wrap_text(false);
  area.set_orientation(0);
  area.set_add_indent(false);
  area.set_shrink_to_fit(false);
  area.set_merge_cells(false);
  area.font().set_name("宋体");
  sheet.range(plan.title_row).font().set_size(24);
  sheet.range(plan.heading_row).font().set_size(10);
  sheet.range(plan.body).font().set_size(10);
}

void size_rows_and_columns(worksheet& sheet, const sheet_format_plan& plan) {
  sheet.rows("1:1").set_row_height(70);
  sheet.rows("2:2").set_row_height(32);
  sheet.rows("3:500").set_row_height(16);
  for (const auto& [columns, width] : plan.column_widths) sheet.range(columns).set_column_width(width);
}

// &11 sets the font size, &P is the page number and &N the number of pages. The line feeds push
// the text down towards the table.
const std::string right_header = "&11\n\n\n第 &P 页  共 &N 页";

// The size code, three line feeds and six blanks, then the route title as it stands, as much of
// it as the header holds beside its right section.
std::string left_header(const std::string& route_title) {
  const std::string codes = "&11\n\n\n      ";
  // Measures the header with an empty title, so the title gets just the room that is left. The
  // count is unsigned: the fixed codes must stay shorter than the limit, or the subtraction would
  // wrap around.
  const std::size_t used = utf8_length(header_footer_text(codes, "", right_header));
  return codes + header_literal(route_title, max_header_footer_length - used);
}

void set_up_pages(worksheet& sheet, const application& app, const std::string& route_title) {
  sheet_page_setup page = sheet.page_setup();
  // Title and heading rows repeat on every printed page, which is why a page block counts only the
  // rows below them.
  page.set_print_title_rows("$1:$2");
  page.set_left_header(left_header(route_title));
  page.set_right_header(right_header);
  page.set_left_footer("                    编  制：");
  page.set_center_footer("复  核：");
  page.set_right_footer("审\u3000核：                         ");
  // Margins are given in inches: 1.1811 is 30 mm, on the left, and 0.4724 is 12 mm, on the right.
  page.set_left_margin(app.inches_to_points(1.18110236220472));
  page.set_right_margin(app.inches_to_points(0.47244094488189));
  page.set_top_margin(app.inches_to_points(0.26));
  page.set_bottom_margin(app.inches_to_points(0.511811023622047));
  page.set_header_margin(app.inches_to_points(0.48));
  page.set_footer_margin(app.inches_to_points(0.43));
  page.set_paper_size(xl_paper_a3);
  page.set_orientation(xl_landscape);
}

void draw_border(cell_range range, int index, int weight) {
  range_border border = range.borders(index);
  border.set_line_style(xl_continuous);
  border.set_weight(weight);
  border.set_color_index(xl_color_index_automatic);
}

// Two rows, title and heading, stand above the first block: one page ends at row 42, two at row
// 82.
int last_framed_row(int pages) { return table_rows_per_page * pages + 2; }

// Starts at row 2, so the title stays outside the frame. It always covers whole pages, even when
// the last one is only partly filled.
void draw_frame(worksheet& sheet, const sheet_format_plan& plan, int pages) {
  cell_range frame = sheet.range("A2:" + std::string(plan.last_column) + std::to_string(last_framed_row(pages)));
  for (int index : {xl_edge_left, xl_edge_top, xl_edge_bottom, xl_edge_right}) draw_border(frame, index, xl_medium);
  for (int index : {xl_inside_vertical, xl_inside_horizontal}) draw_border(frame, index, xl_thin);
}

// A medium line under the last row of every page but the last.
void draw_page_separators(worksheet& sheet, int pages) {
  for (int p = 1; p < pages; ++p) {
    std::string row = std::to_string(last_framed_row(p));
    // N is the last column of the prescribed plan, the only one that asks for separators.
    draw_border(sheet.range("A" + row + ":N" + row), xl_edge_bottom, xl_medium);
  }
}

// A manual break under every page block but the last, so that each printed page is one block.
void break_pages(worksheet& sheet, int pages) {
  for (int p = 1; p < pages; ++p) {
    // The break goes above the first row of the next block: row 43 after page 1. A single page
    // gets none.
    const std::string first_row = std::to_string(last_framed_row(p) + 1);
    sheet.rows(first_row + ":" + first_row).set_page_break(xl_page_break_manual);
  }
}

void apply_number_formats(worksheet& sheet, const sheet_format_plan& plan) {
  for (const auto& [cells, pattern] : plan.number_formats) sheet.range(cells).set_number_format_local(pattern);
}

void format_table_sheet(spreadsheet_connection& connection, desktop& screen, const sheet_format_plan& plan,
                        int table_rows, const std::string& route_title) {
  add_sheet(connection, screen);
  // Taken only after add_sheet, which points xl_sheet at the new sheet; earlier it would name the
  // previous one.
  worksheet& sheet = *connection.xl_sheet;
  format_cells(sheet, plan);
  size_rows_and_columns(sheet, plan);
  set_up_pages(sheet, *connection.xl_app, route_title);
  int pages = table_pages(table_rows);
  draw_frame(sheet, plan, pages);
  // Must follow draw_frame, whose thin inside lines would otherwise overwrite the medium
  // separators.
  if (plan.page_separators) draw_page_separators(sheet, pages);
  break_pages(sheet, pages);
  apply_number_formats(sheet, plan);
}

}  // namespace

// The count starts at 1 for the closing row: three tangents and two curves give 1 + 3 + 4 = 8. It
// shares is_one_row_type with the code that fills the sheet, so the frame fits the rows written.
int prescribed_table_rows(const segment_table& segments) {
  int rows = 1;
  for (int i = 1; i <= segments.seg_boundary_count - 1; ++i) rows += is_one_row_type(segments.seg_type(i)) ? 1 : 2;
  return rows;
}

// Five boundaries give 4 rows; none or one still gives 1, enough for an empty framed page.
int detailed_table_rows(const segment_table& segments) {
  return segments.seg_boundary_count - 1 < 1 ? 1 : segments.seg_boundary_count - 1;
}

// Rounds up in integers: 40 rows take 1 page, 41 take 2, 80 take 2 and 81 take 3.
int table_pages(int rows) { return rows < 1 ? 1 : (rows - 1) / table_rows_per_page + 1; }

void comm1(spreadsheet_connection& connection, desktop& screen, const segment_table& segments,
           const std::string& route_title) {
  format_table_sheet(connection, screen, prescribed_plan(), prescribed_table_rows(segments), route_title);
}

void comm(spreadsheet_connection& connection, desktop& screen, const segment_table& segments,
          const std::string& route_title) {
  format_table_sheet(connection, screen, detailed_plan(), detailed_table_rows(segments), route_title);
}

}  // namespace yxsd
