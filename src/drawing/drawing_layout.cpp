#include "drawing/drawing_layout.h"

#include "platform/checked_math.h"
#include "settings/settings.h"

namespace yxsd {

void drawing_layout::reset_for_run(const setting_numbers& numbers) {
  // Keep the sheet fields and diagram_top: the sheet split writes them before the run and
  // a failed run leaves diagram_top at its earlier value.
  drawing_layout fresh;
  fresh.diagram_top = diagram_top;
  fresh.split_sheet_length = split_sheet_length;
  fresh.split_start_chain = split_start_chain;
  fresh.split_end_chain = split_end_chain;
  fresh.split_first_boundary = split_first_boundary;
  fresh.sheet_boundary_count = sheet_boundary_count;
  fresh.sheet_boundary = sheet_boundary;
  fresh.draw_h_scale = numbers.horizontal_scale();
  fresh.draw_profile_scale = numbers.profile_vertical_scale();
  fresh.draw_speed_scale = numbers.speed_vertical_scale();
  *this = fresh;
}

double drawing_layout::mm(double k) const { return finite(k * draw_h_scale / 1000); }

double drawing_layout::y(double v) const {
  return finite(v / 10 * speed_step * checked_div(draw_h_scale, draw_speed_scale));
}

drawing_point drawing_layout::sheet_origin(double x0) const { return {x0 - mm(35), y(20) - mm(22)}; }

double drawing_layout::band_bottom() const { return y(140) + mm(band_gap); }

}  // namespace yxsd
