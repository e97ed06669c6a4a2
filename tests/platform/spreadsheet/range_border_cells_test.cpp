// Which cells a border setting visits: the cells along its lines and no others, among cells that
// hold values already, and never past the edges of the sheet.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/spreadsheet/spreadsheet.h"

namespace yxsd {
namespace {

std::set<std::string> cell_names(const worksheet& sheet) {
  std::set<std::string> names;
  for (const auto& [where, content] : sheet.contents()) {
    names.insert(column_letters(where.second) + std::to_string(where.first));
  }
  return names;
}

TEST(range_border_cells, are_the_cells_along_the_lines_and_no_others) {
  struct walk_case {
    const char* name;
    const char* range;
    int index;
    std::set<std::string> made;  // cells that did not exist before
  };
  const std::set<std::string> whole{"B2", "C2", "D2", "B3", "D3", "B4", "C4", "D4"};  // C3 exists
  const walk_case cases[] = {
      {"7 left edge", "B2:D4", xl_edge_left, {"A2", "A3", "A4", "B2", "B3", "B4"}},
      {"10 right edge", "B2:D4", xl_edge_right, {"D2", "D3", "D4", "E2", "E3", "E4"}},
      {"8 top edge", "B2:D4", xl_edge_top, {"B1", "C1", "D1", "B2", "C2", "D2"}},
      {"9 bottom edge", "B2:D4", xl_edge_bottom, {"B4", "C4", "D4", "B5", "C5", "D5"}},
      {"11 inside vertical", "B2:D4", xl_inside_vertical, whole},
      {"12 inside horizontal", "B2:D4", xl_inside_horizontal, whole},
      {"11 of one column has no line", "C2:C4", xl_inside_vertical, {}},
      {"12 of one row has no line", "B3:D3", xl_inside_horizontal, {}},
      {"10 in the last column", "XFD2:XFD3", xl_edge_right, {"XFD2", "XFD3"}},
      {"9 in the last row", "B1048576", xl_edge_bottom, {"B1048576"}},
  };
  for (const walk_case& c : cases) {
    SCOPED_TRACE(c.name);
    workbook book("Book1");
    worksheet& sheet = book.sheet(0);
    sheet.range("C3").set_value(7);
    sheet.range("F3").set_value("右");
    sheet.range("A1").set_value(1);
    std::set<std::string> expected = c.made;
    expected.insert({"A1", "C3", "F3"});
    sheet.range(c.range).borders(c.index).set_weight(xl_thin);
    EXPECT_EQ(cell_names(sheet), expected);
    EXPECT_EQ(sheet.cell(3, 3)->value, cell_value(7.0));
    EXPECT_EQ(sheet.cell(3, 6)->value, cell_value(std::string("右")));
  }
}

// Lines through a cell that holds a value: both sides are drawn and the value stays.
TEST(range_border_cells, draw_on_cells_that_hold_values) {
  workbook book("Book1");
  worksheet& sheet = book.sheet(0);
  sheet.range("C3").set_value(7);
  sheet.range("C3").font().set_bold(true);
  sheet.range("B2:D4").borders(xl_inside_vertical).set_line_style(xl_continuous);
  sheet.range("B2:D4").borders(xl_inside_horizontal).set_weight(xl_medium);
  const cell_content* c3 = sheet.cell(3, 3);
  ASSERT_NE(c3, nullptr);
  EXPECT_EQ(c3->value, cell_value(7.0));
  EXPECT_TRUE(c3->format.bold);
  const border_line thin{xl_continuous, xl_thin, xl_color_index_automatic};
  const border_line medium{xl_continuous, xl_medium, xl_color_index_automatic};
  EXPECT_EQ(c3->format.left, thin);
  EXPECT_EQ(c3->format.right, thin);
  EXPECT_EQ(c3->format.top, medium);
  EXPECT_EQ(c3->format.bottom, medium);
  // The outer sides of the range stay without lines.
  EXPECT_FALSE(sheet.cell(2, 2)->format.left.present());
  EXPECT_FALSE(sheet.cell(2, 2)->format.top.present());
  EXPECT_FALSE(sheet.cell(4, 4)->format.right.present());
  EXPECT_FALSE(sheet.cell(4, 4)->format.bottom.present());
}

}  // namespace
}  // namespace yxsd
