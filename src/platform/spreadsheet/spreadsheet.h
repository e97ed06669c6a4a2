#pragma once
// The spreadsheet program the tables are written into: an application with workbooks, sheets,
// ranges and cells, shaped after the automation calls the table commands make. The workbook lives
// in memory; when a table command ends it is written as an .xlsx file and opened for the user
// (finish_workbook). Every operation that the real program would refuse throws automation_error.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/spreadsheet/address.h"
#include "platform/spreadsheet/cell_format.h"

namespace yxsd {

class desktop;

// Points per inch, as the spreadsheet's InchesToPoints converts.
double inches_to_points(double inches);

class worksheet;

// A number, a text or nothing.
using cell_value = std::variant<std::monostate, double, std::string>;

struct cell_content {
  cell_value value;
  cell_format format;
};

// Borders(index) of a range: one edge or the inside lines.
class range_border {
 public:
  range_border(worksheet& sheet, range_address where, int index);
  void set_line_style(int line_style);  // xl_continuous, ..., xl_line_style_none
  void set_weight(int weight);          // xl_hairline, xl_thin, xl_medium, xl_thick
  void set_color_index(int color_index);  // xl_color_index_automatic, xl_color_index_none or 1..56

 private:
  template <class Change>
  void change(Change&& apply);
  worksheet* sheet_;
  range_address where_;
  int index_;
};

// Font of a range.
class range_font {
 public:
  range_font(worksheet& sheet, range_address where);
  void set_name(const std::string& name);
  void set_size(double size);  // points
  void set_bold(bool bold);
  void set_italic(bool italic);

 private:
  worksheet* sheet_;
  range_address where_;
};

// Range(address), Cells(row, column) or Rows(address) of a sheet. Every setter applies to every
// cell of the rectangle at once; whole columns and whole rows take only widths and heights.
class cell_range {
 public:
  cell_range(worksheet& sheet, range_address where);
  const range_address& address() const { return where_; }

  void set_value(double number);
  void set_value(int number) { set_value(static_cast<double>(number)); }  // also for a literal 0
  void set_value(const std::string& text);
  void set_value(const char* text) { set_value(std::string(text)); }

  void set_merge_cells(bool merge);
  void set_wrap_text(bool wrap);
  void set_add_indent(bool add_indent);
  void set_shrink_to_fit(bool shrink);
  void set_horizontal_alignment(int alignment);  // xl_center, xl_left, ...
  void set_vertical_alignment(int alignment);    // xl_center, xl_top, xl_bottom, ...
  void set_orientation(int orientation);         // degrees -90..90 or xl_horizontal, xl_vertical, ...
  void set_number_format_local(const std::string& pattern);  // "0.000", "K0+000.000", ...
  void set_column_width(double width);  // characters of the standard font, 0..255
  void set_row_height(double height);   // points, 0..409
  // PageBreak of whole rows: xl_page_break_manual starts a new printed page with the first row,
  // xl_page_break_none takes that break away.
  void set_page_break(int kind);

  range_font font();
  range_border borders(int index);  // xl_edge_left .. xl_inside_horizontal

 private:
  worksheet* sheet_;
  range_address where_;
};

// Print settings of a sheet. Texts of the header and footer sections keep the spreadsheet's codes
// (&11 font size, &P page number, &N page count).
struct page_setup_values {
  int print_title_first_row = 0;  // 0: no rows repeated
  int print_title_last_row = 0;
  std::string left_header, center_header, right_header;
  std::string left_footer, center_footer, right_footer;
  double left_margin = 0.7 * 72;  // points
  double right_margin = 0.7 * 72;
  double top_margin = 0.75 * 72;
  double bottom_margin = 0.75 * 72;
  double header_margin = 0.3 * 72;
  double footer_margin = 0.3 * 72;
  int paper_size = 0;  // the file's paper number; 0: the printer's default
  int orientation = xl_portrait;
};

// The longest header or footer the file holds, in characters, its codes included.
inline constexpr std::size_t max_header_footer_length = 255;

// The header or footer as the file holds it: "&L" left "&C" centre "&R" right, empty sections left out.
std::string header_footer_text(const std::string& left, const std::string& center, const std::string& right);

// A header or footer without the control characters, which print nothing and would make the file
// unreadable; line feeds, tabs and carriage returns stay.
std::string printable_header_text(const std::string& text);

// The codes that print `text` as it stands in a header or footer section ("&" doubled, control
// characters left out), cut after as many whole characters as fit in `room` characters of codes.
std::string header_literal(std::string_view text, std::size_t room);

// Refuses what the file cannot hold (more than 255 characters in all, picture codes) and sets
// everything else as given.
class sheet_page_setup {
 public:
  explicit sheet_page_setup(page_setup_values& values) : values_(&values) {}
  void set_print_title_rows(const std::string& rows);  // "$1:$2"; empty clears
  void set_left_header(const std::string& text);
  void set_center_header(const std::string& text);
  void set_right_header(const std::string& text);
  void set_left_footer(const std::string& text);
  void set_center_footer(const std::string& text);
  void set_right_footer(const std::string& text);
  void set_left_margin(double points);
  void set_right_margin(double points);
  void set_top_margin(double points);
  void set_bottom_margin(double points);
  void set_header_margin(double points);
  void set_footer_margin(double points);
  void set_paper_size(int paper_size);    // xl_paper_a3, ...
  void set_orientation(int orientation);  // xl_portrait, xl_landscape

