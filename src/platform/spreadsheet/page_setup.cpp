/*
 * Checks print settings and stores them in the page_setup_values of a worksheet. Each
 * sheet_page_setup holds a pointer to those values, not a copy, so a setter changes the sheet at
 * once and the object must not outlive it. The setters check first and assign last; a refusal
 * throws and leaves the earlier setting in place. Header and footer texts go through set_section,
 * margins through check_margin.
 */
#include <cmath>

#include "platform/code_page.h"
#include "platform/failures.h"
#include "platform/spreadsheet/property_refusal.h"
#include "platform/spreadsheet/spreadsheet.h"
#include "platform/text.h"

namespace yxsd {
namespace {

// Picture codes need a picture; the file writer refuses them without one. It looks for them in
// the text it is given, without its control characters, and also finds them after an escaped "&".
bool has_picture_code(const std::string& text) {
  // Searching the cleaned text matters: a control character between "&" and "G" would hide the
  // code here, yet vanish when the file is written.
  const std::string written = printable_header_text(text);
  return written.find("&G") != std::string::npos || written.find("&[Picture]") != std::string::npos;
}

// Sets one section of a header or footer after checking the whole that results.
void set_section(std::string& section, const std::string& text, const std::string& new_left,
                 const std::string& new_center, const std::string& new_right) {
  // Checked first, because the steps below count characters and quote the text.
  if (!is_valid_utf8(text)) throw automation_error("页眉页脚文字的编码无效");
  if (has_picture_code(text)) throw automation_error("页眉页脚不能含有图片代码：" + quoted_head(text));
  // The section marks count too: a left header alone takes 2 characters for "&L", so 253
  // characters of text fit and 254 are refused.
  if (utf8_length(header_footer_text(new_left, new_center, new_right)) > max_header_footer_length) {
    throw automation_error("页眉页脚过长（多于 255 个字符）：" + quoted_head(text));
  }
  section = text;
}

// Accepts 0 to 3528 points, both ends included. NaN compares false with either bound, so only the
// isfinite test stops it.
void check_margin(const char* property, double points) {
  if (!std::isfinite(points) || points < 0 || points > 49 * 72) refuse_property(property, points);
}

}  // namespace

// Negative lengths pass, as 0.75 gives 54 and -1 gives -72; the range is left to the margin
// setters.
double inches_to_points(double inches) {
  if (!std::isfinite(inches)) throw automation_error("InchesToPoints 的英寸数无效");
  return inches * 72;
}

void sheet_page_setup::set_print_title_rows(const std::string& rows) {
  if (rows.empty()) {
    // Row 0 means that no rows are repeated, since real rows count from 1.
    values_->print_title_first_row = 0;
    values_->print_title_last_row = 0;
    return;
  }
  range_address where = parse_address(rows);
  if (!where.whole_rows()) throw automation_error("打印标题行地址无效：" + quoted_head(rows));
  values_->print_title_first_row = where.first_row;
  values_->print_title_last_row = where.last_row;
}

// The new text stands in for the left section while the stored centre and right sections complete
// the header to be measured. The footer has its own limit.
void sheet_page_setup::set_left_header(const std::string& text) {
  page_setup_values& v = *values_;
  set_section(v.left_header, text, text, v.center_header,
              v.right_header);
}

void sheet_page_setup::set_center_header(const std::string& text) {
  page_setup_values& v = *values_;
  set_section(v.center_header, text, v.left_header, text,
              v.right_header);
}

void sheet_page_setup::set_right_header(const std::string& text) {
  page_setup_values& v = *values_;
  set_section(v.right_header, text, v.left_header,
              v.center_header, text);
}

void sheet_page_setup::set_left_footer(const std::string& text) {
  page_setup_values& v = *values_;
  set_section(v.left_footer, text, text, v.center_footer,
              v.right_footer);
}

void sheet_page_setup::set_center_footer(const std::string& text) {
  page_setup_values& v = *values_;
  set_section(v.center_footer, text, v.left_footer, text,
              v.right_footer);
}

void sheet_page_setup::set_right_footer(const std::string& text) {
  page_setup_values& v = *values_;
  set_section(v.right_footer, text, v.left_footer,
              v.center_footer, text);
}

void sheet_page_setup::set_left_margin(double points) {
  check_margin("LeftMargin", points);
  values_->left_margin = points;
}

void sheet_page_setup::set_right_margin(double points) {
  check_margin("RightMargin", points);
  values_->right_margin = points;
}

void sheet_page_setup::set_top_margin(double points) {
  check_margin("TopMargin", points);
  values_->top_margin = points;
}

void sheet_page_setup::set_bottom_margin(double points) {
  check_margin("BottomMargin", points);
  values_->bottom_margin = points;
}

void sheet_page_setup::set_header_margin(double points) {
  check_margin("HeaderMargin", points);
  values_->header_margin = points;
}

void sheet_page_setup::set_footer_margin(double points) {
  check_margin("FooterMargin", points);
  values_->footer_margin = points;
}

// The initial 0, the printer's default, is refused here, so a size once set cannot be cleared
// through this setter.
void sheet_page_setup::set_paper_size(int paper_size) {
  // The paper sizes the file format numbers.
  if (paper_size < 1 || paper_size > 118) refuse_property("PaperSize", paper_size);
  values_->paper_size = paper_size;
}

void sheet_page_setup::set_orientation(int orientation) {
  if (orientation != xl_portrait && orientation != xl_landscape) refuse_property("Orientation", orientation);
  values_->orientation = orientation;
}

}  // namespace yxsd
