// Whole workbooks of the table run read back by a real reader (openpyxl): every cell, merge,
// column width and row height as the run left them in the workbook, and the fonts, number
// formats, frame and page set-up as a spreadsheet program finds them in the file.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "support/scripted_desktop.h"
#include "support/temp_folder.h"
#include "support/xlsx_dump.h"
#include "tables/sheet_formatting.h"
#include "tables/table_fixture.h"
#include "tables/table_run.h"

namespace yxsd {
namespace {

using namespace yxsd::testing;

// Runs the table command against a scripted screen, dumps the workbook it opened and compares that
// dump with the workbook object still held by the connection. Small parsers near the top cut the
// dump's tab and comma separated texts into fields. The expect functions then check one sheet each
// for cells, layout, number formats, fonts with frame, and page set-up. Each takes its expected
// values either from the worksheet in memory or from constants that vary with the test case. The
// run has to finish before any comparison, since it supplies both sides.
std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::istringstream in(text);
  // Empty pieces in the middle are kept but a trailing one is dropped: "a,,b" gives three parts,
  // "a,b," gives two, and empty text gives none. That is why callers check the count before they
  // index.
  for (std::string part; std::getline(in, part, separator);) parts.push_back(part);
  return parts;
}

// One field of a cell's dumped style ("font", "num", "h", "v", "wrap", "border"); empty for a
// cell the file does not hold.
std::string style_field(const xlsx_dump& file, const std::string& sheet, const std::string& cell,
                        const std::string& field) {
  // The "=" belongs to the match, so a short field such as "h" cannot match a longer name that
  // starts with the same letter.
  for (const std::string& part : split(file.get("style", sheet, cell), '\t'))
    if (part.starts_with(field + "=")) return part.substr(field.size() + 1);
  return "";
}

// The font's name and size, without bold and italic.
std::string font(const xlsx_dump& file, const std::string& sheet, const std::string& cell) {
  const std::vector<std::string> f = split(style_field(file, sheet, cell, "font"), ',');
  return f.size() < 2 ? "" : f[0] + "," + f[1];
}

// The enumerators serve directly as indexes into the split border field, so reordering them would
// make the checks read the wrong side.
enum class side { left, top, bottom, right };  // the order of the dump's border field

std::string border(const xlsx_dump& file, const std::string& sheet, const std::string& cell, side s) {
  const std::vector<std::string> sides = split(style_field(file, sheet, cell, "border"), ',');
  // Anything but four sides reads as "none", so a cell the file does not hold counts as having no
  // border.
  return sides.size() == 4 ? sides[static_cast<std::size_t>(s)] : "none";
}

// A number as a spreadsheet program shows it through a pattern of 0 slots, a decimal point,
// escaped (\x) and quoted ("...") literals, independent of the code that wrote the pattern.
std::string shown(const std::string& pattern, double value) {
  struct token {
    char kind;  // '0', '.' or 'l' for a literal
    std::string text;
  };
  // The pattern is cut into tokens first, because the slots have to be counted before the first
  // digit can be placed.
  std::vector<token> tokens;
  for (std::size_t i = 0; i < pattern.size();) {
    const char c = pattern[i];
    if (c == '\\') {
      // An escaped or quoted character becomes a literal token, so a 0 or a point inside one is
      // not counted as a slot or taken for the decimal point.
      tokens.push_back({'l', pattern.substr(i + 1, 1)});
      i += 2;
    } else if (c == '"') {
      const std::size_t end = pattern.find('"', i + 1);
      tokens.push_back({'l', pattern.substr(i + 1, end - i - 1)});
      i = end + 1;
    } else {
      tokens.push_back({c == '0' || c == '.' ? c : 'l', std::string(1, c)});
      ++i;
    }
  }
  // Without a decimal point this ends at tokens.size(), which makes every 0 an integer slot.
  std::size_t point = 0;
  while (point < tokens.size() && tokens[point].kind != '.') ++point;
  int slots = 0, decimals = 0;
  for (std::size_t k = 0; k < tokens.size(); ++k)
    if (tokens[k].kind == '0') ++(k < point ? slots : decimals);
  std::vector<char> digits(64);
  // Rounds to as many decimals as the pattern has slots after the point. The sign is left off here
  // and put in front of the whole output later, ahead of any literal.
  std::snprintf(digits.data(), digits.size(), "%.*f", decimals, std::abs(value));
  const std::string text = digits.data();
  std::string whole = text.substr(0, text.find('.'));
  const std::string fraction = decimals > 0 ? text.substr(text.find('.') + 1) : "";
  // Zero padding makes the whole part at least as long as the slot count, so the subtraction below
  // cannot wrap. With four slots, 500 becomes "0500" and K0+000.000 shows K0+500.000.
  if (static_cast<int>(whole.size()) < slots) whole.insert(0, slots - whole.size(), '0');
  // With four slots, 12345 leaves next at 1: the first slot takes "12", and the others take "3",
  // "4" and "5" around the plus sign, giving K12+345.678.
  std::size_t next = whole.size() - static_cast<std::size_t>(slots);  // the surplus goes to the first slot
  std::size_t next_fraction = 0;
  std::string out = value < 0 ? "-" : "";
  bool first = true;
  for (std::size_t k = 0; k < tokens.size(); ++k) {
    if (tokens[k].kind != '0') {
      out += tokens[k].text;
    } else if (k > point) {
      out += fraction[next_fraction++];
    } else {
      out += first ? whole.substr(0, next + 1) : whole.substr(next, 1);
      ++next;
      first = false;
    }
  }
  return out;
}

struct xlsx_case {
  const char* name;
  int check11;
  const char* route;      // small (the fixture's eight segments) or tangents45
  const char* last;       // the table's last column
  int pages;              // of the framed table
  const char* separator;  // the bottom line of every page but the last
  std::string title = "示例公路";
  std::string header_title = "示例公路";  // in the header's codes
};

// Looks up every filled cell of the worksheet in the dump, where a number reads as "n", a tab and
// the value, and a text as "s", a tab and the text.
void expect_cells_as_written(const worksheet& sheet, const xlsx_dump& file) {
  std::size_t written = 0;
  for (const auto& [where, content] : sheet.contents()) {
    const std::string cell = address_text(cell_address(where.first, where.second));
    const std::string read = file.get("cell", sheet.name(), cell);
    if (const double* number = std::get_if<double>(&content.value)) {
      ++written;
      // Stops here on a mismatch, so std::stod is not handed a text or an empty entry.
      ASSERT_TRUE(read.starts_with("n\t")) << cell << " " << read;
      EXPECT_NEAR(std::stod(read.substr(2)), *number, 1e-9) << cell;
    } else if (const std::string* text = std::get_if<std::string>(&content.value); text && !text->empty()) {
      ++written;
      EXPECT_EQ(undumped_text(read), "s\t" + *text) << cell;
    }
  }
  // The empty text leaves its cell empty in the file, and nothing else is there.
  EXPECT_EQ(file.on_sheet("cell", sheet.name()).size(), written);
}

void expect_layout_as_set(const worksheet& sheet, const xlsx_dump& file) {
  std::set<std::string> merges;
  for (const merged_area& m : sheet.merged_areas()) merges.insert(sheet.name() + "\t" + address_text(m));
  std::set<std::string> read_merges;
  // The tab after the name keeps out sheets whose names merely begin with this one.
  for (const std::string& m : file.merges)
    if (m.starts_with(sheet.name() + "\t")) read_merges.insert(m);
  EXPECT_EQ(read_merges, merges);

  // The file adds the cell padding to the width set, a fraction of a character.
  const std::map<std::string, std::string> widths = file.on_sheet("width", sheet.name());
  // Equal sizes together with the lookup of each column below mean that both sides hold the same
  // columns.
  EXPECT_EQ(widths.size(), sheet.column_widths().size());
  for (const auto& [column, width] : sheet.column_widths()) {
    const auto read = widths.find(column_letters(column));
    ASSERT_NE(read, widths.end()) << column_letters(column);
    // A width set to 10 may read back as anything from 10 up to, but not including, 11. Row
    // heights get no such allowance.
    EXPECT_GE(std::stod(read->second), width) << column_letters(column);
    EXPECT_LT(std::stod(read->second), width + 1) << column_letters(column);
  }
  const std::map<std::string, std::string> heights = file.on_sheet("height", sheet.name());
  EXPECT_EQ(heights.size(), sheet.row_heights().size());
  for (const auto& [row, height] : sheet.row_heights()) {
    const auto read = heights.find(std::to_string(row));
    ASSERT_NE(read, heights.end()) << "row " << row;
    EXPECT_DOUBLE_EQ(std::stod(read->second), height) << "row " << row;
  }
}

// Every number format of the table's columns reads as the table meant it.
void expect_number_formats_shown(const worksheet& sheet, const xlsx_dump& file) {
  // The columns that were given a width define the table here; the width itself is not used.
  for (const auto& [column, width] : sheet.column_widths()) {
    const std::string letters = column_letters(column);
    const cell_content* third = sheet.cell(3, column);
    ASSERT_NE(third, nullptr) << letters;
    // The pattern comes from the worksheet in memory and the code from the file. The two may be
    // spelled differently, so what they display is compared, not their text.
    const std::string pattern = third->format.number_format;
    const std::string code = undumped_text(style_field(file, sheet.name(), letters + "3", "num"));
    // Row 500 must carry the same format as row 3, so the format has to reach down the column and
    // not stop at the first rows.
    EXPECT_EQ(undumped_text(style_field(file, sheet.name(), letters + "500", "num")), code) << letters;
    if (pattern == "K0+000.000") {
      EXPECT_EQ(shown(code, 12345.678), "K12+345.678") << letters << " " << code;
      EXPECT_EQ(shown(code, 500), "K0+500.000") << letters << " " << code;
    } else if (pattern == "0.000") {
      EXPECT_EQ(shown(code, 3.5), "3.500") << letters << " " << code;
    } else {
      // Any other pattern has to be the general one, so a new format in the tables fails here
      // until it gets its own branch.
      EXPECT_EQ(pattern, general_number_format) << letters;
      EXPECT_EQ(code, general_number_format) << letters;
    }
  }
}

void expect_fonts_and_frame(const std::string& s, const xlsx_dump& file, const xlsx_case& c) {
  const std::string last = c.last;
  EXPECT_EQ(font(file, s, "A1"), "宋体,24.0");
  EXPECT_EQ(font(file, s, "A2"), "宋体,10.0");
  EXPECT_EQ(style_field(file, s, "A2", "wrap"), "0");
  for (const std::string& cell : {std::string("B2"), std::string("C3"), last + "500"}) {
    EXPECT_EQ(font(file, s, cell), "宋体,10.0") << cell;
    EXPECT_EQ(style_field(file, s, cell, "h"), "center") << cell;
    EXPECT_EQ(style_field(file, s, cell, "v"), "center") << cell;
    EXPECT_EQ(style_field(file, s, cell, "wrap"), "1") << cell;
  }
  EXPECT_FALSE(font(file, s, "A501").starts_with("宋体"));

  const std::string end = std::to_string(40 * c.pages + 2);
  const std::string below = std::to_string(40 * c.pages + 3);
  EXPECT_EQ(border(file, s, "A2", side::left), "medium");
  EXPECT_EQ(border(file, s, "A2", side::top), "medium");
  EXPECT_EQ(border(file, s, last + end, side::right), "medium");
  EXPECT_EQ(border(file, s, last + end, side::bottom), "medium");
  EXPECT_EQ(border(file, s, "C10", side::left), "thin");
  EXPECT_EQ(border(file, s, "C10", side::bottom), "thin");
  EXPECT_EQ(border(file, s, "C" + below, side::bottom), "none");
  EXPECT_EQ(border(file, s, "A" + below, side::left), "none");
  for (int p = 1; p < c.pages; ++p)
    EXPECT_EQ(border(file, s, "E" + std::to_string(40 * p + 2), side::bottom), c.separator) << "page " << p;
  // A page break under every block but the last, by the last row above it.
  std::string breaks;
  for (int p = 1; p < c.pages; ++p) breaks += (p > 1 ? "," : "") + std::to_string(40 * p + 2);
  EXPECT_EQ(file.get("row_breaks", s), c.pages > 1 ? breaks : "(missing)");
}

void expect_page_setup(const std::string& s, const xlsx_dump& file, const xlsx_case& c) {
  EXPECT_EQ(file.get("raw_header", s),
            "&L&11\\n\\n\\n      " + c.header_title + "&R&11\\n\\n\\n第 &P 页  共 &N 页");
  EXPECT_EQ(file.get("raw_footer", s), "&L                    编  制：&C复  核：&R审\u3000核：" + std::string(25, ' '));
  const std::vector<std::string> margins = split(file.get("margins", s), '\t');
  const double inches[] = {1.18110236220472, 0.47244094488189, 0.26, 0.511811023622047, 0.48, 0.43};
  ASSERT_EQ(margins.size(), 6u);
  for (std::size_t k = 0; k < 6; ++k) EXPECT_NEAR(std::stod(margins[k]), inches[k], 1e-9) << "margin " << k;
  EXPECT_EQ(file.get("paper", s), "8\tlandscape");
  EXPECT_EQ(file.get("titles", s), "$1:$2");
}

// Two detailed sheets formatted by the table run's own formatting, a few cells written, and the
// file read back: values, merges, formats, sizes and page set-up as a spreadsheet program finds them.
TEST(table_sheet_file, holds_what_the_table_commands_set) {
  if (!xlsx_reader_available()) GTEST_SKIP() << "python3 with openpyxl is missing";
  documents_in_temp_folder documents("yxsd-spreadsheet");
  scripted_desktop desk;
  const segment_table segments = small_route_results().segments;  // one page
  spreadsheet_connection xl;
  xl.start().set_visible(true);
  xl.xl_app->add_workbook();
  xl.xl_book = &xl.xl_app->active_workbook();
  for (const char* name : {"大货车－返向", "小客车－返向"}) {
    comm(xl, desk, segments, "G312 某某公路");
    xl.xl_sheet->set_name(name);
    xl.xl_sheet->range("A1:P1").set_merge_cells(true);
    xl.xl_sheet->cells(1, 1).set_value("运行速度计算表（小客车返向）");
  }
  worksheet& sheet = *xl.xl_sheet;
  sheet.cells(2, 16).set_value("备      注");
  sheet.cells(3, 1).set_value(1);
  sheet.cells(3, 2).set_value(12345.678);
  sheet.cells(3, 4).set_value(200.5);
  sheet.cells(3, 16).set_value("");
  sheet.cells(501, 2).set_value(99999.5);

  std::vector<std::string> written = finish_workbook(xl, desk);
  ASSERT_EQ(written.size(), 1u);
  // The number counts up through the process, and other tests of this program write workbooks too.
  const std::filesystem::path path(written[0]);
  EXPECT_EQ(path.parent_path(), std::filesystem::path(documents.path()));
  EXPECT_EQ(path.filename().string().rfind("Book", 0), 0u);
  EXPECT_EQ(path.extension(), ".xlsx");
  EXPECT_EQ(desk.opened, written);
  EXPECT_TRUE(desk.messages.empty());

  std::optional<xlsx_dump> file = read_xlsx(written[0]);
  ASSERT_TRUE(file);
  const std::string s = "小客车－返向";
  EXPECT_EQ(file->get("sheets"), s + "\t大货车－返向\tSheet1\tSheet2\tSheet3");
  EXPECT_EQ(file->get("active"), s);

  // Values: numbers stay numbers, the empty text leaves its cell empty.
  EXPECT_EQ(file->get("cell", s, "A1"), "s\t运行速度计算表（小客车返向）");
  EXPECT_EQ(file->get("cell", s, "P2"), "s\t备      注");
  EXPECT_EQ(file->get("cell", s, "A3"), "n\t1.0");
  EXPECT_EQ(file->get("cell", s, "B3"), "n\t12345.678");
  EXPECT_EQ(file->get("cell", s, "P3"), "(missing)");
  EXPECT_EQ(file->get("cell", s, "B501"), "n\t99999.5");
  EXPECT_EQ(file->merges, (std::set<std::string>{s + "\tA1:P1", "大货车－返向\tA1:P1"}));

  // Formats: the stations escaped so that they read K12+345.678, column D ends with three decimals.
  const std::string outline = "\tcolors=auto,auto,auto,auto";
  EXPECT_EQ(file->get("style", s, "B3"),
            "font=宋体,10.0,0,0\tnum=\\\\K0\\\\+000.000\th=center\tv=center\twrap=1\tshrink=0\trot=0"
            "\tborder=thin,thin,thin,thin" + outline);
  EXPECT_EQ(file->get("style", s, "D3"),
            "font=宋体,10.0,0,0\tnum=0.000\th=center\tv=center\twrap=1\tshrink=0\trot=0"
            "\tborder=thin,thin,thin,thin" + outline);
  EXPECT_EQ(file->get("style", s, "A2"),
            "font=宋体,10.0,0,0\tnum=General\th=center\tv=center\twrap=0\tshrink=0\trot=0"
            "\tborder=medium,medium,thin,thin" + outline);
  EXPECT_EQ(file->get("style", s, "P42"),
            "font=宋体,10.0,0,0\tnum=General\th=center\tv=center\twrap=1\tshrink=0\trot=0"
            "\tborder=thin,thin,medium,medium" + outline);
  EXPECT_EQ(file->get("style", s, "A1"),
            "font=宋体,24.0,0,0\tnum=General\th=center\tv=center\twrap=1\tshrink=0\trot=0"
            "\tborder=none,none,medium,none" + outline);
  // Past row 500 the formatting stops; the value keeps the default format.
  EXPECT_EQ(file->get("style", s, "B501"),
            "font=Calibri,11.0,0,0\tnum=General\th=None\tv=None\twrap=0\tshrink=0\trot=0"
            "\tborder=none,none,none,none\tcolors=auto,auto,auto,auto");
  // One format object per distinct format, not per cell: a handful for 16000 formatted cells.
  EXPECT_LT(std::stoi(file->get("formats")), 40);

  // Widths in characters (the file adds the cell padding), heights in points.
  EXPECT_EQ(file->get("width", s, "A"), "4.7109375");
  EXPECT_EQ(file->get("width", s, "C"), "12.7109375");
  EXPECT_EQ(file->get("width", s, "P"), "25.7109375");
  EXPECT_EQ(file->get("width", s, "Q"), "(missing)");
  EXPECT_EQ(file->get("height", s, "1"), "70.0");
  EXPECT_EQ(file->get("height", s, "2"), "32.0");
  EXPECT_EQ(file->get("height", s, "500"), "16.0");
  EXPECT_EQ(file->get("height", s, "501"), "(missing)");

  // Page set-up.
  EXPECT_EQ(file->get("titles", s), "$1:$2");
  EXPECT_EQ(file->get("raw_header", s), "&L&11\\n\\n\\n      G312 某某公路&R&11\\n\\n\\n第 &P 页  共 &N 页");
  EXPECT_EQ(file->get("raw_footer", s),
            "&L                    编  制：&C复  核：&R审\u3000核：" + std::string(25, ' '));
  EXPECT_EQ(file->get("header", s, "left"), "11");
  EXPECT_EQ(file->get("header", s, "center"), "");
  EXPECT_EQ(file->get("header", s, "right"), "11");
  EXPECT_EQ(file->get("margins", s), "1.18110236220472\t0.47244094488189\t0.26\t0.511811023622047\t0.48\t0.43");
  EXPECT_EQ(file->get("paper", s), "8\tlandscape");
  // The initial sheets keep the file's defaults.
  EXPECT_EQ(file->get("paper", "Sheet1"), "None\tNone");
  EXPECT_EQ(file->get("raw_header", "Sheet1"), "");
  EXPECT_EQ(file->get("titles", "Sheet1"), "");
}

class tables_xlsx_file : public ::testing::TestWithParam<xlsx_case> {};

TEST_P(tables_xlsx_file, reads_back_as_written) {
  if (!xlsx_reader_available()) GTEST_SKIP() << "python3 with openpyxl is missing";
  const xlsx_case& c = GetParam();
  documents_in_temp_folder documents("yxsd-tables-xlsx");
  settings options;
  options.prescribed_table_format = c.check11;
  scripted_desktop screen;
  route_geometry geometry = small_route_geometry();
  geometry.route_title = c.title;
  run_results results = std::string(c.route) == "small" ? small_route_results() : tangent_route_results(45);
  spreadsheet_connection connection;
  xpcmdbutton1_click(options, screen, geometry, results, connection);
  ASSERT_TRUE(screen.messages.empty()) << screen.messages[0].text;
  ASSERT_EQ(screen.opened.size(), 1u);
  const std::optional<xlsx_dump> file = read_xlsx(screen.opened[0]);
  ASSERT_TRUE(file);

  const workbook& book = *connection.xl_book;
  std::string names;
  for (int i = 0; i < book.sheet_count(); ++i) names += (i ? "\t" : "") + book.sheet(i).name();
  EXPECT_EQ(file->get("sheets"), names);
  ASSERT_GE(book.sheet_count(), 4);
  for (int i = 0; i < 4; ++i) {
    const worksheet& sheet = book.sheet(i);
    SCOPED_TRACE(sheet.name());
    expect_cells_as_written(sheet, *file);
    expect_layout_as_set(sheet, *file);
    expect_number_formats_shown(sheet, *file);
    expect_fonts_and_frame(sheet.name(), *file, c);
    expect_page_setup(sheet.name(), *file, c);
  }
}

INSTANTIATE_TEST_SUITE_P(
    layouts, tables_xlsx_file,
    ::testing::Values(xlsx_case{"prescribed_small", 1, "small", "N", 1, "medium"},
                      xlsx_case{"detailed_small", 0, "small", "P", 1, "thin"},
                      xlsx_case{"prescribed_two_pages", 1, "tangents45", "N", 2, "medium"},
                      xlsx_case{"detailed_two_pages", 0, "tangents45", "P", 2, "thin"},
                      xlsx_case{"title_with_codes", 0, "small", "P", 1, "thin", "R&D试验路S&G高速&[Picture]",
                                "R&&D试验路S&&&B&BG高速&&&B&B[Picture]"},
                      xlsx_case{"long_title", 1, "small", "N", 1, "medium", std::string(300, 'x'),
                                std::string(219, 'x')}),
    [](const ::testing::TestParamInfo<xlsx_case>& info) { return info.param.name; });

}  // namespace
}  // namespace yxsd
