// Workbooks written as .xlsx and read back with openpyxl: what the sheet operations set must be
// what a spreadsheet program finds in the file. The table sheets as the table run formats them
// are read back in tests/tables.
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

// Must stand directly in the body of a test, because GTEST_SKIP returns from the function it is
// used in. It is placed first, before files are written that could not be read back. Tests that do
// not read a workbook leave it out and run without Python.
#define SKIP_WITHOUT_OPENPYXL()                                                  \
  if (!testing::xlsx_reader_available()) GTEST_SKIP() << "python3 with openpyxl is missing"

// gtest builds a new fixture object for each test, so the record of opened files and messages in
// the desktop starts anew every time.
class xlsx_file : public ::testing::Test {
 protected:
  documents_in_temp_folder documents{"yxsd-spreadsheet"};
  scripted_desktop desk;
};

// Cells of one column with formats that change back and forth each keep their own.
TEST_F(xlsx_file, keeps_the_format_of_each_cell_of_a_column) {
  SKIP_WITHOUT_OPENPYXL();
  workbook book("Book1");
  worksheet& sheet = book.sheet(0);
  // The values make all six cells exist. A2 and A5 get no format of their own and lie between
  // formatted cells, so they show whether a neighbour's format spreads to them.
  sheet.range("A1:A6").set_value(1);
  sheet.range("A1").font().set_bold(true);
  sheet.range("A3").font().set_bold(true);
  sheet.range("A4").font().set_italic(true);
  sheet.range("A6").font().set_bold(true);
  sheet.range("B1:B6").font().set_italic(true);
  const std::string path = documents.file("columns.xlsx");
  book.save_as(path);
  std::optional<xlsx_dump> file = read_xlsx(path);
  ASSERT_TRUE(file);
  // The dump gives a style as fields separated by tabs, with the font first. Without a tab, find
  // returns npos and substr keeps the whole text, so a short answer still shows up in the
  // comparison.
  auto font = [&](const std::string& where) {
    std::string style = file->get("style", "Sheet1", where);
    return style.substr(0, style.find('\t'));
  };
  // The last two numbers of a font are the flags for bold and italic: A1 has 1,0 and A4 has 0,1.
  // A1, A3 and A6 are equal but not adjacent.
  const char* expected[][2] = {{"A1", "font=Calibri,11.0,1,0"}, {"A2", "font=Calibri,11.0,0,0"},
                               {"A3", "font=Calibri,11.0,1,0"}, {"A4", "font=Calibri,11.0,0,1"},
                               {"A5", "font=Calibri,11.0,0,0"}, {"A6", "font=Calibri,11.0,1,0"},
                               {"B1", "font=Calibri,11.0,0,1"}, {"B6", "font=Calibri,11.0,0,1"}};
  for (const auto& [where, style] : expected) EXPECT_EQ(font(where), style) << where;
}

TEST_F(xlsx_file, writes_every_workbook_once_and_never_over_an_existing_file) {
  SKIP_WITHOUT_OPENPYXL();
  // Takes the file name that the first workbook, Book1, would naturally get, so that
  // finish_workbook has to choose another one.
  std::ofstream(documents.file("Book1.xlsx")) << "someone else's file";
  spreadsheet_connection xl;
  application& app = xl.start();
  // Without this, finish_workbook would write nothing, as the test of the hidden application
  // shows.
  app.set_visible(true);
  app.add_workbook().sheet(0).cells(1, 1).set_value(1);
  app.add_workbook().sheet(0).cells(1, 1).set_value(2);
  std::vector<std::string> written = finish_workbook(xl, desk);
  // An assertion that ends the test, since the elements are read by index further down.
  ASSERT_EQ(written.size(), 2u);
  EXPECT_EQ(desk.opened, written);
  for (const std::string& path : written) EXPECT_NE(path, documents.file("Book1.xlsx"));
  std::ifstream kept(documents.file("Book1.xlsx"));
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "someone else's file");
  EXPECT_EQ(read_xlsx(written[0])->get("cell", "Sheet1", "A1"), "n\t1.0");
  EXPECT_EQ(read_xlsx(written[1])->get("cell", "Sheet1", "A1"), "n\t2.0");
  // A second end of the command writes nothing more.
  EXPECT_TRUE(finish_workbook(xl, desk).empty());
  // The repeated call must not open the earlier files again either, so the count stays at two.
  EXPECT_EQ(desk.opened.size(), 2u);
}

TEST_F(xlsx_file, names_the_file_when_nothing_opens_it) {
  desk.open_succeeds = false;
  spreadsheet_connection xl;
  application& app = xl.start();
  app.set_visible(true);
  app.add_workbook();
  std::vector<std::string> written = finish_workbook(xl, desk);
  ASSERT_EQ(written.size(), 1u);
  // Failing to open the file does not undo the saving. The path is still returned and the message
  // is information rather than an error, because the user's data is on the disk.
  EXPECT_TRUE(std::filesystem::exists(written[0]));
  ASSERT_EQ(desk.messages.size(), 1u);
  EXPECT_EQ(desk.messages[0].text, "表格已保存为 " + written[0] + "，没有可以打开它的程序。");
  EXPECT_EQ(desk.messages[0].title, "提示");
  EXPECT_EQ(desk.messages[0].icon, message_icon::information);
}

