/*
 * Draws whole profile diagrams through drawing_fixture and checks the band table under the
 * profile, reading the finished entities back from the model by kind, layer, colour and position.
 * The exception is the band_stack test, which calls stack_bands directly with no drawing. A
 * drawing test sets its inputs on the fixture's geometry and results first and then calls draw(),
 * because the checks see only what that call put in the model. In x the entities lie at their
 * chainage; in y they are measured in paper millimetres above yB or, for the curve symbol, from
 * yA. Several checks index into the results, so they also fix the order in which entities are
 * drawn.
 */
#include "drawing/band_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "drawing/drawing_run.h"
#include "drawing_fixture.h"

namespace yxsd {
namespace {

using testing::drawing_fixture;
using testing::of_kind_on_layer;

// The offsets used here, such as 32.5, 2.1875 and 23.75 mm, are exact in binary and stay exact
// when multiplied by 50. That is why positions can be compared with == instead of a tolerance.
constexpr double u = 50;        // drawing units per paper mm
constexpr double yB = 150 * u;  // y(140) + 10 mm
// Baseline of the curve symbol: 7500 + 1275 = 8775 drawing units, which is 10.5 mm above the
// bottom of the alignment band.
constexpr double yA = yB + 25.5 * u;

// Texts on the band layer only. The segment type names sit on a layer of their own and are not
// returned.
std::vector<cad::text*> band_texts(const drawing_fixture& f) {
  return of_kind_on_layer<cad::text>(f.model(), "纵断面图");
}

// Exact match on the anchor's y, which picks out one row of labels. Model order is kept, and
// callers compare the result with ordered lists. Different kinds of text can share a row, so some
// callers filter further by rotation or colour.
std::vector<cad::text*> band_texts_at_y(const drawing_fixture& f, double y) {
  std::vector<cad::text*> found;
  for (cad::text* t : band_texts(f))
    if (t->alignment_point().y == y) found.push_back(t);
  return found;
}

// The straight-and-curve symbol: the only polyline of colour 6 on the band layer.
const cad::polyline& symbol_of(const drawing_fixture& f) {
  // The table frame is a polyline on this layer too, with colour 5, so the colour test is what
  // separates the two.
  for (cad::polyline* p : of_kind_on_layer<cad::polyline>(f.model(), "纵断面图"))
    if (p->color() == 6) return *p;
  // Throwing makes the calling test fail with a message, since the function returns a reference
  // and has no null to hand back.
  throw std::runtime_error("no symbol");
}

// Vertices as (chainage, offset in mm from the baseline), positive above it. A vertex at y = 8950
// gives (8950 - 8775) / 50 = 3.5.
std::vector<std::pair<double, double>> symbol_vertices(const drawing_fixture& f) {
  std::vector<std::pair<double, double>> v;
  for (const cad::polyline_vertex& p : symbol_of(f).vertices()) v.emplace_back(p.x, (p.y - yA) / u);
  return v;
}

TEST(band_stack, a_taller_band_lifts_the_bands_above_it_and_not_those_below) {
  struct row {
    const char* grown;
    // Selects the one height that the row enlarges by 4 mm; null leaves the defaults of 15, 17.5,
    // 15 and 10 mm.
    double band_heights::*height;
    // Bottom and top of the segment, alignment, station and grade bands, mm above yB.
    std::vector<double> spans;
  } rows[] = {
      {"none", nullptr, {0, 15, 15, 32.5, 32.5, 47.5, 47.5, 57.5}},
      {"segment", &band_heights::segment, {0, 19, 19, 36.5, 36.5, 51.5, 51.5, 61.5}},
      {"alignment", &band_heights::alignment, {0, 15, 15, 36.5, 36.5, 51.5, 51.5, 61.5}},
      {"station", &band_heights::station, {0, 15, 15, 32.5, 32.5, 51.5, 51.5, 61.5}},
      {"grade", &band_heights::grade, {0, 15, 15, 32.5, 32.5, 47.5, 47.5, 61.5}},
  };
  for (const row& r : rows) {
    // A fresh copy for each row, so that one row's increase does not carry over into the next.
    band_heights h = diagram_size::band_height;
    if (r.height) h.*r.height += 4;
    const band_stack s = stack_bands(h);
    std::vector<double> spans;
    // Bottom to top, the order in which the expected spans are listed. Each inner edge appears
    // twice, as the top of one band and the bottom of the next, so a gap or an overlap shows up as
    // a mismatch.
    for (const band_span& b : {s.segment, s.alignment, s.station, s.grade}) {
      spans.push_back(b.bottom);
      spans.push_back(b.top);
    }
    EXPECT_EQ(spans, r.spans) << r.grown;
    EXPECT_EQ(s.top(), r.spans.back()) << r.grown;
  }
}

TEST(band_table, frame_rules_and_titles) {
  drawing_fixture f;
  ASSERT_TRUE(f.draw());
  // Relies on the frame being the first polyline drawn on the layer; the curve symbol comes after
  // it.
  auto frame = of_kind_on_layer<cad::polyline>(f.model(), "纵断面图").front();
  std::vector<std::pair<double, double>> corners;
  for (const cad::polyline_vertex& v : frame->vertices()) corners.emplace_back(v.x, (v.y - yB) / u);
  // Five vertices for four corners: the outline is closed by repeating the first one. The title
  // column takes the 30 mm left of x = 0.
  EXPECT_EQ(corners, (std::vector<std::pair<double, double>>{
                         {-30 * u, 0}, {2500, 0}, {2500, 57.5}, {-30 * u, 57.5}, {-30 * u, 0}}));
  EXPECT_EQ(frame->color(), 5);
  EXPECT_EQ(frame->line_weight(), 50);
  auto lines = of_kind_on_layer<cad::line>(f.model(), "纵断面图");
  const double rules[] = {15, 32.5, 47.5};  // mm above yB
  // The first three lines on the layer must be the rules between bands, lowest first. The fourth,
  // checked after the loop, starts at x = 0, the right edge of the title column.
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(lines[k]->start().x, -30 * u);
    EXPECT_EQ(lines[k]->end().x, 2500);
    EXPECT_EQ(lines[k]->start().y, yB + rules[k] * u);
    EXPECT_EQ(lines[k]->end().y, yB + rules[k] * u);
    EXPECT_EQ(lines[k]->color(), 95);
  }
  EXPECT_EQ(lines[3]->start().x, 0);
  // Each y is the middle of its band, for example (15 + 32.5) / 2 = 23.75, and x = -15 mm is the
  // middle of the 30 mm title column.
  const std::pair<const char*, double> titles[] = {
      {"分段图", 7.5}, {"直线及平曲线", 23.75}, {"里程桩号", 40}, {"坡度(%)/坡长(m)", 52.5}};
  for (const auto& [title, y] : titles) {
    cad::text& t = testing::only_text(f.model(), title);
    EXPECT_EQ(t.alignment_point().x, -15 * u) << title;
    EXPECT_EQ(t.alignment_point().y, yB + y * u) << title;
    EXPECT_EQ(t.height(), 4 * u);
    EXPECT_EQ(t.rotation(), 0);
    EXPECT_EQ(static_cast<int>(t.vertical()), 2);
    EXPECT_EQ(static_cast<int>(t.horizontal()), 1);
  }
  const auto texts = band_texts(f);
  // No other text on the layer is 4 mm high, so a title drawn twice or a stray fifth one would be
  // noticed.
  EXPECT_EQ(std::count_if(texts.begin(), texts.end(), [](cad::text* t) { return t->height() == 4 * u; }), 4);
}

TEST(band_table, segment_ticks_and_type_names) {
  drawing_fixture f;
  ASSERT_TRUE(f.draw());
  std::vector<double> ticks;
  // Colour 6 is shared with other band lines, so a tick is recognised by its span from 5 to 10 mm
  // above yB as well.
  for (cad::line* l : of_kind_on_layer<cad::line>(f.model(), "纵断面图"))
    if (l->color() == 6 && l->start().y == yB + 5 * u && l->end().y == yB + 10 * u) {
      ticks.push_back(l->start().x);
      EXPECT_EQ(l->end().x, l->start().x);
      EXPECT_EQ(l->line_weight(), 40);
    }
  // Only boundaries between two segments get a tick; the ends of the range, 0 and 2500, get none.
  EXPECT_EQ(ticks, (std::vector<double>{300, 700, 1200, 1700}));
  std::vector<std::string> contents;
  auto names = of_kind_on_layer<cad::text>(f.model(), "分段类型");
  for (cad::text* t : names) contents.push_back(t->content());
  // Must be an ASSERT, because names[1] is read next. That name is centred on its segment: (300 +
  // 700) / 2 = 500.
  ASSERT_EQ(contents, (std::vector<std::string>{"平直", "曲线", "平直", "曲线", "平直"}));
  EXPECT_EQ(names[1]->alignment_point().x, 500);
  EXPECT_EQ(names[1]->alignment_point().y, yB + 6 * u);
  EXPECT_EQ(names[1]->color(), 240);
  EXPECT_EQ(names[1]->height(), 2.5 * u);
}

struct symbol_case {
  const char* name;
  std::vector<double> boundaries;
  // Five chainages along the curve, then the radius, then the side: 1 puts the symbol above the
  // baseline and 0 below it.
  std::vector<testing::curve_points> curves;
  // Index of the intersection point that gets r1 and r2. The first curve is point 2 and the second
  // is point 3, so 3 alters the left-hand curve. With 0, r1 and r2 are ignored.
  int seven_field_point;  // 0 = none
  double r1, r2;
  std::vector<std::pair<double, double>> vertices;  // chainage, offset mm
};

TEST(band_table, alignment_symbol_cases) {
  const std::vector<testing::curve_points> two_curves = {{300, 400, 500, 600, 700, 800, 1},
                                                         {1200, 1300, 1450, 1600, 1700, 650.5, 0}};
  // Spirals are drawn as straight ramps, and a range end that cuts one gets an interpolated
  // vertex: 350 is halfway from 300 to 400, giving 1.75, and 1637.5 gives -3.5 * (1 - 0.375) =
  // -2.1875. Curves without spirals jump, which takes two vertices at one chainage. At an end of
  // the range only the value from inside the range is kept, so a curve that stops exactly at the
  // start of the range leaves no trace.
  const symbol_case cases[] = {
      {"right_above_left_below",
       {0, 2500},
       two_curves,
       0,
       0,
       0,
       {{0, 0},
        {300, 0},
        {400, 3.5},
        {600, 3.5},
        {700, 0},
        {1200, 0},
        {1300, -3.5},
        {1600, -3.5},
        {1700, 0},
        {2500, 0}}},
      {"incomplete_spirals_stay_off_the_baseline",
       {0, 2500},
       two_curves,
       3,
       900,
       700,
       {{0, 0},
        {300, 0},
        {400, 3.5},
        {600, 3.5},
        {700, -3.5},
        {1200, -3.5},
        {1300, -3.5},
        {1600, -3.5},
        {1700, -3.5},
        {2500, -3.5}}},
      {"range_starts_halfway_along_a_spiral",
       {350, 2500},
       two_curves,
       0,
       0,
       0,
       {{350, 1.75}, {400, 3.5}, {600, 3.5}, {700, 0}, {1200, 0}, {1300, -3.5}, {1600, -3.5}, {1700, 0}, {2500, 0}}},
      // 37.5 m into the exit spiral of the left curve, 3.5 mm below the baseline at 1600.
      {"range_ends_halfway_along_a_spiral",
       {750, 1637.5},
       two_curves,
       0,
       0,
       0,
       {{750, 0}, {1200, 0}, {1300, -3.5}, {1600, -3.5}, {1637.5, -2.1875}}},
      {"circular_curves_at_both_range_ends",
       {300, 1200},
       {{300, 300, 500, 700, 700, 800, 1}, {1200, 1200, 1450, 1700, 1700, 650.5, 0}},
       0,
       0,
       0,
       {{300, 3.5}, {700, 3.5}, {700, 0}, {1200, 0}}},
      {"circular_curves_end_at_both_range_ends",
       {700, 1700},
       {{300, 300, 500, 700, 700, 800, 1}, {1200, 1200, 1450, 1700, 1700, 650.5, 0}},
       0,
       0,
       0,
       {{700, 0}, {1200, 0}, {1200, -3.5}, {1700, -3.5}}},
      // The route start and the ZH and HY share one chainage: no interval of any length holds x0.
      {"circular_curve_at_the_route_start",
       {0, 2500},
       {{0, 0, 200, 400, 400, 800, 1}},
       0,
       0,
       0,
       {{0, 3.5}, {400, 3.5}, {400, 0}, {2500, 0}}},
      {"no_curves", {0, 2500}, {}, 0, 0, 0, {{0, 0}, {2500, 0}}},
  };
  for (const symbol_case& c : cases) {
    drawing_fixture f;
    testing::set_alignment(f.geometry.alignment, 0, 2500, c.curves);
    // The first and last boundary set the drawn range, while the route itself stays 0 to 2500.
    // This is how a case cuts through a curve.
    testing::set_segments(f.results, c.boundaries, {"平直"});
    if (c.seven_field_point) {
      f.geometry.alignment.jd_seven_fields(c.seven_field_point) = 1;
      f.geometry.alignment.jd_r1(c.seven_field_point) = c.r1;
      f.geometry.alignment.jd_r2(c.seven_field_point) = c.r2;
    }
    ASSERT_TRUE(f.draw()) << c.name;
    auto v = symbol_vertices(f);
    // Stops here on a wrong count, since the loop below indexes both lists with the same k.
    ASSERT_EQ(v.size(), c.vertices.size()) << c.name;
    for (std::size_t k = 0; k < v.size(); ++k) {
      EXPECT_DOUBLE_EQ(v[k].first, c.vertices[k].first) << c.name << " vertex " << k;
      // A tolerance is used because cut spirals are interpolated and the offset has been divided
      // back into millimetres.
      EXPECT_NEAR(v[k].second, c.vertices[k].second, 1e-9) << c.name << " vertex " << k;
    }
    EXPECT_EQ(symbol_of(f).line_weight(), 40);
    // Without curves the band must hold neither radius labels nor the main point labels along its
    // lower edge.
    if (c.curves.empty()) {
      for (cad::text* t : band_texts(f)) EXPECT_NE(t->content().substr(0, 2), "R=") << c.name;
      EXPECT_TRUE(band_texts_at_y(f, yB + 15 * u).empty()) << c.name;
    }
  }
}

TEST(band_table, radius_labels) {
  // A radius prints as a whole number only when it lies just above one. 800.00005 qualifies, but
  // 799.99995 has a fractional part of nearly 1 and so gets three decimals, which round to
  // "800.000". 1234.0002 is already too far above 1234.
  const std::pair<double, const char*> cases[] = {
      {800, "R=800"},       {800.00005, "R=800"}, {799.99995, "R=800.000"},
      {650.5, "R=650.500"}, {-500, "R=-500"},     {1234.0002, "R=1234.000"},
  };
  for (const auto& [radius, label] : cases) {
    drawing_fixture f;
    f.geometry.alignment.jd_radius(2) = radius;
    ASSERT_TRUE(f.draw()) << radius;
    auto found = band_texts_at_y(f, yA + 0.5 * u);
    // Both curves have their label on this row, even the left-hand one whose symbol lies below the
    // baseline. The second label must keep its own radius when the first is changed.
    ASSERT_EQ(found.size(), 2u) << label;
    EXPECT_EQ(found[0]->content(), label);
    EXPECT_EQ(found[0]->alignment_point().x, 500);
    EXPECT_EQ(found[0]->color(), 151);
    EXPECT_EQ(static_cast<int>(found[0]->vertical()), 1);
    EXPECT_EQ(static_cast<int>(found[0]->horizontal()), 1);
    EXPECT_EQ(found[1]->content(), "R=650.500");
    EXPECT_EQ(found[1]->alignment_point().x, 1450);
  }
}

TEST(band_table, a_radius_that_is_not_a_number_ends_the_run) {
  // A NaN radius was labelled "R=0" and an infinite one "R=0.000".
  for (double radius : {std::nan(""), std::numeric_limits<double>::infinity()}) {
    drawing_fixture f;
    f.geometry.alignment.jd_radius(2) = radius;
    EXPECT_FALSE(f.draw()) << radius;
    ASSERT_EQ(f.shell.messages.size(), 1u) << radius;
    EXPECT_EQ(f.shell.messages[0].text, "操作不当或其它未知错误！") << radius;
    // Searching backwards from position 0 can match only at the start of the text, so this is a
    // prefix test. It covers the valid second curve as well: a failed run leaves no radius label
    // at all.
    for (const cad::text* t : band_texts(f)) EXPECT_NE(t->content().rfind("R=", 0), 0u) << t->content();
  }
}

struct main_point_case {
  const char* name;
  std::vector<double> boundaries;
  // The text is the station within its kilometre, so 1200 reads "+200". 700 and 1700 both read
  // "+700" and are told apart by x.
  std::vector<std::tuple<std::string, double, int>> labels;  // text, x, vertical code
};

TEST(band_table, main_point_labels_stay_inside_the_range) {
  // The texts are turned by a quarter, so the vertical code shifts them along x: 2 centres a label
  // on its point, 3 moves it right of the range start and 1 left of the range end. A label is 125
  // units high, so centred on 1700 it would reach 1762.5 and cross a range end at 1750, which is
  // only 50 units, or 1 mm on paper, away. The point at 300 is still labelled when the range
  // starts at 300.0005, so the range test has a small tolerance.
  const main_point_case cases[] = {
      {"whole_route", {0, 2500}, {{"+300", 300, 2}, {"+700", 700, 2}, {"+200", 1200, 2}, {"+700", 1700, 2}}},
      {"zh_before_the_range_is_left_out", {350, 2500}, {{"+700", 700, 2}, {"+200", 1200, 2}, {"+700", 1700, 2}}},
      {"zh_just_before_the_range_start",
       {300.0005, 2500},
       {{"+300", 300, 3}, {"+700", 700, 2}, {"+200", 1200, 2}, {"+700", 1700, 2}}},
      {"hz_a_millimetre_before_the_range_end",
       {0, 1750},
       {{"+300", 300, 2}, {"+700", 700, 2}, {"+200", 1200, 2}, {"+700", 1700, 1}}},
      {"only_the_zh_inside_a_short_range", {750, 1637.5}, {{"+200", 1200, 2}}},
  };
  // Only the start and end of each curve are expected; the three chainages between them have no
  // label on this row.
  for (const main_point_case& c : cases) {
    drawing_fixture f;
    testing::set_segments(f.results, c.boundaries, {"平直"});
    ASSERT_TRUE(f.draw()) << c.name;
    std::vector<std::tuple<std::string, double, int>> found;
    for (cad::text* t : band_texts_at_y(f, yB + 15 * u)) {
      found.emplace_back(t->content(), t->alignment_point().x, static_cast<int>(t->vertical()));
      EXPECT_EQ(static_cast<int>(t->horizontal()), 0);
      EXPECT_DOUBLE_EQ(t->rotation(), half_pi);
    }
    EXPECT_EQ(found, c.labels) << c.name;
  }
}

TEST(band_table, station_band) {
  drawing_fixture f;
  ASSERT_TRUE(f.draw());
  // Text, x, vertical code; every one reads upwards from its anchor.
  using labels = std::vector<std::tuple<std::string, double, int>>;
  auto labels_at = [&f](double y) {
    labels found;
    for (cad::text* t : band_texts_at_y(f, y)) {
      found.emplace_back(t->content(), t->alignment_point().x, static_cast<int>(t->vertical()));
      EXPECT_EQ(static_cast<int>(t->horizontal()), 0) << t->content();
      EXPECT_DOUBLE_EQ(t->rotation(), half_pi) << t->content();
    }
    return found;
  };
  // The end labels lean inwards, with code 3 at the start and 1 at the end. Whole kilometres sit
  // 2.1875 mm higher, on top of their ticks, and 0 is not repeated there as "K0".
  EXPECT_EQ(labels_at(yB + 32.5 * u), (labels{{"K0+000", 0, 3}, {"K2+500", 2500, 1}}));
  EXPECT_EQ(labels_at(yB + 32.5 * u + 2.1875 * u), (labels{{"K1", 1000, 2}, {"K2", 2000, 2}}));
}

struct grade_case {
  const char* name;
  std::vector<double> boundaries;
  // Chainage and elevation come first in each point and give the grade: from (0, 100) to (800,
  // 108) it is 8 / 800 = 1.00 %.
  std::vector<testing::profile_point> profile;
  // Per piece: from, to, grade text, length text.
  std::vector<std::tuple<double, double, std::string, std::string>> pieces;
};

TEST(band_table, grade_band_cases) {
  const std::vector<testing::profile_point> three_grades = {
      {0, 100, 0}, {800, 108, 5000}, {1600, 96, 3000}, {2500, 105, 0}};
  // A piece cut by the range keeps the grade of its whole slope but shows the cut length: 850 to
  // 1500 lies within the slope from 800 to 1600, giving -1.50 and 650. Lengths that are not whole
  // get three decimals, as in 800 - 0.25 = "799.750".
  const grade_case cases[] = {
      {"three_grades",
       {0, 2500},
       three_grades,
       {{0, 800, "1.00", "800"}, {800, 1600, "-1.50", "800"}, {1600, 2500, "1.00", "900"}}},
      {"no_point_inside", {850, 1500}, three_grades, {{850, 1500, "-1.50", "650"}}},
      {"fractional_length",
       {0.25, 2500},
       three_grades,
       {{0.25, 800, "1.00", "799.750"}, {800, 1600, "-1.50", "800"}, {1600, 2500, "1.00", "900"}}},
      {"level", {0, 2500}, {{0, 100, 0}, {2500, 100, 0}}, {{0, 2500, "0.00", "2500"}}},
  };
  for (const grade_case& c : cases) {
    drawing_fixture f;
    testing::set_segments(f.results, c.boundaries, {"平直"});
    testing::set_profile(f.geometry.profile, c.profile);
    ASSERT_TRUE(f.draw()) << c.name;
    const double low = yB + 47.5 * u, high = yB + 57.5 * u, mid = yB + 52.5 * u;
    std::vector<cad::line*> diagonals;
    // The ticks at vertical intersection points have the same colour and also start on an edge of
    // the band, so lines with equal x at both ends are left out.
    for (cad::line* l : of_kind_on_layer<cad::line>(f.model(), "纵断面图"))
      if (l->color() == 6 && l->start().x != l->end().x && (l->start().y == low || l->start().y == high))
        diagonals.push_back(l);
    ASSERT_EQ(diagonals.size(), c.pieces.size()) << c.name;
    auto labels = band_texts_at_y(f, mid);
    std::vector<cad::text*> grade_labels;
    // The band title and the turned point labels share this y. Colour rules out the title and
    // rotation rules out the point labels.
    for (cad::text* t : labels)
      if (t->rotation() == 0 && t->color() == 151) grade_labels.push_back(t);
    // Two labels per piece, grade first and then length, which the indices 2 * k and 2 * k + 1
    // below depend on.
    ASSERT_EQ(grade_labels.size(), 2 * c.pieces.size()) << c.name;
    for (std::size_t k = 0; k < c.pieces.size(); ++k) {
      const auto& [from, to, grade, length] = c.pieces[k];
      // A level piece counts as not rising, so its diagonal runs from the top edge down to the
      // bottom edge, like a falling one.
      const bool rising = grade[0] != '-' && grade != "0.00";
      EXPECT_DOUBLE_EQ(diagonals[k]->start().x, from) << c.name;
      EXPECT_DOUBLE_EQ(diagonals[k]->end().x, to) << c.name;
      EXPECT_EQ(diagonals[k]->start().y, rising ? low : high) << c.name;
      EXPECT_EQ(diagonals[k]->end().y, rising ? high : low) << c.name;
      cad::text* g = grade_labels[2 * k];
      cad::text* l = grade_labels[2 * k + 1];
      EXPECT_EQ(g->content(), grade) << c.name;
      EXPECT_EQ(l->content(), length) << c.name;
      EXPECT_DOUBLE_EQ(g->alignment_point().x, (from + to) / 2) << c.name;
      EXPECT_EQ(static_cast<int>(g->vertical()), 1);
      // Both labels are anchored at the middle of the diagonal, the grade above and the length
      // below. Their horizontal codes swap with the slope so that each stands on the side the line
      // does not cross.
      EXPECT_EQ(static_cast<int>(g->horizontal()), rising ? 2 : 0) << c.name;
      EXPECT_EQ(static_cast<int>(l->vertical()), 3);
      EXPECT_EQ(static_cast<int>(l->horizontal()), rising ? 0 : 2) << c.name;
      EXPECT_EQ(g->height(), 2 * u);
    }
  }
}

TEST(band_table, vertical_intersection_points_inside_the_range) {
  drawing_fixture f;
  ASSERT_TRUE(f.draw());
  std::vector<std::pair<std::string, double>> found;
  // Unturned texts at this height are the title and the grade and length labels, so any rotation
  // marks a point label. The first and last profile points, at the range ends, are not labelled.
  for (cad::text* t : band_texts_at_y(f, yB + 52.5 * u))
    if (t->rotation() != 0) {
      found.emplace_back(t->content(), t->alignment_point().x);
      EXPECT_DOUBLE_EQ(t->rotation(), half_pi);
      EXPECT_EQ(t->height(), 2 * u);
      EXPECT_EQ(static_cast<int>(t->vertical()), 1);
      EXPECT_EQ(static_cast<int>(t->horizontal()), 1);
    }
  EXPECT_EQ(found, (std::vector<std::pair<std::string, double>>{{"+800", 800}, {"+600", 1600}}));
}

TEST(band_table, texts_have_their_height_colour_and_rotation) {
  drawing_fixture f;
  ASSERT_TRUE(f.draw());
  struct row {
    const char* content;
    const char* layer;
    double height;  // mm
    int colour;
    double rotation;
  } rows[] = {
      {"分段图", "纵断面图", 4, 1, 0},        {"+300", "纵断面图", 2.5, 151, half_pi},
      {"R=800", "纵断面图", 2.5, 151, 0},      {"K0+000", "纵断面图", 2.5, 151, half_pi},
      {"K1", "纵断面图", 2.5, 151, half_pi},   {"+800", "纵断面图", 2, 151, half_pi},
      {"-1.50", "纵断面图", 2, 151, 0},        {"900", "纵断面图", 2, 151, 0},
      {"曲线", "分段类型", 2.5, 240, 0},
  };
  for (const row& r : rows) {
    std::vector<cad::text*> found;
    // Every text with this content on the layer has to match the row, not just the first one
    // found.
    for (cad::text* t : testing::texts_reading(f.model(), r.content))
      if (t->layer() == r.layer) found.push_back(t);
    // Without this check a text that was never drawn would pass, as the loop below would have
    // nothing to test.
    ASSERT_FALSE(found.empty()) << r.content;
    for (cad::text* t : found) {
      EXPECT_EQ(t->height(), r.height * u) << r.content;
      EXPECT_EQ(t->color(), r.colour) << r.content;
      EXPECT_DOUBLE_EQ(t->rotation(), r.rotation) << r.content;
    }
  }
}

TEST(band_table, band_lines_have_their_colour_and_weight) {
  drawing_fixture f;
  ASSERT_TRUE(f.draw());
  struct row {
    const char* name;
    // Direction counts: a line drawn from (x2, y2) to (x1, y1) would not be found.
    double x1, y1, x2, y2;  // y in mm above yB
    int colour, weight;
  } rows[] = {
      {"title_column_edge", 0, 0, 0, 57.5, 95, cad::line_weight_by_layer},
      {"segment_band_line", 0, 5, 2500, 5, 95, cad::line_weight_by_layer},
      {"alignment_baseline", 0, 25.5, 2500, 25.5, 250, 0},
      {"kilometre_tick", 1000, 32.5, 1000, 32.5 + 2.1875, 151, cad::line_weight_by_layer},
      {"vertical_intersection_point_tick", 800, 47.5, 800, 57.5, 6, cad::line_weight_by_layer},
  };
  // Lines are found by their exact end points, so a misplaced line is reported as missing, and
  // colour and weight are compared only for one that is in place.
  for (const row& r : rows) {
    const cad::line* found = nullptr;
    for (cad::line* l : of_kind_on_layer<cad::line>(f.model(), "纵断面图"))
      if (l->start().x == r.x1 && l->start().y == yB + r.y1 * u && l->end().x == r.x2 && l->end().y == yB + r.y2 * u)
        found = l;
    ASSERT_NE(found, nullptr) << r.name;
    EXPECT_EQ(found->color(), r.colour) << r.name;
    EXPECT_EQ(found->line_weight(), r.weight) << r.name;
  }
}

TEST(band_table, later_incomplete_spiral_sets_the_shared_tangent) {
  // The exit spiral of the right-hand curve and the entry spiral of the next, left-hand curve
  // both claim the tangent between them: the later curve's offset is the one drawn.
  drawing_fixture f;
  alignment_table& a = f.geometry.alignment;
  // Point 2 gets only r2 and point 3 only r1, so just the two spirals facing the shared tangent
  // change. The tangent from 700 to 1200 could lie at 3.5 or -3.5 and must be -3.5, while the last
  // spiral still returns to the baseline at 1700.
  a.jd_seven_fields(2) = a.jd_seven_fields(3) = 1;
  a.jd_r2(2) = 900;
  a.jd_r1(3) = 700;
  ASSERT_TRUE(f.draw());
  const std::vector<std::pair<double, double>> expected = {{0, 0},      {300, 0},     {400, 3.5},   {600, 3.5},
                                                           {700, -3.5}, {1200, -3.5}, {1300, -3.5}, {1600, -3.5},
                                                           {1700, 0},   {2500, 0}};
  EXPECT_EQ(symbol_vertices(f), expected);
}

TEST(band_table, stations_after_a_break_are_nominal) {
  // Worked by hand: a 120 m overlap at 1500 m (station 1500 is followed by 1380), so past the
  // break the nominal station is the chainage less 120 m, and the second zone's first whole
  // kilometre is 2000 at chainage 2120.
  drawing_fixture f;
  // Only the texts change; x stays at the chainage. 1700 reads 1580, hence "+580", 1600 reads
  // "+480", and the range end at 2500 reads "K2+380". Labels before 1500 are unaffected.
  testing::set_one_break(f.geometry.breaks, 0, 2500, 1500, 1380);
  ASSERT_TRUE(f.draw());
  // Only turned texts are kept, because on the grade row the title and the grade and length labels
  // lie at the same y.
  auto contents = [&f](double y) {
    std::vector<std::pair<std::string, double>> found;
    for (cad::text* t : band_texts_at_y(f, y))
      if (t->rotation() != 0) found.emplace_back(t->content(), t->alignment_point().x);
    return found;
  };
  using labels = std::vector<std::pair<std::string, double>>;
  EXPECT_EQ(contents(yB + 15 * u), (labels{{"+300", 300}, {"+700", 700}, {"+200", 1200}, {"+580", 1700}}));
  EXPECT_EQ(contents(yB + 32.5 * u), (labels{{"K0+000", 0}, {"K2+380", 2500}}));
  EXPECT_EQ(contents(yB + 32.5 * u + 2.1875 * u), (labels{{"K1", 1000}, {"K2", 2120}}));
  EXPECT_EQ(contents(yB + 52.5 * u), (labels{{"+800", 800}, {"+480", 1600}}));
}

TEST(band_table, more_than_251_intersection_points_end_the_run) {
  drawing_fixture f;
  std::vector<testing::curve_points> curves;
  // The first curve is point 2, so 251 curves reach at least point 252. Each is 4 m long at a
  // spacing of 9 m and the last ends at 2255, so the curves are in order, do not overlap and fit
  // the route; only their number is out of bounds.
  for (int i = 0; i < 251; ++i) {
    const double s = 1 + i * 9.0;
    curves.push_back({s, s + 1, s + 2, s + 3, s + 4, 500, 1});
  }
  testing::set_alignment(f.geometry.alignment, 0, 2500, curves);
  EXPECT_FALSE(f.draw());
  ASSERT_EQ(f.shell.messages.size(), 1u);
  EXPECT_EQ(f.shell.messages[0].text, "操作不当或其它未知错误！");
}

}  // namespace
}  // namespace yxsd
