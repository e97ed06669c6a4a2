#pragma once
// Range addresses as the commands write them: "A1", "B3:c500", "A:A", "b:c", "1:1", "$1:$2".
#include <string>

namespace yxsd {

inline constexpr int sheet_max_rows = 1048576;
inline constexpr int sheet_max_columns = 16384;  // XFD

// A rectangle of cells, rows and columns from 1, corners ordered (first <= last).
// Whole columns run over every row, whole rows over every column.
struct range_address {
  int first_row = 1;
  int first_column = 1;
  int last_row = 1;
  int last_column = 1;

  bool whole_columns() const { return first_row == 1 && last_row == sheet_max_rows; }
  bool whole_rows() const { return first_column == 1 && last_column == sheet_max_columns; }
  long long cell_count() const {
    return static_cast<long long>(last_row - first_row + 1) * (last_column - first_column + 1);
  }
  bool contains(int row, int column) const {
    return row >= first_row && row <= last_row && column >= first_column && column <= last_column;
  }
  bool intersects(const range_address& other) const {
    return first_row <= other.last_row && other.first_row <= last_row &&
           first_column <= other.last_column && other.first_column <= last_column;
  }
  bool operator==(const range_address&) const = default;
};

// Column letters in either case, "$" markers allowed, corners in either order. A cell address,
// a pair of cells, a pair of columns ("A:A") or a pair of rows ("3:500"). Throws automation_error
// for anything else.
range_address parse_address(const std::string& address);

// A single cell; throws automation_error outside the sheet.
range_address cell_address(int row, int column);

// "A", ..., "Z", "AA", ...; column from 1.
std::string column_letters(int column);

// "A1" for a single cell, else "A1:N500" (whole columns "A:B", whole rows "1:2").
std::string address_text(const range_address& where);

}  // namespace yxsd
