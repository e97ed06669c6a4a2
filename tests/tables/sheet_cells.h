/*
 * Helpers that let the layout tests state a row as a list of expected cells and compare it with
 * the sheet. num, text and empty build the expected values, expect_row fetches the real ones
 * through value_at, and describe turns both into words for comparing and reporting.
 */
#pragma once
// Reading back the cells a table sheet holds, for the layout tests.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "platform/spreadsheet/spreadsheet.h"

namespace yxsd::testing {

// A cell that does not exist and one that has formatting alone both read as empty.
inline cell_value value_at(const worksheet& sheet, int row, int column) {
  const cell_content* c = sheet.cell(row, column);
  return c ? c->value : cell_value{};
}

// Numbers are printed with six decimals, so comparing two descriptions ignores smaller
// differences.
inline std::string describe(const cell_value& v) {
  if (std::holds_alternative<double>(v)) return "number " + std::to_string(std::get<double>(v));
  if (std::holds_alternative<std::string>(v)) return "text \"" + std::get<std::string>(v) + "\"";
  return "empty";
}

// One expected row of a sheet: columns from A, nothing = empty.
inline void expect_row(const worksheet& sheet, int row, const std::vector<cell_value>& expected) {
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const int column = static_cast<int>(i) + 1;
    cell_value got = value_at(sheet, row, column);
    const cell_value& want = expected[i];
    std::string where = column_letters(column) + std::to_string(row);
    // Two numbers are compared within 1e-9; a pair of different kinds goes through describe and
    // fails.
    if (std::holds_alternative<double>(want) && std::holds_alternative<double>(got))
      EXPECT_NEAR(std::get<double>(got), std::get<double>(want), 1e-9) << where;
    else
      EXPECT_EQ(describe(got), describe(want)) << where;
  }
}

inline const cell_value empty{};
inline cell_value num(double v) { return v; }
inline cell_value text(const char* t) { return std::string(t); }

}  // namespace yxsd::testing
