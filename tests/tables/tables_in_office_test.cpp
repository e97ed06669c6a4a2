// The tables of the sample route as a spreadsheet program without the Windows fonts shows and prints
// them (LibreOffice, with the font aliases of the set-up): every station in full, no cell too narrow
// for its number, every sheet one page across. The tables of a long route page by page: one framed
// block of 40 rows on each, and the route title in the header as typed.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "geometry/route_geometry.h"
#include "platform/code_page.h"
#include "speed/initialisation_run.h"
#include "support/office.h"
#include "support/repeated_text.h"
#include "support/scripted_desktop.h"
#include "support/temp_folder.h"
#include "tables/table_fixture.h"
#include "tables/table_run.h"

namespace yxsd {
namespace {

using namespace yxsd::testing;

using csv_row = std::vector<std::string>;

// The rows of a CSV file, its fields unquoted.
std::vector<csv_row> read_csv(const std::string& path) {
  const std::string text = read_file_bytes(path);
  std::vector<csv_row> rows;
  csv_row row;
  std::string field;
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') field += text[++i];
      else if (c == '"') quoted = false;
      else field += c;
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      row.push_back(field);
      field.clear();
    } else if (c == '\n') {
      row.push_back(field);
      rows.push_back(row);
      row.clear();
      field.clear();
    } else if (c != '\r') {
      field += c;
    }
  }
  return rows;
}

// The text without its blanks, so that comparisons do not hang on how wide a blank is printed.
std::string without_blanks(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
  return text;
}

// The lines of every printed page, blanks left out; pdftotext ends every page with a form feed.
std::vector<std::vector<std::string>> printed_pages(const std::string& text) {
  std::vector<std::vector<std::string>> pages;
  std::size_t start = 0;
  for (std::size_t feed; (feed = text.find('\f', start)) != std::string::npos; start = feed + 1) {
    std::istringstream page(text.substr(start, feed - start));
    std::vector<std::string>& lines = pages.emplace_back();
    for (std::string line; std::getline(page, line);) lines.push_back(without_blanks(line));
  }
  return pages;
}

bool some_line_holds(const std::vector<std::string>& lines, const std::vector<std::string>& texts) {
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
    return std::all_of(texts.begin(), texts.end(), [&](const std::string& t) { return line.find(t) != std::string::npos; });
  });
}

const char* const table_sheets[] = {"小客车－正向", "大货车－正向", "小客车－返向", "大货车－返向"};
const std::regex station_text(R"(K\d+\+\d{3}\.\d{3})");

struct layout_case {
  const char* name;
  int check11;
};

class tables_in_office : public ::testing::TestWithParam<layout_case> {};

TEST_P(tables_in_office, show_every_station_and_print_one_page_across) {
  if (!office_program()) GTEST_SKIP() << office_missing;
  if (run_command("command -v pdftotext").exit_code != 0) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  documents_in_temp_folder documents("yxsd-tables-office");
  settings options;
  options.prescribed_table_format = GetParam().check11;
  scripted_desktop screen;
  route_geometry geometry;
  run_results results;
  const std::string sample = std::string(YXSD_EXAMPLES) + "/sample";
  screen.dialog_answers = {sample + ".jdx", sample + ".dl", sample + ".zdm"};
  ASSERT_TRUE(Command1_click(options, screen, geometry, results, [] {}).success);
  spreadsheet_connection connection;
  xpcmdbutton1_click(options, screen, geometry, results, connection);
  ASSERT_TRUE(screen.messages.empty()) << screen.messages[0].text;
  ASSERT_EQ(screen.opened.size(), 1u);
  const std::string book = screen.opened[0];
  const std::string stem = book.substr(0, book.size() - std::string(".xlsx").size());
  for (const char* filter : {csv_of_every_sheet_as_shown, pdf_as_printed}) {
    const command_result converted = office_convert(book, filter, documents.path());
    ASSERT_EQ(converted.exit_code, 0) << converted.output;
  }

  // The cells as shown: stations in the K form in the two station columns (B and C) of every data row.
  std::vector<std::string> body_texts;
  for (const char* sheet : table_sheets) {
    const std::vector<csv_row> rows = read_csv(stem + "-" + sheet + ".csv");
    const auto heading = std::find_if(rows.begin(), rows.end(), [](const csv_row& r) { return !r.empty() && r[0] == "序号"; });
    ASSERT_NE(heading, rows.end()) << sheet;
    int stations = 0;
    for (auto row = heading + 1; row != rows.end(); ++row) {
      for (std::size_t column = 0; column < row->size(); ++column) {
        const std::string& text = (*row)[column];
        if (text.empty()) continue;
        body_texts.push_back(without_blanks(text));
        if (column == 1 || column == 2) {
          EXPECT_TRUE(std::regex_match(text, station_text)) << sheet << ": " << text;
          ++stations;
        }
      }
    }
    EXPECT_GT(stations, 10) << sheet;
  }

  // The print: every cell of the data rows in full on one line, no "###" for a number too wide for
  // its column, and on every page the heading line from the first column to the last.
  const command_result pdf = run_command("pdftotext -layout '" + stem + ".pdf' -");
  ASSERT_EQ(pdf.exit_code, 0);
  const auto pages = printed_pages(pdf.output);
  EXPECT_GE(pages.size(), std::size(table_sheets));
  std::vector<std::string> all_lines;
  for (const auto& page : pages) all_lines.insert(all_lines.end(), page.begin(), page.end());
  for (const std::string& line : all_lines) EXPECT_EQ(line.find("###"), std::string::npos) << line;
  for (const std::string& text : body_texts) EXPECT_TRUE(some_line_holds(all_lines, {text})) << text;
  for (std::size_t page = 0; page < pages.size(); ++page)
    EXPECT_TRUE(some_line_holds(pages[page], {"序号", "备注"})) << "page " << page + 1 << " of " << pages.size();
}

