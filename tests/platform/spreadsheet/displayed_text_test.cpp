// What a spreadsheet program shows for the number formats, where LibreOffice is installed: its
// CSV export writes the cells as displayed.
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "platform/spreadsheet/spreadsheet.h"
#include "support/office.h"
#include "support/temp_folder.h"

namespace yxsd {
namespace {

TEST(displayed_text, shows_stations_and_decimals_as_the_tables_mean_them) {
  if (!testing::office_program()) GTEST_SKIP() << testing::office_missing;
  testing::documents_in_temp_folder documents("yxsd-spreadsheet");
  workbook book("Book1");
  worksheet& sheet = book.sheet(0);
  // The formats go onto cells that are still empty; the values set afterwards must leave them in
  // place.
  sheet.range("A1:B2").set_number_format_local("K0+000.000");
  sheet.range("C1:C2").set_number_format_local("0.000");
  sheet.cells(1, 1).set_value(12345.678);
  // At three decimals this rounds to 1000.000, and the program's own rounding has to carry it into
  // the kilometre digit, as format_k_station does.
  sheet.cells(1, 2).set_value(999.9996);
  // Kept clear of a tie, so that 0.063 does not depend on how the program rounds halves.
  sheet.cells(1, 3).set_value(0.0626);
  sheet.cells(2, 1).set_value(100000);
  sheet.cells(2, 2).set_value(0);
  sheet.cells(2, 3).set_value(-3.5);
  std::string xlsx = documents.file("shown.xlsx");
  book.save_as(xlsx);

  const testing::command_result converted =
      testing::office_convert(xlsx, testing::csv_of_every_sheet_as_shown, documents.path());
  ASSERT_EQ(converted.exit_code, 0) << converted.output;
  // The export makes one file for each sheet and adds the sheet's name to that of the workbook
  // file.
  std::ifstream csv(documents.file("shown-" + sheet.name() + ".csv"));
  std::vector<std::string> lines;
  for (std::string line; std::getline(csv, line);) {
    // getline cuts at the line feed only, so a carriage return before it would stay and spoil the
    // comparison.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  EXPECT_EQ(lines, (std::vector<std::string>{"K12+345.678,K1+000.000,0.063", "K100+000.000,K0+000.000,-3.500"}));
}

}  // namespace
}  // namespace yxsd
