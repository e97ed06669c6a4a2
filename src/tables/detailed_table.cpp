/*
 * Writes one speed case as a sheet: the headings first, then a row for each segment, read straight
 * from the segment table. Positions and speeds stay in station order for both directions. The
 * direction changes only the captions and the sign of the speed difference, so a change to one of
 * these must be matched in the other.
 */
#include "tables/detailed_table.h"

#include <array>

#include "tables/table_cells.h"

namespace yxsd {
namespace {

// Reverse travel enters a segment at its higher station, so its sheets swap the names of the
// columns that depend on the direction; the values stay in station order.
std::array<const char*, 16> detailed_headings(bool forward) {
  return {"序号",
          forward ? "段落起点桩号" : "段落终点桩号",
          forward ? "段落终点桩号" : "段落起点桩号",
          "段落长度      （m）",
          "段落类型",
          "半径      （m）",
          "前纵坡       （％）",
          "后纵坡       （％）",
          forward ? "曲线入口" : "曲线出口",
          forward ? "曲线出口" : "曲线入口",
          forward ? "段落起点速度   （km/h）" : "段落终点速度   （km/h）",
          "曲线中点速度   （km/h）",
          forward ? "段落终点速度   （km/h）" : "段落起点速度   （km/h）",
          "速度差         （km/h）",
          "速度梯度      （km/h/100m）",
          "备      注"};
}

// Only kind 1 reads as a tangent; any other value is shown as a curve.
const char* end_kind_text(int kind) { return kind == 1 ? "直线" : "曲线"; }

void write_headings(worksheet& sheet, bool forward) {
  int column = 1;
  for (const char* heading : detailed_headings(forward)) put_text(sheet, 2, column++, heading);
}

void write_segment_row(worksheet& sheet, const segment_table& s, speed_case c, int i) {
  // Segment 1 lands in row 3, just below the headings.
  const int row = i + 2;
  const double low = s.low_speed(c)(i), mid = s.mid_speed(c)(i), high = s.high_speed(c)(i);
  // Leaving minus entering: a loss is negative in both directions.
  const double difference = is_forward(c) ? high - low : low - high;
  put_number(sheet, row, 1, i);
  put_number(sheet, row, 2, s.seg_low_station(i));
  put_number(sheet, row, 3, s.seg_high_station(i));
  put_number(sheet, row, 4, s.seg_length(i));
  put_text(sheet, row, 5, s.seg_type_name(i));
  // A radius of 0 leaves the cell blank, as a mid speed of 0 does further down.
  if (s.seg_radius(i) != 0) put_radius(sheet, row, 6, s.seg_radius(i));
  put_grade(sheet, row, 7, s.seg_half1_grade(i));
  put_grade(sheet, row, 8, s.seg_half2_grade(i));
  // Other segment types leave both end columns empty.
  if (is_curve_type(s.seg_type(i))) {
    put_text(sheet, row, 9, end_kind_text(s.seg_low_end_kind(i)));
    put_text(sheet, row, 10, end_kind_text(s.seg_high_end_kind(i)));
  }
  put_number(sheet, row, 11, low);
  if (mid != 0) put_number(sheet, row, 12, mid);
  put_number(sheet, row, 13, high);
  put_number(sheet, row, 14, difference);
  put_number(sheet, row, 15, speed_gradient(difference, s.seg_length(i)));
  put_text(sheet, row, 16, s.note(c)(i));
}

}  // namespace

void fill_detailed_sheet(worksheet& sheet, const segment_table& segments, speed_case c) {
  write_headings(sheet, is_forward(c));
  // The count is of boundaries, one more than the segments; with 0 or 1 boundaries only the
  // headings are written.
  for (int i = 1; i <= segments.seg_boundary_count - 1; ++i) write_segment_row(sheet, segments, c, i);
}

}  // namespace yxsd
