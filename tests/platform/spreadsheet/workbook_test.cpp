// The in-memory workbook: sheets, names, ranges and what each range operation leaves in the cells.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "platform/failures.h"
#include "platform/spreadsheet/spreadsheet.h"
#include "support/repeated_text.h"

namespace yxsd {
namespace {

using testing::repeated;

// Gathers the names in index order, so comparing one vector checks the number of sheets, their
// names and their order together.
std::vector<std::string> sheet_names(const workbook& book) {
  std::vector<std::string> names;
  for (int i = 0; i < book.sheet_count(); ++i) names.push_back(book.sheet(i).name());
  return names;
}

// Turns a refusal into text that can be compared: the message of an automation_error, or "(no
// failure)" when the action returns normally. Another exception type is not caught here and fails
// the test through gtest. Comparing for inequality with "(no failure)" therefore pins that a
// refusal happens but leaves its wording open.
std::string failure_of(const std::function<void()>& action) {
  try {
    action();
  } catch (const automation_error& e) {
    return e.what();
  }
  return "(no failure)";
}

TEST(workbook, starts_with_three_sheets_the_first_active) {
  workbook book("Book1");
  EXPECT_EQ(sheet_names(book), (std::vector<std::string>{"Sheet1", "Sheet2", "Sheet3"}));
  EXPECT_EQ(book.active_index(), 0);
  // Compares addresses, since the active sheet must be the very object held by the workbook and
  // not an equal copy of it.
  EXPECT_EQ(&book.active_sheet(), &book.sheet(0));
}

TEST(workbook, adds_each_sheet_before_the_active_one_and_activates_it) {
  workbook book("Book1");
  worksheet& first = book.add_sheet();
  first.set_name("大货车－返向");
  // The reference to the first added sheet is used again after this call, so inserting a sheet
  // must not move or rebuild the worksheet objects that exist already.
  worksheet& second = book.add_sheet();
  second.set_name("小客车－返向");
  EXPECT_EQ(&book.active_sheet(), &second);
  // The first addition goes before Sheet1 and becomes active; the second then goes before the
  // first. Repeated additions therefore stand in reverse order of their making, ahead of the three
  // original sheets.
  EXPECT_EQ(sheet_names(book),
            (std::vector<std::string>{"小客车－返向", "大货车－返向", "Sheet1", "Sheet2", "Sheet3"}));
  // The sheet added before keeps its place and its contents.
  EXPECT_EQ(first.name(), "大货车－返向");
}

TEST(workbook, names_new_sheets_after_the_last_number_used) {
  workbook book("Book1");
  // With Sheet1 renamed to Sheet4, a count of the sheets (three, so the next is 4) would give a
  // name already in use. The number must go on from the 4 in the name, which makes the next two
  // Sheet5 and Sheet6.
  book.sheet(0).set_name("Sheet4");
  EXPECT_EQ(book.add_sheet().name(), "Sheet5");
  EXPECT_EQ(book.add_sheet().name(), "Sheet6");
}

TEST(worksheet, refuses_names_the_file_cannot_hold) {
  workbook book("Book1");
  worksheet& sheet = book.sheet(0);
  // Pairs of a name and the full message it must cause. The long one has 26 letters and 6 digits,
  // 32 characters, one more than the longest name accepted below. "sheet2" is well formed but
  // collides with Sheet2, because names are compared without regard to case, and so it gets the
  // other message.
  const std::pair<const char*, const char*> refused[] = {
      {"", "工作表名称无效：\"\""},
      {"abcdefghijklmnopqrstuvwxyz123456", "工作表名称无效：\"abcdefghijklmnopqrstuvwxyz123456\""},
      {"a[b", "工作表名称无效：\"a[b\""},
      {"a:b", "工作表名称无效：\"a:b\""},
      {"a/b", "工作表名称无效：\"a/b\""},
      {"'ab", "工作表名称无效：\"'ab\""},
      {"HISTORY", "工作表名称无效：\"HISTORY\""},
      {"sheet2", "工作表名称已被使用：\"sheet2\""},
      {"\xff\xfe", "工作表名称无效：\"\xff\xfe\""},
      // A control character in a name made the written file unreadable.
      {"a\x01b", "工作表名称无效：\"a\x01b\""},
  };
  for (auto [name, message] : refused) {
    EXPECT_EQ(failure_of([&] { sheet.set_name(name); }), message) << name;
  }
  // The name must survive all the refusals above, so a new name has to be checked completely
  // before it replaces the old one.
  EXPECT_EQ(sheet.name(), "Sheet1");
  // Thirty-one characters of three bytes each are still a valid name, and a sheet may keep its own.
  std::string long_name;
  for (int i = 0; i < 31; ++i) long_name += "表";
  sheet.set_name(long_name);
  sheet.set_name(long_name);
  EXPECT_EQ(sheet.name(), long_name);
}

TEST(application, gives_the_active_workbook_only_after_one_was_added) {
  spreadsheet_connection xl;
  application& app = xl.start();
  EXPECT_FALSE(app.visible());
  // Starting the application opens no workbook. Until one is added, both asking for the active one
  // and adding a sheet must fail with a message instead of creating a workbook silently.
  EXPECT_EQ(failure_of([&] { app.active_workbook(); }), "表格程序中没有打开的工作簿");
  EXPECT_EQ(failure_of([&] { app.add_sheet(); }), "表格程序中没有打开的工作簿");
  workbook& book = app.add_workbook();
  EXPECT_EQ(&app.active_workbook(), &book);
  EXPECT_EQ(book.name(), "Book1");
  EXPECT_EQ(app.caption(), "电子表格 - Book1");
  worksheet& added = app.add_sheet();
  // The application passes the call on to its active workbook, so the new sheet is also the active
  // sheet of that workbook.
  EXPECT_EQ(&book.active_sheet(), &added);
}

TEST(inches_to_points, counts_seventy_two_points_an_inch) {
  EXPECT_DOUBLE_EQ(inches_to_points(1), 72);
  EXPECT_DOUBLE_EQ(inches_to_points(0.26), 18.72);
  EXPECT_NEAR(inches_to_points(1.18110236220472), 85.0393700787, 1e-9);  // 30 mm
  // NaN has to be stopped in the conversion, because it would otherwise travel on as a margin in
  // points.
  EXPECT_THROW(inches_to_points(NAN), automation_error);
}

TEST(range, writes_numbers_and_texts_into_cells) {
  workbook book("Book1");
  worksheet& sheet = book.sheet(0);
  sheet.cells(3, 1).set_value(1);
  sheet.cells(4, 11).set_value(0);
  sheet.cells(3, 2).set_value(12345.678);
  sheet.cells(2, 16).set_value("备      注");
  // The integer 1 was passed in, yet the cell holds the double 1.0: whole numbers and fractions
  // share one stored type, and comparisons must use a double.
  EXPECT_EQ(sheet.cell(3, 1)->value, cell_value(1.0));
  EXPECT_EQ(sheet.cell(3, 2)->value, cell_value(12345.678));
  EXPECT_EQ(sheet.cell(2, 16)->value, cell_value(std::string("备      注")));
  EXPECT_EQ(sheet.cell(4, 11)->value, cell_value(0.0));
  // A cell nobody wrote to does not exist and is reported as a null pointer. The 0 written to row
  // 4, column 11 does make a cell, so zero must not be treated as empty.
  EXPECT_EQ(sheet.cell(4, 1), nullptr);
  EXPECT_EQ(failure_of([&] { sheet.cells(1, 1).set_value(INFINITY); }), "表格数值无效：不是有限的数");
  EXPECT_EQ(failure_of([&] { sheet.cells(1, 1).set_value(NAN); }), "表格数值无效：不是有限的数");
  EXPECT_EQ(failure_of([&] { sheet.cells(1, 1).set_value("\xc3"); }), "表格文字的编码无效");
  EXPECT_EQ(failure_of([&] { sheet.cells(1, 1).set_value(std::string(32768, 'x')); }),
            "表格文字过长（多于 32767 个字符）");
  // Cell A1 was the target of all the refused writes and still does not exist. The value must be
  // checked before the cell is created, or a failed write would leave an empty cell behind.
  EXPECT_EQ(sheet.cell(1, 1), nullptr);
}

TEST(range, formats_every_cell_of_the_rectangle) {
  workbook book("Book1");
  worksheet& sheet = book.sheet(0);
  // The corners are given in reverse and in mixed case. The address must be put in order to
  // B3:C500, otherwise a walk from the first corner to the second would visit nothing.
  sheet.range("c500:B3").set_number_format_local("K0+000.000");
  sheet.range("D3:E500").set_number_format_local("0.000");
  // Covers columns B to D and so overlaps both number formats set above. Setting the font size
  // must change that one property and leave the number format of the cell as it was.
  sheet.range("b3:d500").font().set_size(10);
  EXPECT_EQ(sheet.cell(3, 2)->format.number_format, "K0+000.000");
  EXPECT_EQ(sheet.cell(500, 3)->format.number_format, "K0+000.000");
  EXPECT_EQ(sheet.cell(3, 4)->format.number_format, "0.000");
  EXPECT_EQ(sheet.cell(500, 4)->format.font_size, 10);
  EXPECT_EQ(sheet.cell(501, 3), nullptr);
  EXPECT_EQ(sheet.cell(3, 1), nullptr);
  // Rows 3 to 500 are 498 rows, and columns B to E are 4, which makes 1992 cells. Cells in the
  // overlap of the ranges are counted once.
  EXPECT_EQ(sheet.contents().size(), 498u * 4);
}

TEST(range, refuses_values_the_spreadsheet_does_not_know) {
  workbook book("Book1");
  cell_range r = book.sheet(0).range("A1:B2");
  EXPECT_EQ(failure_of([&] { r.set_horizontal_alignment(0); }), "表格属性 HorizontalAlignment 不能设为 0");
  // xl_left is a valid constant for the horizontal direction but not for the vertical one, so the
  // two setters need separate lists of accepted values.
  EXPECT_NE(failure_of([&] { r.set_vertical_alignment(xl_left); }), "(no failure)");
  EXPECT_NE(failure_of([&] { r.set_orientation(91); }), "(no failure)");
  EXPECT_NE(failure_of([&] { r.font().set_size(0); }), "(no failure)");
  EXPECT_NE(failure_of([&] { r.font().set_name(""); }), "(no failure)");
  EXPECT_NE(failure_of([&] { r.set_column_width(256); }), "(no failure)");
  EXPECT_NE(failure_of([&] { r.set_row_height(410); }), "(no failure)");
  EXPECT_NE(failure_of([&] { r.set_number_format_local(""); }), "(no failure)");
  // Control characters would make the written file unreadable.
  EXPECT_EQ(failure_of([&] { r.set_number_format_local("0.0\x01"); }), "数字格式无效：\"0.0\x01\"");
  EXPECT_NE(failure_of([&] { r.font().set_name("宋\x02体"); }), "(no failure)");
  // Border indexes run from 7 to 12, and 6 and 13 are the nearest values outside. The failure
  // comes from borders() itself, before any line property is set.
  EXPECT_EQ(failure_of([&] { r.borders(6); }), "边框序号无效：6");
  EXPECT_EQ(failure_of([&] { r.borders(13); }), "边框序号无效：13");
  EXPECT_NE(failure_of([&] { r.borders(7).set_weight(3); }), "(no failure)");
  EXPECT_NE(failure_of([&] { r.borders(7).set_line_style(2); }), "(no failure)");
  EXPECT_NE(failure_of([&] { r.borders(7).set_color_index(57); }), "(no failure)");
  // Although the range covers four cells, the refused settings must not have created one of them.
  EXPECT_TRUE(book.sheet(0).contents().empty());
}

// A format code of more than 127 bytes in the file was cut short by the file writer, perhaps in
// the middle of a character, and the written file could not be read.
TEST(range, refuses_number_formats_too_long_for_the_file) {
  struct length_case {
    const char* name;
    std::string pattern;
    std::string failure;
  };
  // The limit applies to the pattern as it stands in the file. "000" before these units makes 126
  // bytes, which would fit, but the two quotation marks bring it to 128, over the limit of 127.
  // The message still shows the pattern as it was given, without the added quotes: three zeros and
  // 37 units are its first 40 characters.
  const std::string units = repeated("米", 41);  // 123 bytes, quoted in the file: 125
  // The message quotes the first 40 characters of a longer pattern.
  const length_case cases[] = {
      {"127 bytes", std::string(127, '0'), "(no failure)"},
      {"128 bytes", std::string(128, '0'), "数字格式过长：\"" + std::string(40, '0') + "……\""},
      {"quoted text within the limit", units, "(no failure)"},
      {"quoting passes the limit", "000" + units, "数字格式过长：\"000" + repeated("米", 37) + "……\""},
  };
  for (const length_case& c : cases) {
    SCOPED_TRACE(c.name);
    workbook book("Book1");
    cell_range r = book.sheet(0).range("A1");
    EXPECT_EQ(failure_of([&] { r.set_number_format_local(c.pattern); }), c.failure);
  }
}

TEST(range, takes_only_widths_and_heights_for_whole_columns_and_rows) {
  workbook book("Book1");
  worksheet& sheet = book.sheet(0);
  sheet.range("b:c").set_column_width(12);
  // A width belongs to the whole column even when the address names cells. These 500 cells leave a
  // single entry for column 1, and the map is keyed by column number.
  sheet.range("A1:A500").set_column_width(4);
  sheet.rows("3:500").set_row_height(16);
  sheet.rows("1:1").set_row_height(70);
  EXPECT_EQ(sheet.column_widths(), (std::map<int, double>{{1, 4}, {2, 12}, {3, 12}}));
  // Rows 3 to 500 give 498 entries and row 1 gives one more; row 2 was never set and has none.
  EXPECT_EQ(sheet.row_heights().size(), 499u);
  EXPECT_EQ(sheet.row_heights().at(1), 70);
  EXPECT_EQ(sheet.row_heights().at(500), 16);
  EXPECT_EQ(failure_of([&] { sheet.range("A:A").font().set_name("宋体"); }), "整行或整列只能设置行高或列宽：A:A");
  EXPECT_EQ(failure_of([&] { sheet.rows("3:3").set_wrap_text(true); }), "整行或整列只能设置行高或列宽：3:3");
  EXPECT_EQ(failure_of([&] { sheet.rows("3:3").borders(xl_edge_top).set_weight(xl_thin); }),
            "整行或整列只能设置行高或列宽：3:3");
  // The range has 26 columns and 10000 rows, 260000 cells. Since a format creates a cell for each
  // position, such a range is refused before the walk begins.
  EXPECT_EQ(failure_of([&] { sheet.range("A1:Z10000").set_wrap_text(true); }), "表格范围过大：A1:Z10000");
  // Widths and heights are kept apart from the cells, so neither they nor the refused formats may
  // have made a cell.
  EXPECT_TRUE(sheet.contents().empty());
  EXPECT_EQ(failure_of([&] { sheet.rows("A1"); }), "表格行地址无效：\"A1\"");
  EXPECT_EQ(failure_of([&] { sheet.rows("A1:B2"); }), "表格行地址无效：\"A1:B2\"");
  // A single row number stands for a range of that one row, so "7" and "7:7" must give equal
  // addresses.
  EXPECT_EQ(sheet.rows("7").address(), parse_address("7:7"));
}

TEST(range, merges_and_unmerges_as_the_spreadsheet_does) {
  workbook book("Book1");
  worksheet& sheet = book.sheet(0);
  // Unmerging where nothing is merged is no error and changes nothing.
  sheet.range("A1:P500").set_merge_cells(false);
  EXPECT_TRUE(sheet.merged_areas().empty());
  sheet.range("A1:P1").set_merge_cells(true);
  EXPECT_EQ(sheet.merged_areas(), (std::vector<merged_area>{parse_address("A1:P1")}));
  // Merging a range that touches a merged area merges the two.
  sheet.range("P1:Q2").set_merge_cells(true);
  // The two ranges share P1. The result is the smallest rectangle around both, A1:Q2, which takes
  // in A2:O2 although neither range covered those cells.
  EXPECT_EQ(sheet.merged_areas(), (std::vector<merged_area>{parse_address("A1:Q2")}));
  // Unmerging any part of it unmerges the whole area.
  sheet.range("C2").set_merge_cells(false);
  EXPECT_TRUE(sheet.merged_areas().empty());
  // One cell is no merged area.
  sheet.range("A2:A2").set_merge_cells(true);
  EXPECT_TRUE(sheet.merged_areas().empty());
}

// Which sides of which cells carry a line, as "B2 left".
std::set<std::string> lined_sides(const worksheet& sheet) {
  std::set<std::string> sides;
  for (const auto& [where, content] : sheet.contents()) {
    // The key holds the row first and the column second, the reverse of the written name: (3, 2)
    // becomes "B3".
    std::string cell = column_letters(where.second) + std::to_string(where.first);
    const cell_format& f = content.format;
    // Reports just whether a line is present, not its style, weight or colour. Cells that exist
    // without lines add nothing to the set.
    if (f.left.present()) sides.insert(cell + " left");
    if (f.top.present()) sides.insert(cell + " top");
    if (f.bottom.present()) sides.insert(cell + " bottom");
    if (f.right.present()) sides.insert(cell + " right");
  }
  return sides;
}

// A line between two cells belongs to both of them.
TEST(range_borders, map_each_index_onto_the_sides_of_the_range) {
  struct border_case {
    const char* name;
    int index;
    std::set<std::string> sides;
  };
  const border_case cases[] = {
      {"7 left edge", xl_edge_left, {"B2 left", "B3 left", "A2 right", "A3 right"}},
      {"8 top edge", xl_edge_top, {"B2 top", "C2 top", "D2 top", "B1 bottom", "C1 bottom", "D1 bottom"}},
      {"9 bottom edge", xl_edge_bottom, {"B3 bottom", "C3 bottom", "D3 bottom", "B4 top", "C4 top", "D4 top"}},
      {"10 right edge", xl_edge_right, {"D2 right", "D3 right", "E2 left", "E3 left"}},
      {"11 inside vertical",
       xl_inside_vertical,
       {"B2 right", "C2 left", "C2 right", "D2 left", "B3 right", "C3 left", "C3 right", "D3 left"}},
      {"12 inside horizontal", xl_inside_horizontal, {"B2 bottom", "B3 top", "C2 bottom", "C3 top", "D2 bottom", "D3 top"}},
  };
  for (const border_case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new workbook for each case keeps the lines of one index from showing up in the expected
    // sides of the next.
    workbook book("Book1");
    worksheet& sheet = book.sheet(0);
    // The range has three columns and two rows. Its inside vertical lines are two per row, four
    // line pieces with two sides each, so 8 entries. The inside horizontal line crosses three
    // columns, so 6 entries.
    sheet.range("B2:D3").borders(c.index).set_line_style(xl_continuous);
    EXPECT_EQ(lined_sides(sheet), c.sides);
  }
}

TEST(range_borders, edges_of_the_first_column_and_row_stay_inside_the_sheet) {
  workbook book("Book1");
  worksheet& sheet = book.sheet(0);
  sheet.range("A1").borders(xl_edge_left).set_line_style(xl_continuous);
  sheet.range("A1").borders(xl_edge_top).set_line_style(xl_continuous);
  // Cell A1 has no neighbour to the left or above. The half of the line that would belong to the
  // neighbour is dropped, and no cell in a column or row 0 may appear.
  EXPECT_EQ(lined_sides(sheet), (std::set<std::string>{"A1 left", "A1 top"}));
}

TEST(range_borders, keep_style_weight_and_colour_of_the_last_setting) {
  workbook book("Book1");
  worksheet& sheet = book.sheet(0);
  // The frame of one page, then a page separator over its inside lines.
  cell_range frame = sheet.range("A2:N42");
  // The loop relies on the constants being consecutive, with the four edges (7 to 10) before the
  // two inside indexes (11 and 12). The same order lets the comparison with xl_edge_right choose
  // medium for the frame and thin for the inside.
  for (int index = xl_edge_left; index <= xl_inside_horizontal; ++index) {
    range_border b = frame.borders(index);
    b.set_line_style(xl_continuous);
    b.set_weight(index <= xl_edge_right ? xl_medium : xl_thin);
    b.set_color_index(xl_color_index_automatic);
  }
  EXPECT_EQ(sheet.cell(2, 1)->format.left, (border_line{xl_continuous, xl_medium, xl_color_index_automatic}));
  EXPECT_EQ(sheet.cell(10, 5)->format.bottom, (border_line{xl_continuous, xl_thin, xl_color_index_automatic}));
  // The bottom of row 10 is also the top of row 11. Setting the weight must replace it on both
  // cells, or they would disagree about the same line; the line below row 11 stays thin.
  sheet.range("A10:N10").borders(xl_edge_bottom).set_weight(xl_medium);
  EXPECT_EQ(sheet.cell(10, 5)->format.bottom.weight, xl_medium);
  EXPECT_EQ(sheet.cell(11, 5)->format.top.weight, xl_medium);
  EXPECT_EQ(sheet.cell(11, 5)->format.bottom.weight, xl_thin);
}

TEST(range_borders, draw_a_line_for_a_weight_or_colour_and_remove_it_for_no_style) {
  workbook book("Book1");
  worksheet& sheet = book.sheet(0);
  sheet.range("B2").borders(xl_edge_left).set_weight(xl_thick);
  // No line existed before, so setting a weight alone draws one, with the continuous style and the
  // automatic colour filled in. In the same way a colour alone, below, gives a continuous thin
  // line.
  EXPECT_EQ(sheet.cell(2, 2)->format.left, (border_line{xl_continuous, xl_thick, xl_color_index_automatic}));
  sheet.range("B2").borders(xl_edge_top).set_color_index(3);
  EXPECT_EQ(sheet.cell(2, 2)->format.top, (border_line{xl_continuous, xl_thin, 3}));
  sheet.range("B2").borders(xl_edge_left).set_line_style(xl_line_style_none);
  sheet.range("B2").borders(xl_edge_top).set_color_index(xl_color_index_none);
  // Checks the neighbours too: A2 carried the right side of the first line and B1 the bottom of
  // the second. Removal has to clear both halves, whether it is asked for by style or by colour.
  EXPECT_EQ(lined_sides(sheet), std::set<std::string>{});
}

TEST(page_setup, keeps_what_the_commands_set) {
  workbook book("Book1");
  worksheet& sheet = book.sheet(0);
  sheet_page_setup setup = sheet.page_setup();
  setup.set_print_title_rows("$1:$2");
  setup.set_left_header("&11\n\n\n      某某公路");
  setup.set_right_header("&11\n\n\n第 &P 页  共 &N 页");
  setup.set_left_margin(inches_to_points(1.18110236220472));
  setup.set_header_margin(inches_to_points(0.48));
  setup.set_paper_size(xl_paper_a3);
  setup.set_orientation(xl_landscape);
  const page_setup_values& v = sheet.page_values();
  EXPECT_EQ(v.print_title_first_row, 1);
  EXPECT_EQ(v.print_title_last_row, 2);
  EXPECT_EQ(v.left_header, "&11\n\n\n      某某公路");
  EXPECT_NEAR(v.left_margin, 85.03937, 1e-5);
  EXPECT_NEAR(v.header_margin, 34.56, 1e-9);
  EXPECT_EQ(v.paper_size, 8);
  EXPECT_EQ(v.orientation, 2);
  // The empty centre section adds no "&C"; only sections with text get their position code.
  EXPECT_EQ(header_footer_text(v.left_header, v.center_header, v.right_header),
            "&L&11\n\n\n      某某公路&R&11\n\n\n第 &P 页  共 &N 页");
  setup.set_print_title_rows("");
  // Row 0 stands for "no title rows", which is what an empty address restores.
  EXPECT_EQ(sheet.page_values().print_title_first_row, 0);
}

// A control character between "&" and "G" passed the check; the file writer, which leaves it out,
// then met a picture code without a picture and crashed on freeing its workbook.
TEST(page_setup, finds_picture_codes_as_the_file_writer_reads_them) {
  workbook book("Book1");
  sheet_page_setup setup = book.sheet(0).page_setup();
  EXPECT_EQ(failure_of([&] { setup.set_left_header("S&\x01G"); }), "页眉页脚不能含有图片代码：\"S&\x01G\"");
  EXPECT_EQ(failure_of([&] { setup.set_right_footer("&\x1f[Picture]"); }),
            "页眉页脚不能含有图片代码：\"&\x1f[Picture]\"");
  // The refused text must not have been stored, so the setter checks before it assigns.
  EXPECT_EQ(book.sheet(0).page_values().left_header, "");
}

TEST(header_literal, doubles_every_ampersand_and_cuts_after_whole_characters) {
  struct row {
    const char* name;
    std::string text;
    std::size_t room;
    std::string codes;
  };
  // Room counts characters of the finished codes, not bytes, and a piece that does not fit is left
  // out whole. In "ab&G" with room for 8, "ab" and the doubled ampersand use 4. The guard "&B&B"
  // and the G need 5 more, 9 in all, so both are dropped together. The guard switches bold on and
  // off again, which separates the G from the ampersand without changing the look.
  const std::vector<row> rows = {
      {"date code", "R&D试验路", 100, "R&&D试验路"},
      {"page codes", "&P/&N", 100, "&&P/&&N"},
      {"picture code", "S&G高速", 100, "S&&&B&BG高速"},
      {"named picture code", "&[Picture]", 100, "&&&B&B[Picture]"},
      {"ampersand at the end", "A&", 100, "A&&"},
      {"control characters", "a\x01&\x02G\tb", 100, "a&&&B&BG\tb"},
      {"empty", "", 10, ""},
      {"no room", "x", 0, ""},
      {"whole characters", "一二三四", 3, "一二三"},
      {"a doubled ampersand counts two", "ab&c", 3, "ab"},
      {"a picture code's guard counts too", "ab&G", 8, "ab&&"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(header_literal(r.text, r.room), r.codes);
    workbook book("Book1");
    // Ties the two functions together: whatever header_literal produces must be accepted by the
    // header setter, including its check for picture codes.
    EXPECT_EQ(failure_of([&] { book.sheet(0).page_setup().set_left_header(r.codes); }), "(no failure)");
  }
}

TEST(page_breaks, start_a_printed_page_with_the_first_row_of_whole_rows) {
  workbook book("Book1");
  worksheet& sheet = book.sheet(0);
  sheet.rows("83:83").set_page_break(xl_page_break_manual);
  // A block of rows gets one break, before its first row, so this stores 43 alone. Setting row 43
  // again below adds nothing, because the breaks form a set.
  sheet.rows("43:50").set_page_break(xl_page_break_manual);
  sheet.rows("43").set_page_break(xl_page_break_manual);
  EXPECT_EQ(sheet.page_breaks(), (std::set<int>{43, 83}));
  sheet.rows("83:83").set_page_break(xl_page_break_none);
  // Row 99 has no break; removing one that is not there is no error.
  sheet.rows("99:99").set_page_break(xl_page_break_none);
  EXPECT_EQ(sheet.page_breaks(), std::set<int>{43});
  // A break is kept as the row that starts a new page, and row 1 has no row before it to end one.
  EXPECT_EQ(failure_of([&] { sheet.rows("1:1").set_page_break(xl_page_break_manual); }), "第 1 行之前不能分页");
  EXPECT_EQ(failure_of([&] { sheet.range("A43").set_page_break(xl_page_break_manual); }),
            "分页符只能设在整行上：A43");
  EXPECT_EQ(failure_of([&] { sheet.rows("43:43").set_page_break(-4105); }), "表格属性 PageBreak 不能设为 -4105");
  EXPECT_EQ(sheet.page_breaks(), std::set<int>{43});
}

TEST(page_breaks, stop_at_the_most_a_sheet_keeps) {
  workbook book("Book1");
  worksheet& sheet = book.sheet(0);
  // Rows 2 to 1024 make exactly 1023 breaks. Row 1024 is then set once more at the full count, so
  // the limit may be applied only to a break that is not there yet.
  for (int row = 2; row <= 1024; ++row) sheet.rows(std::to_string(row)).set_page_break(xl_page_break_manual);
  sheet.rows("1024").set_page_break(xl_page_break_manual);  // already there
  EXPECT_EQ(failure_of([&] { sheet.rows("1025").set_page_break(xl_page_break_manual); }),
            "分页符过多（多于 1023 个）");
  EXPECT_EQ(sheet.page_breaks().size(), 1023u);
}

TEST(page_setup, refuses_what_the_file_cannot_hold) {
  workbook book("Book1");
  sheet_page_setup setup = book.sheet(0).page_setup();
  // 255 characters in all fit: "&L" and 253 more; a Chinese character counts as one.
  setup.set_left_header(std::string(250, 'x'));
  setup.set_right_header("中");  // "&R" and one character: 255 in all
  // The sections share one limit. "&L" with 250 characters is 252, "&R" with one is 3, together
  // 255; "&C" with "y" would bring it to 258. The message quotes the section being set, not the
  // joined text.
  EXPECT_EQ(failure_of([&] { setup.set_center_header("y"); }),
            "页眉页脚过长（多于 255 个字符）：\"y\"");
  EXPECT_EQ(book.sheet(0).page_values().center_header, "");
  EXPECT_EQ(failure_of([&] { setup.set_left_footer("路&G"); }), "页眉页脚不能含有图片代码：\"路&G\"");
  EXPECT_EQ(failure_of([&] { setup.set_right_footer("&[Picture]"); }),
            "页眉页脚不能含有图片代码：\"&[Picture]\"");
  // The file writer reads a picture code also after an escaped "&".
  EXPECT_EQ(failure_of([&] { setup.set_left_footer("S&&G"); }), "页眉页脚不能含有图片代码：\"S&&G\"");
  // The message quotes the head of a long text, not all of it.
  EXPECT_EQ(failure_of([&] { setup.set_center_header(std::string(5000, 'y')); }),
            "页眉页脚过长（多于 255 个字符）：\"" + std::string(40, 'y') + "……\"");
  // Title rows must be given as whole rows, so an address of cells is refused even though it names
  // rows 1 and 2.
  EXPECT_EQ(failure_of([&] { setup.set_print_title_rows("A1:B2"); }), "打印标题行地址无效：\"A1:B2\"");
  EXPECT_EQ(failure_of([&] { setup.set_paper_size(0); }), "表格属性 PaperSize 不能设为 0");
  EXPECT_EQ(failure_of([&] { setup.set_orientation(3); }), "表格属性 Orientation 不能设为 3");
  EXPECT_NE(failure_of([&] { setup.set_top_margin(-1); }), "(no failure)");
  EXPECT_NE(failure_of([&] { setup.set_bottom_margin(NAN); }), "(no failure)");
}

}  // namespace
}  // namespace yxsd
