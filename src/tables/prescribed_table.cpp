#include "tables/prescribed_table.h"

#include <array>
#include <optional>

#include "tables/table_cells.h"

namespace yxsd {
namespace {

enum column : int { col_a = 1, col_b, col_c, col_d, col_e, col_f, col_g, col_h, col_i, col_j, col_k, col_l, col_m, col_n };

std::array<const char*, 14> prescribed_headings(bool forward) {
  return {"序号",
          forward ? "起点桩号" : "终点桩号",
          forward ? "终点桩号" : "起点桩号",
          "半径      （m）",
          "修正纵坡       （％）",
          "修正长度      （m）",
          "车道宽度      （m）",
          "路肩宽度      （m）",
          "路缘宽度      （m）",
          "类型",
          "运行速度       （km/h）",
          "速度差         （km/h）",
          "速度梯度      （km/h/100m）",
          "备      注"};
}

// Reverse travel enters a segment at its high end: its first row (the low end) is the exit.
const char* half_suffix(bool forward, bool first_row, int end_kind) {
  bool entry = forward == first_row;
  bool tangent = end_kind == 1;
  if (entry) return tangent ? " 入口直线" : " 入口曲线";
  return tangent ? " 出口直线" : " 出口曲线";
}

// What one row of the table shows besides the columns every row shares.
struct stretch_row {
  double low_station, high_station;  // m
  double grade;                      // fraction
  double length;                     // m, the stretch's own
  std::string type_text;
  double entry_side_speed;           // km/h, at the station of column B
  double difference;                 // km/h, leaving minus entering
  double gradient;                   // km/h per 100 m
  std::optional<double> radius;      // m; curve segments only
  const std::string* note;           // first row of a segment only
};

void write_stretch(worksheet& sheet, int row, const stretch_row& r, const settings& options) {
  put_number(sheet, row, col_a, row - 2);
  put_number(sheet, row, col_b, r.low_station);
  put_number(sheet, row, col_c, r.high_station);
  if (r.radius) put_radius(sheet, row, col_d, *r.radius);
  put_grade(sheet, row, col_e, r.grade);
  put_number(sheet, row, col_f, r.length);
  put_text(sheet, row, col_g, options.lane_width);
  put_text(sheet, row, col_h, options.shoulder_width);
  put_text(sheet, row, col_i, options.kerb_strip_width);
  put_text(sheet, row, col_j, r.type_text);
  put_number(sheet, row, col_k, r.entry_side_speed);
  put_number(sheet, row, col_l, r.difference);
  put_number(sheet, row, col_m, r.gradient);
  if (r.note) put_text(sheet, row, col_n, *r.note);
}

// Leaving minus entering, for a stretch from speed `lower` (lower station) to `upper`.
double leaving_minus_entering(bool forward, double lower, double upper) { return forward ? upper - lower : lower - upper; }

void write_one_row_segment(worksheet& sheet, int row, const segment_table& s, speed_case c, int i,
                           const settings& options) {
  const bool forward = is_forward(c);
  const double difference = leaving_minus_entering(forward, s.low_speed(c)(i), s.high_speed(c)(i));
  write_stretch(sheet, row,
                {s.seg_low_station(i), s.seg_high_station(i), s.seg_grade(i), s.seg_length(i), s.seg_type_name(i),
                 s.low_speed(c)(i), difference, speed_gradient(difference, s.seg_length(i)),
                 std::nullopt, &s.note(c)(i)},
                options);
}

// The gradient over half the length: the whole-length gradient doubled.
double half_gradient(double difference, double length) {
  double g = speed_gradient(difference, length);
  return g + g;
}

void write_two_row_segment(worksheet& sheet, int row, const segment_table& s, speed_case c, int i,
                           const settings& options) {
  const bool forward = is_forward(c);
  const double low = s.low_speed(c)(i), mid = s.mid_speed(c)(i), high = s.high_speed(c)(i);
  const double half = s.seg_length(i) / 2;
  const double first_difference = leaving_minus_entering(forward, low, mid);
  const double second_difference = leaving_minus_entering(forward, mid, high);
  write_stretch(sheet, row,
                {s.seg_low_station(i), s.seg_mid_station(i), s.seg_half1_grade(i), half,
                 s.seg_half1_name(i) + half_suffix(forward, true, s.seg_low_end_kind(i)), low, first_difference,
                 half_gradient(first_difference, s.seg_length(i)), s.seg_radius(i), &s.note(c)(i)},
                options);
  write_stretch(sheet, row + 1,
                {s.seg_mid_station(i), s.seg_high_station(i), s.seg_half2_grade(i), half,
                 s.seg_half2_name(i) + half_suffix(forward, false, s.seg_high_end_kind(i)), mid, second_difference,
                 half_gradient(second_difference, s.seg_length(i)), s.seg_radius(i), nullptr},
                options);
}

// The last station of the range and its speed, so that column K lists a speed at every station.
void write_closing_row(worksheet& sheet, int row, const segment_table& s, speed_case c) {
  const int last = s.seg_boundary_count - 1;
  put_number(sheet, row, col_a, row - 2);
  put_number(sheet, row, col_b, s.seg_high_station(last));
  put_number(sheet, row, col_k, s.high_speed(c)(last));
}

}  // namespace

void fill_prescribed_sheet(worksheet& sheet, const segment_table& segments, speed_case c,
                           const settings& options) {
  int column = col_a;
  for (const char* heading : prescribed_headings(is_forward(c))) put_text(sheet, 2, column++, heading);
  int row = 3;
  for (int i = 1; i <= segments.seg_boundary_count - 1; ++i) {
    if (is_one_row_type(segments.seg_type(i))) {
      write_one_row_segment(sheet, row, segments, c, i, options);
      row += 1;
    } else {
      write_two_row_segment(sheet, row, segments, c, i, options);
      row += 2;
    }
  }
  // Without a segment there is no last station to close the table with.
  if (segments.seg_boundary_count >= 2) write_closing_row(sheet, row, segments, c);
}

}  // namespace yxsd
