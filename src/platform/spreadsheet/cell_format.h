#pragma once
// The format of one cell, as the range operations leave it and the file records it. The values
// are the spreadsheet's own constants (alignment -4108 centred, border weight -4138 medium ...).

#include <string>

namespace yxsd {

// The spreadsheet's own constant values, as the commands pass them.
inline constexpr int xl_general = 1;
inline constexpr int xl_left = -4131;
inline constexpr int xl_center = -4108;
inline constexpr int xl_right = -4152;
inline constexpr int xl_fill = 5;
inline constexpr int xl_justify = -4130;
inline constexpr int xl_center_across_selection = 7;
inline constexpr int xl_distributed = -4117;
inline constexpr int xl_top = -4160;
inline constexpr int xl_bottom = -4107;

inline constexpr int xl_horizontal = -4128;  // text orientation
inline constexpr int xl_vertical = -4166;
inline constexpr int xl_upward = -4171;
inline constexpr int xl_downward = -4170;

inline constexpr int xl_edge_left = 7;
inline constexpr int xl_edge_top = 8;
inline constexpr int xl_edge_bottom = 9;
inline constexpr int xl_edge_right = 10;
inline constexpr int xl_inside_vertical = 11;
inline constexpr int xl_inside_horizontal = 12;

inline constexpr int xl_line_style_none = -4142;
inline constexpr int xl_continuous = 1;
inline constexpr int xl_dash = -4115;
inline constexpr int xl_dash_dot = 4;
inline constexpr int xl_dash_dot_dot = 5;
inline constexpr int xl_dot = -4118;
inline constexpr int xl_double = -4119;
inline constexpr int xl_slant_dash_dot = 13;

inline constexpr int xl_hairline = 1;
inline constexpr int xl_thin = 2;
inline constexpr int xl_medium = -4138;
inline constexpr int xl_thick = 4;

inline constexpr int xl_color_index_automatic = -4105;
inline constexpr int xl_color_index_none = -4142;

inline constexpr int xl_page_break_manual = -4135;
inline constexpr int xl_page_break_none = -4142;

inline constexpr int xl_paper_a3 = 8;
inline constexpr int xl_portrait = 1;
inline constexpr int xl_landscape = 2;

// The font and number format of a cell nobody formatted.
inline constexpr const char* default_font_name = "Calibri";
inline constexpr double default_font_size = 11;  // points
inline constexpr const char* general_number_format = "General";

// One side of a cell.
struct border_line {
  int line_style = xl_line_style_none;
  int weight = xl_thin;
  int color_index = xl_color_index_automatic;

  bool present() const { return line_style != xl_line_style_none; }
  auto operator<=>(const border_line&) const = default;
};

struct cell_format {
  std::string font_name = default_font_name;
  double font_size = default_font_size;  // points
  bool bold = false;
  bool italic = false;
  int horizontal_alignment = xl_general;
  int vertical_alignment = xl_bottom;
  int orientation = 0;  // degrees, or xl_vertical for stacked letters
  bool wrap_text = false;
  bool add_indent = false;
  bool shrink_to_fit = false;
  std::string number_format = general_number_format;  // as the commands gave it ("K0+000.000")
  border_line left, top, bottom, right;

  bool is_default() const { return *this == cell_format{}; }
  auto operator<=>(const cell_format&) const = default;
};

// A number format as the file must hold it so that common spreadsheet programs display it as
// intended: literal letters and signs escaped ("K0+000.000" -> "\K0\+000.000").
std::string file_number_format(const std::string& pattern);

}  // namespace yxsd
