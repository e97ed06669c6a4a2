#pragma once
// The longitudinal profile: vertical intersection points in file order, each with its chainage,
// elevation and the radius of the parabolic vertical curve placed at it. Grades are fractions
// (0.03 = 3 %), chainages continuous chainage in m, elevations m.
#include <string>
#include <vector>

#include "platform/failures.h"

namespace yxsd {

// A column indexed 1 to its row count; access outside throws index_error.
template <class T>
class profile_column {
 public:
  T& operator[](int i) { return cells_[offset(i)]; }
  const T& operator[](int i) const { return cells_[offset(i)]; }
  T& operator()(int i) { return cells_[offset(i)]; }
  const T& operator()(int i) const { return cells_[offset(i)]; }
  int rows() const { return static_cast<int>(cells_.size()); }

  void add_row() { cells_.emplace_back(); }
  void remove_rows() { cells_.clear(); }

 private:
  std::size_t offset(int i) const {
    if (i < 1 || i > rows())
      throw index_error("profile row " + std::to_string(i) + " outside 1.." + std::to_string(rows()));
    return static_cast<std::size_t>(i - 1);
  }
  std::vector<T> cells_;
};

struct profile_table {
  // The row count is a 16-bit integer.
  static constexpr int capacity = 32767;

  int vip_count = 0;                              // rows in use
  profile_column<double> vip_chain;               // m, continuous chainage K(i)
  profile_column<std::string> vip_station_text;   // station text as read
  profile_column<double> vip_elevation;           // m, Z(i)
  profile_column<double> vip_radius_read;         // m, as read: radius, or a negative tangent length
  profile_column<double> vip_radius;              // m, R(i) in use (0 = no vertical curve)
  profile_column<double> vip_grade;               // fraction, slope from i to i+1; row n is 0
  profile_column<double> vip_grade_change;        // fraction, G(i) - G(i-1); + sag, - crest
  profile_column<double> vip_tangent;             // m, T(i) of the vertical curve
  profile_column<double> vip_curve_end;           // m, E(i) = K(i) + T(i)

  // Appends a row of zeros and empty text and returns its index (the new vip_count);
  // beyond the capacity it throws index_error.
  int add_row();
  // Removes every row: the table is rebuilt row by row on every run.
  void clear();
};

// Derives grades, grade changes, radii from negative tangent lengths, tangent lengths and curve
// ends. Equal chainages of neighbours, or a tangent length at a point without grade change,
// throw arithmetic_error.
void prepare_profile(profile_table& p);

// Design elevation at a continuous chainage, on grade lines and vertical curves; the first and
// last grades extend beyond the ends. Needs a prepared table of at least two points.
double design_elevation(const profile_table& p, double chain);

}  // namespace yxsd
