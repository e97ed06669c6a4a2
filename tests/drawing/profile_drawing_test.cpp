#include "drawing/profile_drawing.h"

#include <gtest/gtest.h>

#include "drawing/drawing_run.h"
#include "drawing_fixture.h"
#include "platform/failures.h"

namespace yxsd {
namespace {

using testing::drawing_fixture;
using testing::of_kind_on_layer;

constexpr double u = 50;           // drawing units per paper mm
// The band's base elevation lies at this y. At the fixture's scales an elevation z is at yP + (z -
// base)·u, so 108 m over a base of 80 m gives 10375 + 28·50 = 11775.
constexpr double yP = 207.5 * u;   // y(140) + 67.5 mm
constexpr double yS = yP + 5 * u;  // vertical-curve symbols

// Colour is what separates the profile's polylines here: 4 for ruler cells, 201 for the grade
// line, 171 for the design line, 2 for vertical-curve symbols and 5 for the band table's frame.
// The result keeps the order of the model space, which the tests rely on when they index it.
std::vector<cad::polyline*> profile_polylines(const drawing_fixture& f, int colour) {
  std::vector<cad::polyline*> found;
  for (cad::polyline* p : of_kind_on_layer<cad::polyline>(f.model(), "纵断面图"))
    if (p->color() == colour) found.push_back(p);
  return found;
}

// Keeps the positions and drops the widths, so a test that cares about widths has to read the
// polyline itself.
std::vector<std::pair<double, double>> vertices(const cad::polyline& p) {
  std::vector<std::pair<double, double>> v;
  for (const cad::polyline_vertex& x : p.vertices()) v.emplace_back(x.x, x.y);
  return v;
}

// The expected rows fit base = (floor(emin/step) - 1)·step and top = (floor(emax/step) + 2)·step.
// For 12.3..87.6 at 10 that is (1 - 1)·10 = 0 and (8 + 2)·10 = 100. Rounding goes down for
// negative elevations too: -3 gives (-1 - 1)·10 = -20. A flat profile still gets three cells.
TEST(profile_band, base_top_and_cells) {
  struct row {
    const char* name;
    double emin, emax, step, base, top;
    int cells;
  } rows[] = {
      {"ten_metre_step", 12.3, 87.6, 10, 0, 100, 10},
      {"negative_goes_down", -3, 5, 10, -20, 20, 4},
      {"flat", 100, 100, 10, 90, 120, 3},
      {"on_a_step", 80, 120, 20, 60, 160, 5},
  };
  for (const row& r : rows) {
    const profile_frame f = profile_band(r.emin, r.emax, r.step);
    EXPECT_DOUBLE_EQ(f.base, r.base) << r.name;
    EXPECT_DOUBLE_EQ(f.top, r.top) << r.name;
    EXPECT_EQ(f.cells, r.cells) << r.name;
  }
  // A step of 0 can't divide the range, and a step of 0.01 over 1000 m would need about 100,000
  // cells; the two cases must be told apart by the exception type.
  EXPECT_THROW(profile_band(0, 10, 0), arithmetic_error);
  EXPECT_THROW(profile_band(0, 1000, 0.01), index_error);
}

TEST(profile_drawing, ruler_cells_numbers_and_scale_notes) {
  drawing_fixture f;
  ASSERT_TRUE(f.draw());
  // Elevations 96..108 m at a 10 m step: base 80 m, top 120 m, four cells.
  auto lines = of_kind_on_layer<cad::line>(f.model(), "纵断面图");
  std::vector<cad::line*> ruler_lines;
  for (cad::line* l : lines)
    if (l->color() == 4) ruler_lines.push_back(l);
  ASSERT_EQ(ruler_lines.size(), 3u);
  EXPECT_EQ(ruler_lines[0]->start().x, 0);
  EXPECT_EQ(ruler_lines[0]->start().y, yP);
  EXPECT_EQ(ruler_lines[0]->end().y, yP + 40 * u);
  EXPECT_EQ(ruler_lines[1]->start().x, -2 * u);
  EXPECT_EQ(ruler_lines[2]->start().x, -2 * u);
  EXPECT_EQ(ruler_lines[2]->end().x, 0);
  EXPECT_EQ(ruler_lines[2]->end().y, yP + 40 * u);

  auto cells = profile_polylines(f, 4);
  ASSERT_EQ(cells.size(), 4u);
  EXPECT_EQ(vertices(*cells[0]), (std::vector<std::pair<double, double>>{{-0.5 * u, yP}, {-0.5 * u, yP + 10 * u}}));
  EXPECT_EQ(vertices(*cells[1]),
            (std::vector<std::pair<double, double>>{{-1.5 * u, yP + 10 * u}, {-1.5 * u, yP + 20 * u}}));
  EXPECT_EQ(cells[0]->vertices()[0].start_width, 1 * u);
  EXPECT_EQ(cells[0]->vertices()[0].end_width, 1 * u);

  const std::pair<const char*, int> numbers[] = {{"90", 1}, {"100", 2}, {"110", 3}, {"120", 4}};
  for (const auto& [number, j] : numbers) {
    cad::text* t = nullptr;
    for (cad::text* x : testing::texts_reading(f.model(), number))
      if (x->layer() == "纵断面图") t = x;
    ASSERT_NE(t, nullptr) << number;
    EXPECT_EQ(t->alignment_point().x, -3 * u);
    EXPECT_EQ(t->alignment_point().y, yP + j * 10 * u);
    EXPECT_EQ(static_cast<int>(t->vertical()), 1);
    EXPECT_EQ(static_cast<int>(t->horizontal()), 2);
  }
  for (cad::text* t : testing::texts_reading(f.model(), "80")) EXPECT_NE(t->layer(), "纵断面图");

  auto h = testing::texts_reading(f.model(), "H 50000");
  ASSERT_EQ(h.size(), 2u);
  EXPECT_EQ(h[0]->alignment_point().x, -27 * u);
  EXPECT_EQ(h[0]->alignment_point().y, yP + 7.5 * u);
  EXPECT_EQ(h[1]->alignment_point().y, 85 * u - 0.5 * u);
  EXPECT_EQ(static_cast<int>(h[0]->vertical()), 3);
  auto v = testing::texts_reading(f.model(), "V 1000");
  ASSERT_EQ(v.size(), 2u);
  EXPECT_EQ(v[0]->alignment_point().y, yP + 8.5 * u);
  EXPECT_EQ(v[1]->alignment_point().y, 85 * u + 0.5 * u);
  EXPECT_EQ(static_cast<int>(v[1]->vertical()), 1);
}

TEST(profile_drawing, grade_line_and_design_line) {
  drawing_fixture f;
  ASSERT_TRUE(f.draw());
  auto grade = profile_polylines(f, 201);
  ASSERT_EQ(grade.size(), 1u);
  EXPECT_EQ(vertices(*grade[0]), (std::vector<std::pair<double, double>>{
                                     {0, yP + 20 * u}, {800, yP + 28 * u}, {1600, yP + 16 * u}, {2500, yP + 25 * u}}));
  EXPECT_EQ(grade[0]->line_weight(), 0);
  auto design = profile_polylines(f, 171);
  ASSERT_EQ(design.size(), 1u);
  const auto& d = design[0]->vertices();
  ASSERT_EQ(d.size(), 252u);  // a whole multiple of 10 m: the last two vertices coincide
  EXPECT_EQ(d[250].x, 2500);
  EXPECT_EQ(d[251].x, 2500);
  EXPECT_EQ(d[80].x, 800);
  // The crest at 800 m: Z - T²/(2R) with T = 62.5 m, R = 5000 m.
  EXPECT_NEAR(d[80].y, yP + (108 - 62.5 * 62.5 / 10000 - 80) * u, 1e-9);
  EXPECT_EQ(design[0]->line_weight(), 40);
}

struct grade_line_case {
  const char* name;
  // The first and last value set the range that is drawn.
  std::vector<double> boundaries;
  std::vector<std::pair<double, double>> points;  // chainage, elevation
  // Expected number of vertical-curve symbols; a profile point on an end of the range doesn't
  // count.
  int symbols;
};

TEST(profile_drawing, grade_line_ends_interpolate_between_the_points) {
  const grade_line_case cases[] = {
      // Inside the crest at 800 m: the end lies on the grade line, not on the design line.
      {"ends_inside_slopes", {780, 1610}, {{780, 107.8}, {800, 108}, {1600, 96}, {1610, 96.1}}, 2},
      {"points_on_the_range_ends_add_no_vertex", {800, 1600}, {{800, 108}, {1600, 96}}, 0},
  };
  for (const grade_line_case& c : cases) {
    drawing_fixture f;
    testing::set_segments(f.results, c.boundaries, {"平直"});
    ASSERT_TRUE(f.draw()) << c.name;
    auto grade = profile_polylines(f, 201);
    ASSERT_EQ(grade.size(), 1u) << c.name;
    const auto v = vertices(*grade[0]);
    ASSERT_EQ(v.size(), c.points.size()) << c.name;
    for (std::size_t k = 0; k < v.size(); ++k) {  // base 80 m
      EXPECT_DOUBLE_EQ(v[k].first, c.points[k].first) << c.name;
      EXPECT_NEAR(v[k].second, yP + (c.points[k].second - 80) * u, 1e-6) << c.name;
    }
    EXPECT_EQ(profile_polylines(f, 2).size(), static_cast<std::size_t>(c.symbols)) << c.name;
  }
  drawing_fixture f;
  testing::set_segments(f.results, {780, 1610}, {"平直"});
  ASSERT_TRUE(f.draw());
  const double design_780 = 107.8 - 42.5 * 42.5 / 10000;  // on the crest's parabola
  EXPECT_NEAR(profile_polylines(f, 171)[0]->vertices()[0].y, yP + (design_780 - 80) * u, 1e-6);
}

TEST(profile_drawing, design_line_ends_at_the_range_end) {
  drawing_fixture f;
  testing::set_segments(f.results, {0, 2495}, {"平直"});
  ASSERT_TRUE(f.draw());
  const auto& d = profile_polylines(f, 171)[0]->vertices();
  ASSERT_EQ(d.size(), 251u);
  EXPECT_EQ(d[249].x, 2490);
  EXPECT_EQ(d[250].x, 2495);
}

struct symbol_case {
  const char* name;
  std::vector<double> boundaries;
  int use_vertical_curves;
  // One vertex list per symbol, in order of chainage.
  std::vector<std::vector<std::pair<double, double>>> symbols;
};

TEST(profile_drawing, vertical_curve_symbols) {
  const double h = 1.5 * u;
  const symbol_case cases[] = {
      {"crest_and_sag",
       {0, 2500},
       1,
       {{{737.5, yS - h}, {737.5, yS}, {800, yS}, {800, yS + h}, {800, yS}, {862.5, yS}, {862.5, yS - h}},
        {{1562.5, yS + h}, {1562.5, yS}, {1600, yS}, {1600, yS - h}, {1600, yS}, {1637.5, yS}, {1637.5, yS + h}}}},
      {"clipped_at_both_ends",
       {750, 1637.5},
       1,
       {{{750, yS}, {750, yS}, {800, yS}, {800, yS + h}, {800, yS}, {862.5, yS}, {862.5, yS - h}},
        {{1562.5, yS + h}, {1562.5, yS}, {1600, yS}, {1600, yS - h}, {1600, yS}, {1637.5, yS}, {1637.5, yS}}}},
      {"point_on_the_range_end_gets_none",
       {0, 1600},
       1,
       {{{737.5, yS - h}, {737.5, yS}, {800, yS}, {800, yS + h}, {800, yS}, {862.5, yS}, {862.5, yS - h}}}},
  };
  for (const symbol_case& c : cases) {
    drawing_fixture f;
    f.options.use_vertical_curves = c.use_vertical_curves;
    testing::set_segments(f.results, c.boundaries, {"平直"});
    ASSERT_TRUE(f.draw()) << c.name;
    auto symbols = profile_polylines(f, 2);
    ASSERT_EQ(symbols.size(), c.symbols.size()) << c.name;
    for (std::size_t k = 0; k < symbols.size(); ++k) EXPECT_EQ(vertices(*symbols[k]), c.symbols[k]) << c.name;
  }
}

// The run computed the speeds without vertical curves (radii 0); the drawing still shows them.
TEST(profile_drawing, vertical_curves_of_the_file_are_drawn_when_not_used) {
  const double h = 1.5 * u;
  for (int use : {0, 1}) {
    drawing_fixture f;
    f.options.use_vertical_curves = use;
    profile_table& p = f.geometry.profile;
    for (int i = 1; i <= p.vip_count; ++i) p.vip_radius(i) = 0;
    prepare_profile(p);
    ASSERT_TRUE(f.draw()) << use;
    auto first = vertices(*profile_polylines(f, 2)[0]);
    if (use == 0) {  // the file's radius of 5000 m: a tangent of 62.5 m
      EXPECT_EQ(first.front(), (std::pair<double, double>{737.5, yS - h}));
    } else {  // tangent 0: a vertical stroke around yS
      EXPECT_EQ(first, (std::vector<std::pair<double, double>>{
                           {800, yS - h}, {800, yS}, {800, yS}, {800, yS + h}, {800, yS}, {800, yS}, {800, yS - h}}));
    }
    // The route's own profile stays as the run computed it.
    EXPECT_EQ(p.vip_radius(2), 0);
    EXPECT_EQ(p.vip_tangent(2), 0);
  }
}

// The CAD program's drawings, 0 before the first run.
std::size_t open_drawings() {
  // attach() may give null, which counts as no open drawing.
  const cad::application* app = cad::connection().attach();
  return app ? app->documents().size() : 0;
}

// Up to 16,383 design-line points are drawn; a range that needs more ends the run before a
// drawing is opened.
TEST(profile_drawing, design_line_point_limit) {
  struct row {
    const char* name;
    double length;  // m
    bool drawn;
  } rows[] = {{"last_point_that_fits", 163810, true},
              {"one_point_too_many", 163820, false},
              {"far_beyond", 1e9, false}};
  // The vertex count floor(length/10) + 2 gives 16381 + 2 = 16383 for 163810 m and one more for
  // 163820 m.
  for (const row& r : rows) {
    drawing_fixture f;
    // Alignment, breaks, profile, segments and speed lists are all stretched to the same length,
    // so the number of design-line points is what separates the rows.
    testing::set_alignment(f.geometry.alignment, 0, r.length, {});
    testing::set_no_breaks(f.geometry.breaks, 0, r.length);
    testing::set_profile(f.geometry.profile, {{0, 100, 0}, {r.length, 110, 0}});
    testing::set_segments(f.results, {0, r.length}, {"平直"});
    for (auto* list : {&f.results.plots.car_fwd, &f.results.plots.truck_fwd})
      testing::set_plot(*list, {0, r.length}, {90, 70});
    // Taken before the run, as earlier tests may have left drawings open.
    const std::size_t drawings_before = open_drawings();
    EXPECT_EQ(f.draw(), r.drawn)
        << r.name;
    if (r.drawn) {
      auto design = profile_polylines(f, 171);
      ASSERT_EQ(design.size(), 1u) << r.name;
      EXPECT_EQ(design[0]->vertices().size(), 16383u) << r.name;
      EXPECT_EQ(design[0]->vertices().back().x, r.length) << r.name;
    } else {
      EXPECT_EQ(open_drawings(), drawings_before) << r.name;
      ASSERT_EQ(f.shell.messages.size(), 1u) << r.name;
      EXPECT_EQ(f.shell.messages[0].text, "操作不当或其它未知错误！") << r.name;
    }
  }
}

// The grade line holds the range ends and at most 998 points between them; a profile with more
// ends the run before a drawing is opened.
TEST(profile_drawing, grade_line_point_limit) {
  for (int inside : {998, 999}) {
    drawing_fixture f;
    std::vector<testing::profile_point> points = {{0, 100, 0}};
    // Points 2.5 m apart keep even the 999th, at 2497.5 m, inside the range. Elevations alternate
    // between 100 and 100.5 m, so the line bends at each point while the band stays low.
    for (int i = 1; i <= inside; ++i) points.push_back({2.5 * i, i % 2 == 0 ? 100.0 : 100.5, 0});
    points.push_back({2500, 100, 0});
    testing::set_profile(f.geometry.profile, points);
    const bool drawn = inside == 998;
    const std::size_t drawings_before = open_drawings();
    EXPECT_EQ(f.draw(), drawn)
        << inside;
    if (drawn) {
      ASSERT_EQ(profile_polylines(f, 201).size(), 1u);
      EXPECT_EQ(profile_polylines(f, 201)[0]->vertices().size(), 1000u);
    } else {
      EXPECT_EQ(open_drawings(), drawings_before);
      ASSERT_EQ(f.shell.messages.size(), 1u);
      EXPECT_EQ(f.shell.messages[0].text, "操作不当或其它未知错误！");
    }
  }
}

// A profile scale of 0 leaves no elevation step; a negative one would turn the profile upside
// down into the band table. Both end the run before the ruler, diagram_top untouched.
TEST(profile_drawing, a_profile_scale_that_is_not_positive_ends_the_run) {
  for (const char* scale : {"0", "-1000", ""}) {
    drawing_fixture f;
    f.options.profile_vertical_scale = scale;
    // An arbitrary marker; finding it unchanged shows that the run stopped before it set the top
    // of the diagram.
    f.state.layout.diagram_top = 123;
    EXPECT_FALSE(f.draw()) << scale;
    ASSERT_EQ(f.shell.messages.size(), 1u) << scale;
    EXPECT_EQ(f.shell.messages[0].text, "操作不当或其它未知错误！") << scale;
    EXPECT_EQ(f.state.layout.diagram_top, 123) << scale;
    // Unlike the point limits, this failure comes after a drawing was opened: the band table is
    // already there and stays.
    EXPECT_EQ(profile_polylines(f, 5).size(), 1u) << scale;  // the band table's frame
    EXPECT_TRUE(profile_polylines(f, 4).empty()) << scale;   // no ruler cell
  }
}

}  // namespace
}  // namespace yxsd
