/*
 * Pins the truck speed loss calculation to fixed numbers: first the table of lengths and grades,
 * then losses for chosen slopes, then the grades that are refused. The loss cases reuse lengths
 * pinned in the first test, so a changed table entry can show up in both.
 */
#include "speed/truck_speed_loss.h"

#include <gtest/gtest.h>

#include "platform/failures.h"

namespace yxsd {
namespace {

TEST(truck_speed_loss, table_grows_along_every_row_and_down_every_column) {
  for (int i = 1; i <= truck_loss_rows; ++i)
    for (int j = 1; j <= truck_loss_columns; ++j) {
      if (j > 1) {
        EXPECT_GT(truck_loss_length(i, j), truck_loss_length(i, j - 1)) << i << "," << j;
      }
      if (i > 1) {
        EXPECT_GT(truck_loss_length(i, j), truck_loss_length(i - 1, j)) << i << "," << j;
      }
    }
  EXPECT_EQ(truck_loss_length(1, 1), 71.389);
  EXPECT_EQ(truck_loss_length(21, 2), 343.4221);
  EXPECT_EQ(truck_loss_length(41, 6), 3238.5416);
  EXPECT_DOUBLE_EQ(truck_loss_grade(1), 0.10);
  // Computed as written, row 41 comes out a hair below 0.02, so 0.02 itself lies in the last pair.
  EXPECT_NEAR(truck_loss_grade(41), 0.02, 1e-15);
  // The near check alone would also pass at 0.02 or a hair above, and then 0.02 would no longer
  // lie between two rows.
  EXPECT_LT(truck_loss_grade(41), 0.02);
  // Row 42 and column 7 are each one past the end.
  EXPECT_THROW(truck_loss_length(42, 1), index_error);
  EXPECT_THROW(truck_loss_length(1, 7), index_error);
}

TEST(truck_speed_loss, losses) {
  struct row {
    const char* name;
    // Grades are fractions, so 0.06 is 6 %. A tolerance of 0 asks for the exact value.
    double length, grade, expected, tolerance;
  };
  // At a table length the loss is 5 per column: 343.4221 is row 21, column 2, hence 10, and
  // 3238.5416 is row 41, column 6, hence 30.
  const row rows[] = {
      {"6 % over 500 m", 500, 0.06, 14.849952391896775, 1e-9},
      {"4.5 % over 500 m", 500, 0.045, 9.264160314724581, 1e-9},
      {"5 % over 1000 m", 1000, 0.05, 22.203949252278253, 1e-9},
      {"2 % over 4000 m, beyond the last column", 4000, 0.02, 40.80016657135337, 1e-9},
      {"3 % over 100 m, negative extension raised to 0", 100, 0.03, 0, 0},
      {"nominal grade at a table length", 343.4221, 0.06, 10, 1e-9},
      {"2 % uses row 41: first length", 1103.6315, 0.02, 5, 1e-9},
      {"2 % uses row 41: last length", 3238.5416, 0.02, 30, 1e-9},
      {"zero length just under 10 % stays positive", 0, 0.0999, 1.4491942280509305, 1e-9},
      {"just under 10 % at row 1's first length", 71.389, 0.0999999999, 5, 1e-6},
      {"very long slope grows linearly", 20000, 0.05, 522.9360637357709, 1e-9},
  };
  for (const row& r : rows) EXPECT_NEAR(truck_speed_loss(r.length, r.grade), r.expected, r.tolerance) << r.name;
}

TEST(truck_speed_loss, grades_outside_the_table_have_no_row_pair) {
  // 0.10 is refused although it is row 1's own grade, while 0.02 is accepted above.
  for (double g : {0.10, 0.12, 0.0199, 0.0, -0.05}) EXPECT_THROW(truck_speed_loss(500, g), index_error) << g;
}

}  // namespace
}  // namespace yxsd
