// The detailed layout: headings and one row per segment, on forward and reverse sheets.
#include "tables/detailed_table.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tables/sheet_cells.h"
#include "tables/table_fixture.h"

namespace yxsd {
namespace {

using namespace yxsd::testing;

// sheet points into book, so book must be declared first; a copy of this struct would still point
// at the sheet of the original.
struct filled {
  workbook book{"Book1"};
  worksheet* sheet = &book.active_sheet();
};

TEST(detailed_table, headings_follow_the_direction) {
  const std::vector<cell_value> forward = {
      text("序号"), text("段落起点桩号"), text("段落终点桩号"), text("段落长度      （m）"), text("段落类型"),
      text("半径      （m）"), text("前纵坡       （％）"), text("后纵坡       （％）"), text("曲线入口"),
      text("曲线出口"), text("段落起点速度   （km/h）"), text("曲线中点速度   （km/h）"),
      text("段落终点速度   （km/h）"), text("速度差         （km/h）"), text("速度梯度      （km/h/100m）"),
      text("备      注")};
  std::vector<cell_value> reverse = forward;
  reverse[1] = text("段落终点桩号");
  reverse[2] = text("段落起点桩号");
  reverse[8] = text("曲线出口");
  reverse[9] = text("曲线入口");
  reverse[10] = text("段落终点速度   （km/h）");
  reverse[12] = text("段落起点速度   （km/h）");
  run_results r = small_route_results();
  for (speed_case c : all_speed_cases) {
    SCOPED_TRACE(speed_case_caption(c));
    filled f;
    fill_detailed_sheet(*f.sheet, r.segments, c);
    expect_row(*f.sheet, 2, is_forward(c) ? forward : reverse);
    // expect_row checks just the columns it is given, so Q, the first one past the 16 headings,
    // needs its own check.
    EXPECT_EQ(describe(value_at(*f.sheet, 2, 17)), "empty");
  }
}

TEST(detailed_table, car_forward_rows) {
  run_results r = small_route_results();
  filled f;
  fill_detailed_sheet(*f.sheet, r.segments, speed_case::car_fwd);
  // Headings stand in row 2, so segment n is expected in row n + 2.
  const worksheet& s = *f.sheet;
  // A B C D E F G H I J K L M N O P
  expect_row(s, 3, {num(1), num(1000), num(1250), num(250), text("平直"), empty, empty, empty, empty, empty,
                    num(100), empty, num(104), num(4), num(1.6), text("")});
  // N is leaving minus entering speed, 96 - 104 = -8, and O is that difference per 100 m: -8 / 400
  // * 100 = -2. Column L, the speed at the middle, is filled on curve rows and empty on the
  // others.
  expect_row(s, 4, {num(2), num(1250), num(1650), num(400), text("曲线"), num(800), empty, num(1.5), text("直线"),
                    text("曲线"), num(104), num(95), num(96), num(-8), num(-2), text("K1+300.000处达到期望速度")});
  expect_row(s, 5, {num(3), num(1650), num(1900), num(250), text("短纵坡"), empty, num(3.5), num(3.5), empty, empty,
                    num(96), empty, num(98), num(2), num(0.8), text("")});
  // A radius that is not a whole number is expected as text with three decimals, while a whole one
  // such as 800 stays a number. The two kinds matter here, because expect_row does not accept a
  // number where text is wanted.
  expect_row(s, 6, {num(4), num(1900), num(2300), num(400), text("前曲线后弯坡"), text("612.500"), empty, num(3.2),
                    text("曲线"), text("直线"), num(98), num(93), num(90), num(-8), num(-2), text("")});
  expect_row(s, 7, {num(5), num(2300), num(2450), num(150), text("短直线"), empty, empty, empty, empty, empty,
                    num(90), empty, num(92), num(2), num(4.0 / 3), text("")});
  expect_row(s, 8, {num(6), num(2450), num(2750), num(300), text("前弯坡后曲线"), num(1200), num(-4), empty,
                    text("直线"), text("直线"), num(92), num(89), num(88), num(-4), num(-4.0 / 3), text("")});
  // The gradient is not rounded: -8 / 450 * 100 = -16/9.
  expect_row(s, 9, {num(7), num(2750), num(3200), num(450), text("纵坡"), empty, num(-4.5), num(-4.5), empty, empty,
                    num(88), empty, num(80), num(-8), num(-16.0 / 9), text("")});
  expect_row(s, 10, {num(8), num(3200), num(3500), num(300), text("弯坡"), num(-900), num(-3), num(-3), text("曲线"),
                     text("曲线"), num(80), num(82), num(86), num(6), num(2), text("")});
  EXPECT_EQ(describe(value_at(s, 11, 1)), "empty");
}

// Reverse travel enters at the high end: N is low minus high, grades keep their stored sign.
TEST(detailed_table, truck_reverse_rows) {
  run_results r = small_route_results();
  filled f;
  fill_detailed_sheet(*f.sheet, r.segments, speed_case::truck_rev);
  const worksheet& s = *f.sheet;
  expect_row(s, 3, {num(1), num(1000), num(1250), num(250), text("平直"), empty, empty, empty, empty, empty, num(70),
                    empty, num(72), num(-2), num(-0.8), text("")});
  // K is the speed at the low end and M the one at the high end, where reverse travel enters: N =
  // 72 - 69 = 3 and O = 3 / 400 * 100 = 0.75.
  expect_row(s, 4, {num(2), num(1250), num(1650), num(400), text("曲线"), num(800), empty, num(1.5), text("直线"),
                    text("曲线"), num(72), num(71), num(69), num(3), num(0.75), text("")});
  expect_row(s, 5, {num(3), num(1650), num(1900), num(250), text("短纵坡"), empty, num(3.5), num(3.5), empty, empty,
                    num(69), empty, num(66), num(3), num(1.2), text("")});
  expect_row(s, 6, {num(4), num(1900), num(2300), num(400), text("前曲线后弯坡"), text("612.500"), empty, num(3.2),
                    text("曲线"), text("直线"), num(66), num(65), num(64), num(2), num(0.5), text("坡底")});
  expect_row(s, 7, {num(5), num(2300), num(2450), num(150), text("短直线"), empty, empty, empty, empty, empty,
                    num(64), empty, num(63), num(1), num(2.0 / 3), text("")});
  expect_row(s, 8, {num(6), num(2450), num(2750), num(300), text("前弯坡后曲线"), num(1200), num(-4), empty,
                    text("直线"), text("直线"), num(63), num(62.5), num(62), num(1), num(1.0 / 3), text("")});
  expect_row(s, 9, {num(7), num(2750), num(3200), num(450), text("纵坡"), empty, num(-4.5), num(-4.5), empty, empty,
                    num(62), empty, num(60), num(2), num(2.0 / 4.5), text("")});
  // A gain in speed comes out negative under this sign: 60 - 65 = -5, and -5 / 300 * 100 = -5/3.
  expect_row(s, 10, {num(8), num(3200), num(3500), num(300), text("弯坡"), num(-900), num(-3), num(-3), text("曲线"),
                     text("曲线"), num(60), num(61), num(65), num(-5), num(-5.0 / 3), text("")});
  EXPECT_EQ(describe(value_at(s, 11, 1)), "empty");
}

// K, L and M list the case's own low, middle and high speeds; P holds the case's own notes.
TEST(detailed_table, every_case_takes_its_own_speeds_and_notes) {
  struct row {
    speed_case c;
    std::vector<double> k, l, m;  // segments 1 to 8; 0 in l = empty
    int note_segment;             // 0 = none
  };
  // Within a case the high speed of a segment is the low speed of the next, so m is k moved up by
  // one place plus a last value. The cases start from different speeds (100, 75, 90, 70), so a
  // sheet filled from the wrong case fails in its first row.
  const std::vector<row> rows = {
      {speed_case::car_fwd, {100, 104, 96, 98, 90, 92, 88, 80}, {0, 95, 0, 93, 0, 89, 0, 82},
       {104, 96, 98, 90, 92, 88, 80, 86}, 2},
      {speed_case::truck_fwd, {75, 74, 70, 60, 58, 62, 60, 55}, {0, 72, 0, 59, 0, 61, 0, 56},
       {74, 70, 60, 58, 62, 60, 55, 57}, 0},
      {speed_case::car_rev, {90, 94, 92, 85, 88, 84, 86, 78}, {0, 91, 0, 86, 0, 85, 0, 79},
       {94, 92, 85, 88, 84, 86, 78, 80}, 0},
      {speed_case::truck_rev, {70, 72, 69, 66, 64, 63, 62, 60}, {0, 71, 0, 65, 0, 62.5, 0, 61},
       {72, 69, 66, 64, 63, 62, 60, 65}, 4},
  };
  run_results r = small_route_results();
  for (const row& w : rows) {
    SCOPED_TRACE(speed_case_caption(w.c));
    filled f;
    fill_detailed_sheet(*f.sheet, r.segments, w.c);
    for (int i = 1; i <= 8; ++i) {
      const std::size_t k = static_cast<std::size_t>(i - 1);
      EXPECT_EQ(describe(value_at(*f.sheet, i + 2, 11)), describe(num(w.k[k]))) << "K" << i + 2;
      // The zeros in l fall on the odd segments, which have no middle speed; their cell must be
      // empty and not hold the number 0.
      EXPECT_EQ(describe(value_at(*f.sheet, i + 2, 12)), w.l[k] == 0 ? "empty" : describe(num(w.l[k])))
          << "L" << i + 2;
      EXPECT_EQ(describe(value_at(*f.sheet, i + 2, 13)), describe(num(w.m[k]))) << "M" << i + 2;
      // Both sides are truth values: P must hold the empty text exactly when the segment has no
      // note. An untouched cell would describe itself as "empty" and fail here.
      EXPECT_EQ(describe(value_at(*f.sheet, i + 2, 16)) == "text \"\"", i != w.note_segment) << "P" << i + 2;
    }
  }
}

// The detailed layout shows the half grades, never the grade of the whole segment.
TEST(detailed_table, grades_are_the_half_grades_on_every_segment) {
  run_results r = small_route_results();
  // The whole grades now differ from the half grades: reading the wrong field would show 7 instead
  // of 3.5 in row 5, and 2 instead of an empty cell in row 3.
  r.segments.seg_grade(3) = 0.07;
  r.segments.seg_grade(1) = 0.02;
  filled f;
  fill_detailed_sheet(*f.sheet, r.segments, speed_case::truck_fwd);
  EXPECT_EQ(describe(value_at(*f.sheet, 3, 7)), "empty");
  EXPECT_EQ(describe(value_at(*f.sheet, 3, 8)), "empty");
  EXPECT_EQ(describe(value_at(*f.sheet, 5, 7)), describe(num(3.5)));
  EXPECT_EQ(describe(value_at(*f.sheet, 5, 8)), describe(num(3.5)));
}

TEST(detailed_table, a_radius_that_is_not_a_number_fails_instead_of_reading_0_000) {
  // A NaN radius failed the whole-number test and was written as the text "0.000".
  run_results r = small_route_results();
  // Segment 4 stands in row 6. The cells of a row are filled from the left, so the type in E is
  // already there when the radius for F fails, and F stays empty.
  r.segments.seg_radius(4) = std::nan("");
  filled f;
  EXPECT_THROW(fill_detailed_sheet(*f.sheet, r.segments, speed_case::car_fwd), arithmetic_error);
  EXPECT_EQ(describe(value_at(*f.sheet, 6, 6)), "empty");
  EXPECT_EQ(describe(value_at(*f.sheet, 6, 5)), "text \"前曲线后弯坡\"");
}

TEST(detailed_table, reverse_speed_loss_is_negative) {
  run_results r = small_route_results();
  // Boundaries number one more than segments, so a count of 2 leaves one segment.
  r.segments.seg_boundary_count = 2;
  r.segments.seg_length(1) = 200;
  r.segments.car_rev_low(1) = 70;
  r.segments.car_rev_high(1) = 80;
  filled f;
  fill_detailed_sheet(*f.sheet, r.segments, speed_case::car_rev);
  // D shows the stored length 200 although B and C still lie 250 apart, so the length is not
  // worked out from the chainages. The gradient uses the same stored length: (70 - 80) / 200 * 100
  // = -5.
  expect_row(*f.sheet, 3, {num(1), num(1000), num(1250), num(200), text("平直"), empty, empty, empty, empty, empty,
                           num(70), empty, num(80), num(-10), num(-5), text("")});
}

// The failure comes while row 5 is being filled. Row 4 is already complete up to its note in P,
// and the gradient cell O5 stays empty, so a failed fill leaves the finished rows on the sheet.
TEST(detailed_table, a_zero_length_fails_instead_of_writing_an_infinite_gradient) {
  run_results r = small_route_results();
  r.segments.seg_length(3) = 0;
  filled f;
  EXPECT_THROW(fill_detailed_sheet(*f.sheet, r.segments, speed_case::car_fwd), arithmetic_error);
  EXPECT_EQ(describe(value_at(*f.sheet, 4, 16)), "text \"K1+300.000处达到期望速度\"");
  EXPECT_EQ(describe(value_at(*f.sheet, 5, 15)), "empty");
}

}  // namespace
}  // namespace yxsd
