/*
 * Checks the translation between address text and numeric rectangles in both directions, and the
 * refusal of malformed text and of cells beyond the sheet. parse_address counts from 1 and puts
 * the smaller row and column first; address_text writes such a rectangle back, so going there and
 * back normalises an address instead of copying it. Refusals arrive as automation_error, and two
 * of the messages are compared word for word.
 */
#include "platform/spreadsheet/address.h"

#include <gtest/gtest.h>

#include "platform/failures.h"

namespace yxsd {
namespace {

// A whole column or row is held as a rectangle that reaches these limits: {1, 1, all_rows, 1} is
// column A.
constexpr int all_rows = sheet_max_rows;
constexpr int all_columns = sheet_max_columns;

struct address_case {
  const char* name;
  const char* address;
  range_address expected;  // first row, first column, last row, last column
};

// Rows and columns are sorted separately. "E3:D500" names the upper right and lower left corners
// and becomes rows 3 to 500, columns 4 to 5.
const address_case valid_addresses[] = {
    {"single cell", "A1", {1, 1, 1, 1}},
    {"lower-case column", "c500", {500, 3, 500, 3}},
    {"mixed case corners", "B3:c500", {3, 2, 500, 3}},
    {"corners in reverse order", "c500:B3", {3, 2, 500, 3}},
    {"crossed corners", "E3:D500", {3, 4, 500, 5}},
    {"frame of two pages", "A2:P82", {2, 1, 82, 16}},
    {"lower-case whole area", "a1:p500", {1, 1, 500, 16}},
    {"same cell twice", "A2:A2", {2, 1, 2, 1}},
    {"absolute markers", "$A$1:$B2", {1, 1, 2, 2}},
    {"last cell of the sheet", "XFD1048576", {all_rows, all_columns, all_rows, all_columns}},
    {"one whole column", "A:A", {1, 1, all_rows, 1}},
    {"lower-case columns", "b:c", {1, 2, all_rows, 3}},
    {"columns in reverse order", "n:j", {1, 10, all_rows, 14}},
    {"one whole row", "1:1", {1, 1, 1, all_columns}},
    {"rows of the body", "3:500", {3, 1, 500, all_columns}},
    {"absolute rows", "$1:$2", {1, 1, 2, all_columns}},
};

TEST(parse_address, reads_every_form_the_commands_write) {
  for (const address_case& c : valid_addresses) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(parse_address(c.address), c.expected) << c.address;
  }
}

TEST(parse_address, refuses_what_is_no_address) {
  // "XFE1" and "A1048577" lie one column and one row past the last cell. A lone "A" or "3" is
  // refused because whole columns and rows need the colon, and the two ends must be of the same
  // kind, which rules out "A1:B" and "$1:A". Blanks are not trimmed.
  const char* const refused[] = {
      "",        "A",        "3",       "A0",   "A1:",      ":A1",    "A1:B",   "A:1",     "AAAA1", "XFE1",
      "A1048577", "A1 ",     " A1",     "1A",   "A1:B2:C3", "A$$1",   "A1,B2",  "中1",     "$",     "A-1",
      "A12345678", "$1:A",   "1:$",
  };
  for (const char* address : refused) {
    EXPECT_THROW(parse_address(address), automation_error) << '"' << address << '"';
  }
}

TEST(parse_address, names_the_address_in_its_message) {
  try {
    parse_address("A0:B2");
    // Reached only when nothing was thrown; without it the test would pass silently in that case.
    FAIL() << "no failure";
  } catch (const automation_error& e) {
    EXPECT_STREQ(e.what(), "表格地址无效：\"A0:B2\"");
  }
}

TEST(cell_address, refuses_cells_outside_the_sheet) {
  // The row comes before the column here, the reverse of the written address: (3, 16) is P3.
  EXPECT_EQ(cell_address(3, 16), (range_address{3, 16, 3, 16}));
  EXPECT_THROW(cell_address(0, 1), automation_error);
  EXPECT_THROW(cell_address(1, 0), automation_error);
  EXPECT_THROW(cell_address(-1, 1), automation_error);
  EXPECT_THROW(cell_address(sheet_max_rows + 1, 1), automation_error);
  EXPECT_THROW(cell_address(1, sheet_max_columns + 1), automation_error);
  try {
    cell_address(0, 3);
  } catch (const automation_error& e) {
    EXPECT_STREQ(e.what(), "表格单元格无效：第 0 行，第 3 列");
  }
}

TEST(column_letters, counts_in_base26_without_zero) {
  // No letter stands for zero, so Z (26) is followed by AA = 1 * 26 + 1 = 27, and ZZ = 26 * 26 +
  // 26 = 702 by AAA.
  const std::pair<int, const char*> cases[] = {{1, "A"},    {14, "N"},   {16, "P"},    {26, "Z"},  {27, "AA"},
                                               {52, "AZ"},  {53, "BA"},  {702, "ZZ"},  {703, "AAA"},
                                               {16384, "XFD"}};
  for (auto [column, letters] : cases) EXPECT_EQ(column_letters(column), letters) << column;
}

TEST(address_text, writes_the_canonical_form_back) {
  // The canonical text has capitals, the smaller corner first and no dollar signs. A range of one
  // cell shrinks to that cell, and whole columns keep the short form "B:C".
  const std::pair<const char*, const char*> cases[] = {
      {"c500:B3", "B3:C500"}, {"a2:a2", "A2"}, {"b:c", "B:C"}, {"$3:$500", "3:500"}, {"XFD1", "XFD1"}};
  for (auto [address, text] : cases) EXPECT_EQ(address_text(parse_address(address)), text) << address;
}

}  // namespace
}  // namespace yxsd
