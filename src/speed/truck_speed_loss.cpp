/*
 * Finds a truck's speed loss by two linear interpolations over a fixed table. The grade picks two
 * neighbouring rows, and blending them gives the slope lengths at which each tabulated loss is
 * reached on that very grade. The slope length is then placed among those lengths to read off the
 * loss. The table accessors count rows and columns from 1 and check their arguments, and the
 * interpolation reaches the table through them. Nothing is kept between calls.
 */
#include "speed/truck_speed_loss.h"

#include <string>

#include "platform/checked_math.h"
#include "platform/failures.h"

namespace yxsd {

namespace {

// Slope length (m) after which a truck has lost 5, 10, 15, 20, 25, 30 km/h; rows from the
// 10 % grade down to 2 % in steps of 0.2 %.
constexpr double truck_loss_table[truck_loss_rows][truck_loss_columns] = {
    {71.389, 171.8235, 255.525, 336.6051, 398.1666, 465.1422},          // 10.0 %
    {72.8074, 177.0506, 261.7951, 343.731, 408.4268, 475.6873},         // 9.8 %
    {74.2258, 183.4128, 269.2058, 353.7065, 420.967, 492.2176},         // 9.6 %
    {76.3526, 188.64, 277.7557, 365.106, 434.3615, 508.7479},           // 9.4 %
    {78.1252, 194.5487, 286.3057, 376.5054, 448.8967, 526.1341},        // 9.2 %
    {81.9383, 199.7277, 295.1762, 387.2106, 463.1344, 544.3775},        // 9.0 %
    {84.3004, 205.879, 304.6896, 399.1686, 478.0175, 562.3489},         // 8.8 %
    {87.4843, 212.1106, 314.1389, 411.3642, 493.123, 581.073},          // 8.6 %
    {90.6682, 218.5056, 323.4869, 424.0195, 508.702, 600.7812},         // 8.4 %
    {94.9134, 225.1521, 332.796, 437.228, 525.0926, 621.5796},          // 8.2 %
    {98.8937, 232.1479, 342.5422, 451.0605, 542.7721, 643.6032},        // 8.0 %
    {104.2002, 240.8543, 355.1128, 468.0528, 565.6691, 671.0286},       // 7.8 %
    {109.6513, 250.188, 368.8876, 486.0226, 590.7548, 700.5761},        // 7.6 %
    {116.1282, 260.157, 383.3976, 505.0265, 617.2497, 732.046},         // 7.4 %
    {121.908, 270.7697, 398.2781, 525.3227, 645.2784, 765.0572},        // 7.2 %
    {129.3896, 282.0336, 414.1556, 547.3333, 675.3915, 799.7653},       // 7.0 %
    {136.8939, 292.9588, 430.3817, 569.4335, 705.4196, 833.4652},       // 6.8 %
    {143.5253, 304.4938, 448.0364, 593.1069, 737.7025, 869.3461},       // 6.6 %
    {151.0054, 316.6996, 466.4161, 618.094, 771.9178, 907.7434},        // 6.4 %
    {160.5274, 329.6486, 484.9909, 646.1581, 808.1639, 949.0201},       // 6.2 %
    {169.7093, 343.4221, 504.8442, 679.1677, 846.6975, 993.5494},       // 6.0 %
    {180.3153, 359.6685, 529.958, 714.217, 891.9227, 1043.4438},        // 5.8 %
    {192.7917, 377.8159, 557.7593, 750.3177, 940.7833, 1100.9811},      // 5.6 %
    {205.2681, 399.3044, 586.5513, 793.5189, 994.0654, 1165.9886},      // 5.4 %
    {218.9149, 426.634, 623.3053, 845.5807, 1053.7548, 1236.3345},      // 5.2 %
    {233.6952, 459.1797, 668.9259, 901.481, 1124.9866, 1314.5191},      // 5.0 %
    {248.5053, 490.1919, 709.2513, 950.881, 1191.6385, 1392.9877},      // 4.8 %
    {265.7852, 521.8682, 751.1481, 1001.095, 1299.9499, 1477.1033},     // 4.6 %
    {283.8289, 555.8521, 793.554, 1057.7728, 1387.9379, 1567.6424},     // 4.4 %
    {305.9803, 594.1996, 844.1885, 1124.1294, 1470.7305, 1665.4725},    // 4.2 %
    {331.8994, 636.68, 902.5054, 1202.7266, 1551.8984, 1771.583},       // 4.0 %
    {358.7041, 684.227, 968.8146, 1300.392, 1639.1046, 1893.7142},      // 3.8 %
    {390.2401, 735.2611, 1041.6811, 1416.7813, 1730.6586, 2026.6475},   // 3.6 %
    {435.0176, 791.7622, 1127.0946, 1521.8494, 1826.7367, 2170.1629},   // 3.4 %
    {487.954, 853.6915, 1231.3588, 1623.0802, 1926.2724, 2322.5088},    // 3.2 %
    {565.6022, 919.1122, 1357.3851, 1737.143, 2043.2924, 2480.1908},    // 3.0 %
    {648.0652, 1007.6719, 1537.5135, 1916.5044, 2211.838, 2631.861},    // 2.8 %
    {738.6283, 1114.7679, 1724.33, 2095.8656, 2380.3835, 2783.5312},    // 2.6 %
    {843.6624, 1324.9899, 1927.1961, 2275.2269, 2548.929, 2935.2013},   // 2.4 %
    {961.8731, 1655.1717, 2152.3238, 2454.5881, 2717.4745, 3086.8714},  // 2.2 %
    {1103.6315, 2058.3313, 2392.8731, 2633.9494, 2886.02, 3238.5416},   // 2.0 %
};

// The first row k with grade(k + 1) <= g < grade(k).
int row_pair(double g) {
  // Grades fall as k rises, so row k is the steeper neighbour and k + 1 the gentler one. The loop
  // stops one row early because k + 1 must still be a table row. A grade of 0.051 gives k = 25,
  // between 5.2 % and 5.0 %.
  for (int k = 1; k <= truck_loss_rows - 1; ++k)
    if (truck_loss_grade(k + 1) <= g && g < truck_loss_grade(k)) return k;
  // A NaN grade also ends here, since both comparisons are false for it.
  throw index_error("grade outside the truck speed-loss table");
}

// Line through (x1, y1) and (x2, y2) at x.
double on_line(double x1, double y1, double x2, double y2, double x) {
  // Dividing by x2 - x1 needs two different x values, hence checked_div. An x outside x1..x2 is
  // allowed and continues the same line, which truck_speed_loss relies on at both ends of the
  // table.
  return finite(checked_div(y2 - y1, x2 - x1) * (x - x1) + y1);
}

}  // namespace

double truck_loss_grade(int row) {
  if (row < 1 || row > truck_loss_rows) throw index_error("truck speed-loss row " + std::to_string(row));
  // Row 1 gives 0.10, row 26 gives (10.2 - 5.2) / 100 = 0.05 and row 41 gives 0.02. This must stay
  // in step with the row order of truck_loss_table.
  return (10.2 - 0.2 * row) / 100;
}

double truck_loss_speed(int column) {
  if (column < 1 || column > truck_loss_columns) throw index_error("truck speed-loss column " + std::to_string(column));
  return 5.0 * column;
}

double truck_loss_length(int row, int column) {
  if (row < 1 || row > truck_loss_rows || column < 1 || column > truck_loss_columns)
    throw index_error("truck speed-loss cell " + std::to_string(row) + "," + std::to_string(column));
  // The array counts from 0, the callers from 1.
  return truck_loss_table[row - 1][column - 1];
}

double truck_speed_loss(double length, double grade) {
  // Called for its check alone. A NaN length would fail both range tests below and then match no
  // interval in the search loop.
  finite(length);
  int k = row_pair(grade);
  double lj[truck_loss_columns + 1];  // 1-based: slope length of each loss at this grade
  // At grade 0.051, halfway between rows 25 and 26, lj[1] is about 226.3 m and lj[2] about 442.9
  // m.
  for (int j = 1; j <= truck_loss_columns; ++j)
    lj[j] = on_line(truck_loss_grade(k + 1), truck_loss_length(k + 1, j), truck_loss_grade(k), truck_loss_length(k, j),
                    grade);
  // Short slopes extend the line of the first two columns backwards. At grade 0.051 it crosses 0
  // near 9.7 m, and the negative values before that become 0.
  if (length < lj[1]) {
    double loss = on_line(lj[1], 5, lj[2], 10, length);
    return loss < 0 ? 0 : loss;
  }
  // Besides extending the line of the last two columns, this return keeps the search below from
  // reading past lj[6].
  if (length >= lj[6]) return on_line(lj[5], 25, lj[6], 30, length);
  // Here lj[1] <= length < lj[6], so some interval matches and j ends at 5 at most. At grade 0.051
  // a length of 300 m stops at j = 1 and gives 5 + 5 * 73.7 / 216.6, about 6.7 km/h.
  int j = 1;
  while (!(lj[j] <= length && length < lj[j + 1])) ++j;
  return on_line(lj[j], truck_loss_speed(j), lj[j + 1], truck_loss_speed(j + 1), length);
}

}  // namespace yxsd
