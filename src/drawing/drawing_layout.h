#pragma once
// The scales and fixed sizes of the operating-speed diagram, and the mapping from chainage,
// speed and paper millimetres to drawing units that every drawing step shares.
#include "platform/checked_table.h"

namespace yxsd {

class setting_numbers;

struct drawing_point {
  double x = 0;  // drawing units (x: continuous chainage, m)
  double y = 0;  // drawing units
};

// Rebuilt at the start of every drawing run; the sheet fields are written by the sheet split
// before its run. Sizes are paper millimetres unless stated.
struct drawing_layout {
  double draw_h_scale = 0;        // H, horizontal scale denominator
  double draw_profile_scale = 0;  // P, profile vertical scale denominator
  double draw_speed_scale = 0;    // V, speed vertical scale denominator
  double speed_step = 10;         // km/h per axis step
  double axis_number_height = 2.5;
  double title_text_height = 4;
  double station_label_height = 2.5;
  double legend_text_height = 4;
  double node_circle_radius = 0.5;
  double band_gap = 10;
  double grade_band_height = 10;
  double station_band_height = 15;
  double alignment_band_height = 17.5;
  double alignment_baseline_offset = 3.5;
  double alignment_curve_offset = 3.5;
  double segment_band_height = 15;
  double label_column_width = 30;
  double ruler_width = 2;
  double vc_symbol_height = 1.5;
  double profile_grid_step = 10;
  double band_title_height = 4;
  double main_point_label_height = 2.5;
  double radius_label_height = 2.5;
  double vip_label_height = 2;
  double grade_label_height = 2;
  double ruler_text_height = 2.5;
  double diagram_top = 0;  // drawing units, set at the end of a run

  double split_sheet_length = 0;                 // m
  double split_start_chain = 0;                  // continuous chainage
  double split_end_chain = 0;                    // continuous chainage
  double split_first_boundary = 0;               // continuous chainage
  double sheet_boundary_count = 0;               // whole number; the drawing has count - 1 sheets
  checked_table<double> sheet_boundary{1, 100};  // continuous chainage

  // H, P and V from Text17, Text18 and Text19, then every constant again.
  void reset_for_run(const setting_numbers& numbers);

  // k paper millimetres in drawing units.
  double mm(double k) const;
  // Height of speed v (km/h); fails when V is 0.
  double y(double v) const;
  // Lower-left corner of the sheet frame of the strip and of the first sheet.
  drawing_point sheet_origin(double x0) const;
  // yB: bottom of the band table.
  double band_bottom() const;
};

// The paper size of one sheet frame and the distance between sheets.
inline constexpr double sheet_width_mm = 420;
inline constexpr double sheet_height_mm = 297;

}  // namespace yxsd
