// Sheet formatting of both layouts: what comm1 and comm leave on a new sheet.
#include "tables/sheet_formatting.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "support/repeated_text.h"
#include "support/scripted_desktop.h"
#include "tables/table_fixture.h"
#include "tables/table_run.h"

namespace yxsd {
namespace {

using testing::repeated;
using testing::scripted_desktop;

// What one case works on. `sheet` is null until format has run, and then points at the newest
// sheet of the workbook held through `connection`, so it must not be used after that connection is
// gone.
struct formatted_sheet {
  spreadsheet_connection connection;
  scripted_desktop screen;
  worksheet* sheet = nullptr;
};

void format(formatted_sheet& f, bool prescribed, const segment_table& segments, const std::string& title = "示例公路") {
  // Excel is started on the first call with a given `f`. A second call adds its sheet to the same
  // workbook, which the first test below relies on.
  if (!f.connection.xl_app) {
    start_excel(f.connection);
    f.connection.xl_book = &f.connection.xl_app->active_workbook();
  }
  if (prescribed)
    comm1(f.connection, f.screen, segments, title);
  else
    comm(f.connection, f.screen, segments, title);
  f.sheet = f.connection.xl_sheet;
}

// A cell the sheet does not hold gets the default format, so tests can ask about cells outside the
// table. The default object is static because the function returns a reference to it.
const cell_format& format_at(const worksheet& sheet, const std::string& cell) {
  range_address a = parse_address(cell);
  const cell_content* c = sheet.cell(a.first_row, a.first_column);
  static const cell_format untouched;
  return c ? c->format : untouched;
}

TEST(sheet_formatting, adds_an_empty_formatted_sheet_before_the_active_one_and_activates_the_window) {
  formatted_sheet f;
  format(f, true, testing::small_route_results().segments);
  workbook& book = *f.connection.xl_book;
  // Three sheets of the new workbook and the added one.
  ASSERT_EQ(book.sheet_count(), 4);
  EXPECT_EQ(&book.sheet(0), f.sheet);
  EXPECT_EQ(&book.active_sheet(), f.sheet);
  EXPECT_EQ(f.screen.activated, std::vector<std::string>{f.connection.xl_app->caption()});
  // Formatting alone creates cell entries, so contents() need not be empty; what counts is that
  // none of them holds a value.
  for (const auto& [where, content] : f.sheet->contents())
    EXPECT_TRUE(std::holds_alternative<std::monostate>(content.value)) << where.first << "," << where.second;
  // Sheets are compared by address, so adding the second one must leave the first sheet's object
  // where it was and merely move it from place 0 to place 1.
  worksheet* first = f.sheet;
  format(f, false, testing::small_route_results().segments);
  EXPECT_EQ(&book.sheet(0), f.sheet);
  EXPECT_EQ(&book.sheet(1), first);
}

TEST(sheet_formatting, whole_table_area_alignment_font_and_wrapping) {
  for (bool prescribed : {true, false}) {
    SCOPED_TRACE(prescribed ? "comm1" : "comm");
    formatted_sheet f;
    format(f, prescribed, testing::small_route_results().segments);
    const std::string last = prescribed ? "N" : "P";
    const std::string beyond = prescribed ? "O" : "Q";
    // The samples are the title's first cell, a heading, the far corner of the formatted area and
    // a table cell. A2 is left out because it is the one heading checked below for not wrapping.
    for (const std::string& cell : std::vector<std::string>{"A1", "B2", last + "500", "C3"}) {
      const cell_format& fmt = format_at(*f.sheet, cell);
      EXPECT_EQ(fmt.horizontal_alignment, xl_center) << cell;
      EXPECT_EQ(fmt.vertical_alignment, xl_center) << cell;
      EXPECT_TRUE(fmt.wrap_text) << cell;
      EXPECT_EQ(fmt.font_name, "宋体") << cell;
    }
    EXPECT_FALSE(format_at(*f.sheet, "A2").wrap_text);
    EXPECT_DOUBLE_EQ(format_at(*f.sheet, "A1").font_size, 24);
    EXPECT_DOUBLE_EQ(format_at(*f.sheet, last + "1").font_size, 24);
    EXPECT_DOUBLE_EQ(format_at(*f.sheet, "A2").font_size, 10);
    EXPECT_DOUBLE_EQ(format_at(*f.sheet, last + "500").font_size, 10);
    // One column to the right and one row below keep the default font, which shows that the
    // formatting stops at the area's edge instead of covering whole rows or columns.
    EXPECT_EQ(format_at(*f.sheet, beyond + "3").font_name, default_font_name);
    EXPECT_EQ(format_at(*f.sheet, "A501").font_name, default_font_name);
    EXPECT_TRUE(f.sheet->merged_areas().empty());
  }
}

TEST(sheet_formatting, row_heights_stop_at_row_500) {
  formatted_sheet f;
  format(f, false, testing::small_route_results().segments);
  const auto& heights = f.sheet->row_heights();
  EXPECT_DOUBLE_EQ(heights.at(1), 70);
  EXPECT_DOUBLE_EQ(heights.at(2), 32);
  EXPECT_DOUBLE_EQ(heights.at(3), 16);
  EXPECT_DOUBLE_EQ(heights.at(500), 16);
  // Row 501 must have no height entry at all, not merely a default value. The at() calls above
  // work the other way round: they throw when a height was not set.
  EXPECT_EQ(heights.count(501), 0u);
}

TEST(sheet_formatting, column_widths_and_number_formats_per_layout) {
  struct row {
    const char* name;
    bool prescribed;
    std::vector<double> widths;         // columns A, B, ...
    std::vector<const char*> formats;   // row 3, columns A, B, ...
  };
  const std::vector<row> rows = {
      {"prescribed", true, {4, 14, 14, 11, 11, 11, 8, 8, 8, 20, 11, 11, 12, 25},
       {"General", "K0+000.000", "K0+000.000", "General", "0.000", "0.000", "General", "General", "General",
        "General", "0.000", "0.000", "0.000", "General"}},
      {"detailed", false, {4, 12, 12, 9, 12, 8, 8, 8, 8, 8, 11, 11, 11, 8, 12, 25},
       {"General", "K0+000.000", "K0+000.000", "0.000", "0.000", "General", "0.000", "0.000", "General",
        "General", "0.000", "0.000", "0.000", "0.000", "0.000", "General"}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    formatted_sheet f;
    format(f, r.prescribed, testing::small_route_results().segments);
    for (std::size_t c = 0; c < r.widths.size(); ++c) {
      EXPECT_DOUBLE_EQ(f.sheet->column_widths().at(static_cast<int>(c) + 1), r.widths[c]) << "column " << c + 1;
      const std::string cell = column_letters(static_cast<int>(c) + 1);
      EXPECT_EQ(format_at(*f.sheet, cell + "3").number_format, r.formats[c]) << cell;
      // Rows 3 and 500 are the two ends of the range that takes the column's number format. Row 2
      // holds headings and stays "General", even in columns whose table rows show stations as
      // K0+000.000.
      EXPECT_EQ(format_at(*f.sheet, cell + "500").number_format, r.formats[c]) << cell;
      EXPECT_EQ(format_at(*f.sheet, cell + "2").number_format, "General") << cell;
    }
    // With 14 widths, column 15 must have no entry; with 16, column 17. A width set past the
    // layout's last column would fail here.
    EXPECT_EQ(f.sheet->column_widths().count(static_cast<int>(r.widths.size()) + 1), 0u);
  }
}

TEST(sheet_formatting, page_setup) {
  formatted_sheet f;
  format(f, true, testing::small_route_results().segments);
  const page_setup_values& p = f.sheet->page_values();
  EXPECT_EQ(p.print_title_first_row, 1);
  EXPECT_EQ(p.print_title_last_row, 2);
  EXPECT_EQ(p.left_header, "&11\n\n\n      示例公路");
  EXPECT_EQ(p.center_header, "");
  EXPECT_EQ(p.right_header, "&11\n\n\n第 &P 页  共 &N 页");
  EXPECT_EQ(p.left_footer, "                    编  制：");
  EXPECT_EQ(p.center_footer, "复  核：");
  EXPECT_EQ(p.right_footer, "审　核：                         ");
  // Margins are in points, 72 to the inch: 85.03937 is 30 mm, 34.01575 is 12 mm and 36.85039 is 13
  // mm, while 18.72, 34.56 and 30.96 are 0.26, 0.48 and 0.43 inch. The millimetre values are
  // rounded here, hence their wider tolerance.
  EXPECT_NEAR(p.left_margin, 85.03937, 1e-4);
  EXPECT_NEAR(p.right_margin, 34.01575, 1e-4);
  EXPECT_NEAR(p.top_margin, 18.72, 1e-9);
  EXPECT_NEAR(p.bottom_margin, 36.85039, 1e-4);
  EXPECT_NEAR(p.header_margin, 34.56, 1e-9);
  EXPECT_NEAR(p.footer_margin, 30.96, 1e-9);
  EXPECT_EQ(p.paper_size, xl_paper_a3);
  EXPECT_EQ(p.orientation, xl_landscape);
}

// The route title went into the header as it stood: its "&" acted as a code ("R&D" printed the
// date) and a long title passed the header's limit.
TEST(sheet_formatting, route_title_prints_as_it_stands_as_far_as_the_header_holds_it) {
  struct row {
    const char* name;
    std::string title;
    std::string header_title;  // after the size code, the line feeds and the blanks
  };
  // The whole header holds 255 characters; its codes, the blanks and the right section take 36.
  const std::vector<row> rows = {
      {"empty", "", ""},
      {"date code", "R&D试验路", "R&&D试验路"},
      {"picture code", "S&G高速", "S&&&B&BG高速"},
      {"long", std::string(300, 'x'), std::string(219, 'x')},
      {"long Chinese", repeated("路", 300), repeated("路", 219)},
      {"ampersands", std::string(300, '&'), std::string(218, '&')},
      {"picture code at the end of the room", std::string(217, 'x') + "&G", std::string(217, 'x') + "&&"},
  };
  // A doubled "&" prints one and is not split at the limit: 300 ampersands give 109 pairs, 218
  // characters, and the last place stays free. Before a "G" the pair is followed by &B&B, bold on
  // and off again, which keeps "&" and "G" apart. After 217 x the pair just fills the room, so the
  // separator and the "G" are dropped.
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    formatted_sheet f;
    format(f, false, testing::small_route_results().segments, r.title);
    const page_setup_values& p = f.sheet->page_values();
    EXPECT_EQ(p.left_header, "&11\n\n\n      " + r.header_title);
    EXPECT_EQ(p.right_header, "&11\n\n\n第 &P 页  共 &N 页");
  }
}

// A printed page holds the repeated title rows and one block of 40 table rows between the top and
// bottom margins of A3 landscape (Excel lets the header stand in the top margin).
TEST(sheet_formatting, a_page_holds_the_title_rows_and_one_block) {
  formatted_sheet f;
  format(f, true, testing::tangent_route_results(200).segments);
  const worksheet& s = *f.sheet;
  const page_setup_values& p = s.page_values();
  ASSERT_EQ(p.paper_size, xl_paper_a3);
  ASSERT_EQ(p.orientation, xl_landscape);
  // A3 landscape is 297 mm high, about 841.9 points; less the margins of 18.72 and 36.85, some
  // 786.3 remain. Rows of 70, 32 and 16 points, as tested above for comm, would need 102 + 40 * 16
  // = 742. Raising a row height or a margin has to stay within that difference, or a block spills
  // onto a second page.
  const double page_height = 297 / 25.4 * 72;  // points
  const double body = page_height - p.top_margin - p.bottom_margin;
  double title_rows = 0;
  for (int row = p.print_title_first_row; row <= p.print_title_last_row; ++row) title_rows += s.row_heights().at(row);
  // The first rows of blocks 1, 2 and 12. Block 12 ends at row 482, still within the rows that are
  // given a height.
  for (int first : {3, 43, 443}) {
    double block = 0;
    for (int row = first; row < first + table_rows_per_page; ++row) block += s.row_heights().at(row);
    EXPECT_LE(title_rows + block, body) << "rows from " << first;
  }
}

TEST(sheet_formatting, table_rows_count_curves_twice_in_the_prescribed_layout) {
  run_results r = testing::small_route_results();
  // Types 1, 2, 31, 5, 11, 6, 3, 4: four one-row and four two-row segments, plus the closing row.
  EXPECT_EQ(prescribed_table_rows(r.segments), 13);
  EXPECT_EQ(detailed_table_rows(r.segments), 8);
  // One boundary means no segment. The prescribed layout still has its closing row, and the
  // detailed one counts one row rather than none, so that a page is framed even for an empty
  // table.
  r.segments.seg_boundary_count = 1;
  EXPECT_EQ(prescribed_table_rows(r.segments), 1);
  EXPECT_EQ(detailed_table_rows(r.segments), 1);
}

// True when line style, weight and colour all match. A false result can therefore mean a line of
// another weight as well as no line.
bool has_bottom(const worksheet& sheet, const std::string& cell, int weight) {
  const border_line& b = format_at(sheet, cell).bottom;
  return b.line_style == xl_continuous && b.weight == weight && b.color_index == xl_color_index_automatic;
}

// The frame follows the page count; the separators (prescribed only) and the page breaks close
// every page but the last.
TEST(sheet_formatting, frame_page_separators_and_page_breaks_follow_the_page_count) {
  struct row {
    const char* name;
    bool prescribed;
    int tangent_segments;
    int last_framed_row;
  };
  // The last framed row is 2 heading rows plus 40 for each page begun. The prescribed layout adds
  // a closing row: 39 segments make 40 rows and end at row 42, 40 segments make 41 rows and end at
  // row 82. The detailed layout has no such row and turns the page at 41 segments. The longest
  // cases show that the frame goes on past row 500, where the row heights stop.
  const std::vector<row> rows = {
      {"prescribed no segment", true, 0, 42},     {"prescribed 39 rows and closing", true, 39, 42},
      {"prescribed 41 rows", true, 40, 82},       {"prescribed 600 rows", true, 599, 602},
      {"detailed no segment", false, 0, 42},      {"detailed 40 segments", false, 40, 42},
      {"detailed 41 segments", false, 41, 82},    {"detailed 999 segments", false, 999, 1002},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    formatted_sheet f;
    format(f, r.prescribed, testing::tangent_route_results(r.tangent_segments).segments);
    const worksheet& s = *f.sheet;
    const std::string last = r.prescribed ? "N" : "P";
    const std::string end = std::to_string(r.last_framed_row);
    const cell_format& top_left = format_at(s, "A2");
    EXPECT_EQ(top_left.left.weight, xl_medium);
    EXPECT_EQ(top_left.top.weight, xl_medium);
    EXPECT_EQ(top_left.right.weight, xl_thin);
    EXPECT_TRUE(has_bottom(s, "A2", xl_thin));
    EXPECT_EQ(format_at(s, last + end).right.weight, xl_medium);
    EXPECT_TRUE(has_bottom(s, last + end, xl_medium));
    EXPECT_TRUE(has_bottom(s, "C" + end, xl_medium));
    const std::string below = std::to_string(r.last_framed_row + 1);
    // The row under the frame must be bare, so a frame that is one page too long fails as well as
    // one that is too short.
    EXPECT_FALSE(format_at(s, "C" + below).bottom.present());
    EXPECT_FALSE(format_at(s, "A" + below).left.present());
    int pages = (r.last_framed_row - 2) / 40;
    // A page break under every block but the last.
    std::set<int> breaks;
    // A break is stored as the first row of the page after it: the first block is rows 3 to 42, so
    // its break is 43. With a single page the set stays empty.
    for (int p = 1; p < pages; ++p) breaks.insert(40 * p + 3);
    EXPECT_EQ(s.page_breaks(), breaks);
    for (int p = 1; p < pages; ++p) {
      const std::string separator = std::to_string(40 * p + 2);
      // The separator lies under the block's last row, 42 for the first page. In the detailed
      // layout the same check must come out false.
      EXPECT_EQ(has_bottom(s, "E" + separator, xl_medium), r.prescribed) << separator;
      const std::string above = std::to_string(40 * p + 1);
      // The row above the separator keeps its thin line in both layouts, so the medium line has
      // not spread over the block.
      EXPECT_TRUE(has_bottom(s, "E" + above, xl_thin));
    }
  }
}

}  // namespace
}  // namespace yxsd