TEST_F(xlsx_file, shows_nothing_of_an_application_never_made_visible) {
  spreadsheet_connection hidden;
  hidden.start().add_workbook();
  EXPECT_TRUE(finish_workbook(hidden, desk).empty());
  // This connection was never started, so finish_workbook must also cope with having no
  // application at all.
  spreadsheet_connection none;
  EXPECT_TRUE(finish_workbook(none, desk).empty());
  // Neither an attempt to open a file nor a message may have reached the desktop in either case.
  EXPECT_TRUE(desk.events.empty());
  EXPECT_TRUE(std::filesystem::is_empty(documents.path()));
}

TEST_F(xlsx_file, reports_a_file_that_cannot_be_written) {
  workbook book("Book1");
  // The folder in this path does not exist, and save_as is expected to report that instead of
  // creating it.
  std::string path = documents.file("no-such-folder/Book1.xlsx");
  try {
    book.save_as(path);
    // FAIL records the failure and returns from the test; it throws nothing, so the handler below
    // does not see it.
    FAIL() << "no failure";
  } catch (const automation_error& e) {
    EXPECT_EQ(std::string(e.what()),
              "表格文件 " + path + " 无法写入（文件无法建立，文件夹不存在或没有写入权限）");
  }
}

TEST_F(xlsx_file, keeps_the_first_cell_of_a_merged_area_empty_when_nothing_was_written) {
  SKIP_WITHOUT_OPENPYXL();
  workbook book("Book1");
  worksheet& sheet = book.sheet(0);
  sheet.range("A1:C1").set_merge_cells(true);
  sheet.range("B5:C6").set_merge_cells(true);
  sheet.range("B5").font().set_bold(true);
  // The value is written after the merge and the format. It must land in the first cell of the
  // area and keep the bold font set before.
  sheet.cells(5, 2).set_value(7.5);
  std::string path = documents.file("merged.xlsx");
  book.save_as(path);
  std::optional<xlsx_dump> file = read_xlsx(path);
  ASSERT_TRUE(file);
  EXPECT_EQ(file->merges, (std::set<std::string>{"Sheet1\tA1:C1", "Sheet1\tB5:C6"}));
  // Writing the merge must not invent a value or an empty text for A1. The merged area itself is
  // still in the file, as the set above shows.
  EXPECT_EQ(file->get("cell", "Sheet1", "A1"), "(missing)");
  EXPECT_EQ(file->get("cell", "Sheet1", "B5"), "n\t7.5");
  // The first 21 characters are exactly the font field, "font=Calibri,11.0,1,0"; the rest of the
  // style is not compared.
  EXPECT_EQ(file->get("style", "Sheet1", "B5").substr(0, 21), "font=Calibri,11.0,1,0");
}

// A control character in the header (a route title read from a file) made the whole file unreadable.
TEST_F(xlsx_file, leaves_control_characters_out_of_header_and_footer) {
  SKIP_WITHOUT_OPENPYXL();
  workbook book("Book1");
  sheet_page_setup setup = book.sheet(0).page_setup();
  setup.set_left_header("&11\n\n\n      G312\x1a\x01");
  setup.set_right_footer("审\x07核：\t");
  std::string path = documents.file("control.xlsx");
  book.save_as(path);
  std::optional<xlsx_dump> file = read_xlsx(path);
  ASSERT_TRUE(file);
  // Line feeds stay, as does the tab in the footer, while the other control characters vanish. The
  // dump shows both as a backslash and a letter, hence the doubled backslashes here.
  EXPECT_EQ(file->get("raw_header", "Sheet1"), "&L&11\\n\\n\\n      G312");
  EXPECT_EQ(file->get("raw_footer", "Sheet1"), "&R审核：\\t");
}

// The library's English error texts (lxw_strerror) reached the user's message box inside a Chinese one.
TEST(xlsx_failure_reason, gives_every_library_error_in_chinese) {
  for (int code = LXW_NO_ERROR + 1; code < LXW_MAX_ERRNO; ++code) {
    std::string reason = xlsx_failure_reason(static_cast<lxw_error>(code));
    SCOPED_TRACE(lxw_strerror(static_cast<lxw_error>(code)));
    EXPECT_FALSE(reason.empty());
    // The cast is needed because the bytes of Chinese characters in UTF-8 can be negative as char,
    // and std::isalpha is undefined for such values.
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
  // The left margin can be written as a true 0. The header and footer margins, the last two
  // values, become a tiny positive number instead, too small to see on paper. The three values
  // between were not set and keep their defaults.
  EXPECT_EQ(file->get("margins", "Sheet1"), "0.0\t0.7\t0.75\t0.75\t1e-06\t1e-06");
}

}  // namespace
}  // namespace yxsd
