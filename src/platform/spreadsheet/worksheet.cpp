#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/code_page.h"
#include "platform/failures.h"
#include "platform/number_text.h"
#include "platform/spreadsheet/property_refusal.h"
#include "platform/spreadsheet/spreadsheet.h"
#include "platform/text.h"

namespace yxsd {
namespace {

// The tables format at most a few ten thousand cells at once; more in one call is a mistake of
// the caller (a whole column of a million rows), refused before it fills the memory.
constexpr long long max_cells_per_call = 200000;

// Longest text a cell holds.
constexpr std::size_t max_text_length = 32767;

// Most manual page breaks of a sheet that the spreadsheet program keeps.
constexpr std::size_t max_page_breaks = 1023;

// Names and patterns are written into the file as they are: a control character would make it
// unreadable.
bool has_control_character(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

// ASCII letters in lower case; the spreadsheet reserves "History" in any case.
std::string lower_ascii(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool one_of(int value, std::initializer_list<int> allowed) {
  for (int a : allowed) {
    if (a == value) return true;
  }
  return false;
}

// Whole rows and columns take widths and heights only: formats of a million cells would fill
// memory and file with blanks.
void check_cell_count(const range_address& where) {
  if (where.whole_rows() || where.whole_columns()) {
    throw automation_error("整行或整列只能设置行高或列宽：" + address_text(where));
  }
  if (where.cell_count() > max_cells_per_call) throw automation_error("表格范围过大：" + address_text(where));
}

}  // namespace

// ---- worksheet ------------------------------------------------------------------------------

void worksheet::set_name(const std::string& name) {
  if (name.empty() || !is_valid_utf8(name) || has_control_character(name) || utf8_length(name) > 31 ||
      name.find_first_of("[]:*?/\\") != std::string::npos || name.front() == '\'' ||
      name.back() == '\'' || lower_ascii(name) == "history") {
    throw automation_error("工作表名称无效：" + quoted_head(name));
  }
  if (book_ != nullptr && book_->has_sheet_named(name, this)) {
    throw automation_error("工作表名称已被使用：" + quoted_head(name));
  }
  name_ = name;
}

cell_range worksheet::range(const std::string& address) { return cell_range(*this, parse_address(address)); }

cell_range worksheet::cells(int row, int column) { return cell_range(*this, cell_address(row, column)); }

cell_range worksheet::rows(const std::string& address) {
  range_address where = address.find(':') == std::string::npos ? parse_address(address + ":" + address)
                                                                : parse_address(address);
  if (!where.whole_rows()) throw automation_error("表格行地址无效：" + quoted_head(address));
  return cell_range(*this, where);
}

const cell_content* worksheet::cell(int row, int column) const {
  auto found = cells_.find({row, column});
  return found == cells_.end() ? nullptr : &found->second;
}

// Every cell of the rectangle, row by row, made when missing. The cells of a row follow each other
// in the map, so each one is found (or placed) from the one before instead of by a search.
template <class Visit>
void worksheet::visit_cells(const range_address& where, Visit&& visit) {
  for (int row = where.first_row; row <= where.last_row; ++row) {
    auto next = cells_.lower_bound({row, where.first_column});
    for (int column = where.first_column; column <= where.last_column; ++column) {
      const std::pair key{row, column};
      auto at = next != cells_.end() && next->first == key ? next : cells_.try_emplace(next, key);
      visit(row, column, at->second);
      next = std::next(at);
    }
  }
}

template <class Change>
void worksheet::change_cells(const range_address& where, Change&& apply) {
  check_cell_count(where);
  visit_cells(where, [&](int, int, cell_content& c) { apply(c); });
}

void worksheet::set_merged(const range_address& where, bool merge) {
  // Merging or unmerging takes in every merged area the range touches, as the spreadsheet does.
  range_address area = where;
  std::erase_if(merges_, [&](const merged_area& m) {
    if (!m.intersects(where)) return false;
    area.first_row = std::min(area.first_row, m.first_row);
    area.first_column = std::min(area.first_column, m.first_column);
    area.last_row = std::max(area.last_row, m.last_row);
    area.last_column = std::max(area.last_column, m.last_column);
    return true;
  });
  if (!merge) return;
  check_cell_count(area);
  // One cell merged with itself is no merge.
  if (area.cell_count() > 1) merges_.push_back(area);
}

// ---- cell_range -----------------------------------------------------------------------------

cell_range::cell_range(worksheet& sheet, range_address where) : sheet_(&sheet), where_(where) {}

void cell_range::set_value(double number) {
  if (!std::isfinite(number)) throw automation_error("表格数值无效：不是有限的数");
  sheet_->change_cells(where_, [&](cell_content& c) { c.value = number; });
}

void cell_range::set_value(const std::string& text) {
  if (!is_valid_utf8(text)) throw automation_error("表格文字的编码无效");
  if (utf8_length(text) > max_text_length) throw automation_error("表格文字过长（多于 32767 个字符）");
  sheet_->change_cells(where_, [&](cell_content& c) { c.value = text; });
}

void cell_range::set_merge_cells(bool merge) { sheet_->set_merged(where_, merge); }

void cell_range::set_wrap_text(bool wrap) {
  sheet_->change_cells(where_, [&](cell_content& c) { c.format.wrap_text = wrap; });
}

void cell_range::set_add_indent(bool add_indent) {
  sheet_->change_cells(where_, [&](cell_content& c) { c.format.add_indent = add_indent; });
}

void cell_range::set_shrink_to_fit(bool shrink) {
  sheet_->change_cells(where_, [&](cell_content& c) { c.format.shrink_to_fit = shrink; });
}

void cell_range::set_horizontal_alignment(int alignment) {
  if (!one_of(alignment, {xl_general, xl_left, xl_center, xl_right, xl_fill, xl_justify,
                          xl_center_across_selection, xl_distributed})) {
    refuse_property("HorizontalAlignment", alignment);
  }
  sheet_->change_cells(where_, [&](cell_content& c) { c.format.horizontal_alignment = alignment; });
}

void cell_range::set_vertical_alignment(int alignment) {
  if (!one_of(alignment, {xl_top, xl_center, xl_bottom, xl_justify, xl_distributed})) {
    refuse_property("VerticalAlignment", alignment);
  }
  sheet_->change_cells(where_, [&](cell_content& c) { c.format.vertical_alignment = alignment; });
}

void cell_range::set_orientation(int orientation) {
  int degrees = orientation;
  if (orientation == xl_horizontal) degrees = 0;
  else if (orientation == xl_upward) degrees = 90;
  else if (orientation == xl_downward) degrees = -90;
  else if (orientation != xl_vertical && (orientation < -90 || orientation > 90)) {
    refuse_property("Orientation", orientation);
  }
  sheet_->change_cells(where_, [&](cell_content& c) { c.format.orientation = degrees; });
}

void cell_range::set_number_format_local(const std::string& pattern) {
  if (pattern.empty() || !is_valid_utf8(pattern) || has_control_character(pattern) || pattern.size() > 255) {
    throw automation_error("数字格式无效：" + quoted_head(pattern));
  }
  // The file writer keeps at most 127 bytes of a format code and would cut a longer one anywhere.
  if (file_number_format(pattern).size() > 127) throw automation_error("数字格式过长：" + quoted_head(pattern));
  sheet_->change_cells(where_, [&](cell_content& c) { c.format.number_format = pattern; });
}

void cell_range::set_column_width(double width) {
  if (!std::isfinite(width) || width < 0 || width > 255) refuse_property("ColumnWidth", width);
  for (int column = where_.first_column; column <= where_.last_column; ++column) {
    sheet_->column_widths_[column] = width;
  }
}

void cell_range::set_row_height(double height) {
  if (!std::isfinite(height) || height < 0 || height > 409) refuse_property("RowHeight", height);
  for (int row = where_.first_row; row <= where_.last_row; ++row) sheet_->row_heights_[row] = height;
}

void cell_range::set_page_break(int kind) {
  if (kind != xl_page_break_manual && kind != xl_page_break_none) refuse_property("PageBreak", kind);
  if (!where_.whole_rows()) throw automation_error("分页符只能设在整行上：" + address_text(where_));
  std::set<int>& breaks = sheet_->page_breaks_;
  if (kind == xl_page_break_none) {
    breaks.erase(where_.first_row);
    return;
  }
  // The file counts the rows above a break and ends its list of breaks with a 0.
  if (where_.first_row == 1) throw automation_error("第 1 行之前不能分页");
  if (breaks.size() == max_page_breaks && !breaks.contains(where_.first_row)) {
    throw automation_error("分页符过多（多于 1023 个）");
  }
  breaks.insert(where_.first_row);
}

range_font cell_range::font() { return range_font(*sheet_, where_); }

range_border cell_range::borders(int index) {
  if (index < xl_edge_left || index > xl_inside_horizontal) {
    throw automation_error("边框序号无效：" + std::to_string(index));
  }
  return range_border(*sheet_, where_, index);
}

// ---- range_font -----------------------------------------------------------------------------

range_font::range_font(worksheet& sheet, range_address where) : sheet_(&sheet), where_(where) {}

void range_font::set_name(const std::string& name) {
  if (name.empty() || !is_valid_utf8(name) || has_control_character(name) || utf8_length(name) > 31) {
    throw automation_error("字体名称无效：" + quoted_head(name));
  }
  sheet_->change_cells(where_, [&](cell_content& c) { c.format.font_name = name; });
}

void range_font::set_size(double size) {
  if (!std::isfinite(size) || size < 1 || size > 409) refuse_property("Font.Size", size);
  sheet_->change_cells(where_, [&](cell_content& c) { c.format.font_size = size; });
}

void range_font::set_bold(bool bold) {
  sheet_->change_cells(where_, [&](cell_content& c) { c.format.bold = bold; });
}

void range_font::set_italic(bool italic) {
  sheet_->change_cells(where_, [&](cell_content& c) { c.format.italic = italic; });
}

// ---- range_border ---------------------------------------------------------------------------

range_border::range_border(worksheet& sheet, range_address where, int index)
    : sheet_(&sheet), where_(where), index_(index) {}

// A border line is shared by the two cells it separates: both record it, so that every reader
// shows the later of two crossing settings. Only the cells along the lines are visited.
template <class Change>
void range_border::change(Change&& apply) {
  const range_address& w = where_;
  check_cell_count(w);
  // The rows first..last and columns first..last, less what lies outside the sheet.
  auto visit = [&](int first_row, int last_row, int first_column, int last_column, auto&& side_of) {
    range_address cells{std::max(first_row, 1), std::max(first_column, 1), std::min(last_row, sheet_max_rows),
                        std::min(last_column, sheet_max_columns)};
    if (cells.first_row > cells.last_row || cells.first_column > cells.last_column) return;
    sheet_->visit_cells(cells, [&](int row, int column, cell_content& c) { side_of(row, column, c.format); });
  };
  switch (index_) {
    case xl_edge_left:
      visit(w.first_row, w.last_row, w.first_column - 1, w.first_column, [&](int, int column, cell_format& f) {
        apply(column == w.first_column ? f.left : f.right);
      });
      break;
    case xl_edge_right:
      visit(w.first_row, w.last_row, w.last_column, w.last_column + 1, [&](int, int column, cell_format& f) {
        apply(column == w.last_column ? f.right : f.left);
      });
      break;
    case xl_edge_top:
      visit(w.first_row - 1, w.first_row, w.first_column, w.last_column, [&](int row, int, cell_format& f) {
        apply(row == w.first_row ? f.top : f.bottom);
      });
      break;
    case xl_edge_bottom:
      visit(w.last_row, w.last_row + 1, w.first_column, w.last_column, [&](int row, int, cell_format& f) {
        apply(row == w.last_row ? f.bottom : f.top);
      });
      break;
    case xl_inside_vertical:
      // A single column has no inside line and its cells stay as they are.
      if (w.first_column == w.last_column) break;
      visit(w.first_row, w.last_row, w.first_column, w.last_column, [&](int, int column, cell_format& f) {
        if (column > w.first_column) apply(f.left);
        if (column < w.last_column) apply(f.right);
      });
      break;
    case xl_inside_horizontal:
      if (w.first_row == w.last_row) break;
      visit(w.first_row, w.last_row, w.first_column, w.last_column, [&](int row, int, cell_format& f) {
        if (row > w.first_row) apply(f.top);
        if (row < w.last_row) apply(f.bottom);
      });
      break;
  }
}

void range_border::set_line_style(int line_style) {
  if (!one_of(line_style, {xl_line_style_none, xl_continuous, xl_dash, xl_dash_dot, xl_dash_dot_dot,
                           xl_dot, xl_double, xl_slant_dash_dot})) {
    refuse_property("Borders.LineStyle", line_style);
  }
  change([&](border_line& b) {
    b.line_style = line_style;
    // A line taken away forgets its weight and colour.
    if (line_style == xl_line_style_none) b = border_line{};
  });
}

void range_border::set_weight(int weight) {
  if (!one_of(weight, {xl_hairline, xl_thin, xl_medium, xl_thick})) refuse_property("Borders.Weight", weight);
  change([&](border_line& b) {
    b.weight = weight;
    if (!b.present()) b.line_style = xl_continuous;  // a weight draws the line
  });
}

void range_border::set_color_index(int color_index) {
  if (!(color_index == xl_color_index_automatic || color_index == xl_color_index_none ||
        (color_index >= 1 && color_index <= 56))) {
    refuse_property("Borders.ColorIndex", color_index);
  }
  change([&](border_line& b) {
    if (color_index == xl_color_index_none) {
      b = border_line{};
      return;
    }
    b.color_index = color_index;
    if (!b.present()) b.line_style = xl_continuous;
  });
}

}  // namespace yxsd
