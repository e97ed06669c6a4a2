// The drawing rules checked on the written file as ezdxf reads it, on small fixture routes
// chosen to show each rule. Points read as "x,y": x in drawing units (the chainage in metres),
// y in paper millimetres (the fixture's 50 drawing units per mm), so y(v) reads as v.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <set>

#include "drawing/drawing_run.h"
#include "drawing/sheet_split.h"
#include "drawing_fixture.h"
#include "dxf_readback.h"

namespace yxsd {
namespace {

using testing::drawing_fixture;
using testing::json;

// Heights are divided by this before they are printed: a y of 5000 reads as 100, which in the
// speed diagram is also 100 km/h.
constexpr double u = 50;  // drawing units per paper mm

using picked = std::vector<const json*>;
using keep_if = std::function<bool(const json&)>;

// An empty keep takes all entities of the layer and type. The order of the dump is kept, which the
// expected strings depend on, and the pointers lead into the given space.
picked pick(const json& space, const std::string& layer, const std::string& type, const keep_if& keep = {}) {
  picked found;
  for (const json* e : testing::dumped_on(space, layer, type))
    if (!keep || keep(*e)) found.push_back(e);
  return found;
}

std::string num(double v) {
  char buf[32];
  // Ten significant digits hide the last-bit noise of a calculation, so 104.58500000000001 prints
  // as 104.585. Adding 0.0 turns a negative zero into a plain one, which would otherwise print as
  // "-0".
  std::snprintf(buf, sizeof buf, "%.10g", v + 0.0);
  return buf;
}
std::string num(const json& v) { return num(v.get<double>()); }
// Just the first two numbers are read, so points with x, y, z and vertex rows with widths both
// work. [1000, 5000, 0] gives "1000,100".
std::string at(const json& p) { return num(p[0]) + "," + num(p[1].get<double>() / u); }
std::string vertices(const json& polyline) {
  std::string out;
  for (const json& v : polyline.at("vertices")) out += (out.empty() ? "" : " ") + at(v);
  return out;
}
// The separator is put in once something has been written, so empty strings at the front leave no
// trace, and an empty selection gives an empty string.
std::string join(const picked& es, const std::function<std::string(const json&)>& show, const char* sep = " ") {
  std::string out;
  for (const json* e : es) out += (out.empty() ? "" : sep) + show(*e);
  return out;
}
// What a dumped TEXT reads.
std::string text_of(const json& t) { return t.at("text").get<std::string>(); }
// A text as "text@anchor", the anchor being where it hangs by its alignment.
std::string label(const json& t) { return text_of(t) + "@" + at(t.at("align_point")); }
// Its alignment codes and rotation as "vertical/horizontal/degrees".
std::string codes(const json& t) {
  // DXF counts the vertical codes as 0 baseline, 1 bottom, 2 middle, 3 top and the horizontal ones
  // as 0 left, 1 centre, 2 right. "2/1/0" is thus a text centred both ways and not rotated.
  return num(t.at("valign")) + "/" + num(t.at("halign")) + "/" + num(t.at("rotation"));
}
std::string segment(const json& l) { return at(l.at("start")) + "-" + at(l.at("end")); }
std::string count(const picked& es) { return std::to_string(es.size()); }
keep_if colour(int c) {
  // The colour is captured by value because the predicate is used after this function has
  // returned.
  return [c](const json& e) { return e.at("color") == c; };
}
keep_if at_y(double mm) {
  // Takes paper millimetres and compares in drawing units. The small tolerance allows for rounding
  // in the drawn height.
  return [mm](const json& t) { return std::abs(t.at("align_point")[1].get<double>() - mm * u) < 1e-9; };
}
// Matches the whole text: "设计速度" does not pick up "设计速度+20km/h范围".
keep_if reading(const std::string& s) {
  return [s](const json& t) { return t.at("text") == s; };
}

// One drawing rule: the dump is boiled down to a string, which is compared with the expected one.
// A failure then shows both readings and the name of the rule.
struct rule {
  const char* name;
  std::function<std::string(const json& dump)> observed;
  std::string expected;
};

// Uses EXPECT, so one broken rule does not hide the ones after it. A rule that throws, such as
// at(0) on an empty selection, does end the test.
void expect_rules(const json& dump, const std::vector<rule>& rules) {
  for (const rule& r : rules) EXPECT_EQ(r.observed(dump), r.expected) << r.name;
}

const json& model(const json& dump) { return dump.at("modelspace"); }
const json& block_entities(const json& dump, const std::string& name) {
  // A block that is missing gives null, and looping over null visits nothing, so the rules see an
  // empty block and fail on their expected strings.
  static const json none;
  for (const json& b : dump.at("blocks"))
    if (b.at("name") == name) return b.at("entities");
  return none;
}

class dxf_rules : public ::testing::Test {
 protected:
  // The break and split fixtures inherit this, so their cases are skipped too when ezdxf is
  // missing.
  void SetUp() override {
    python = testing::python_with("ezdxf").value_or("");
    if (python.empty()) GTEST_SKIP() << "python3 with ezdxf is not available";
    f.add_title_block();
  }
  // Runs "  生成速度图" (or "  生成速度分图" with sheets) and reads the drawing back.
  json drawn(bool sheets = false) {
    if (sheets)
      xpcmdbutton7_click(f.options, f.shell, f.geometry, f.results, f.state);
    else
      xpcmdbutton6_click(f.options, f.shell, f.geometry, f.results, f.state);
    // The first message is read only when the expectation fails, that is, when there is at least
    // one.
    EXPECT_TRUE(f.shell.messages.empty()) << f.shell.messages[0].text;
    // Gives a null dump, which the tests check for before they apply any rule.
    if (f.shell.opened.size() != 1) return {};
    const testing::dxf_readback r = testing::read_back(python, f.shell.opened[0]);
    EXPECT_EQ(r.exit_code, 0) << r.output.substr(0, 2000);
    return r.dump;
  }
  std::string python;
  drawing_fixture f;
};

// The layers, the style and the texts of the strip.
void expect_strip_layers_style_and_text_convention(const json& d) {
  auto types_on = [](const json& dump, const std::string& layer) {
    // The set sorts the types and drops repeats, so the expected strings list them alphabetically.
    std::set<std::string> kinds;
    for (const json* e : testing::dumped_on(model(dump), layer)) kinds.insert(e->at("type").get<std::string>());
    std::string out;
    for (const std::string& k : kinds) out += (out.empty() ? "" : " ") + k;
    return out;
  };
  expect_rules(
      d,
      {
          {"layers in order",
           [](const json& x) {
             // "Defpoints" is left out because ezdxf adds that layer itself when the file has
             // none.
             std::string out;
             for (const json& l : x.at("layers"))
               if (l.at("name") != "Defpoints") out += (out.empty() ? "" : " ") + l.at("name").get<std::string>();
             return out;
           },
           "0 速度图 纵断面图 分段类型 页码"},
          {"current layer", [](const json& x) { return x.at("header").at("clayer").get<std::string>(); }, "页码"},
          {"diagram style",
           [](const json& x) {
             for (const json& s : x.at("styles"))
               if (s.at("name") == "Kestro")
                 return s.at("font").get<std::string>() + " " + s.at("bigfont").get<std::string>();
             return std::string("none");
           },
           "fsdb_e.shx fsdb.shx"},
          // Before the first diagram layer: the title block and the start point.
          {"on layer 0", [&](const json& x) { return types_on(x, "0"); }, "INSERT POINT"},
          {"on the speed layer", [&](const json& x) { return types_on(x, "速度图"); }, "CIRCLE LINE LWPOLYLINE TEXT"},
          {"on the band and profile layer", [&](const json& x) { return types_on(x, "纵断面图"); },
           "LINE LWPOLYLINE TEXT"},
          {"on the segment type layer", [&](const json& x) { return types_on(x, "分段类型"); }, "TEXT"},
          {"on the page layer", [&](const json& x) { return types_on(x, "页码"); }, "LINE TEXT"},
          {"texts off the convention",
           [](const json& x) {
             // Collects the texts that break the convention, so a failure names them; the expected
             // string is empty. A vertical code of at least 1 rules out the baseline, and the
             // insertion point must print the same as the alignment point.
             std::string off;
             for (const json& t : model(x)) {
               if (t.at("type") != "TEXT") continue;
               const bool ok = t.at("style") == "Kestro" && t.at("width") == 0.7 && t.at("valign") >= 1 &&
                               at(t.at("insert")) == at(t.at("align_point"));
               if (!ok) off += text_of(t) + " ";
             }
             return off;
           },
           ""},
          {"start point",
           [](const json& x) {
             return join(pick(model(x), "0", "POINT"),
                         [](const json& p) { return at(p.at("location")) + " c" + num(p.at("color")); });
           },
           "0,20 c5"},
          // The page box hangs from the frame corner (-1750, -2 mm): texts at 342.5, 367.5 and 355 mm.
          {"page box texts",
           [](const json& x) {
             return join(
                 pick(model(x), "页码", "TEXT"),
                 [](const json& t) {
                   return label(t) + " " + codes(t) + " h" + num(t.at("height").get<double>() / u) + " c" +
                          num(t.at("color"));
                 },
                 "|");
           },
           "第          页@15375,272.5 2/1/0 h3.5 c150|共          页@16625,272.5 2/1/0 h3.5 c150|"
           "1@15375,272.5 2/1/0 h3.5 c150|1@16625,272.5 2/1/0 h3.5 c150|K0+000~K2+500@16000,267.5 2/1/0 h3.5 c150"},
          {"page box lines",
           [](const json& x) {
             // The box is 14750 to 17250, or 50 mm wide, and split at 16000 in its upper row. The
             // upper texts stand at the centres of the halves, 15375 and 16625, and the range text
             // in the middle of the lower row at 267.5, between 265 and 270.
             return join(pick(model(x), "页码", "LINE"),
                         [](const json& l) { return segment(l) + " c" + num(l.at("color")); });
           },
           "14750,265-14750,275 c150 16000,270-16000,275 c150 14750,265-17250,265 c150 14750,270-17250,270 c150"},
          {"title block",
           [](const json& x) {
             // The scale is 50 in x and y because one paper millimetre is 50 drawing units. The
             // insertion point is 35 mm left of the route start, -35 · 50 = -1750.
             return join(pick(model(x), "0", "INSERT"), [](const json& r) {
               return r.at("name").get<std::string>() + "@" + at(r.at("insert")) + " " + num(r.at("xscale")) + "/" +
                      num(r.at("yscale")) + "/" + num(r.at("zscale")) + (r.at("clip").is_null() ? "" : " clipped");
             });
           },
           "tk@-1750,-2 50/50/1"},
      });
}

// The speed diagram of the strip: grid, frame, design-speed line, numbers, stations, posts,
// curves with a circle at every point, title, legend.
void expect_strip_speed_diagram(const json& d) {
  const std::string layer = "速度图";
  // Lines on this layer are told apart by colour: 250 for the grid, 3 for the design speed and 1
  // for the kilometre ticks.
  auto lines = [&](const json& x, int c) { return pick(model(x), layer, "LINE", colour(c)); };
  auto texts = [&](const json& x, const keep_if& k) { return pick(model(x), layer, "TEXT", k); };
  expect_rules(
      d,
      {
          {"grid", [&](const json& x) { return join(lines(x, 250), segment); },
           "0,30-2500,30 0,40-2500,40 0,50-2500,50 0,60-2500,60 0,70-2500,70 0,80-2500,80 0,90-2500,90 "
           "0,100-2500,100 0,110-2500,110 0,120-2500,120 0,130-2500,130"},
          {"grid weight",
           [&](const json& x) {
             // One "0" for each of the eleven grid lines from 30 to 130, joined without a
             // separator.
             return join(
                 lines(x, 250), [](const json& l) { return num(l.at("lineweight")); }, "");
           },
           "00000000000"},
          {"frame",
           [&](const json& x) {
             // Five vertices: the last repeats the first, which closes the rectangle.
             return join(pick(model(x), layer, "LWPOLYLINE", colour(5)),
                         [](const json& p) { return vertices(p) + " w" + num(p.at("lineweight")); });
           },
           "0,20 2500,20 2500,140 0,140 0,20 w50"},
          {"design-speed line", [&](const json& x) { return segment(*lines(x, 3).at(0)); }, "0,100-2500,100"},
          {"axis numbers",
           [&](const json& x) {
             return join(
                 texts(x, colour(1)),
                 [](const json& t) { return text_of(t).size() <= 3 ? label(t) + " " + codes(t) : std::string(); }, "");
           },
           "20@-50,20 1/2/030@-50,30 1/2/040@-50,40 1/2/050@-50,50 1/2/060@-50,60 1/2/070@-50,70 1/2/0"
           "80@-50,80 1/2/090@-50,90 1/2/0100@-50,100 1/2/0110@-50,110 1/2/0120@-50,120 1/2/0"
           "130@-50,130 1/2/0140@-50,140 1/2/0"},
          {"range stations",
           [&](const json& x) {
             // More than three bytes separates a station such as "K0+000" from a post such as
             // "K1". Both texts are turned by 90 degrees: the first is aligned by its top and the
             // last by its bottom, so both lie inside the frame.
             return join(texts(x, [](const json& t) { return text_of(t).size() > 3 && text_of(t)[0] == 'K'; }),
                         [](const json& t) { return label(t) + " " + codes(t); });
           },
           "K0+000@0,22.5 3/0/90 K2+500@2500,22.5 1/0/90"},
          {"kilometre posts",
           [&](const json& x) {
             // Posts are centred on their chainage (vertical code 2) and start at 22.5, where the
             // tick ends. Chainage 0 has no post, just the range station.
             return join(texts(x, [](const json& t) { return text_of(t).size() <= 3 && text_of(t)[0] == 'K'; }),
                         [](const json& t) { return label(t) + " " + codes(t); });
           },
           "K1@1000,22.5 2/0/90 K2@2000,22.5 2/0/90"},
          {"kilometre ticks", [&](const json& x) { return join(lines(x, 1), segment); },
           "1000,20-1000,22.5 2000,20-2000,22.5"},
          {"car curve", [&](const json& x) { return vertices(*pick(model(x), layer, "LWPOLYLINE", colour(4)).at(0)); },
           "0,100 300,95 500,80 700,90 1200,98 1450,85 1700,92 2500,100"},
          {"truck curve",
           [&](const json& x) { return vertices(*pick(model(x), layer, "LWPOLYLINE", colour(6)).at(0)); },
           "0,70 300,68 500,60 700,66 1200,70 1450,62 1700,65 2500,72"},
          {"curve weights",
           [&](const json& x) {
             // Colour 5 is the frame, the remaining polylines are the two speed curves.
             return join(pick(model(x), layer, "LWPOLYLINE", [](const json& p) { return p.at("color") != 5; }),
                         [](const json& p) { return num(p.at("lineweight")); });
           },
           "40 40"},
          {"circles at every point",
           [&](const json& x) {
             // On the strip the first and last points of both curves have circles as well; in the
             // sheet layout those are drawn outside the block.
             return join(pick(model(x), layer, "CIRCLE"), [](const json& c) { return at(c.at("center")); });
           },
           "0,100 300,95 500,80 700,90 1200,98 1450,85 1700,92 2500,100 "
           "0,70 300,68 500,60 700,66 1200,70 1450,62 1700,65 2500,72"},
          {"circle sizes and colours",
           [&](const json& x) {
             // All circles collapse to one entry if they share radius and colour, and the number
             // in brackets shows when they do not.
             std::set<std::string> kinds;
             for (const json* c : pick(model(x), layer, "CIRCLE"))
               kinds.insert(num(c->at("radius").get<double>() / u) + " c" + num(c->at("color")));
             return *kinds.begin() + " (" + std::to_string(kinds.size()) + " kind)";
           },
           "0.5 c2 (1 kind)"},
          {"title",
           [&](const json& x) {
             // 1250 is the middle of 0..2500. The text hangs by its top at 17, so it lies below
             // the frame's bottom edge at 20.
             return join(texts(x, reading("正向运行速度图（小客车、大货车）")),
                         [](const json& t) { return label(t) + " " + codes(t); });
           },
           "正向运行速度图（小客车、大货车）@1250,17 3/1/0"},
          // xm 1250: car 95.4 km/h, truck 68.4 km/h; d = 8.35 mm, dx = 22.5 mm.
          {"legend",
           [&](const json& x) {
             // At 1250 the car curve is 98 - 13 · 50/250 = 95.4. Its text stands 1.1 · d = 9.185
             // above that, at 104.585; the truck text stands 0.95 · d = 7.9325 below 68.4, at
             // 60.4675. The design-speed text is 9.185 above 100.
             return join(texts(x,
                               [](const json& t) {
                                 // Leaves out the diagram title, which contains "图", and the title
                                 // of the speed axis, which is rotated.
                                 return text_of(t).find("速度") != std::string::npos &&
                                        text_of(t).find("图") == std::string::npos && t.at("rotation") == 0;
                               }),
                         [](const json& t) { return label(t) + " c" + num(t.at("color")); });
           },
           "小客车运行速度@2230,104.585 c4 大货车运行速度@2230,60.4675 c6 设计速度@2005,109.185 c3 "
           "设计速度+20km/h范围@937.5,120.835 c2"},
          {"speed-axis title",
           [&](const json& x) {
             return join(texts(x, reading("速度（km/h）")), [](const json& t) { return label(t) + " " + codes(t); });
           },
           "速度（km/h）@-400,85 1/1/90"},
      });
}

// The profile of the strip: ruler, scale notes, grade line, design line, vertical curves.
void expect_strip_profile(const json& d) {
  const std::string layer = "纵断面图";
  // Colour tells the polylines apart: 4 for the ruler cells, 201 for the grade line, 171 for the
  // design line and 2 for the vertical-curve symbols.
  auto polylines = [&](const json& x, int c) { return pick(model(x), layer, "LWPOLYLINE", colour(c)); };
  expect_rules(
      d, {
             // Elevations 96..108 m at a 10 m step: base 80 m, top 120 m, four cells from yP = 207.5 mm.
             {"ruler lines", [&](const json& x) { return join(pick(model(x), layer, "LINE", colour(4)), segment); },
              "0,207.5-0,247.5 -100,207.5--100,247.5 -100,247.5-0,247.5"},
             {"ruler cells",
              [&](const json& x) {
                // The ruler has two columns of 1 mm with centres at -25 and -75. A filled cell is
                // a vertical polyline 1 mm wide and 10 mm long, and the cells change columns as
                // they go up.
                return join(
                    polylines(x, 4),
                    [](const json& p) {
                      return vertices(p) + " w" + num(p.at("vertices")[0][2].get<double>() / u) + "/" +
                             num(p.at("vertices")[0][3].get<double>() / u);
                    },
                    "; ");
              },
              "-25,207.5 -25,217.5 w1/1; -75,217.5 -75,227.5 w1/1; -25,227.5 -25,237.5 w1/1; -75,237.5 -75,247.5 w1/1"},
             {"ruler numbers",
              [&](const json& x) {
                return join(
                    pick(model(x), layer, "TEXT", [](const json& t) { return t.at("align_point")[0] == -3 * u; }),
                    [](const json& t) { return label(t) + " " + codes(t); });
              },
              "90@-150,217.5 1/2/0 100@-150,227.5 1/2/0 110@-150,237.5 1/2/0 120@-150,247.5 1/2/0"},
             {"grade line",
              [&](const json& x) {
                // One metre of elevation is 1 mm on paper, counted from 80 m at 207.5. The highest
                // point, 108 m, is therefore at 207.5 + 28 = 235.5, and the lowest, 96 m, at
                // 223.5.
                const json& p = *polylines(x, 201).at(0);
                return vertices(p) + " w" + num(p.at("lineweight"));
              },
              "0,227.5 800,235.5 1600,223.5 2500,232.5 w0"},
             {"design line",
              [&](const json& x) {
                // Points every 10 m put chainage 800 at index 80 and 2500 at index 250, and the
                // end point is there once more at 251. At 800 the grade turns from +1 % to -1.5 %
                // with tangents of 62.5 m, hence a radius of 5000 m; the line lies 62.5²/(2 ·
                // 5000) = 0.390625 below the grade point at 235.5.
                const json& p = *polylines(x, 171).at(0);
                const json& v = p.at("vertices");
                return std::to_string(v.size()) + " " + at(v[0]) + " " + at(v[80]) + " " + at(v[250]) + " " +
                       at(v[251]) + " w" + num(p.at("lineweight"));
              },
              "252 0,227.5 800,235.109375 2500,232.5 2500,232.5 w40"},
             {"vertical-curve symbols", [&](const json& x) { return join(polylines(x, 2), vertices, "; "); },
              "737.5,211 737.5,212.5 800,212.5 800,214 800,212.5 862.5,212.5 862.5,211; "
              "1562.5,214 1562.5,212.5 1600,212.5 1600,211 1600,212.5 1637.5,212.5 1637.5,214"},
         });
  // The scale notes: one pair beside the profile ruler, one beside the speed axis.
  std::vector<std::string> notes;
  // The outer loop goes over the two strings, so both H notes come before both V notes. 1 mm
  // across is 50 m, a scale of 1:50000, and 1 mm up the profile is 1 m, or 1:1000.
  for (const char* s : {"H 50000", "V 1000"})
    for (const json* t : testing::dumped_texts(model(d), s)) notes.push_back(label(*t) + " " + codes(*t));
  EXPECT_EQ(notes, (std::vector<std::string>{"H 50000@-1350,215 3/0/0", "H 50000@-1350,84.5 3/0/0",
                                             "V 1000@-1350,216 1/0/0", "V 1000@-1350,85.5 1/0/0"}));
}

// Kilometre posts and station texts zone by zone, after a chainage break, in the speed diagram
// and in the band table.
struct break_case {
  // Becomes the last part of the test's name, so it must be unique and may hold just letters,
  // digits and underscores.
  const char* name;
  // With 1 the break below replaces the fixture's own table; any other value leaves that table as
  // it is.
  int break_count;
  double back, ahead;     // the one break
  // Separated by single spaces and without one at the end. The expected tick positions are cut out
  // of this string as well.
  std::string posts;      // speed diagram: "K1@x ..."
  std::string end_label;  // the range end's station
};

class dxf_break_rules : public dxf_rules, public ::testing::WithParamInterface<break_case> {};

TEST_P(dxf_break_rules, kilometre_posts_and_stations) {
  const break_case& c = GetParam();
  // The break has to be in the table before the run, because drawn() draws from the geometry as it
  // stands.
  if (c.break_count == 1) testing::set_one_break(f.geometry.breaks, 0, 2500, c.back, c.ahead);
  const json d = drawn();
  ASSERT_FALSE(d.is_null());
  // In the speed diagram posts and stations share the height 22.5, so length separates them. In
  // the band table they have heights of their own, 184.6875 and 182.5.
  auto posts = [](const json& x, const std::string& layer, double y) {
    return join(pick(model(x), layer, "TEXT",
                     [y](const json& t) { return text_of(t).size() <= 3 && text_of(t)[0] == 'K' && at_y(y)(t); }),
                [](const json& t) { return text_of(t) + "@" + num(t.at("align_point")[0]); });
  };
  auto stations = [](const json& x, const std::string& layer, double y) {
    return join(pick(model(x), layer, "TEXT", [y](const json& t) { return text_of(t).size() > 3 && at_y(y)(t); }),
                [](const json& t) { return label(t); });
  };
  std::string ticks;
  for (const json* l : pick(model(d), "速度图", "LINE", colour(1))) ticks += num(l->at("start")[0]) + " ";
  std::string band_ticks;
  for (const json* l : pick(model(d), "纵断面图", "LINE", colour(151))) band_ticks += num(l->at("start")[0]) + " ";
  std::string xs;
  // Takes the number after each "@": "K1@1000 K2@1700" gives "1000 1700 ". The last post has no
  // space after it; find() then returns npos and substr() cuts the huge length down to the rest of
  // the string.
  for (std::size_t at = c.posts.find('@'); at != std::string::npos; at = c.posts.find('@', at + 1))
    xs += c.posts.substr(at + 1, c.posts.find(' ', at) - at - 1) + " ";
  expect_rules(d, {
                      {"speed diagram posts", [&](const json& x) { return posts(x, "速度图", 22.5); }, c.posts},
                      {"speed diagram ticks", [&](const json&) { return ticks; }, xs},
                      {"band table posts", [&](const json& x) { return posts(x, "纵断面图", 184.6875); }, c.posts},
                      {"band table ticks", [&](const json&) { return band_ticks; }, xs},
                      {"speed diagram stations", [&](const json& x) { return stations(x, "速度图", 22.5); },
                       "K0+000@0,22.5 " + c.end_label + "@2500,22.5"},
                      {"band table stations", [&](const json& x) { return stations(x, "纵断面图", 182.5); },
                       "K0+000@0,182.5 " + c.end_label + "@2500,182.5"},
                      {"page box range",
                       [&](const json& x) {
                         // The range text is the one in the page box that contains "~".
                         return join(pick(model(x), "页码", "TEXT",
                                          [](const json& t) { return text_of(t).find('~') != std::string::npos; }),
                                     text_of);
                       },
                       "K0+000~" + c.end_label},
                  });
}

// After a break the continuous chainage x reads as ahead + (x - back). In the gap case K2 lies at
// 1500 + 200 = 1700 and the end reads 1800 + 1000 = K2+800. The overlap passes kilometre 1 twice,
// at 1000 and at 1200 + 100 = 1300. The last two cases show that a full kilometre exactly at a
// zone's start (800) or end (1000) gets no post.
INSTANTIATE_TEST_SUITE_P(zones, dxf_break_rules,
                         ::testing::Values(break_case{"gap", 1, 1500, 1800, "K1@1000 K2@1700", "K2+800"},
                                           break_case{"overlap_same_kilometre_twice", 1, 1200, 900,
                                                      "K1@1000 K1@1300 K2@2300", "K2+200"},
                                           break_case{"zone_starts_on_a_kilometre", 1, 800, 1000, "K2@1800", "K2+700"},
                                           break_case{"post_on_a_zone_end", 1, 1000, 1100, "K2@1900", "K2+600"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The strip of the fixture, with its title block.
TEST_F(dxf_rules, strip) {
  // The three checks share one dump, so the drawing is made and read once.
  const json d = drawn();
  ASSERT_FALSE(d.is_null());
  expect_strip_layers_style_and_text_convention(d);
  expect_strip_speed_diagram(d);
  expect_strip_profile(d);
}

std::string insert_row(const json& r) {
  std::string out = r.at("name").get<std::string>() + "@" + at(r.at("insert")) + " " + num(r.at("xscale")) + "/" +
                    num(r.at("yscale")) + "/" + num(r.at("zscale"));
  // The clip is added just for references that have one, so title blocks and clipped sheets can
  // use the same row format.
  if (!r.at("clip").is_null()) out += " clip " + at(r.at("clip")[0]) + " " + at(r.at("clip")[1]);
  return out;
}

// The fixture cut into sheets of 1000 m: the block, its sheets, cut lines, end circles, title
// blocks and page boxes.
TEST_F(dxf_rules, sheet_layout) {
  // The option is a text and must be set before the run; the fixture's 2500 m then make three
  // sheets, the last of 500 m.
  f.options.sheet_length = "1000";
  const json d = drawn(true);
  ASSERT_FALSE(d.is_null());
  const std::string speed = "速度图";
  // The return type is spelled out because the lambda would otherwise return a copy, and pick()
  // would hand out pointers into a temporary that is already gone.
  auto in_block = [](const json& x) -> const json& { return block_entities(x, "Kestro"); };
  expect_rules(
      d, {
             {"clip frames hidden", [](const json& x) { return num(x.at("header").at("xclipframe")); }, "0"},
             {"block Kestro",
              [](const json& x) {
                for (const json& b : x.at("blocks"))
                  if (b.at("name") == "Kestro") return at(b.at("base")) + " flags " + num(b.at("flags"));
                return std::string("none");
              },
              "0,0 flags 0"},
             {"no insert inside the block",
              [&](const json& x) {
                std::string names;
                // Sheets and title blocks belong in model space; a reference in here would be
                // repeated with every sheet. The names are collected so that a failure shows which
                // ones got in.
                for (const json& e : in_block(x))
                  if (e.at("type") == "INSERT") names += e.at("name").get<std::string>() + " ";
                return names;
              },
              ""},
             {"the start point went into the block",
              [&](const json& x) { return count(pick(in_block(x), "0", "POINT")); }, "1"},
             {"model space holds only the page layer",
              [](const json& x) {
                // Prints the first layer and the number of layers, so the single expected name
                // with a 1 proves there is no other.
                std::set<std::string> layers;
                for (const json& e : model(x)) layers.insert(e.at("layer").get<std::string>());
                return *layers.begin() + " " + std::to_string(layers.size());
              },
              "页码 1"},
             {"titles per sheet",
              [&](const json& x) {
                // Titles are centred on the stretch of their sheet: 500, 1500, and 2250 for the
                // short last one from 2000 to 2500.
                return join(pick(in_block(x), speed, "TEXT", reading("正向运行速度图（小客车、大货车）")), label);
              },
              "正向运行速度图（小客车、大货车）@500,17 正向运行速度图（小客车、大货车）@1500,17 "
              "正向运行速度图（小客车、大货车）@2250,17"},
             {"legends per sheet",
              [&](const json& x) {
                // Counts four legend texts, once per sheet, so three sheets give "3333". The texts
                // keep the strip's offsets from the centre: on sheet 2 the car text is at 1500 +
                // 980 = 2480, and at 86.4 + 9.185 = 95.585.
                std::string out;
                for (const char* s : {"小客车运行速度", "大货车运行速度", "设计速度", "设计速度+20km/h范围"})
                  out += count(pick(in_block(x), speed, "TEXT", reading(s)));
                return out;
              },
              "3333"},
             // Sheet 2 (1000..2000) centres on 1500: car 85 + 7·50/250 = 86.4 km/h.
             {"car legend of sheet 2",
              [&](const json& x) { return label(*pick(in_block(x), speed, "TEXT", reading("小客车运行速度")).at(1)); },
              "小客车运行速度@2480,95.585"},
             {"no circle at the curve ends in the block",
              [&](const json& x) {
                // The circles at 0 and 2500 are missing here because they are drawn in model
                // space, on the page layer.
                return join(pick(in_block(x), speed, "CIRCLE"), [](const json& c) { return num(c.at("center")[0]); });
              },
              "300 500 700 1200 1450 1700 300 500 700 1200 1450 1700"},
             {"sheets",
              [](const json& x) {
                // Sheets are 420 mm or 21000 units apart. A later sheet shows the block twice:
                // once moved by the full distance for the strip left of the range start, and once
                // moved so that its stretch begins there. For sheet 3 that is 42000 - 2000 =
                // 40000, clipped from 42000 to 42501, one unit past the end.
                return join(pick(model(x), "页码", "INSERT", [](const json& r) { return r.at("name") == "Kestro"; }),
                            insert_row, "; ");
              },
              "Kestro@0,0 1/1/1 clip -1750,-2 1000,257.5; Kestro@21000,0 1/1/1 clip 19250,-2 21000,257.5; "
              "Kestro@20000,0 1/1/1 clip 21000,-2 22000,275; Kestro@42000,0 1/1/1 clip 40250,-2 42000,257.5; "
              "Kestro@40000,0 1/1/1 clip 42000,-2 42501,275"},
             {"title blocks",
              [](const json& x) {
                // Each title block sits at the lower left corner of its sheet's clip. The first
                // has a z scale of 50, the later ones 1.
                return join(pick(model(x), "页码", "INSERT", [](const json& r) { return r.at("name") != "Kestro"; }),
                            insert_row, "; ");
              },
              "tk@-1750,-2 50/50/50; tk@19250,-2 50/50/1; tk@40250,-2 50/50/1"},
             {"cut lines",
              [](const json& x) {
                // A sheet that is followed by another gets two lines at its right edge, one
                // through the speed diagram and one from 150 to 207.5. Sheet 2 ends at 21000 +
                // 1000 = 22000; the last sheet has none.
                return join(pick(model(x), "页码", "LINE", colour(5)),
                            [](const json& l) { return segment(l) + " w" + num(l.at("lineweight")); });
              },
              "1000,20-1000,140 w50 1000,150-1000,207.5 w50 22000,20-22000,140 w50 22000,150-22000,207.5 w50"},
             {"end circles",
              [](const json& x) {
                // The range end is moved along with the last sheet, 2500 + 40000 = 42500. The
                // heights are the speeds at the two ends, 100 and 70, then 100 and 72.
                return join(pick(model(x), "页码", "CIRCLE"), [](const json& c) {
                  return at(c.at("center")) + " r" + num(c.at("radius").get<double>() / u) + " c" + num(c.at("color"));
                });
              },
              "0,100 r0.5 c2 0,70 r0.5 c2 42500,100 r0.5 c2 42500,72 r0.5 c2"},
             {"page box texts", [](const json& x) { return join(pick(model(x), "页码", "TEXT"), text_of, "|"); },
              "第          页|共          页|1|3|K0+000~K1+000|第          页|共          页|2|3|K1+000~K2+000|"
              "第          页|共          页|3|3|K2+000~K2+500"},
             // Frame corner of sheet 2 at 19250, -2 mm; the range text at (355, 269.5) mm from it.
             {"page box of sheet 2",
              [](const json& x) {
                // x is 19250 + 355 · 50 = 37000 and y is -2 + 269.5 = 267.5, the same place within
                // the sheet as on the strip.
                const json& t = *testing::dumped_texts(model(x), "K1+000~K2+000").at(0);
                return label(t) + " " + codes(t) + " h" + num(t.at("height").get<double>() / u) + " c" +
                       num(t.at("color"));
              },
              "K1+000~K2+000@37000,267.5 2/1/0 h3.5 c150"},
             {"page box lines", [](const json& x) { return count(pick(model(x), "页码", "LINE", colour(150))); }, "12"},
         });
}

// The sheet boundaries of long routes: 40 km and 34 km from 0, and 50 km from 250 m, in
// sheets of 17 km: the sheets' inserts and clips, the title blocks, the page boxes.
struct split_case {
  const char* name;
  double start, end;  // m
  // Chainages where sheets begin and end, one more than there are sheets.
  std::vector<double> boundaries;
  std::vector<std::string> ranges;  // page box station texts
};

class dxf_split_rules : public dxf_rules, public ::testing::WithParamInterface<split_case> {};

TEST_P(dxf_split_rules, sheets_of_long_routes) {
  const split_case& c = GetParam();
  // The alignment, breaks and profile begin at 0 in all cases; just the segments and plots begin
  // at c.start, which is where the drawn range is expected to start.
  testing::set_alignment(f.geometry.alignment, 0, c.end, {});
  testing::set_no_breaks(f.geometry.breaks, 0, c.end);
  testing::set_profile(f.geometry.profile, {{0, 100, 0}, {c.end, 108, 0}});
  testing::set_segments(f.results, {c.start, c.end}, {"平直"});
  // Two points per curve are both curve ends, so all the speeds that the end circles need are 90
  // and 70 at the start, 95 and 75 at the end.
  testing::set_plot(f.results.plots.car_fwd, {c.start, c.end}, {90, 95});
  testing::set_plot(f.results.plots.truck_fwd, {c.start, c.end}, {70, 75});
  f.options.sheet_length = "17000";
  const json d = drawn(true);
  ASSERT_FALSE(d.is_null());

  // What the layout asks for, sheet by sheet: 420 mm apart, each stretch shifted to the range
  // start's place on its sheet, the last one clipped a drawing unit beyond the range end.
  const std::vector<double>& g = c.boundaries;
  const std::size_t sheets = g.size() - 1;
  // The left edge is 35 mm before the range start: -1750 for a start at 0, -1500 for 250. The top
  // is taken from the layout as the run left it, so this has to come after drawn().
  const double x0 = c.start - 35 * u, y0 = -2 * u, top = f.state.layout.diagram_top;
  // Formats like insert_row: x stays in drawing units, y is turned into millimetres.
  auto row = [](double x, double cx0, double cy0, double cx1, double cy1) {
    return "Kestro@" + num(x) + ",0 1/1/1 clip " + num(cx0) + "," + num(cy0 / u) + " " + num(cx1) + "," + num(cy1 / u);
  };
  std::vector<std::string> expected_sheets = {row(0, x0, y0, g[1], top)};
  std::vector<std::string> expected_titles = {"tk@" + num(x0) + ",-2 50/50/50"};
  std::string expected_pages;
  for (std::size_t k = 1; k <= sheets; ++k) {
    // s is the distance of sheet k from the first, t the shift of its stretch. For sheet 2 of the
    // route from 250, s = 21000 and t = 250 + 21000 - 17200 = 4050, so the stretch from 17200
    // lands at 21250, which is c.start + s.
    const double s = (k - 1) * 420 * u, t = c.start + s - g[k - 1];
    if (k > 1) {
      expected_sheets.push_back(row(s, x0 + s, y0, c.start + s, top));
      expected_sheets.push_back(row(t, g[k - 1] + t, y0, g[k] + t + (k == sheets ? 1 : 0), y0 + 277 * u));
      expected_titles.push_back("tk@" + num(x0 + s) + ",-2 50/50/1");
    }
    expected_pages += "第          页|共          页|" + std::to_string(k) + "|" + std::to_string(sheets) + "|" +
                      c.ranges[k - 1] + (k < sheets ? "|" : "");
  }
  // The same shift as t for the last sheet. With 40 km in three sheets it is 42000 - 34000 = 8000,
  // so the end circles are expected at 48000.
  const double last_shift = c.start + (sheets - 1) * 420 * u - g[sheets - 1];
  const std::string end = num(c.end + (sheets > 1 ? last_shift : 0));
  const std::string start = num(c.start);
  // The order is that of the dump: with several sheets the start circles come first, with a single
  // sheet the end circles do.
  const std::string circles = sheets > 1 ? start + ",90 " + start + ",70 " + end + ",95 " + end + ",75"
                                         : end + ",95 " + end + ",75 " + start + ",90 " + start + ",70";
  auto inserts = [](const json& x, bool sheet) {
    std::vector<std::string> rows;
    // Splits the references of the page layer by name, sheets or title blocks, and keeps their
    // order within each group.
    for (const json* r :
         pick(model(x), "页码", "INSERT", [sheet](const json& e) { return (e.at("name") == "Kestro") == sheet; }))
      rows.push_back(insert_row(*r));
    return rows;
  };
  EXPECT_EQ(inserts(d, true), expected_sheets);
  EXPECT_EQ(inserts(d, false), expected_titles);
  expect_rules(d, {
                      {"page boxes", [](const json& x) { return join(pick(model(x), "页码", "TEXT"), text_of, "|"); },
                       expected_pages},
                      {"cut lines", [](const json& x) { return count(pick(model(x), "页码", "LINE", colour(5))); },
                       std::to_string(2 * (sheets - 1))},
                      {"end circles",
                       [](const json& x) {
                         return join(pick(model(x), "页码", "CIRCLE"),
                                     [](const json& e) { return at(e.at("center")); });
                       },
                       circles},
                  });
}

// 34 km divide into exactly two sheets and must not leave an empty third. A start at 250 puts the
// first boundary at 17200 and not at 17250, with the next 17000 further on. A single sheet has no
// cut lines, 2 · (1 - 1) = 0, and no second reference.
INSTANTIATE_TEST_SUITE_P(
    cases, dxf_split_rules,
    ::testing::Values(
        split_case{"forty_km_three_sheets",
                   0,
                   40000,
                   {0, 17000, 34000, 40000},
                   {"K0+000~K17+000", "K17+000~K34+000", "K34+000~K40+000"}},
        split_case{"thirty_four_km_no_empty_sheet", 0, 34000, {0, 17000, 34000}, {"K0+000~K17+000", "K17+000~K34+000"}},
        split_case{"start_at_250_m",
                   250,
                   50000,
                   {250, 17200, 34200, 50000},
                   {"K0+250~K17+200", "K17+200~K34+200", "K34+200~K50+000"}},
        split_case{"one_sheet", 0, 17000, {0, 17000}, {"K0+000~K17+000"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace yxsd
