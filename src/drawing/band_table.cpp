#include "drawing/band_table.h"

#include "drawing/diagram_colours.h"
#include "drawing/kilometre_posts.h"
#include "geometry/route_geometry.h"
#include "platform/checked_table.h"
#include "platform/number_text.h"
#include "speed/numeric_helpers.h"
#include "speed/run_results.h"

namespace yxsd {
namespace {

// Paper mm above yB.
constexpr band_stack bands = diagram_size::bands;
// Low enough in its band that a curve drawn above it stays clear of the band's top.
constexpr double alignment_baseline =
    bands.alignment.top - diagram_size::alignment_curve_offset - diagram_size::alignment_baseline_offset;
// In the segment band: the line along it, the top of the boundary ticks that stand on it, and
// the bottom of the segment type names.
constexpr double segment_line = bands.segment.bottom + 5;
constexpr double segment_tick_top = bands.segment.bottom + 10;
// One millimetre above the segment line, so the names stand on it without touching.
constexpr double segment_name_bottom = bands.segment.bottom + 6;

double band_y(const diagram_context& c, double mm_above_bottom) {
  return c.layout.band_bottom() + c.mm(mm_above_bottom);
}

void draw_frame_rules_and_titles(const diagram_context& c) {
  cad::block& ms = c.space();
  const double left = c.x0 - c.mm(diagram_size::label_column_width);
  const double yB = band_y(c, 0), yT = band_y(c, bands.top());
  // The first corner is repeated at the end to close the outline, which takes in the title column
  // left of x0.
  add_coloured_polyline(ms, {{left, yB}, {c.xN, yB}, {c.xN, yT}, {left, yT}, {left, yB}}, frame_colour, 50);
  for (double rule : {bands.segment.top, bands.alignment.top, bands.station.top})
    add_coloured_line(ms, {left, band_y(c, rule)}, {c.xN, band_y(c, rule)}, band_rule_colour);
  add_coloured_line(ms, {c.x0, yB}, {c.x0, yT}, band_rule_colour);

  const double x = c.x0 - c.mm(diagram_size::label_column_width / 2);
  auto title = [&](const char* text, const band_span& band) {
    add_diagram_text(c, text,
                     {.at = {x, band_y(c, band.middle())},
                      .height = diagram_size::band_title_height,
                      .colour = caption_colour,
                      .vertical = v_align::middle,
                      .horizontal = h_align::center});
  };
  title("分段图", bands.segment);
  title("直线及平曲线", bands.alignment);
  title("里程桩号", bands.station);
  title("坡度(%)/坡长(m)", bands.grade);
  c.doc.regen(0);
}

void draw_segment_band(const diagram_context& c) {
  const segment_table& s = c.results.segments;
  add_coloured_line(c.space(), {c.x0, band_y(c, segment_line)}, {c.xN, band_y(c, segment_line)}, band_rule_colour);
  // Inner boundaries only: the first and the last get no tick, so a single segment with its two
  // boundaries draws none.
  for (int k = 2; k <= s.seg_boundary_count - 1; ++k)
    add_coloured_line(c.space(), {s.seg_boundary(k), band_y(c, segment_line)},
                      {s.seg_boundary(k), band_y(c, segment_tick_top)}, band_line_colour, 40);
  c.doc.regen(0);
  c.doc.regen(0);
}

// The straight-and-curve symbol: chainage and offset (paper mm) pairs, from 1.
struct alignment_symbol {
  table1000<double> chain;   // continuous chainage
  table1000<double> offset;  // paper mm above the baseline (below when negative)
  int count = 0;

