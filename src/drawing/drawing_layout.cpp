/*
 * Turns the scale denominators of one run into the conversions from paper millimetres and speed to
 * drawing units, and derives the sheet corner and the band table's bottom from them.
 */
#include "drawing/drawing_layout.h"

#include "platform/checked_math.h"
#include "settings/settings.h"

namespace yxsd {

drawing_layout layout_for_run(const setting_numbers& numbers, double profile_grid_step) {
  drawing_layout layout;
  layout.draw_h_scale = numbers.horizontal_scale();
  layout.draw_profile_scale = numbers.profile_vertical_scale();
  layout.draw_speed_scale = numbers.speed_vertical_scale();
  layout.profile_grid_step = profile_grid_step;
  return layout;
}

double drawing_layout::mm(double k) const { return finite(k * draw_h_scale / 1000); }

double drawing_layout::y(double v) const {
  // With H 2000 and V 1000, 20 km/h lies at 20 / 10 * 10 * 2 = 40 units.
  return finite(v / 10 * diagram_size::speed_step * checked_div(draw_h_scale, draw_speed_scale));
}

drawing_point drawing_layout::sheet_origin(double x0) const {
  return {x0 - mm(35), y(diagram_size::speeds.bottom) - mm(22)};
}

double drawing_layout::band_bottom() const { return y(diagram_size::speeds.top) + mm(diagram_size::band_gap); }

}  // namespace yxsd
