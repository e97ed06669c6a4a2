// Writes an in-memory workbook as an .xlsx file with libxlsxwriter. The range operations left a
// format per cell; here each distinct format becomes one format object of the file.
#include <xlsxwriter.h>

#include <algorithm>
#include <vector>

#include "platform/failures.h"
#include "platform/spreadsheet/format_cache.h"
#include "platform/spreadsheet/spreadsheet.h"
#include "platform/spreadsheet/xlsx_failure.h"

namespace yxsd {
namespace {

// The library's own workbook, freed unless workbook_close took it.
class file_workbook {
 public:
  explicit file_workbook(const std::string& path) : path_(path), book_(workbook_new(path.c_str())) {
    if (book_ == nullptr) throw automation_error("表格文件无法建立：" + path);
  }
  ~file_workbook() {
    if (book_ != nullptr) lxw_workbook_free(book_);
  }
  file_workbook(const file_workbook&) = delete;
  file_workbook& operator=(const file_workbook&) = delete;

  lxw_workbook* get() const { return book_; }
  const std::string& path() const { return path_; }

  void close() {
    lxw_error error = workbook_close(book_);
    book_ = nullptr;
    if (error != LXW_NO_ERROR) fail(error);
  }

  [[noreturn]] void fail(lxw_error error) const {
    throw automation_error("表格文件 " + path_ + " 无法写入（" + xlsx_failure_reason(error) + "）");
  }
  void check(lxw_error error) const {
    if (error != LXW_NO_ERROR) fail(error);
  }

 private:
  std::string path_;
  lxw_workbook* book_;
};

lxw_row_t file_row(int row) { return static_cast<lxw_row_t>(row - 1); }
lxw_col_t file_column(int column) { return static_cast<lxw_col_t>(column - 1); }

// Write the column widths, one call per run of equal widths.
void write_column_widths(const file_workbook& file, lxw_worksheet* ws, const worksheet& sheet) {
  const auto& widths = sheet.column_widths();
  for (auto it = widths.begin(); it != widths.end();) {
    int first = it->first;
    double width = it->second;
    int last = first;
    auto next = std::next(it);
    while (next != widths.end() && next->first == last + 1 && next->second == width) {
      last = next->first;
      ++next;
    }
    file.check(worksheet_set_column(ws, file_column(first), file_column(last), width, nullptr));
    it = next;
  }
}

// Write the row heights.
void write_row_heights(const file_workbook& file, lxw_worksheet* ws, const worksheet& sheet) {
  for (const auto& [row, height] : sheet.row_heights()) {
    file.check(worksheet_set_row(ws, file_row(row), height, nullptr));
  }
}

lxw_format* format_at(format_cache& formats, const worksheet& sheet, int row, int column) {
  const cell_content* c = sheet.cell(row, column);
  return c == nullptr ? nullptr : formats.get(c->format);
}

// Write the merged areas; the cells inside are written afterwards with their own formats.
void write_merges(const file_workbook& file, lxw_worksheet* ws, const worksheet& sheet, format_cache& formats) {
  for (const merged_area& m : sheet.merged_areas()) {
    lxw_format* first = format_at(formats, sheet, m.first_row, m.first_column);
    file.check(worksheet_merge_range(ws, file_row(m.first_row), file_column(m.first_column), file_row(m.last_row),
                                     file_column(m.last_column), "", first));
    // The library puts an empty text into the first cell; a blank is what the sheet holds.
    file.check(worksheet_write_blank(ws, file_row(m.first_row), file_column(m.first_column),
                                     first != nullptr ? first : formats.plain()));
  }
}

// The cells of a column mostly share one format: the last one met in each column is kept at hand,
// so that most cells need only a comparison instead of a search of the cache.
class column_formats {
 public:
  explicit column_formats(format_cache& formats) : formats_(&formats) {}

  lxw_format* get(int column, const cell_format& format) {
    if (static_cast<std::size_t>(column) >= last_.size()) last_.resize(static_cast<std::size_t>(column) + 1);
    last_format& last = last_[static_cast<std::size_t>(column)];
    if (last.format == nullptr || !(*last.format == format)) last = {&format, formats_->get(format)};
    return last.file_format;
  }