 private:
  page_setup_values* values_;
};

// A merged area, as the file records it.
using merged_area = range_address;

class worksheet {
 public:
  explicit worksheet(std::string name) : name_(std::move(name)) {}
  worksheet(const worksheet&) = delete;
  worksheet& operator=(const worksheet&) = delete;

  const std::string& name() const { return name_; }
  // The tab name; refused when empty, longer than 31 characters, holding []:*?/\, beginning or
  // ending with an apostrophe, "History", or taken by another sheet of the workbook (names that
  // differ only in the case of ASCII letters are the same name).
  void set_name(const std::string& name);

  cell_range range(const std::string& address);  // Range("B3:c500")
  cell_range cells(int row, int column);         // Cells(row, column), both from 1
  cell_range rows(const std::string& address);   // Rows("3:500")
  sheet_page_setup page_setup() { return sheet_page_setup(page_values_); }

  // What the sheet holds, for the file writer and for tests.
  const cell_content* cell(int row, int column) const;  // nullptr when never touched
  const std::map<std::pair<int, int>, cell_content>& contents() const { return cells_; }
  const std::vector<merged_area>& merged_areas() const { return merges_; }
  const std::map<int, double>& column_widths() const { return column_widths_; }  // column -> width
  const std::map<int, double>& row_heights() const { return row_heights_; }      // row -> points
  const std::set<int>& page_breaks() const { return page_breaks_; }  // rows that start a printed page
  const page_setup_values& page_values() const { return page_values_; }

 private:
  friend class cell_range;
  friend class range_font;
  friend class range_border;
  friend class workbook;

  template <class Change>
  void change_cells(const range_address& where, Change&& apply);
  template <class Visit>
  void visit_cells(const range_address& where, Visit&& visit);
  void set_merged(const range_address& where, bool merge);

  std::string name_;
  class workbook* book_ = nullptr;
  std::map<std::pair<int, int>, cell_content> cells_;  // (row, column) -> content
  std::vector<merged_area> merges_;
  std::map<int, double> column_widths_;
  std::map<int, double> row_heights_;
  std::set<int> page_breaks_;
  page_setup_values page_values_;
};

class workbook {
 public:
  // A new workbook with the initial sheets "Sheet1", "Sheet2", "Sheet3"; "Sheet1" active.
  explicit workbook(std::string name);
  workbook(const workbook&) = delete;
  workbook& operator=(const workbook&) = delete;

  const std::string& name() const { return name_; }  // "Book1", ...

  // Sheets Add: a new sheet before the active sheet; it becomes the active sheet.
  worksheet& add_sheet();
  worksheet& active_sheet();

  // Sheets in tab order, from the left.
  int sheet_count() const { return static_cast<int>(sheets_.size()); }
  worksheet& sheet(int index);  // 0 = leftmost
  const worksheet& sheet(int index) const;
  int active_index() const { return active_; }
  bool has_sheet_named(const std::string& name, const worksheet* except) const;

  // Writes the workbook as an .xlsx file; throws automation_error when it cannot.
  void save_as(const std::string& path) const;

  // Where finish_workbook wrote it; empty until then.
  const std::string& written_path() const { return written_path_; }
  void set_written_path(const std::string& path) { written_path_ = path; }

 private:
  std::string name_;
  std::vector<std::unique_ptr<worksheet>> sheets_;
  int active_ = 0;
  int sheets_created_ = 0;
  std::string written_path_;
};

// The spreadsheet program, made by spreadsheet_connection::start.
class application {
 public:
  application(const application&) = delete;
  application& operator=(const application&) = delete;

  bool visible() const { return visible_; }
  void set_visible(bool visible) { visible_ = visible; }

  // Workbooks Add: a new workbook, which becomes the active one.
  workbook& add_workbook();
  // ActiveWorkbook; refused when the application has none.
  workbook& active_workbook();
  // Sheets Add on the application: a new sheet in the active workbook.
  worksheet& add_sheet() { return active_workbook().add_sheet(); }
  // The window title, which the commands use to bring the window to the front.
  std::string caption() const;
  double inches_to_points(double inches) const { return yxsd::inches_to_points(inches); }

  int workbook_count() const { return static_cast<int>(books_.size()); }
  workbook& book(int index) { return *books_.at(static_cast<std::size_t>(index)); }

 private:
  friend struct spreadsheet_connection;
  application() = default;

  bool visible_ = false;
  std::vector<std::unique_ptr<workbook>> books_;
  int active_ = -1;
};

// The table commands' connection to the spreadsheet program: the application of the current run,
// its workbook and the sheet being written.
struct spreadsheet_connection {
  // CreateObject: a new, hidden application without workbooks in place of the previous one, which
  // was shown when its run ended; the previous workbook and sheet are forgotten.
  application& start();

  std::unique_ptr<application> xl_app;  // nothing before the first start
  workbook* xl_book = nullptr;
  worksheet* xl_sheet = nullptr;
};

// The message shown when no program opens the written workbook.
std::string workbook_saved_message(const std::string& path);

// End of a table command, also after a failure: when the connection's application is visible,
// each of its workbooks not written yet is written to next_document_path("Book", ".xlsx") and
// opened with the default program; when nothing opens it, a message names the file. No
// application, or one never made visible, shows nothing. Returns the paths written. Throws
// automation_error (or file_error for the documents folder) when a file cannot be written.
std::vector<std::string> finish_workbook(spreadsheet_connection& connection, desktop& desk);

}  // namespace yxsd
