/*
 * Checks how a chainage range is cut into sheets and which sheet lengths are refused. The accepted
 * cases compare the whole list of boundaries, from the range start to the range end. The refused
 * ones start from a plan that already holds a count and expect it to be kept, so a caller can
 * report the error without losing its old layout.
 */
#include "drawing/sheet_boundaries.h"

#include <gtest/gtest.h>

#include <vector>

namespace yxsd {
namespace {

struct boundary_case {
  const char* name;
  double length, start, end;
  // Includes both ends of the range, so n sheets have n + 1 entries.
  std::vector<double> boundaries;
};

class sheet_boundaries : public ::testing::TestWithParam<boundary_case> {};

// Inner boundaries are rounded down to whole hundreds: 1234.5 + 3400 = 4634.5 becomes 4600, then
// 8000 follows, and 11400 is cut to the range end 9000. The ends themselves are not rounded.
TEST_P(sheet_boundaries, cut_the_range) {
  const boundary_case& c = GetParam();
  sheet_plan sheets;
  ASSERT_EQ(plan_sheet_boundaries(sheets, c.length, c.start, c.end), sheet_plan_result::ok);
  // Stops the test on a wrong count, before the loop reads boundaries by it. The plan counts from
  // 1, the expected list from 0.
  ASSERT_EQ(sheets.boundary_count, static_cast<int>(c.boundaries.size()));
  for (std::size_t k = 0; k < c.boundaries.size(); ++k)
    EXPECT_DOUBLE_EQ(sheets.boundary(static_cast<int>(k) + 1), c.boundaries[k]) << "boundary " << k + 1;
}

INSTANTIATE_TEST_SUITE_P(
    cases, sheet_boundaries,
    ::testing::Values(boundary_case{"forty_km_three_sheets", 17000, 0, 40000, {0, 17000, 34000, 40000}},
                      boundary_case{"exact_multiple_no_empty_sheet", 17000, 0, 34000, {0, 17000, 34000}},
                      boundary_case{"start_off_hundreds", 17000, 250, 50000, {250, 17200, 34200, 50000}},
                      boundary_case{"range_equal_to_length", 17000, 0, 17000, {0, 17000}},
                      boundary_case{"short_range", 17000, 120.5, 900, {120.5, 900}},
                      boundary_case{"odd_start_whole_hundreds", 3400, 1234.5, 9000, {1234.5, 4600, 8000, 9000}}),
    [](const auto& info) { return std::string(info.param.name); });

struct refused_case {
  const char* name;
  double length, start, end;
  sheet_plan_result expected;
};

TEST(sheet_boundaries_refused, leave_the_layout_alone) {
  // A length is also bad when rounding leaves the first boundary at or before the start: 250 + 30
  // = 280 becomes 200. The plan takes at most 100 boundaries, which 0..9900 by 100 fills exactly
  // and 0..10000 exceeds by one.
  const refused_case cases[] = {
      {"zero_length", 0, 0, 5000, sheet_plan_result::bad_sheet_length},
      {"negative_length", -17000, 0, 5000, sheet_plan_result::bad_sheet_length},
      {"first_boundary_not_beyond_start", 30, 250, 5000, sheet_plan_result::bad_sheet_length},
      {"hundred_boundaries_fit", 100, 0, 9900, sheet_plan_result::ok},
      {"over_hundred_boundaries", 100, 0, 10000, sheet_plan_result::too_many_sheets},
      {"tiny_length", 0.001, 0, 160000, sheet_plan_result::bad_sheet_length},
      {"short_length_long_route", 150, 0, 160000, sheet_plan_result::too_many_sheets},
  };
  for (const refused_case& c : cases) {
    sheet_plan sheets;
    // A marker value that a refused call must leave in place.
    sheets.boundary_count = 7;
    EXPECT_EQ(plan_sheet_boundaries(sheets, c.length, c.start, c.end), c.expected) << c.name;
    if (c.expected != sheet_plan_result::ok) {
      EXPECT_EQ(sheets.boundary_count, 7) << c.name;
    }
  }
}

TEST(sheet_boundaries_refused, hundred_boundaries_end_at_the_range_end) {
  sheet_plan sheets;
  ASSERT_EQ(plan_sheet_boundaries(sheets, 100, 0, 9900), sheet_plan_result::ok);
  EXPECT_EQ(sheets.boundary_count, 100);
  EXPECT_EQ(sheets.boundary(99), 9800);
  EXPECT_EQ(sheets.boundary(100), 9900);
}

}  // namespace
}  // namespace yxsd
