#pragma once
// One libxlsxwriter format object per distinct cell format of a workbook: the file holds each
// format once however many cells share it.
#include <xlsxwriter.h>

#include <map>

#include "platform/spreadsheet/cell_format.h"

namespace yxsd {

class format_cache {
 public:
  explicit format_cache(lxw_workbook* book) : book_(book) {}

  // The format object for this cell format; nullptr for the default format, which needs none.
  // Throws automation_error when the library cannot add one.
  lxw_format* get(const cell_format& format);

  // A format object with nothing set, for a cell that must be written as a blank.
  lxw_format* plain();

  std::size_t size() const { return formats_.size(); }

 private:
  lxw_workbook* book_;
  std::map<cell_format, lxw_format*> formats_;
  lxw_format* plain_ = nullptr;
};

// The RGB colour of a colour index 1..56 of the spreadsheet's standard palette.
lxw_color_t palette_color(int color_index);

// The file's border style for a line style and weight.
lxw_format_borders file_border_style(const border_line& line);

}  // namespace yxsd