INSTANTIATE_TEST_SUITE_P(layouts, tables_in_office,
                         ::testing::Values(layout_case{"prescribed", 1}, layout_case{"detailed", 0}),
                         [](const ::testing::TestParamInfo<layout_case>& info) { return info.param.name; });

// The numbers in column A of the table rows printed on a page, read from the lines that go on with
// the station of column B.
std::vector<int> printed_row_numbers(const std::vector<std::string>& page) {
  static const std::regex numbered_row(R"(^(\d+)K\d+\+\d{3}\.\d{3})");
  std::vector<int> numbers;
  std::smatch m;
  for (const std::string& line : page)
    if (std::regex_search(line, m, numbered_row)) numbers.push_back(std::stoi(m[1]));
  return numbers;
}

struct printed_case {
  const char* name;
  int check11;
  int table_rows;  // of every sheet: rows numbered 1 to table_rows
  std::string route_title;
  std::string printed_title;  // what every page shows of it
};

class tables_printed : public ::testing::TestWithParam<printed_case> {};

// The frame and the prescribed layout's separators counted pages of 40 rows, but nothing broke the
// pages there: a page printed a few rows more, the blocks slid down the pages and a sheet could end
// with a page of empty frame. The route title's "&" printed as a code ("R&D" as a date).
TEST_P(tables_printed, one_block_of_forty_rows_and_the_title_as_typed_on_every_page) {
  if (!office_program()) GTEST_SKIP() << office_missing;
  if (run_command("command -v pdftotext").exit_code != 0) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  const printed_case& c = GetParam();
  documents_in_temp_folder documents("yxsd-tables-printed");
  settings options;
  options.prescribed_table_format = c.check11;
  scripted_desktop screen;
  route_geometry geometry;
  geometry.route_title = c.route_title;
  run_results results = repeated_route_results(17);
  spreadsheet_connection connection;
  xpcmdbutton1_click(options, screen, geometry, results, connection);
  ASSERT_TRUE(screen.messages.empty()) << screen.messages[0].text;
  ASSERT_EQ(screen.opened.size(), 1u);
  const std::string book = screen.opened[0];
  const command_result converted = office_convert(book, pdf_as_printed, documents.path());
  ASSERT_EQ(converted.exit_code, 0) << converted.output;
  const std::string pdf = book.substr(0, book.size() - std::string(".xlsx").size()) + ".pdf";
  const command_result text = run_command("pdftotext -layout '" + pdf + "' -");
  ASSERT_EQ(text.exit_code, 0);
  const auto pages = printed_pages(text.output);

  // Every sheet in turn, each page with the next 40 rows of its sheet, the last with the rest.
  const int pages_per_sheet = (c.table_rows + 39) / 40;
  ASSERT_EQ(pages.size(), std::size(table_sheets) * pages_per_sheet);
  for (std::size_t p = 0; p < pages.size(); ++p) {
    SCOPED_TRACE("page " + std::to_string(p + 1));
    const int first = 40 * static_cast<int>(p % pages_per_sheet) + 1;
    std::vector<int> expected;
    for (int row = first; row <= std::min(first + 39, c.table_rows); ++row) expected.push_back(row);
    EXPECT_EQ(printed_row_numbers(pages[p]), expected);
    EXPECT_TRUE(some_line_holds(pages[p], {c.printed_title}));
  }
}

// The prescribed layout gives each copy of the eight segments 12 rows and adds the closing row. A
// title of 300 characters is cut in the header; the workbook is whole all the same.
INSTANTIATE_TEST_SUITE_P(
    layouts, tables_printed,
    ::testing::Values(printed_case{"prescribed", 1, 17 * 12 + 1, "R&D试验路S&G高速", "R&D试验路S&G高速"},
                      printed_case{"detailed", 0, 17 * 8, "R&D试验路S&G高速", "R&D试验路S&G高速"},
                      printed_case{"long_title", 0, 17 * 8, "R&D试验路S&G高速" + repeated("长", 289),
                                   "R&D试验路S&G高速" + repeated("长", 20)}),
    [](const ::testing::TestParamInfo<printed_case>& info) { return info.param.name; });

}  // namespace
}  // namespace yxsd
