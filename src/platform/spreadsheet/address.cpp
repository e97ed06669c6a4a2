/*
 * Turns address texts into ordered cell rectangles and back into text. parse_address splits at the
 * first colon, has read_part decode each side, and orders the corners; a side without rows or
 * columns is stretched over the whole sheet. address_text goes the other way and recognises whole
 * columns and rows by their bounds alone. No state is kept between calls.
 */
#include "platform/spreadsheet/address.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "platform/failures.h"
#include "platform/text.h"

namespace yxsd {
namespace {

// One side of a range address: "B3", "c500", "$A$1", "A" or "3".
struct address_part {
  // Empty when the side names no row, as in "A"; parse_address then takes every row.
  std::optional<int> row;
  std::optional<int> column;
};

// Never returns, so parse_address may dereference both parts after its checks.
[[noreturn]] void refuse(const std::string& address) {
  throw automation_error("表格地址无效：" + quoted_head(address));
}

// Reads letters, then digits, each optional but not both missing; nothing when the text breaks the
// form or leaves the sheet.
std::optional<address_part> read_part(const std::string& text) {
  address_part part;
  std::size_t i = 0;
  if (i < text.size() && text[i] == '$') ++i;
  long long column = 0;
  std::size_t letters = 0;
  while (i < text.size() && std::isalpha(static_cast<unsigned char>(text[i]))) {
    // Letters count in base 26 with A as 1: "XFD" is (24 * 26 + 6) * 26 + 4 = 16384, the last
    // column.
    column = column * 26 + (std::toupper(static_cast<unsigned char>(text[i])) - 'A' + 1);
    if (++letters > 3) return std::nullopt;
    ++i;
  }
  if (letters > 0) {
    if (column > sheet_max_columns) return std::nullopt;
    part.column = static_cast<int>(column);
  }
  if (i < text.size() && text[i] == '$') {
    if (letters == 0 && i != 0) return std::nullopt;
    ++i;
  }
  long long row = 0;
  std::size_t digits = 0;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
    row = row * 10 + (text[i] - '0');
    // Seven digits are enough for the last row; leading zeros count towards them.
    if (++digits > 7) return std::nullopt;
    ++i;
  }
  if (digits > 0) {
    if (row < 1 || row > sheet_max_rows) return std::nullopt;
    part.row = static_cast<int>(row);
  }
  // Leftover characters refuse the text, among them a second colon as in "A1:B2:C3".
  if (i != text.size() || (letters == 0 && digits == 0)) return std::nullopt;
  return part;
}

}  // namespace

range_address parse_address(const std::string& address) {
  std::size_t colon = address.find(':');
  std::string first_text = address.substr(0, colon);
  // A lone cell serves as both corners, so "B3" gives a rectangle of one cell.
  std::string second_text = colon == std::string::npos ? first_text : address.substr(colon + 1);
  std::optional<address_part> first = read_part(first_text);
  std::optional<address_part> second = read_part(second_text);
  if (!first || !second) refuse(address);
  bool has_row = first->row && second->row;
  bool has_column = first->column && second->column;
  // Both sides must be of one kind: cells, columns only or rows only.
  if (first->row.has_value() != second->row.has_value() ||
      first->column.has_value() != second->column.has_value()) {
    refuse(address);
  }
  // A lone column ("A") or row ("3") is not an address; "A:A" and "3:3" are.
  if (colon == std::string::npos && !(has_row && has_column)) refuse(address);
  range_address where;
  if (has_row) {
    where.first_row = std::min(*first->row, *second->row);
    where.last_row = std::max(*first->row, *second->row);
  } else {
    where.first_row = 1;
    where.last_row = sheet_max_rows;
  }
  if (has_column) {
    where.first_column = std::min(*first->column, *second->column);
    where.last_column = std::max(*first->column, *second->column);
  } else {
    where.first_column = 1;
    where.last_column = sheet_max_columns;
  }
  return where;
}

range_address cell_address(int row, int column) {
  if (row < 1 || row > sheet_max_rows || column < 1 || column > sheet_max_columns) {
    throw automation_error("表格单元格无效：第 " + std::to_string(row) + " 行，第 " +
                           std::to_string(column) + " 列");
  }
  return range_address{row, column, row, column};
}

std::string column_letters(int column) {
  std::string letters;
  while (column > 0) {
    // There is no zero digit, hence the shift by one: 28 gives rest 1 ("B"), then 1 gives "A", so
    // "AB". A column below 1 gives an empty text.
    int rest = (column - 1) % 26;
    letters.insert(letters.begin(), static_cast<char>('A' + rest));
    column = (column - 1) / 26;
  }
  return letters;
}

std::string address_text(const range_address& where) {
  // Tested before rows, so the whole sheet reads "A:XFD".
  if (where.whole_columns()) {
    return column_letters(where.first_column) + ":" + column_letters(where.last_column);
  }
  if (where.whole_rows()) {
    return std::to_string(where.first_row) + ":" + std::to_string(where.last_row);
  }
  std::string first = column_letters(where.first_column) + std::to_string(where.first_row);
  if (where.first_row == where.last_row && where.first_column == where.last_column) return first;
  return first + ":" + column_letters(where.last_column) + std::to_string(where.last_row);
}

}  // namespace yxsd