  void append(double at, double off) {
    ++count;
    chain(count) = at;
    offset(count) = off;
  }
};

// The symbol of the whole route, incomplete spirals held off the baseline; curve_offset in mm.
alignment_symbol build_alignment_symbol(const alignment_table& a, double curve_offset) {
  const int n = a.jd_count;
  // Main points of the curves; the route start and end carry none.
  table1000<double> zh, hy, yh, hz;
  for (int i = 1; i <= n; ++i) {
    const bool end_point = i == 1 || i == n;
    zh(i) = end_point ? a.jd_chain(i) : a.zh_chain(i);
    hy(i) = end_point ? a.jd_chain(i) : a.hy_chain(i);
    yh(i) = end_point ? a.jd_chain(i) : a.yh_chain(i);
    hz(i) = end_point ? a.jd_chain(i) : a.hz_chain(i);
  }
  alignment_symbol s;
  auto side = [&a, curve_offset](int i) { return a.turn_side(i) != 0 ? curve_offset : -curve_offset; };
  for (int i = 2; i <= n - 1; ++i) {
    s.append(hz(i - 1), 0);
    s.append(zh(i), 0);
    s.append(hy(i), side(i));
    s.append(yh(i), side(i));
  }
  s.append(hz(n - 1), 0);
  s.append(a.jd_chain(n), 0);

  // A spiral that starts or ends on a finite radius keeps the symbol off the baseline.
  for (int i = 2; i <= n - 1; ++i) {
    if (a.jd_seven_fields(i) != 1) continue;
    if (a.jd_r1(i) != 0) s.offset(4 * i - 7) = s.offset(4 * i - 6) = side(i);
    if (a.jd_r2(i) != 0) s.offset(4 * i - 3) = s.offset(4 * i - 2) = side(i);
  }
  return s;
}

// The symbol's offset at a range end, interpolated between its entries. Where the end falls
// on entries of that very chainage (a curve without spirals has its ZH and HY there, two
// curves without a tangent between share HZ and ZH), the range start takes the last of them
// and the range end the first, so that the symbol continues the way it runs inside the range
// and a vertical step at the end is not drawn as a ramp.
double symbol_offset_at(const alignment_symbol& s, double chain, bool range_start) {
  // Zero means that no entry matched, as entries count from 1. With ZH and HY both at 500 and
  // offsets 0 and 3, a range starting there gets 3 and a range ending there gets 0.
  int on_entry = 0;
  for (int k = 1; k <= s.count; ++k) {
    // Compared exactly: a chainage that differs even slightly from an entry is interpolated
    // instead.
    if (s.chain(k) != chain) continue;
    on_entry = k;
    if (!range_start) break;
  }
  if (on_entry) return s.offset(on_entry);
  return nc(chain, s.chain, s.offset, s.count);
}

void draw_alignment_symbol(const diagram_context& c) {
  const alignment_symbol symbol = build_alignment_symbol(c.geometry.alignment, diagram_size::alignment_curve_offset);
  alignment_symbol drawn;
  drawn.append(c.x0, symbol_offset_at(symbol, c.x0, true));
  for (int k = 1; k <= symbol.count; ++k)
    if (c.x0 < symbol.chain(k) && symbol.chain(k) < c.xN) drawn.append(symbol.chain(k), symbol.offset(k));
  drawn.append(c.xN, symbol_offset_at(symbol, c.xN, false));

  const double yA = band_y(c, alignment_baseline);
  std::vector<drawing_point> points;
  for (int k = 1; k <= drawn.count; ++k) points.push_back({drawn.chain(k), yA + c.mm(drawn.offset(k))});
  add_coloured_polyline(c.space(), points, band_line_colour, 40);
  c.doc.regen(0);
}

std::string radius_label(double r) { return "R=" + format_decimals(r, fraction_below(r, 0.0001) ? 0 : 3); }

void draw_radius_labels(const diagram_context& c) {
  const alignment_table& a = c.geometry.alignment;
  const double yA = band_y(c, alignment_baseline);
  for (int i = 2; i <= a.jd_count - 1; ++i) {
    const double qz = a.qz_chain(i);
    // The QZ point alone decides: a curve that reaches into the range but has its QZ outside, or
    // exactly on an end, gets no radius label.
    if (c.x0 < qz && qz < c.xN)
      add_diagram_text(c, radius_label(a.jd_radius(i)),
                       {.at = {qz, yA + c.mm(0.2 * diagram_size::radius_label_height)},
                        .height = diagram_size::radius_label_height,
                        .colour = label_colour,
                        .horizontal = h_align::center});
  }
  c.doc.regen(0);
}

// A label near a range end is turned so that it lies wholly inside the range.
void draw_main_point_labels(const diagram_context& c) {
  const alignment_table& a = c.geometry.alignment;
  const chainage_break_table& b = c.geometry.breaks;
  const double y = band_y(c, bands.alignment.bottom);
  const double h = diagram_size::main_point_label_height;
  // Text turned by half_pi reads upwards with its top towards smaller chainage. Top alignment
  // therefore puts the body right of its point and bottom alignment left of it. With a half_text
  // of 5, a ZH lying 3 past x0 is moved to the right, while one lying 8 past it stays centred.
  const double half_text = c.mm(h / 2);
  for (int i = 2; i <= a.jd_count - 1; ++i) {
    const double zh = a.zh_chain(i), hz = a.hz_chain(i);
    // The 0.001 keeps the label of a point that rounding has put just outside a range end.
    if (c.x0 - 0.001 < zh && zh < c.xN + 0.001)
      add_diagram_text(c, chain_to_plus_text(b, zh),
                       {.at = {zh, y},
                        .height = h,
                        .colour = label_colour,
                        .rotation = half_pi,
                        .vertical = zh - c.x0 < half_text ? v_align::top : v_align::middle});
    if (c.x0 - 0.001 < hz && hz < c.xN + 0.001)
      add_diagram_text(c, chain_to_plus_text(b, hz),
                       {.at = {hz, y},
                        .height = h,
                        .colour = label_colour,
                        .rotation = half_pi,
                        .vertical = c.xN - hz < half_text ? v_align::bottom : v_align::middle});
  }
  c.doc.regen(0);
}

void draw_station_band(const diagram_context& c) {
  const chainage_break_table& b = c.geometry.breaks;
  const double y = band_y(c, bands.station.bottom);
  const double h = diagram_size::station_label_height;
  // Top alignment sets the turned label to the right of x0, inside the frame and off the title
  // column.
  add_diagram_text(
      c, chain_to_k_text(b, c.x0),
      {.at = {c.x0, y}, .height = h, .colour = label_colour, .rotation = half_pi, .vertical = v_align::top});
  add_diagram_text(c, chain_to_k_text(b, c.xN),
                   {.at = {c.xN, y}, .height = h, .colour = label_colour, .rotation = half_pi});
  // The post labels begin where the ticks end, so this height places both.
  const double tick_top = y + c.mm(diagram_size::band_height.alignment / 8);
  for (const kilometre_post& post : kilometre_posts(b, c.x0, c.xN)) {
    add_coloured_line(c.space(), {post.chain, y}, {post.chain, tick_top}, band_tick_colour);
    add_diagram_text(c, post.label,
                     {.at = {post.chain, tick_top},
                      .height = h,
                      .colour = label_colour,
                      .rotation = half_pi,
                      .vertical = v_align::middle});
  }
  c.doc.regen(0);
}

// One grade diagonal from a to b (chainages) with its grade above and its length below.
void draw_grade_piece(const diagram_context& c, double a, double b, double g) {
  const double low = band_y(c, bands.grade.bottom), high = band_y(c, bands.grade.top);
  const bool rising = g > 0;
  add_coloured_line(c.space(), {a, rising ? low : high}, {b, rising ? high : low}, band_line_colour);
  const drawing_point m{(a + b) / 2, band_y(c, bands.grade.middle())};
  const double h = diagram_size::grade_label_height;
  add_diagram_text(
      c, format_decimals(g * 100, 2),
      {.at = m, .height = h, .colour = label_colour, .horizontal = rising ? h_align::right : h_align::left});
  const double length = b - a;
  add_diagram_text(c, format_decimals(length, is_whole_number(length) ? 0 : 3),
                   {.at = m,
                    .height = h,
                    .colour = label_colour,
                    .vertical = v_align::top,
                    .horizontal = rising ? h_align::left : h_align::right});
}

// Cuts the range at the VIPs strictly inside it and draws one piece between neighbouring cuts;
// vip_grade(i) belongs to the stretch from VIP i to the next. With VIPs at 0, 400, 900 and 1500
// and a range of 300 to 1000, the pieces are 300-400 with grade 1, 400-900 with grade 2 and
// 900-1000 with grade 3. The chainages must ascend.
void draw_grade_band(const diagram_context& c) {
  const profile_table& p = c.geometry.profile;
  const chainage_break_table& b = c.geometry.breaks;
  int drawn = 0;
  double last_drawn = c.x0;
  for (int i = 2; i <= p.vip_count - 1; ++i) {
    if (i == p.vip_count / 2) c.doc.regen(0);
    const double k = p.vip_chain(i);
    if (!(c.x0 < k && k < c.xN)) continue;
    add_coloured_line(c.space(), {k, band_y(c, bands.grade.bottom)}, {k, band_y(c, bands.grade.top)}, band_line_colour);
    add_diagram_text(c, chain_to_plus_text(b, k),
                     {.at = {k, band_y(c, bands.grade.middle())},
                      .height = diagram_size::vip_label_height,
                      .colour = label_colour,
                      .rotation = half_pi,
                      .horizontal = h_align::center});
    // The first piece starts at the range start, since the VIP before it lies at or before x0.
    draw_grade_piece(c, drawn == 0 ? c.x0 : p.vip_chain(i - 1), k, p.vip_grade(i - 1));
    ++drawn;
    last_drawn = k;
  }
  // The closing piece takes the grade of the last VIP before xN, which also covers a range with no
  // VIP inside: 450 to 800 in the example gives one piece with grade 2. At least one VIP must lie
  // before xN, or j stays 0 and names no entry.
  int j = 0;
  for (int i = 1; i <= p.vip_count; ++i)
    if (p.vip_chain(i) < c.xN) j = i;
  draw_grade_piece(c, last_drawn, c.xN, p.vip_grade(j));
}

}  // namespace

void draw_band_table(const diagram_context& c) {
  c.doc.regen(0);
  draw_frame_rules_and_titles(c);
  draw_segment_band(c);
  add_coloured_line(c.space(), {c.x0, band_y(c, alignment_baseline)}, {c.xN, band_y(c, alignment_baseline)},
                    grid_colour, 0);
  draw_alignment_symbol(c);
  draw_radius_labels(c);
  draw_main_point_labels(c);
  draw_station_band(c);
  draw_grade_band(c);
}

void draw_segment_type_names(const diagram_context& c) {
  const segment_table& s = c.results.segments;
  c.doc.regen(0);
  // There is one segment fewer than there are boundaries, and each name is centred between its
  // two: boundaries 0, 400 and 1000 put names at 200 and 700.
  for (int k = 1; k <= s.seg_boundary_count - 1; ++k)
    add_diagram_text(c, s.seg_type_name(k),
                     {.at = {(s.seg_boundary(k) + s.seg_boundary(k + 1)) / 2, band_y(c, segment_name_bottom)},
                      .height = 2.5,
                      .colour = segment_type_colour,
                      .horizontal = h_align::center});
}

}  // namespace yxsd
