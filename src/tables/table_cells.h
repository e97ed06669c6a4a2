#pragma once
// Writing one cell of a table sheet, one call per cell, and the rules the two layouts share.
#include <string>

#include "platform/checked_math.h"
#include "platform/number_text.h"
#include "platform/spreadsheet/spreadsheet.h"

namespace yxsd {

inline void put_number(worksheet& sheet, int row, int column, double value) {
  sheet.cells(row, column).set_value(finite(value));
}

inline void put_text(worksheet& sheet, int row, int column, const std::string& text) {
  sheet.cells(row, column).set_value(text);
}

// A whole radius goes in as a number, one with a fraction of a metre as its text with three decimals.
inline void put_radius(worksheet& sheet, int row, int column, double radius) {
  if (is_whole_number(radius))
    put_number(sheet, row, column, radius);
  else
    put_text(sheet, row, column, format_decimals(radius, 3));
}

// A grade fraction as percent, written only when it is not 0.
inline void put_grade(worksheet& sheet, int row, int column, double grade) {
  if (grade != 0) put_number(sheet, row, column, grade * 100);
}

// Speed change per 100 m.
inline double speed_gradient(double difference, double length) { return checked_div(difference, length) * 100; }

}  // namespace yxsd
