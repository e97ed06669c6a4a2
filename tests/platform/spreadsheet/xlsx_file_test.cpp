// Workbooks written as .xlsx and read back with openpyxl: what the table commands set must be
// what a spreadsheet program finds in the file.
#include <gtest/gtest.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

#include "platform/failures.h"
#include "platform/spreadsheet/spreadsheet.h"
#include "platform/spreadsheet/xlsx_failure.h"
#include "support/scripted_desktop.h"
#include "support/temp_folder.h"
#include "support/xlsx_dump.h"

namespace yxsd {
namespace {

using testing::documents_in_temp_folder;
using testing::read_xlsx;
using testing::scripted_desktop;
using testing::xlsx_dump;

// GTEST_SKIP returns from the function it stands in, so this has to be a macro used directly in a
// test body. In a helper function only the helper would end and the test would run on.
#define SKIP_WITHOUT_OPENPYXL()                                                  \
  if (!testing::xlsx_reader_available()) GTEST_SKIP() << "python3 with openpyxl is missing"

// A sheet prepared the way the table commands prepare one for printing (16 columns, one page).
void format_like_a_table(application& app, worksheet& sheet) {
  // One call formats 16 columns by 500 rows, 8000 cells. Later statements override parts of what
  // the whole area got first, so their order decides the result.
  cell_range area = sheet.range("A1:P500");
  area.set_horizontal_alignment(xl_center);
  area.set_vertical_alignment(xl_center);
  area.set_wrap_text(true);
  // Has to follow the wrap setting of the whole area, which covers A2 too; the other way round A2
  // would read back with wrap=1.
  sheet.range("A2:A2").set_wrap_text(false);
  area.set_orientation(0);
  area.set_add_indent(false);
  area.set_shrink_to_fit(false);
  area.set_merge_cells(false);
  area.font().set_name("宋体");
  sheet.range("A1:p1").font().set_size(24);
  sheet.range("A2:p2").font().set_size(10);
  sheet.range("A3:P500").font().set_size(10);
  sheet.rows("1:1").set_row_height(70);
  sheet.rows("2:2").set_row_height(32);
  sheet.rows("3:500").set_row_height(16);
  sheet.range("A:A").set_column_width(4);
  sheet.range("b:c").set_column_width(12);
  sheet.range("p:p").set_column_width(25);
  sheet_page_setup setup = sheet.page_setup();
  setup.set_print_title_rows("$1:$2");
  // In header text &11 sets the font size, and &P and &N stand for page number and page count. The
  // line break after 11 ends the size; a digit there would be read as part of it.
  setup.set_left_header("&11\n\n\n      G312 某某公路");
  setup.set_right_header("&11\n\n\n第 &P 页  共 &N 页");
  setup.set_left_footer("                    编  制：");
  setup.set_center_footer("复  核：");
  setup.set_right_footer("审\u3000核：" + std::string(25, ' '));
  // Margins are set in points and read back in inches, so the two conversions must cancel out:
  // 1.18110236220472 inches are about 85.04 points and have to return with the same digits.
  setup.set_left_margin(app.inches_to_points(1.18110236220472));
  setup.set_right_margin(app.inches_to_points(0.47244094488189));
  setup.set_top_margin(app.inches_to_points(0.26));
  setup.set_bottom_margin(app.inches_to_points(0.511811023622047));
  setup.set_header_margin(app.inches_to_points(0.48));
  setup.set_footer_margin(app.inches_to_points(0.43));
  setup.set_paper_size(xl_paper_a3);
  setup.set_orientation(xl_landscape);
  cell_range frame = sheet.range("A2:P42");
  // Relies on the border constants being consecutive with the four outer edges before the two
  // inside lines. The edges come out medium, the grid between the cells thin.
  for (int index = xl_edge_left; index <= xl_inside_horizontal; ++index) {
    range_border border = frame.borders(index);
    border.set_line_style(xl_continuous);
    border.set_weight(index <= xl_edge_right ? xl_medium : xl_thin);
    border.set_color_index(xl_color_index_automatic);
  }
  // Column D lies in this range and in the next one. The later call wins, so D3 reads back as
  // 0.000 while B3 keeps the station format.
  sheet.range("B3:D500").set_number_format_local("K0+000.000");
  sheet.range("D3:E500").set_number_format_local("0.000");
}

// GoogleTest builds the fixture anew for each test, so every test gets its own documents folder,
// where finish_workbook saves, and a desktop that has recorded nothing yet.
class xlsx_file : public ::testing::Test {
 protected:
  documents_in_temp_folder documents{"yxsd-spreadsheet"};
  scripted_desktop desk;
};

TEST_F(xlsx_file, holds_what_the_table_commands_set) {
  SKIP_WITHOUT_OPENPYXL();
  spreadsheet_connection xl;
  // finish_workbook writes nothing for an application that was never made visible, so without this
  // call there would be no file to read.
  xl.start().set_visible(true);
  xl.xl_app->add_workbook();
  xl.xl_book = &xl.xl_app->active_workbook();
  for (const char* name : {"大货车－返向", "小客车－返向"}) {
    xl.xl_sheet = &xl.xl_app->add_sheet();
    format_like_a_table(*xl.xl_app, *xl.xl_sheet);
    xl.xl_sheet->set_name(name);
    // Has to come after the formatting, which turns merging off for the whole area, row 1
    // included.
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
  EXPECT_EQ(written[0], documents.file("Book1.xlsx"));
  EXPECT_EQ(desk.opened, written);
  EXPECT_TRUE(desk.messages.empty());

  std::optional<xlsx_dump> file = read_xlsx(written[0]);
  ASSERT_TRUE(file);
  const std::string s = "小客车－返向";
  // Each added sheet goes in front of the others and becomes the active one. The name added second
  // therefore comes first, and the three sheets the workbook began with stay at the end.
  EXPECT_EQ(file->get("sheets"), s + "\t大货车－返向\tSheet1\tSheet2\tSheet3");
  EXPECT_EQ(file->get("active"), s);

  // Values: numbers stay numbers, the empty text leaves its cell empty.
  EXPECT_EQ(file->get("cell", s, "A1"), "s\t运行速度计算表（小客车返向）");
  EXPECT_EQ(file->get("cell", s, "P2"), "s\t备      注");
  // The dump marks text with s and numbers with n, and gives numbers as floating point, so the
  // integer 1 reads 1.0.
  EXPECT_EQ(file->get("cell", s, "A3"), "n\t1.0");
  EXPECT_EQ(file->get("cell", s, "B3"), "n\t12345.678");
  EXPECT_EQ(file->get("cell", s, "P3"), "(missing)");
  EXPECT_EQ(file->get("cell", s, "B501"), "n\t99999.5");
  EXPECT_EQ(file->merges, (std::set<std::string>{s + "\tA1:P1", "大货车－返向\tA1:P1"}));

  // Formats: the stations escaped so that they read K12+345.678, column D ends with three decimals.
  const std::string outline = "\tcolors=auto,auto,auto,auto";
  // The dump doubles backslashes, and the C++ literal doubles them again: the file itself holds
  // \K0\+000.000. The font field lists name, size, bold and italic.
  EXPECT_EQ(file->get("style", s, "B3"),
            "font=宋体,10.0,0,0\tnum=\\\\K0\\\\+000.000\th=center\tv=center\twrap=1\tshrink=0\trot=0"
            "\tborder=thin,thin,thin,thin" + outline);
  EXPECT_EQ(file->get("style", s, "D3"),
            "font=宋体,10.0,0,0\tnum=0.000\th=center\tv=center\twrap=1\tshrink=0\trot=0"
            "\tborder=thin,thin,thin,thin" + outline);
  // Borders are listed as left, top, bottom, right. A2 is the upper left corner of the frame
  // A2:P42, hence medium on the first two; P42 is the opposite corner and has medium on the last
  // two.
  EXPECT_EQ(file->get("style", s, "A2"),
            "font=宋体,10.0,0,0\tnum=General\th=center\tv=center\twrap=0\tshrink=0\trot=0"
            "\tborder=medium,medium,thin,thin" + outline);
  EXPECT_EQ(file->get("style", s, "P42"),
            "font=宋体,10.0,0,0\tnum=General\th=center\tv=center\twrap=1\tshrink=0\trot=0"
            "\tborder=thin,thin,medium,medium" + outline);
  // A1 lies outside the frame, but its lower edge is the frame's upper edge. The border must be
  // recorded on both neighbouring cells, so bottom alone is medium here.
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
  // With digits 7 pixels wide and 5 pixels of padding, 12 characters take 12 * 7 + 5 = 89 pixels.
  // 89 / 7, cut down to a multiple of 1/256, is 12.7109375.
  EXPECT_EQ(file->get("width", s, "C"), "12.7109375");
  EXPECT_EQ(file->get("width", s, "P"), "25.7109375");
  // No width was set for column D, so the file must not carry one.
  EXPECT_EQ(file->get("width", s, "D"), "(missing)");
  EXPECT_EQ(file->get("height", s, "1"), "70.0");
  EXPECT_EQ(file->get("height", s, "2"), "32.0");
  EXPECT_EQ(file->get("height", s, "500"), "16.0");
  EXPECT_EQ(file->get("height", s, "501"), "(missing)");

  // Page set-up.
  EXPECT_EQ(file->get("titles", s), "$1:$2");
  // The dump writes a line break as \n. Only the left and right parts were set, so no &C part may
  // appear between them.
  EXPECT_EQ(file->get("raw_header", s), "&L&11\\n\\n\\n      G312 某某公路&R&11\\n\\n\\n第 &P 页  共 &N 页");
  EXPECT_EQ(file->get("raw_footer", s),
            "&L                    编  制：&C复  核：&R审\u3000核：" + std::string(25, ' '));
  // These are the parts as openpyxl takes them apart: 11 is the font size it finds in the &11
  // code, and the center, never set, gives an empty text.
  EXPECT_EQ(file->get("header", s, "left"), "11");
  EXPECT_EQ(file->get("header", s, "center"), "");
  EXPECT_EQ(file->get("header", s, "right"), "11");
  // The order is left, right, top, bottom, header, footer.
  EXPECT_EQ(file->get("margins", s), "1.18110236220472\t0.47244094488189\t0.26\t0.511811023622047\t0.48\t0.43");
  EXPECT_EQ(file->get("paper", s), "8\tlandscape");
  // The initial sheets keep the file's defaults.
  EXPECT_EQ(file->get("paper", "Sheet1"), "None\tNone");
  EXPECT_EQ(file->get("raw_header", "Sheet1"), "");
  EXPECT_EQ(file->get("titles", "Sheet1"), "");
}

// Cells of one column with formats that change back and forth each keep their own.
TEST_F(xlsx_file, keeps_the_format_of_each_cell_of_a_column) {
  SKIP_WITHOUT_OPENPYXL();
  workbook book("Book1");
  worksheet& sheet = book.sheet(0);
  sheet.range("A1:A6").set_value(1);
  // Column A becomes bold, plain, bold, italic, plain, bold. Equal formats are separated by
  // others, so a writer that carried one cell's format on to the next would be caught.
  sheet.range("A1").font().set_bold(true);
  sheet.range("A3").font().set_bold(true);
  sheet.range("A4").font().set_italic(true);
  sheet.range("A6").font().set_bold(true);
  // These cells have a format but no value; the format must reach the file all the same.
  sheet.range("B1:B6").font().set_italic(true);
  const std::string path = documents.file("columns.xlsx");
  book.save_as(path);
  std::optional<xlsx_dump> file = read_xlsx(path);
  ASSERT_TRUE(file);
  // Cuts the style at its first tab, which leaves the font field alone.
  auto font = [&](const std::string& where) {
    std::string style = file->get("style", "Sheet1", where);
    return style.substr(0, style.find('\t'));
  };
  const char* expected[][2] = {{"A1", "font=Calibri,11.0,1,0"}, {"A2", "font=Calibri,11.0,0,0"},
                               {"A3", "font=Calibri,11.0,1,0"}, {"A4", "font=Calibri,11.0,0,1"},
                               {"A5", "font=Calibri,11.0,0,0"}, {"A6", "font=Calibri,11.0,1,0"},
                               {"B1", "font=Calibri,11.0,0,1"}, {"B6", "font=Calibri,11.0,0,1"}};
  for (const auto& [where, style] : expected) EXPECT_EQ(font(where), style) << where;
}

TEST_F(xlsx_file, writes_every_workbook_once_and_never_over_an_existing_file) {
  SKIP_WITHOUT_OPENPYXL();
  // Takes the name the first workbook would get. The temporary stream closes at the end of this
  // statement, so the text is on disk before anything is saved.
  std::ofstream(documents.file("Book1.xlsx")) << "someone else's file";
  spreadsheet_connection xl;
  application& app = xl.start();
  app.set_visible(true);
  // The values 1 and 2 tell the two files apart, which shows that the returned paths follow the
  // order in which the workbooks were added.
  app.add_workbook().sheet(0).cells(1, 1).set_value(1);
  app.add_workbook().sheet(0).cells(1, 1).set_value(2);
  std::vector<std::string> written = finish_workbook(xl, desk);
  ASSERT_EQ(written.size(), 2u);
  EXPECT_EQ(desk.opened, written);
  for (const std::string& path : written) EXPECT_NE(path, documents.file("Book1.xlsx"));
  std::ifstream kept(documents.file("Book1.xlsx"));
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "someone else's file");
  EXPECT_EQ(read_xlsx(written[0])->get("cell", "Sheet1", "A1"), "n\t1.0");
  EXPECT_EQ(read_xlsx(written[1])->get("cell", "Sheet1", "A1"), "n\t2.0");
  // A second end of the command writes nothing more.
  EXPECT_TRUE(finish_workbook(xl, desk).empty());
  EXPECT_EQ(desk.opened.size(), 2u);
}

TEST_F(xlsx_file, names_the_file_when_nothing_opens_it) {
  // The file is still written and its path returned; the failed opening only adds one message,
  // which tells the user where the file lies.
  desk.open_succeeds = false;
  spreadsheet_connection xl;
  application& app = xl.start();
  app.set_visible(true);
  app.add_workbook();
  std::vector<std::string> written = finish_workbook(xl, desk);
  ASSERT_EQ(written.size(), 1u);
  EXPECT_TRUE(std::filesystem::exists(written[0]));
  ASSERT_EQ(desk.messages.size(), 1u);
  EXPECT_EQ(desk.messages[0].text, "表格已保存为 " + written[0] + "，没有可以打开它的程序。");
  EXPECT_EQ(desk.messages[0].title, "提示");
  EXPECT_EQ(desk.messages[0].icon, message_icon::information);
}

// Covers two states in which finish_workbook has nothing to do: a started application with a
// workbook that was never shown, and a connection that was never started. Neither may write a file
// or touch the desktop.
TEST_F(xlsx_file, shows_nothing_of_an_application_never_made_visible) {
  spreadsheet_connection hidden;
  hidden.start().add_workbook();
  EXPECT_TRUE(finish_workbook(hidden, desk).empty());
  spreadsheet_connection none;
  EXPECT_TRUE(finish_workbook(none, desk).empty());
  EXPECT_TRUE(desk.events.empty());
  EXPECT_TRUE(std::filesystem::is_empty(documents.path()));
}

TEST_F(xlsx_file, reports_a_file_that_cannot_be_written) {
  workbook book("Book1");
  std::string path = documents.file("no-such-folder/Book1.xlsx");
  try {
    book.save_as(path);
    // Reached only when save_as returns normally, so a save that fails silently does not pass.
    FAIL() << "no failure";
  } catch (const automation_error& e) {
    EXPECT_EQ(std::string(e.what()),
              "表格文件 " + path + " 无法写入（文件无法建立，文件夹不存在或没有写入权限）");
  }
}

// The library's merge function writes a text into the first cell as part of merging. An area
// without a value must still read as empty there, and one with a number must keep it as a number
// in its own format.
TEST_F(xlsx_file, keeps_the_first_cell_of_a_merged_area_empty_when_nothing_was_written) {
  SKIP_WITHOUT_OPENPYXL();
  workbook book("Book1");
  worksheet& sheet = book.sheet(0);
  sheet.range("A1:C1").set_merge_cells(true);
  sheet.range("B5:C6").set_merge_cells(true);
  sheet.range("B5").font().set_bold(true);
  sheet.cells(5, 2).set_value(7.5);
  std::string path = documents.file("merged.xlsx");
  book.save_as(path);
  std::optional<xlsx_dump> file = read_xlsx(path);
  ASSERT_TRUE(file);
  EXPECT_EQ(file->merges, (std::set<std::string>{"Sheet1\tA1:C1", "Sheet1\tB5:C6"}));
  EXPECT_EQ(file->get("cell", "Sheet1", "A1"), "(missing)");
  EXPECT_EQ(file->get("cell", "Sheet1", "B5"), "n\t7.5");
  // The first 21 characters are exactly the font field, here with bold set.
  EXPECT_EQ(file->get("style", "Sheet1", "B5").substr(0, 21), "font=Calibri,11.0,1,0");
}

// A control character in the header (a route title read from a file) made the whole file unreadable.
TEST_F(xlsx_file, leaves_control_characters_out_of_header_and_footer) {
  SKIP_WITHOUT_OPENPYXL();
  workbook book("Book1");
  sheet_page_setup setup = book.sheet(0).page_setup();
  // XML 1.0 allows no characters below the blank except tab, line feed and carriage return. So 1A,
  // 01 and 07 have to go, while the line breaks here and the tab in the footer stay.
  setup.set_left_header("&11\n\n\n      G312\x1a\x01");
  setup.set_right_footer("审\x07核：\t");
  std::string path = documents.file("control.xlsx");
  book.save_as(path);
  std::optional<xlsx_dump> file = read_xlsx(path);
  ASSERT_TRUE(file);
  EXPECT_EQ(file->get("raw_header", "Sheet1"), "&L&11\\n\\n\\n      G312");
  EXPECT_EQ(file->get("raw_footer", "Sheet1"), "&R审核：\\t");
}

// The library's English error texts (lxw_strerror) reached the user's message box inside a Chinese one.
TEST(xlsx_failure_reason, gives_every_library_error_in_chinese) {
  // Runs over the library's whole error range; LXW_MAX_ERRNO is the end marker and no error
  // itself.
  for (int code = LXW_NO_ERROR + 1; code < LXW_MAX_ERRNO; ++code) {
    std::string reason = xlsx_failure_reason(static_cast<lxw_error>(code));
    SCOPED_TRACE(lxw_strerror(static_cast<lxw_error>(code)));
    EXPECT_FALSE(reason.empty());
    // isalpha is undefined for negative values, and the bytes of Chinese UTF-8 text are negative
    // where char is signed, hence the cast.
    auto ascii_letter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; };
    EXPECT_EQ(std::count_if(reason.begin(), reason.end(), ascii_letter), 0) << reason;
  }
  EXPECT_EQ(xlsx_failure_reason(LXW_ERROR_MEMORY_MALLOC_FAILED), "内存不足");
  // A code the library may add later keeps its number.
  EXPECT_EQ(xlsx_failure_reason(LXW_MAX_ERRNO), "错误代码 " + std::to_string(LXW_MAX_ERRNO));
}

// The file writer reads a header margin of 0 as "not given" and would put its default there.
TEST_F(xlsx_file, keeps_margins_of_nothing) {
  SKIP_WITHOUT_OPENPYXL();
  workbook book("Book1");
  sheet_page_setup setup = book.sheet(0).page_setup();
  setup.set_left_margin(0);
  setup.set_header_margin(0);
  setup.set_footer_margin(0);
  std::string path = documents.file("margins.xlsx");
  book.save_as(path);
  std::optional<xlsx_dump> file = read_xlsx(path);
  ASSERT_TRUE(file);
  // The left margin can be stored as a true 0. Header and footer margins get a millionth of an
  // inch instead, which is nothing on paper but counts as given. The other three show the
  // defaults.
  EXPECT_EQ(file->get("margins", "Sheet1"), "0.0\t0.7\t0.75\t0.75\t1e-06\t1e-06");
}

}  // namespace
}  // namespace yxsd
