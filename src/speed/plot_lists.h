#pragma once
// The point lists of the operating-speed curves, one per speed case: every segment boundary,
// the middle of every curve segment and every point where the desired speed is reached,
// ascending in chainage.
#include "platform/checked_table.h"
#include "speed/speed_case.h"

namespace yxsd {

struct speed_plot_list {
  table1000<double> plot_x;      // continuous chainage, m
  table1000<double> plot_speed;  // km/h
  int plot_count = 0;            // points 1 to plot_count are valid

  void clear() {  // the columns, not the count
    plot_x.clear();
    plot_speed.clear();
  }
};

struct speed_plot_lists {
  speed_plot_list car_fwd, truck_fwd, car_rev, truck_rev;

  speed_plot_list& list(speed_case c);
  const speed_plot_list& list(speed_case c) const;
  void clear();
};

}  // namespace yxsd
