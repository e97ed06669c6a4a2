/*
 * Translates cell formats into libxlsxwriter format objects and shares them between cells.
 * format_cache::get looks up the complete cell_format and, only on a miss, adds an object to the
 * workbook and lets apply fill it in. The small helpers map the spreadsheet constants to the
 * library's values, with a fallback for constants they do not list. The workbook owns the objects,
 * so the cached pointers must not be used after it is closed.
 */
#include "platform/spreadsheet/format_cache.h"

#include <array>

#include "platform/failures.h"

namespace yxsd {
namespace {

// The standard palette of the colour indexes 1 to 56.
constexpr std::array<lxw_color_t, 56> standard_palette = {
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF,
    0x800000, 0x008000, 0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080,
    0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF, 0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF,
    0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000, 0x008080, 0x0000FF,
    0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99,
    0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696,
    0x003366, 0x339966, 0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333,
};

uint8_t file_horizontal(int alignment) {
  switch (alignment) {
    case xl_left: return LXW_ALIGN_LEFT;
    case xl_center: return LXW_ALIGN_CENTER;
    case xl_right: return LXW_ALIGN_RIGHT;
    case xl_fill: return LXW_ALIGN_FILL;
    case xl_justify: return LXW_ALIGN_JUSTIFY;
    case xl_center_across_selection: return LXW_ALIGN_CENTER_ACROSS;
    case xl_distributed: return LXW_ALIGN_DISTRIBUTED;
    // Covers xl_general too. LXW_ALIGN_NONE is zero, which lets apply skip the call with a plain
    // test.
    default: return LXW_ALIGN_NONE;
  }
}

uint8_t file_vertical(int alignment) {
  switch (alignment) {
    case xl_top: return LXW_ALIGN_VERTICAL_TOP;
    case xl_center: return LXW_ALIGN_VERTICAL_CENTER;
    case xl_justify: return LXW_ALIGN_VERTICAL_JUSTIFY;
    case xl_distributed: return LXW_ALIGN_VERTICAL_DISTRIBUTED;
    default: return LXW_ALIGN_NONE;  // bottom, the file's default
  }
}

// The two setters choose the side, so one function serves all four sides of the cell.
void apply_border(lxw_format* f, const border_line& line, void (*set_style)(lxw_format*, uint8_t),
                  void (*set_color)(lxw_format*, lxw_color_t)) {
  if (!line.present()) return;
  set_style(f, static_cast<uint8_t>(file_border_style(line)));
  // The automatic and none indexes lie outside 1 to 56 and leave the colour unset; without this
  // test palette_color would throw for them.
  if (line.color_index >= 1 && line.color_index <= 56) set_color(f, palette_color(line.color_index));
}

// Sets only what differs from the default and resets nothing, so f must be a newly added format.
void apply(lxw_format* f, const cell_format& c) {
  if (c.font_name != default_font_name) format_set_font_name(f, c.font_name.c_str());
  if (c.font_size != default_font_size) format_set_font_size(f, c.font_size);
  if (c.bold) format_set_bold(f);
  if (c.italic) format_set_italic(f);
  if (uint8_t h = file_horizontal(c.horizontal_alignment)) format_set_align(f, h);
  // Both directions go through the same library call, which tells them apart by value; the second
  // call does not undo the first.
  if (uint8_t v = file_vertical(c.vertical_alignment)) format_set_align(f, v);
  if (c.wrap_text) format_set_text_wrap(f);
  if (c.shrink_to_fit) format_set_shrink(f);
  // Stacked letters are rotation 255 in the file; libxlsxwriter takes 270 for them.
  if (c.orientation == xl_vertical) format_set_rotation(f, 270);
  else if (c.orientation != 0) format_set_rotation(f, static_cast<int16_t>(c.orientation));
  if (c.number_format != general_number_format) {
    // The converted text is a temporary that lasts until the call ends, which is enough because
    // the library copies it into the format.
    format_set_num_format(f, file_number_format(c.number_format).c_str());
  }
  apply_border(f, c.left, format_set_left, format_set_left_color);
  apply_border(f, c.right, format_set_right, format_set_right_color);
  apply_border(f, c.top, format_set_top, format_set_top_color);
  apply_border(f, c.bottom, format_set_bottom, format_set_bottom_color);
}

}  // namespace

lxw_color_t palette_color(int color_index) {
  if (color_index < 1 || color_index > 56) throw automation_error("颜色序号无效：" + std::to_string(color_index));
  // Indexes count from 1 and the array from 0, so index 56 reads element 55.
  return standard_palette[static_cast<std::size_t>(color_index - 1)];
}

lxw_format_borders file_border_style(const border_line& line) {
  // The dashed styles have just two strengths in the file: medium and thick take the heavier one,
  // hairline, thin and any other weight the lighter one.
  bool heavy = line.weight == xl_medium || line.weight == xl_thick;
  switch (line.line_style) {
    case xl_line_style_none: return LXW_BORDER_NONE;
    case xl_continuous:
      if (line.weight == xl_hairline) return LXW_BORDER_HAIR;
      if (line.weight == xl_medium) return LXW_BORDER_MEDIUM;
      if (line.weight == xl_thick) return LXW_BORDER_THICK;
      // Thin, and also any weight not tested above.
      return LXW_BORDER_THIN;
    case xl_dash: return heavy ? LXW_BORDER_MEDIUM_DASHED : LXW_BORDER_DASHED;
    case xl_dash_dot: return heavy ? LXW_BORDER_MEDIUM_DASH_DOT : LXW_BORDER_DASH_DOT;
    case xl_dash_dot_dot: return heavy ? LXW_BORDER_MEDIUM_DASH_DOT_DOT : LXW_BORDER_DASH_DOT_DOT;
    // Dotted lines have no heavier variant here, so a medium or thick weight still gives
    // LXW_BORDER_DOTTED.
    case xl_dot: return line.weight == xl_hairline ? LXW_BORDER_HAIR : LXW_BORDER_DOTTED;
    case xl_double: return LXW_BORDER_DOUBLE;
    case xl_slant_dash_dot: return LXW_BORDER_SLANT_DASH_DOT;
    // An unlisted style is drawn as a thin line and not refused.
    default: return LXW_BORDER_THIN;
  }
}

lxw_format* format_cache::get(const cell_format& format) {
  // The library takes a null format as no formatting, so default cells add nothing to the
  // workbook.
  if (format.is_default()) return nullptr;
  auto found = formats_.find(format);
  if (found != formats_.end()) return found->second;
  lxw_format* f = workbook_add_format(book_);
  if (f == nullptr) throw automation_error("表格文件的格式无法建立");
  apply(f, format);
  // Stored only after apply has finished, so an exception from it cannot leave a half-filled
  // format to be found later.
  formats_.emplace(format, f);
  return f;
}

// Made on first use and kept outside formats_, so size() does not count it. get cannot supply it,
// since it returns nullptr for the default format, and the library ignores a blank cell written
// without a format.
lxw_format* format_cache::plain() {
  if (plain_ == nullptr) {
    plain_ = workbook_add_format(book_);
    if (plain_ == nullptr) throw automation_error("表格文件的格式无法建立");
  }
  return plain_;
}

}  // namespace yxsd
