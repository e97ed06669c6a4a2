#include <gtest/gtest.h>

#include "platform/spreadsheet/cell_format.h"

namespace yxsd {
namespace {

struct format_case {
  const char* name;
  const char* pattern;
  const char* in_file;
};

// The file must hold codes that show the stations as K12+345.678 in every common program: the
// letter K and the plus sign are literal characters and are escaped there.
const format_case format_cases[] = {
    {"three decimals", "0.000", "0.000"},
    {"station with metres", "K0+000.000", "\\K0\\+000.000"},
    {"station in whole metres", "K0+000", "\\K0\\+000"},
    {"metres within the kilometre", "+000.000", "\\+000.000"},
    {"general", "General", "General"},
    {"text", "@", "@"},
    {"thousands", "#,##0.00", "#,##0.00"},
    {"percent", "0.0%", "0.0%"},
    {"scientific keeps its sign", "0.00E+00", "0.00E+00"},
    {"already escaped", "\\K0\\+000.000", "\\K0\\+000.000"},
    {"already quoted", "\"K\"0\"+\"000.000", "\"K\"0\"+\"000.000"},
    {"colour section", "[Red]0.0", "[Red]0.0"},
    {"two sections", "0.0;-0.0", "0.0;\\-0.0"},
    {"word of several letters quoted", "0.0km", "0.0\"km\""},
    {"chinese unit quoted", "0.00米", "0.00\"米\""},
    {"date letters in a date pattern", "yyyy/mm/dd", "yyyy/mm/dd"},
    {"date letters after digits are text", "0.0m", "0.0\\m"},
};

TEST(file_number_format, escapes_literal_characters) {
  for (const format_case& c : format_cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(file_number_format(c.pattern), c.in_file);
  }
}

}  // namespace
}  // namespace yxsd
