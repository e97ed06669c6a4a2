#pragma once
// Small helpers shared by the computation and the drawing: the two selection sorts of point
// lists and boundaries, and linear interpolation in a point table. The desired-speed cap needs
// no helper of its own: std::min gives b when a > b, otherwise a.
// Arrays are the program's 1-based tables; counts say how many leading elements are used.
#include "platform/checked_math.h"
#include "platform/checked_table.h"
#include "platform/failures.h"

namespace yxsd {

// Sorts zhv(1..vzs) ascending in place and moves v(i) with each zhv(i).
// Selection sort with a strict comparison, so not stable. A count of 0 or 1 changes nothing.
void zhvpx(checked_table<double>& zhv, checked_table<double>& v, int vzs);

// Sorts pzzh(1..pzzs) ascending in place; duplicates stay.
void pzzhpx(checked_table<double>& pzzh, int pzzs);

// The value at jjzh of the polyline through (xxzh(k), xx(k)), k = 1..xxzs; xxzh ascending.
// An abscissa on an inner point falls into the interval that ends there.
// Fewer than two points, or jjzh outside [xxzh(1), xxzh(xxzs)], throws index_error (no interval;
// extrapolating would invent data); an interval of zero length at jjzh throws arithmetic_error.
// Column: any 1-based column with operator() (checked_table<double>, profile_column<double>).
template <class Column>
double nc(double jjzh, const Column& xxzh, const Column& xx, int xxzs) {
  for (int k = 1; k <= xxzs - 1; ++k) {
    if (xxzh(k) <= jjzh && jjzh <= xxzh(k + 1)) {
      double slope = checked_div(xx(k + 1) - xx(k), xxzh(k + 1) - xxzh(k));
      return finite(slope * (jjzh - xxzh(k)) + xx(k));
    }
  }
  throw index_error("abscissa outside the interpolation table");
}

}  // namespace yxsd