 private:
  struct last_format {
    const cell_format* format = nullptr;  // in the sheet, which outlives the writing
    lxw_format* file_format = nullptr;
  };
  format_cache* formats_;
  std::vector<last_format> last_;
};

// Write the cells: values with their formats, formatted blanks.
void write_cells(const file_workbook& file, lxw_worksheet* ws, const worksheet& sheet, format_cache& formats) {
  column_formats column_format(formats);
  for (const auto& [where, content] : sheet.contents()) {
    lxw_row_t row = file_row(where.first);
    lxw_col_t column = file_column(where.second);
    lxw_format* f = column_format.get(where.second, content.format);
    if (const double* number = std::get_if<double>(&content.value)) {
      file.check(worksheet_write_number(ws, row, column, *number, f));
    } else if (const std::string* text = std::get_if<std::string>(&content.value)) {
      // An empty text leaves the cell empty, as it does in the spreadsheet.
      if (text->empty()) {
        if (f != nullptr) file.check(worksheet_write_blank(ws, row, column, f));
      } else {
        file.check(worksheet_write_string(ws, row, column, text->c_str(), f));
      }
    } else if (f != nullptr) {
      file.check(worksheet_write_blank(ws, row, column, f));
    }
  }
}

// Write the page set-up: print titles, header, footer, margins, paper and orientation.
void write_page_setup(const file_workbook& file, lxw_worksheet* ws, const page_setup_values& p) {
  constexpr double points_per_inch = 72;
  if (p.print_title_first_row > 0) {
    file.check(worksheet_repeat_rows(ws, file_row(p.print_title_first_row), file_row(p.print_title_last_row)));
  }
  // The library takes a margin of 0 for "not given"; a margin of nothing is kept as a hair.
  constexpr double least_margin = 1e-6;  // inches
  lxw_header_footer_options header_options{};
  header_options.margin = std::max(p.header_margin / points_per_inch, least_margin);
  lxw_header_footer_options footer_options{};
  footer_options.margin = std::max(p.footer_margin / points_per_inch, least_margin);
  std::string header = printable_header_text(header_footer_text(p.left_header, p.center_header, p.right_header));
  std::string footer = printable_header_text(header_footer_text(p.left_footer, p.center_footer, p.right_footer));
  file.check(worksheet_set_header_opt(ws, header.c_str(), &header_options));
  file.check(worksheet_set_footer_opt(ws, footer.c_str(), &footer_options));
  worksheet_set_margins(ws, p.left_margin / points_per_inch, p.right_margin / points_per_inch,
                        p.top_margin / points_per_inch, p.bottom_margin / points_per_inch);
  // Untouched settings stay out of the file, so that the printer's own defaults apply.
  if (p.paper_size > 0) worksheet_set_paper(ws, static_cast<uint8_t>(p.paper_size));
  if (p.orientation == xl_landscape) worksheet_set_landscape(ws);
}

// Write the manual page breaks: the library takes, for each, the rows above it, and a 0 at the end.
void write_page_breaks(const file_workbook& file, lxw_worksheet* ws, const worksheet& sheet) {
  if (sheet.page_breaks().empty()) return;
  std::vector<lxw_row_t> breaks;
  for (int row : sheet.page_breaks()) breaks.push_back(file_row(row));
  breaks.push_back(0);
  file.check(worksheet_set_h_pagebreaks(ws, breaks.data()));
}

void write_sheet(const file_workbook& file, lxw_worksheet* ws, const worksheet& sheet, format_cache& formats) {
  write_column_widths(file, ws, sheet);
  write_row_heights(file, ws, sheet);
  write_merges(file, ws, sheet, formats);
  write_cells(file, ws, sheet, formats);
  write_page_setup(file, ws, sheet.page_values());
  write_page_breaks(file, ws, sheet);
}

}  // namespace

void workbook::save_as(const std::string& path) const {
  file_workbook file(path);
  format_cache formats(file.get());
  for (int i = 0; i < sheet_count(); ++i) {
    const worksheet& s = sheet(i);
    lxw_worksheet* ws = workbook_add_worksheet(file.get(), s.name().c_str());
    if (ws == nullptr) throw automation_error("工作表 \"" + s.name() + "\" 无法写入表格文件 " + path);
    write_sheet(file, ws, s, formats);
    if (i == active_index()) worksheet_activate(ws);
  }
  file.close();
}

}  // namespace yxsd
