/*
 * Checks the sorting and interpolation helpers, which work on tables counted from 1 and take the
 * number of elements in use as a separate argument. Small tables with known results cover the
 * rules and the failures, and a random comparison holds both sorts to a plain selection sort. For
 * the sort with values the order among equal keys is part of the expected result, so replacing it
 * with a stable sort would break these tests.
 */
#include "speed/numeric_helpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <random>
#include <vector>

namespace yxsd {
namespace {

checked_table<double> table_of(std::initializer_list<double> values) {
  table1000<double> t;
  int i = 0;
  // The index is raised before it is used, so the first value lands in element 1.
  for (double v : values) t(++i) = v;
  return t;
}

std::vector<double> first(const checked_table<double>& t, int count) {
  std::vector<double> out;
  for (int i = 1; i <= count; ++i) out.push_back(t(i));
  return out;
}

// The speed passes cap a speed at the desired speed with std::min, which keeps this rule.
TEST(min, caps_from_above_and_returns_the_first_on_a_tie) {
  EXPECT_EQ(std::min(130.0, 120.0), 120);
  EXPECT_EQ(std::min(-3.0, 120.0), -3);
  // A tie returns the first argument: +0 and -0 tell them apart.
  EXPECT_TRUE(std::signbit(std::min(-0.0, 0.0)));
  EXPECT_FALSE(std::signbit(std::min(0.0, -0.0)));
  EXPECT_EQ(std::min(5.0, 5.0), 5);
}

TEST(zhvpx, moves_each_value_with_its_key_and_is_not_stable) {
  // Keys 2, 2, 1 with values A, B, C (1, 2, 3) give keys 1, 2, 2 with values C, B, A.
  auto keys = table_of({2, 2, 1});
  auto values = table_of({1, 2, 3});
  // The first step exchanges elements 1 and 3, which carries A behind B. The second step finds no
  // strictly smaller key and leaves the two equal keys as they are, so A and B end up reversed.
  zhvpx(keys, values, 3);
  EXPECT_EQ(first(keys, 3), (std::vector<double>{1, 2, 2}));
  EXPECT_EQ(first(values, 3), (std::vector<double>{3, 2, 1}));
}

TEST(zhvpx, sorts_only_the_counted_elements) {
  auto keys = table_of({30, 10, 20, 5});
  auto values = table_of({3, 1, 2, 0.5});
  // The fourth key, 5, is the smallest of all and would move to the front if the sort looked past
  // the count.
  zhvpx(keys, values, 3);
  EXPECT_EQ(first(keys, 4), (std::vector<double>{10, 20, 30, 5}));
  EXPECT_EQ(first(values, 4), (std::vector<double>{1, 2, 3, 0.5}));
}

TEST(zhvpx, counts_of_zero_and_one_change_nothing) {
  auto keys = table_of({2, 1});
  auto values = table_of({7, 8});
  zhvpx(keys, values, 0);
  zhvpx(keys, values, 1);
  EXPECT_EQ(first(keys, 2), (std::vector<double>{2, 1}));
  EXPECT_EQ(first(values, 2), (std::vector<double>{7, 8}));
}

// The exchanges as the definition states them, scanning the rest at every step.
void scanning_selection_sort(std::vector<double>& keys, std::vector<double>& values) {
  // Writing the bound as i + 1 < size avoids size() - 1, which would wrap around to a huge number
  // for empty input.
  for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
    std::size_t m = i;
    // The strict comparison keeps the first of several equal smallest keys, and that choice
    // decides the final order of their values.
    for (std::size_t j = i + 1; j < keys.size(); ++j)
      if (keys[j] < keys[m]) m = j;
    std::swap(keys[i], keys[m]);
    std::swap(values[i], values[m]);
  }
}

TEST(zhvpx, matches_the_scanning_selection_sort_also_on_equal_keys) {
  // The fixed seed gives the same tables in every run, so a reported round and position can be
  // reproduced.
  std::mt19937 random(20261219);
  for (int round = 0; round < 200; ++round) {
    int count = 1 + static_cast<int>(random() % 1000);
    // Mostly few keys (many ties), sometimes nearly all distinct.
    int distinct = round % 4 == 0 ? 1000000 : 1 + static_cast<int>(random() % 12);
    std::vector<double> keys, values;
    for (int i = 0; i < count; ++i) {
      int k = static_cast<int>(random() % distinct);
      // About half of the zero keys become -0.0. It compares equal to +0, so only the sign checks
      // below can tell whether two such keys were exchanged differently.
      keys.push_back(k == 0 && random() % 2 ? -0.0 : k * 10.0);
      // Each value is the starting position of its key, which makes every element traceable even
      // among equal keys.
      values.push_back(i);
    }
    table1000<double> zhv, v, pzzh;
    // The tables are filled before the reference sorts the vectors in place; in the other order
    // the helpers would receive sorted input and prove nothing.
    for (int i = 1; i <= count; ++i) zhv(i) = pzzh(i) = keys[i - 1], v(i) = values[i - 1];
    scanning_selection_sort(keys, values);
    zhvpx(zhv, v, count);
    pzzhpx(pzzh, count);
    for (int i = 1; i <= count; ++i) {
      ASSERT_EQ(zhv(i), keys[i - 1]) << "round " << round << " position " << i;
      ASSERT_EQ(v(i), values[i - 1]) << "round " << round << " position " << i;
      ASSERT_EQ(std::signbit(zhv(i)), std::signbit(keys[i - 1])) << "round " << round << " position " << i;
      ASSERT_EQ(pzzh(i), keys[i - 1]) << "round " << round << " position " << i;
      ASSERT_EQ(std::signbit(pzzh(i)), std::signbit(keys[i - 1])) << "round " << round << " position " << i;
    }
  }
}

TEST(pzzhpx, sorts_and_keeps_duplicates) {
  auto t = table_of({500, 100, 300, 100, 200});
  pzzhpx(t, 5);
  EXPECT_EQ(first(t, 5), (std::vector<double>{100, 100, 200, 300, 500}));
  pzzhpx(t, 5);  // already sorted: unchanged
  EXPECT_EQ(first(t, 5), (std::vector<double>{100, 100, 200, 300, 500}));
}

TEST(pzzhpx, a_count_beyond_the_table_fails_before_any_change) {
  checked_table<double> small(1, 3);
  small(1) = 3, small(2) = 2, small(3) = 1;
  // The count is checked against the table before the first exchange. A failure halfway would
  // leave the elements partly sorted.
  EXPECT_THROW(pzzhpx(small, 4), index_error);
  EXPECT_EQ(first(small, 3), (std::vector<double>{3, 2, 1}));
}

TEST(nc, interpolates_on_the_polyline) {
  auto x = table_of({0, 100, 300});
  auto y = table_of({10, 20, 0});
  struct row {
    const char* name;
    double at, expected;
  };
  // Both end points belong to the table. At 200 the second interval gives 20 + (200 - 100) / (300
  // - 100) * (0 - 20) = 10.
  for (const row& r : {row{"first point", 0, 10}, row{"last point", 300, 0}, row{"halfway", 50, 15},
                       row{"inner point", 100, 20}, row{"second interval", 200, 10}}) {
    EXPECT_DOUBLE_EQ(nc(r.at, x, y, 3), r.expected) << r.name;
  }
}

TEST(nc, outside_the_table_or_too_few_points_fails) {
  auto x = table_of({0, 100});
  auto y = table_of({10, 20});
  // Nothing is extrapolated, not even by 0.001, and a single point is refused although the query
  // lies exactly on it.
  EXPECT_THROW(nc(-0.001, x, y, 2), index_error);
  EXPECT_THROW(nc(100.001, x, y, 2), index_error);
  EXPECT_THROW(nc(0, x, y, 1), index_error);
}

TEST(nc, a_zero_length_interval_at_the_query_fails) {
  auto x = table_of({100, 100, 200});
  auto y = table_of({1, 2, 3});
  // The query 100 falls in the first interval, from 100 to 100, whose length of 0 would be the
  // divisor. The query 150 lies between the second and third points and gives 2 + 0.5 * (3 - 2) =
  // 2.5, so a repeated x matters only when its interval is used.
  EXPECT_THROW(nc(100, x, y, 3), arithmetic_error);
  EXPECT_DOUBLE_EQ(nc(150, x, y, 3), 2.5);  // the later interval is sound
}

}  // namespace
}  // namespace yxsd
