#pragma once
// The sizes of the operating-speed diagram by how long they hold: the fixed sizes of every
// drawing, the layout that one drawing run computes, and the sheet plan that the sheet split
// leaves for its run. The run's layout maps chainage, speed and paper millimetres to drawing
// units for every drawing step.
#include "platform/checked_table.h"

namespace yxsd {

class setting_numbers;

struct drawing_point {
  double x = 0;  // drawing units (x: continuous chainage, m)
  double y = 0;  // drawing units
};

// The bands of the band table from the bottom up, paper mm.
struct band_heights {
  double segment = 15;
  double alignment = 17.5;
  double station = 15;
  double grade = 10;
};

// Where a band lies: paper mm above the bottom of the band table (yB).
struct band_span {
  double bottom = 0;
  double top = 0;
  constexpr double middle() const { return (bottom + top) / 2; }
};

struct band_stack {
  band_span segment, alignment, station, grade;
  constexpr double top() const { return grade.top; }  // of the whole table
};

// Each band laid on the one below it.
constexpr band_stack stack_bands(const band_heights& h) {
  band_stack s;
  s.segment = {0, h.segment};
  s.alignment = {s.segment.top, s.segment.top + h.alignment};
  s.station = {s.alignment.top, s.alignment.top + h.station};
  s.grade = {s.station.top, s.station.top + h.grade};
  return s;
}

// The speeds at which the speed diagram draws its own lines, km/h.
struct speed_frame {
  double bottom = 20;  // the frame, with a grid line every axis step strictly between
  double top = 140;
  double station_line = 22.5;  // the range stations and kilometre posts stand on it
  double axis_middle = 85;     // the speed-axis title and the speed diagram's scale notes
};

// The same in every drawing; paper millimetres unless stated.
namespace diagram_size {
inline constexpr double speed_step = 10;  // km/h per axis step
inline constexpr speed_frame speeds{};
inline constexpr double axis_number_height = 2.5;
inline constexpr double title_text_height = 4;
inline constexpr double station_label_height = 2.5;
inline constexpr double legend_text_height = 4;
inline constexpr double node_circle_radius = 0.5;
inline constexpr double band_gap = 10;  // from the speed frame up to the band table
inline constexpr band_heights band_height{};
inline constexpr band_stack bands = stack_bands(band_height);
// The straight-and-curve symbol: curves this far off its baseline, and a curve above the
// baseline this far below the top of the alignment band.
inline constexpr double alignment_curve_offset = 3.5;
inline constexpr double alignment_baseline_offset = 3.5;
inline constexpr double label_column_width = 30;
inline constexpr double ruler_width = 2;
inline constexpr double vc_symbol_height = 1.5;
inline constexpr double band_title_height = 4;
inline constexpr double main_point_label_height = 2.5;
inline constexpr double radius_label_height = 2.5;
inline constexpr double vip_label_height = 2;
inline constexpr double grade_label_height = 2;
inline constexpr double ruler_text_height = 2.5;
// The paper size of one sheet frame and the distance between sheets.
inline constexpr double sheet_width = 420;
inline constexpr double sheet_height = 297;
}  // namespace diagram_size

// What one drawing run computes: the scales and the profile grid step when it starts, the top
// of the diagram when it completes. The drawing state keeps the last completed run's.
struct drawing_layout {
  double draw_h_scale = 0;        // H, horizontal scale denominator
  double draw_profile_scale = 0;  // P, profile vertical scale denominator
  double draw_speed_scale = 0;    // V, speed vertical scale denominator
  double profile_grid_step = 10;  // paper mm per ruler cell
  double diagram_top = 0;         // drawing units

  // k paper millimetres in drawing units.
  double mm(double k) const;
  // Height of speed v (km/h); fails when V is 0.
  double y(double v) const;
  // Lower-left corner of the sheet frame of the strip and of the first sheet.
  drawing_point sheet_origin(double x0) const;
  // yB: bottom of the band table.
  double band_bottom() const;
};

// H, P and V from Text17, Text18 and Text19, and the grid step the initialisation run chose.
drawing_layout layout_for_run(const setting_numbers& numbers, double profile_grid_step);

// The sheet boundaries: written by the sheet split before its drawing run, read by that run (a
// title and legend per sheet) and by the sheets laid out after it.
struct sheet_plan {
  int boundary_count = 0;                  // the drawing has boundary_count - 1 sheets
  checked_table<double> boundary{1, 100};  // continuous chainage
};

}  // namespace yxsd
