#pragma once
// The speed a heavy truck loses on an up-grade, from the built-in table of the slope lengths
// after which it has lost 5, 10 ... 30 km/h on grades from 10 % down to 2 %.

namespace yxsd {

inline constexpr int truck_loss_rows = 41;    // grades 10.0 %, 9.8 % ... 2.0 %
inline constexpr int truck_loss_columns = 6;  // losses 5, 10 ... 30 km/h

// Grade of table row i (1..41) as a fraction: (10.2 - 0.2 i) / 100.
double truck_loss_grade(int row);

// Loss of table column j (1..6), km/h: 5 j.
double truck_loss_speed(int column);

// Slope length (m) of row i, column j; outside the table throws index_error.
double truck_loss_length(int row, int column);

// Speed loss in km/h of a truck on a slope of length (m) and grade (fraction, uphill positive).
// Valid for 0.02 <= grade < 0.10; any other grade has no row pair and throws index_error.
// Every length yields a loss: linear between the table points, extended beyond the last
// column without limit and below the first column down to 0.
double truck_speed_loss(double length, double grade);

}  // namespace yxsd
