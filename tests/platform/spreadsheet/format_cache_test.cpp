/*
 * Checks the step from the cell formats held in memory to the objects and codes libxlsxwriter puts
 * into a file. The cache is asked for equal and different formats and must share one library
 * object among the equal ones. Border styles and palette colours are checked as plain functions,
 * without a workbook.
 */
#include "platform/spreadsheet/format_cache.h"

#include <gtest/gtest.h>

#include "platform/failures.h"
#include "support/temp_folder.h"

namespace yxsd {
namespace {

// A library workbook that is never written.
class unwritten_workbook {
 public:
  // Members are initialised in the order of their declaration, so folder_ has to stay declared
  // before book_, whose path comes from it.
  unwritten_workbook() : folder_("yxsd-format-cache"), book_(workbook_new(folder_.file("unwritten.xlsx").c_str())) {}
  // Frees the library's memory without workbook_close, the call that would write the file.
  ~unwritten_workbook() { lxw_workbook_free(book_); }
  lxw_workbook* get() { return book_; }

 private:
  testing::temp_folder folder_;
  lxw_workbook* book_;
};

TEST(format_cache, keeps_one_format_object_per_distinct_format) {
  unwritten_workbook file;
  format_cache cache(file.get());
  cell_format body;
  body.font_name = "宋体";
  body.font_size = 10;
  body.horizontal_alignment = xl_center;
  body.number_format = "0.000";
  cell_format same = body;
  cell_format framed = body;
  framed.left = border_line{xl_continuous, xl_medium, xl_color_index_automatic};

  // The default format needs no object of its own: the answer is null, and it is not counted in
  // the size below.
  EXPECT_EQ(cache.get(cell_format{}), nullptr);
  lxw_format* a = cache.get(body);
  ASSERT_NE(a, nullptr);
  // Formats are found by content; same is a separate copy with equal fields.
  EXPECT_EQ(cache.get(same), a);
  lxw_format* b = cache.get(framed);
  EXPECT_NE(b, a);
  EXPECT_EQ(cache.get(framed), b);
  // Only body and framed count, not the repeated requests.
  EXPECT_EQ(cache.size(), 2u);
  EXPECT_NE(cache.plain(), a);
  EXPECT_EQ(cache.plain(), cache.plain());
}

TEST(file_border_style, combines_line_style_and_weight) {
  struct style_case {
    int line_style;
    int weight;
    lxw_format_borders expected;
  };
  // The file has one code for style and weight together: a dash is DASHED when thin and
  // MEDIUM_DASHED when medium. With no line style the weight does not matter.
  const style_case cases[] = {
      {xl_continuous, xl_thin, LXW_BORDER_THIN},
      {xl_continuous, xl_medium, LXW_BORDER_MEDIUM},
      {xl_continuous, xl_thick, LXW_BORDER_THICK},
      {xl_continuous, xl_hairline, LXW_BORDER_HAIR},
      {xl_dash, xl_thin, LXW_BORDER_DASHED},
      {xl_dash, xl_medium, LXW_BORDER_MEDIUM_DASHED},
      {xl_dot, xl_thin, LXW_BORDER_DOTTED},
      {xl_double, xl_thick, LXW_BORDER_DOUBLE},
      {xl_dash_dot, xl_medium, LXW_BORDER_MEDIUM_DASH_DOT},
      {xl_dash_dot_dot, xl_thin, LXW_BORDER_DASH_DOT_DOT},
      {xl_slant_dash_dot, xl_medium, LXW_BORDER_SLANT_DASH_DOT},
      {xl_line_style_none, xl_medium, LXW_BORDER_NONE},
  };
  for (const style_case& c : cases) {
    EXPECT_EQ(file_border_style(border_line{c.line_style, c.weight, xl_color_index_automatic}), c.expected)
        << c.line_style << " " << c.weight;
  }
}

TEST(palette_color, gives_the_standard_colours_of_the_indexes) {
  // Colours are written as 0xRRGGBB, so index 3 is pure red. Indexes run from 1 to 56, and both
  // neighbours of that range throw.
  EXPECT_EQ(palette_color(1), 0x000000u);
  EXPECT_EQ(palette_color(3), 0xFF0000u);
  EXPECT_EQ(palette_color(56), 0x333333u);
  EXPECT_THROW(palette_color(0), automation_error);
  EXPECT_THROW(palette_color(57), automation_error);
}

}  // namespace
}  // namespace yxsd
