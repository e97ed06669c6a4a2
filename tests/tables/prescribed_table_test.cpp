// The prescribed layout: headings, one or two rows per segment and the closing row.
#include "tables/prescribed_table.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tables/sheet_cells.h"
#include "tables/table_fixture.h"

namespace yxsd {
namespace {

using namespace yxsd::testing;

// sheet points into book and relies on being declared after it. options carries the width texts
// that fill passes on to the sheet.
struct filled {
  workbook book{"Book1"};
  worksheet* sheet = &book.active_sheet();
  settings options;
};

void fill(filled& f, speed_case c, const run_results& r) { fill_prescribed_sheet(*f.sheet, r.segments, c, f.options); }

TEST(prescribed_table, headings_follow_the_direction) {
  // The fifteenth entry, empty, checks that nothing is written in column O past the 14 headings.
  std::vector<cell_value> forward = {
      text("序号"), text("起点桩号"), text("终点桩号"), text("半径      （m）"), text("修正纵坡       （％）"),
      text("修正长度      （m）"), text("车道宽度      （m）"), text("路肩宽度      （m）"),
      text("路缘宽度      （m）"), text("类型"), text("运行速度       （km/h）"), text("速度差         （km/h）"),
      text("速度梯度      （km/h/100m）"), text("备      注"), empty};
  // This layout has a single speed column, so the chainage headings in B and C are the ones that
  // depend on the direction.
  std::vector<cell_value> reverse = forward;
  reverse[1] = text("终点桩号");
  reverse[2] = text("起点桩号");
  run_results r = small_route_results();
  for (speed_case c : all_speed_cases) {
    SCOPED_TRACE(speed_case_caption(c));
    filled f;
    fill(f, c, r);
    expect_row(*f.sheet, 2, is_forward(c) ? forward : reverse);
  }
}

TEST(prescribed_table, car_forward_rows) {
  run_results r = small_route_results();
  filled f;
  // Set before fill and unlike the 3.75 that the truck test finds without setting it, which shows
  // that column G comes from the options. The widths are written as text, so "3.50" keeps its last
  // zero.
  f.options.lane_width = "3.50";
  fill(f, speed_case::car_fwd, r);
  const worksheet& s = *f.sheet;
  const cell_value g = text("3.50"), h = text("3"), i = text("0.75");
  // A B C D E F G H I J K L M N
  expect_row(s, 3, {num(1), num(1000), num(1250), empty, empty, num(250), g, h, i, text("平直"), num(100), num(4),
                    num(1.6), text("")});
  // A curve of 400 m becomes two rows of 200 m that meet at its middle, 1450. The first row runs
  // from the low speed to the middle one: L = 95 - 104 = -9 and M = -9 / 200 * 100 = -4.5.
  expect_row(s, 4, {num(2), num(1250), num(1450), num(800), empty, num(200), g, h, i, text("曲线 入口直线"), num(104),
                    num(-9), num(-4.5), text("K1+300.000处达到期望速度")});
  // The second half starts from the middle speed: L = 96 - 95 = 1 and M = 1 / 200 * 100 = 0.5. The
  // note belongs to the first row; here N is left untouched, which differs from the empty text of
  // a first row without a note.
  expect_row(s, 5, {num(3), num(1450), num(1650), num(800), num(1.5), num(200), g, h, i, text("曲线 出口曲线"),
                    num(95), num(1), num(0.5), empty});
  expect_row(s, 6, {num(4), num(1650), num(1900), empty, num(3.5), num(250), g, h, i, text("短纵坡"), num(96), num(2),
                    num(0.8), text("")});
  expect_row(s, 7, {num(5), num(1900), num(2100), text("612.500"), empty, num(200), g, h, i, text("曲线 入口曲线"),
                    num(98), num(-5), num(-2.5), text("")});
  // The type text follows the half, not the segment: the first half of this curve has no grade and
  // is called 曲线, the second has 3.2 and is called 弯坡组合.
  expect_row(s, 8, {num(6), num(2100), num(2300), text("612.500"), num(3.2), num(200), g, h, i,
                    text("弯坡组合 出口直线"), num(93), num(-3), num(-1.5), empty});
  expect_row(s, 9, {num(7), num(2300), num(2450), empty, empty, num(150), g, h, i, text("短直线"), num(90), num(2),
                    num(4.0 / 3), text("")});
  expect_row(s, 10, {num(8), num(2450), num(2600), num(1200), num(-4), num(150), g, h, i, text("弯坡 入口直线"),
                     num(92), num(-3), num(-2), text("")});
  expect_row(s, 11, {num(9), num(2600), num(2750), num(1200), empty, num(150), g, h, i, text("曲线 出口直线"),
                     num(89), num(-1), num(-2.0 / 3), empty});
  expect_row(s, 12, {num(10), num(2750), num(3200), empty, num(-4.5), num(450), g, h, i, text("纵坡"), num(88),
                     num(-8), num(-8.0 / 4.5), text("")});
  expect_row(s, 13, {num(11), num(3200), num(3350), num(-900), num(-3), num(150), g, h, i, text("弯坡 入口曲线"),
                     num(80), num(2), num(4.0 / 3), text("")});
  expect_row(s, 14, {num(12), num(3350), num(3500), num(-900), num(-3), num(150), g, h, i, text("弯坡 出口曲线"),
                     num(82), num(4), num(8.0 / 3), empty});
  // The closing row carries on the numbering and gives the end of the last segment with the high
  // speed there, 86. It has no length, so the difference and gradient stay empty.
  expect_row(s, 15, {num(13), num(3500), empty, empty, empty, empty, empty, empty, empty, empty, num(86), empty,
                     empty, empty});
  expect_row(s, 16, {empty, empty, empty, empty, empty, empty, empty, empty, empty, empty, empty});
}

// Reverse travel enters at the high end: the suffixes swap, L is leaving minus entering.
TEST(prescribed_table, truck_reverse_rows) {
  run_results r = small_route_results();
  filled f;
  fill(f, speed_case::truck_rev, r);
  const worksheet& s = *f.sheet;
  const cell_value g = text("3.75"), h = text("3"), i = text("0.75");
  expect_row(s, 3, {num(1), num(1000), num(1250), empty, empty, num(250), g, h, i, text("平直"), num(70), num(-2),
                    num(-0.8), text("")});
  // The halves keep their order along the road, but the low end is now the exit, so the first row
  // gets the 出口 suffix. L = 72 - 71 = 1 over 200 m gives 0.5.
  expect_row(s, 4, {num(2), num(1250), num(1450), num(800), empty, num(200), g, h, i, text("曲线 出口直线"), num(72),
                    num(1), num(0.5), text("")});
  expect_row(s, 5, {num(3), num(1450), num(1650), num(800), num(1.5), num(200), g, h, i, text("曲线 入口曲线"),
                    num(71), num(2), num(1), empty});
  expect_row(s, 6, {num(4), num(1650), num(1900), empty, num(3.5), num(250), g, h, i, text("短纵坡"), num(69), num(3),
                    num(1.2), text("")});
  // The note of segment 4 lands in row 7, because segment 2 has already taken two rows.
  expect_row(s, 7, {num(5), num(1900), num(2100), text("612.500"), empty, num(200), g, h, i, text("曲线 出口曲线"),
                    num(66), num(1), num(0.5), text("坡底")});
  expect_row(s, 8, {num(6), num(2100), num(2300), text("612.500"), num(3.2), num(200), g, h, i,
                    text("弯坡组合 入口直线"), num(65), num(1), num(0.5), empty});
  expect_row(s, 9, {num(7), num(2300), num(2450), empty, empty, num(150), g, h, i, text("短直线"), num(64), num(1),
                    num(2.0 / 3), text("")});
  expect_row(s, 10, {num(8), num(2450), num(2600), num(1200), num(-4), num(150), g, h, i, text("弯坡 出口直线"),
                     num(63), num(0.5), num(1.0 / 3), text("")});
  expect_row(s, 11, {num(9), num(2600), num(2750), num(1200), empty, num(150), g, h, i, text("曲线 入口直线"),
                     num(62.5), num(0.5), num(1.0 / 3), empty});
  expect_row(s, 12, {num(10), num(2750), num(3200), empty, num(-4.5), num(450), g, h, i, text("纵坡"), num(62),
                     num(2), num(4.0 / 9), text("")});
  expect_row(s, 13, {num(11), num(3200), num(3350), num(-900), num(-3), num(150), g, h, i, text("弯坡 出口曲线"),
                     num(60), num(-1), num(-2.0 / 3), text("")});
  // Gaining speed gives a negative L here: 61 - 65 = -4, and -4 / 150 * 100 = -8/3.
  expect_row(s, 14, {num(12), num(3350), num(3500), num(-900), num(-3), num(150), g, h, i, text("弯坡 入口曲线"),
                     num(61), num(-4), num(-8.0 / 3), empty});
  expect_row(s, 15, {num(13), num(3500), empty, empty, empty, empty, empty, empty, empty, empty, num(65), empty,
                     empty, empty});
  expect_row(s, 16, {empty, empty, empty, empty, empty, empty, empty, empty, empty, empty, empty});
}

// Column K lists the case's own speeds (low, and the middle on second rows) and the closing
// row its high speed at the last segment; the note column holds the case's own notes.
TEST(prescribed_table, every_case_takes_its_own_speeds_and_notes) {
  struct row {
    speed_case c;
    std::vector<double> k;  // rows 3 to 15
    int note_row;           // the one row with a note, 0 = none
    const char* note;       // its text
  };
  // Segments 1 to 8 start at rows 3, 4, 6, 7, 9, 10, 12 and 13, and row 15 closes the table. Note
  // row 4 is therefore the first row of segment 2, and note row 7 the first row of segment 4.
  const std::vector<row> rows = {
      {speed_case::car_fwd, {100, 104, 95, 96, 98, 93, 90, 92, 89, 88, 80, 82, 86}, 4, "K1+300.000处达到期望速度"},
      {speed_case::truck_fwd, {75, 74, 72, 70, 60, 59, 58, 62, 61, 60, 55, 56, 57}, 0, ""},
      {speed_case::car_rev, {90, 94, 91, 92, 85, 86, 88, 84, 85, 86, 78, 79, 80}, 0, ""},
      {speed_case::truck_rev, {70, 72, 71, 69, 66, 65, 64, 63, 62.5, 62, 60, 61, 65}, 7, "坡底"},
  };
  run_results r = small_route_results();
  for (const row& w : rows) {
    SCOPED_TRACE(speed_case_caption(w.c));
    filled f;
    fill(f, w.c, r);
    for (std::size_t k = 0; k < w.k.size(); ++k) {
      const int sheet_row = static_cast<int>(k) + 3;
      EXPECT_EQ(describe(value_at(*f.sheet, sheet_row, 11)), describe(num(w.k[k]))) << "K" << sheet_row;
      const std::string note = describe(value_at(*f.sheet, sheet_row, 14));
      // First rows without a note hold the empty text, while second rows and the closing row leave
      // the cell untouched, so both readings are accepted.
      if (sheet_row == w.note_row)
        EXPECT_EQ(note, describe(text(w.note)));
      else
        EXPECT_TRUE(note == "empty" || note == "text \"\"") << "N" << sheet_row << " " << note;
    }
  }
}

// One-row segments show the grade of the whole segment, curve rows the grades of their halves.
TEST(prescribed_table, one_row_segments_take_the_segment_grade_not_the_half_grades) {
  run_results r = small_route_results();
  // Segment 3 fills one row, so E6 must still show its whole grade, 3.5, and not the 5 of its
  // halves.
  r.segments.seg_half1_grade(3) = r.segments.seg_half2_grade(3) = 0.05;
  r.segments.seg_half1_grade(1) = r.segments.seg_half2_grade(1) = 0.04;
  // Segment 2 fills rows 4 and 5, which must keep their half grades (none and 1.5) and not show 6.
  r.segments.seg_grade(2) = 0.06;
  filled f;
  fill(f, speed_case::car_rev, r);
  EXPECT_EQ(describe(value_at(*f.sheet, 3, 5)), "empty");
  EXPECT_EQ(describe(value_at(*f.sheet, 4, 5)), "empty");
  EXPECT_EQ(describe(value_at(*f.sheet, 5, 5)), describe(num(1.5)));
  EXPECT_EQ(describe(value_at(*f.sheet, 6, 5)), describe(num(3.5)));
}

TEST(prescribed_table, a_radius_that_is_not_a_number_fails_instead_of_reading_0_000) {
  // A NaN radius failed the whole-number test and was written as the text "0.000".
  run_results r = small_route_results();
  // Segment 2 starts in row 4; the failure comes before its radius reaches D4.
  r.segments.seg_radius(2) = std::nan("");
  filled f;
  EXPECT_THROW(fill(f, speed_case::car_fwd, r), arithmetic_error);
  EXPECT_EQ(describe(value_at(*f.sheet, 4, 4)), "empty");
}

TEST(prescribed_table, worked_numbering_of_tangent_curve_and_short_grade) {
  run_results r = small_route_results();
  r.segments.seg_type(3) = 31;
  // Three segments take 1 + 2 + 1 rows and the closing row makes five: rows 3 to 7, numbered 1 to
  // 5.
  r.segments.seg_boundary_count = 4;  // types 1, 2, 31
  filled f;
  fill(f, speed_case::car_fwd, r);
  for (int row = 3; row <= 7; ++row) EXPECT_EQ(describe(value_at(*f.sheet, row, 1)), describe(num(row - 2)));
  EXPECT_EQ(describe(value_at(*f.sheet, 7, 2)), describe(num(1900)));
  // The closing speed is the high speed of segment 3, now the last one, and no longer that of
  // segment 8.
  EXPECT_EQ(describe(value_at(*f.sheet, 7, 11)), describe(num(98)));
  EXPECT_EQ(describe(value_at(*f.sheet, 8, 1)), "empty");
}

// On a curve the number 0 is a value to show, and describe tells it apart from an empty cell. For
// one-row segments the radius is left out whatever it holds.
TEST(prescribed_table, a_curve_radius_of_zero_is_still_written_on_both_rows) {
  run_results r = small_route_results();
  r.segments.seg_radius(2) = 0;
  r.segments.seg_radius(1) = 500;  // one-row segments never show a radius
  filled f;
  fill(f, speed_case::car_fwd, r);
  EXPECT_EQ(describe(value_at(*f.sheet, 3, 4)), "empty");
  EXPECT_EQ(describe(value_at(*f.sheet, 4, 4)), describe(num(0)));
  EXPECT_EQ(describe(value_at(*f.sheet, 5, 4)), describe(num(0)));
}

// The sheet formatting ends at row 500, but the values must not. Tangents take one row each, so
// segment 999 is in row 1001 and the closing row, numbered 1000, in row 1002.
TEST(prescribed_table, rows_past_500_are_written_like_the_others) {
  run_results r = tangent_route_results(999);
  filled f;
  fill(f, speed_case::truck_fwd, r);
  EXPECT_EQ(describe(value_at(*f.sheet, 1001, 1)), describe(num(999)));
  EXPECT_EQ(describe(value_at(*f.sheet, 1001, 10)), "text \"平直\"");
  EXPECT_EQ(describe(value_at(*f.sheet, 1002, 1)), describe(num(1000)));
  EXPECT_EQ(describe(value_at(*f.sheet, 1002, 2)), describe(num(100000)));
}

TEST(prescribed_table, no_segment_gives_headings_only) {
  run_results r = small_route_results();
  // One boundary means no segment, and then the closing row is left out too.
  r.segments.seg_boundary_count = 1;
  filled f;
  fill(f, speed_case::car_rev, r);
  EXPECT_EQ(describe(value_at(*f.sheet, 2, 1)), "text \"序号\"");
  EXPECT_EQ(describe(value_at(*f.sheet, 3, 1)), "empty");
}

}  // namespace
}  // namespace yxsd
