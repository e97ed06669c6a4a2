// The whole initialisation run driven through the scripted desktop: dialogs, messages, end states
// and the invariants of the segment table on complete runs.
#include "speed/initialisation_run.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>

#include "geometry/route_geometry.h"
#include "speed/plot_scales.h"
#include "speed/route_files.h"
#include "support/scripted_desktop.h"

namespace yxsd {
namespace {

using testing::route_folder;
using testing::scripted_desktop;

// The three files of a route, in the order in which the run asks for them.
struct route_paths {
  std::string plan, breaks, profile;
};

route_paths example_route() {
  const std::string dir = YXSD_EXAMPLES;
  return {dir + "/sample.jdx", dir + "/sample.dl", dir + "/sample.zdm"};
}

route_paths sample_route(const std::string& name) {
  return {testing::speed_data(name + "/route.jdx"), testing::speed_data(name + "/route.dl"),
          testing::speed_data(name + "/route.zdm")};
}

// A test gets a new fixture, but runs within one test share settings, desktop, geometry and
// results. Later runs therefore also show that nothing left over from an earlier one gets in the
// way. A test that checks messages or dialogs again has to replace d first, because answer changes
// the scripted answers and nothing else.
class initialisation_run : public ::testing::Test {
 protected:
  settings s;
  scripted_desktop d;
  route_geometry geo;
  run_results res;
  int saves = 0;

  void answer(const route_paths& p) {
    d.dialog_answers = {p.plan, p.breaks, p.profile};
  }

  run_outcome run() {
    return Command1_click(s, d, geo, res, [this] {
      // The save is counted and also put among the desktop's events, so that a test can check its
      // place in the order as well as how often it happened.
      ++saves;
      d.events.push_back("save");
    });
  }

  void expect_only_message(const std::string& text, const std::string& title, message_icon icon) {
    // Exactly one message is wanted: a second, more general message after a specific one would be
    // a failure. The assertion also protects the accesses to messages[0] below, but it leaves this
    // helper only, and the calling test goes on.
    ASSERT_EQ(d.messages.size(), 1u) << (d.messages.empty() ? "" : d.messages[0].text);
    EXPECT_EQ(d.messages[0].text, text);
    EXPECT_EQ(d.messages[0].title, title);
    EXPECT_EQ(d.messages[0].icon, icon);
  }
};

// The invariants every complete run leaves in the segment table and the plot lists.
void expect_invariants(const run_results& r) {
  const segment_table& t = r.segments;
  const int n = t.seg_boundary_count;
  ASSERT_GE(n, 2);
  ASSERT_LE(n, 1000);
  // The end of the range is met exactly, while the first boundary is just required to lie inside
  // the range. A range that begins inside a curve loses its first boundary in
  // one_segment_per_curve and starts at the next one.
  EXPECT_EQ(t.seg_boundary(n), r.params.calc_end_chain);
  for (int k = 1; k <= n; ++k) {
    EXPECT_GE(t.seg_boundary(k), r.params.calc_start_chain);
    EXPECT_LE(t.seg_boundary(k), r.params.calc_end_chain);
  }
  for (int k = 1; k <= n - 1; ++k) {
    SCOPED_TRACE("segment " + std::to_string(k));
    // Strictly rising boundaries rule out doubled ones and segments of length 0.
    EXPECT_LT(t.seg_boundary(k), t.seg_boundary(k + 1));
    EXPECT_GT(t.seg_length(k), 0);
    EXPECT_EQ(t.seg_low_chain(k), t.seg_boundary(k));
    EXPECT_EQ(t.seg_high_chain(k), t.seg_boundary(k + 1));
    EXPECT_FALSE(std::string(t.seg_type_name(k)).empty());
    // End kinds belong to curves: 1 or 2 at both ends of a curve type, 0 at both ends of the
    // others.
    if (is_curve_type(t.seg_type(k))) {
      EXPECT_TRUE(t.seg_low_end_kind(k) == 1 || t.seg_low_end_kind(k) == 2);
      EXPECT_TRUE(t.seg_high_end_kind(k) == 1 || t.seg_high_end_kind(k) == 2);
    } else {
      EXPECT_EQ(t.seg_low_end_kind(k), 0);
      EXPECT_EQ(t.seg_high_end_kind(k), 0);
    }
    for (speed_case c : all_speed_cases) {
      EXPECT_TRUE(std::isfinite(t.low_speed(c)(k)));
      EXPECT_TRUE(std::isfinite(t.high_speed(c)(k)));
      EXPECT_TRUE(std::isfinite(t.mid_speed(c)(k)));
      // Speeds have to be continuous from one segment to the next. Forward, the exit speed of k is
      // the entry speed of k + 1, and for the last segment that is slot n, which belongs to no
      // segment. In the other direction the exit is the low end, passed on to the high end of k -
      // 1, so that k = 1 reads slot 0.
      if (is_forward(c)) {
        EXPECT_EQ(t.low_speed(c)(k + 1), t.high_speed(c)(k));
      } else {
        EXPECT_EQ(t.high_speed(c)(k - 1), t.low_speed(c)(k));
      }
    }
  }
  for (speed_case c : all_speed_cases) {
    SCOPED_TRACE(speed_case_caption(c));
    // The initial speed stands where the travel begins: at the low end of the first segment going
    // forward, at the high end of the last one, n - 1, coming back.
    if (is_forward(c)) {
      EXPECT_EQ(t.low_speed(c)(1), r.params.v0(c));
    } else {
      EXPECT_EQ(t.high_speed(c)(n - 1), r.params.v0(c));
    }
    const speed_plot_list& l = r.plots.list(c);
    EXPECT_GE(l.plot_count, n);
    // Neighbouring plot points may share an x, so this comparison allows equality, unlike the one
    // for boundaries.
    for (int k = 2; k <= l.plot_count; ++k) EXPECT_LE(l.plot_x(k - 1), l.plot_x(k));
  }
}

TEST_F(initialisation_run, example_route_completes_with_the_fitted_values) {
  answer(example_route());
  const run_outcome out = run();
  // The text after << is evaluated only when the expectation fails, so messages[0] is not touched
  // while the list is empty.
  EXPECT_TRUE(d.messages.empty()) << d.messages[0].text;
  ASSERT_TRUE(out.success);
  EXPECT_EQ(out.focus, focus_target::none);
  EXPECT_FALSE(out.text18.empty());
  EXPECT_EQ(out.text20, "17000");
  EXPECT_EQ(geo.route_title, "示例公路");
  expect_invariants(res);

  ASSERT_EQ(d.dialogs.size(), 3u);
  EXPECT_EQ(d.dialogs[0].title, "读取平面资料");
  // Titles and filters are compared character by character. The third filter has other brackets
  // around its last pattern than the first two.
  EXPECT_EQ(d.dialogs[0].filter, "文本文件(*.txt;*.jdx)|*.txt;*.jdx|所有文件（*.*)|*.*");
  EXPECT_EQ(d.dialogs[1].title, "读取断链资料");
  EXPECT_EQ(d.dialogs[1].filter, "文本文件(*.txt;*.dl)|*.txt;*.dl|所有文件（*.*)|*.*");
  EXPECT_EQ(d.dialogs[2].title, "读取纵断面设计资料");
  EXPECT_EQ(d.dialogs[2].filter, "文本文件(*.txt;*.zdm)|*.txt;*.zdm|所有文件(*.*)|*.*");
  ASSERT_FALSE(d.events.empty());
  // The settings are saved before the first dialog opens, and once per run.
  EXPECT_EQ(d.events[0], "save");
  EXPECT_EQ(saves, 1);
}

TEST_F(initialisation_run, a_second_run_gives_the_same_table) {
  answer(example_route());
  const run_outcome first = run();
  ASSERT_TRUE(first.success);
  const int n = res.segments.seg_boundary_count;
  // Slot n is the one after the last segment and holds the car's forward speed at the end of the
  // route. That speed comes out of the whole chain of segments, so a value left over from the
  // first run would be likely to show here.
  const double last_speed = res.segments.car_fwd_low(n);
  // The same res and geo go into the second run. Counts that were added to instead of started
  // again would change the number of boundaries.
  answer(example_route());
  const run_outcome second = run();
  ASSERT_TRUE(second.success);
  EXPECT_EQ(res.segments.seg_boundary_count, n);
  EXPECT_EQ(res.segments.car_fwd_low(n), last_speed);
  EXPECT_EQ(second.text18, first.text18);
}

// The fixture already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface. TestWithParam would bring in a second Test base. The parameter is the name
// of a route folder.
class sample_routes : public initialisation_run, public ::testing::WithParamInterface<const char*> {};

TEST_P(sample_routes, completes_with_a_sound_table) {
  answer(sample_route(GetParam()));
  const run_outcome out = run();
  EXPECT_TRUE(d.messages.empty()) << d.messages[0].text;
  ASSERT_TRUE(out.success);
  expect_invariants(res);
}

TEST_P(sample_routes, completes_in_combined_segmentation) {
  s.curve_one_segment = false;
  s.combined_segmentation = true;
  answer(sample_route(GetParam()));
  ASSERT_TRUE(run().success) << d.messages[0].text;
  expect_invariants(res);
  // In this mode a curve is cut where the grade changes, so there is nothing to mix: types 5 and 6
  // must not occur, and the halves carry the segment's own grade. The end kinds and speeds still
  // have to meet the same invariants.
  for (int k = 1; k <= res.segments.seg_boundary_count - 1; ++k) {
    EXPECT_NE(res.segments.seg_type(k), type_curve_then_grade);
    EXPECT_NE(res.segments.seg_type(k), type_grade_then_curve);
    EXPECT_EQ(res.segments.seg_half1_grade(k), res.segments.seg_grade(k));
  }
}

// Three routes for two tests make six cases.
INSTANTIATE_TEST_SUITE_P(routes, sample_routes, ::testing::Values("r11", "r12", "r13"));

TEST_F(initialisation_run, switchback_curve_keeps_its_negative_radius_and_completes) {
  // Regression: the speed models took the logarithm of the stored (negated) switchback radius,
  // so every route with a switchback in its range ended with the data-format message.
  answer(sample_route("switchback"));
  const run_outcome out = run();
  EXPECT_TRUE(d.messages.empty()) << d.messages[0].text;
  ASSERT_TRUE(out.success);
  expect_invariants(res);
  const segment_table& t = res.segments;
  int switchbacks = 0;
  for (int k = 1; k <= t.seg_boundary_count - 1; ++k) {
    // The negative sign is what marks a switchback, and it has to survive in the table. The count
    // after the loop makes sure that the checks ran at all, for a route without a negative radius
    // would skip them all.
    if (t.seg_radius(k) >= 0) continue;
    ++switchbacks;
    EXPECT_EQ(t.seg_radius(k), -40);
    EXPECT_EQ(t.seg_type(k), type_curve);
    // A logarithm of -40 would give NaN, and a comparison with NaN is false, so this catches it
    // too.
    EXPECT_GT(t.car_fwd_mid(k), 0);
  }
  EXPECT_EQ(switchbacks, 1);
}

TEST_F(initialisation_run, one_straight_flat_stretch_is_one_segment) {
  route_folder dir;
  // The header gives the start chainage 100 and the two points are 1500 m apart, so the route ends
  // at 1600. The profile runs on to 2000, but the range stops where the route does. A break file
  // with the line -1 -1 has no breaks.
  answer({dir.write("straight.jdx", {"直线,100", "QD", "0 0 0 0 0", "ZD", "0 1500 0 0 0"}),
          dir.write("none.dl", {"-1 -1"}), dir.write("flat.zdm", {"0 50 0", "2000 50 0"})});
  const run_outcome out = run();
  ASSERT_TRUE(out.success);
  EXPECT_EQ(out.text18, "1000");  // a flat profile at the default scales
  EXPECT_EQ(out.text20, "17000");
  const segment_table& t = res.segments;
  ASSERT_EQ(t.seg_boundary_count, 2);
  EXPECT_EQ(t.seg_boundary(1), 100);
  EXPECT_EQ(t.seg_boundary(2), 1600);
  EXPECT_EQ(t.seg_type(1), type_tangent);
  EXPECT_EQ(t.seg_type_name(1), "平直");
  EXPECT_EQ(t.seg_half1_name(1), "");
  EXPECT_EQ(t.seg_half2_name(1), "");
  EXPECT_EQ(t.seg_low_end_kind(1), 0);
  EXPECT_EQ(t.seg_high_end_kind(1), 0);
  expect_invariants(res);
}

TEST_F(initialisation_run, example_range_across_the_break) {
  s.use_station_range = 1;
  s.range_start_station = "1000";
  // The B puts station 8000 behind the example's one break, where stations jump from 5000 to 5020.
  // Chainage has no jump, so the end is 8000 - 20 = 7980. Station 1000 lies before the break and
  // is its own chainage.
  s.range_end_station = "B8000";
  answer(example_route());
  ASSERT_TRUE(run().success) << d.messages[0].text;
  EXPECT_EQ(res.params.calc_start_chain, 1000);
  EXPECT_EQ(res.params.calc_end_chain, 7980);
  expect_invariants(res);
}

TEST_F(initialisation_run, cancelling_any_dialog_ends_the_run_with_the_cancel_message) {
  // The loop cancels the first, second and third dialog in turn. The dialogs before it get their
  // normal file, so that the run gets that far.
  for (int cancelled = 0; cancelled < 3; ++cancelled) {
    SCOPED_TRACE("dialog " + std::to_string(cancelled + 1));
    // Without a new desktop, the messages and dialogs of the last round would be counted again.
    d = scripted_desktop{};
    const route_paths p = example_route();
    const std::string answers[] = {p.plan, p.breaks, p.profile};
    for (int i = 0; i < cancelled; ++i) d.dialog_answers.push_back(answers[i]);
    d.dialog_answers.push_back(std::nullopt);
    const int saves_before = saves;
    const run_outcome out = run();
    EXPECT_FALSE(out.success);
    EXPECT_EQ(saves, saves_before + 1);
    // No further dialog opens after the cancelled one.
    EXPECT_EQ(d.dialogs.size(), static_cast<std::size_t>(cancelled + 1));
    expect_only_message("读取文件被取消！", "错误", message_icon::critical);
    // What was read before the cancel stays in the geometry tables.
    if (cancelled >= 1) {
      EXPECT_EQ(geo.alignment.jd_count, 6);
    }
    if (cancelled == 2) {
      EXPECT_EQ(geo.breaks.break_count, 1);
    }
  }
}

// The first run fills the results and the second stops at its first dialog. The old segments,
// speeds, plot points and names must be gone by then, although the second run computed nothing to
// replace them.
TEST_F(initialisation_run, failed_run_after_a_good_one_leaves_the_tables_cleared) {
  answer(example_route());
  ASSERT_TRUE(run().success);
  d.dialog_answers = {std::nullopt};
  const run_outcome out = run();
  EXPECT_FALSE(out.success);
  EXPECT_TRUE(out.text18.empty());
  EXPECT_EQ(res.segments.seg_boundary(1), 0);
  EXPECT_EQ(res.segments.car_fwd_high(1), 0);
  EXPECT_EQ(res.plots.car_fwd.plot_x(1), 0);
  EXPECT_EQ(res.segments.seg_type_name(1), "");
}

TEST_F(initialisation_run, file_failures_and_their_messages) {
  route_folder dir;
  const route_paths good = example_route();
  // The radius is readable but the second coordinate is not; one bad field refuses the whole file.
  const std::string bad_plan = dir.write("bad.jdx", {"路线,0", "QD", "0 0 0 0 0", "JD1", "10 abc 300 0 0"});
  const std::string missing = dir.file("missing.jdx");
  // A straight kilometre without breaks, for the failures further on in the run.
  const std::string straight = dir.write("straight.jdx", {"直线,0", "QD", "0 0 0 0 0", "ZD", "1000 0 0 0 0"});
  // A corner with radius 0 is readable as text and fails when the alignment is solved. That
  // happens before the break dialog opens, which is why its row expects one dialog.
  const std::string zero_radius =
      dir.write("zero.jdx", {"路线,0", "QD", "0 0 0 0 0", "JD1", "500 300 0 0 0", "ZD", "1000 0 0 0 0"});
  const std::string no_breaks = dir.write("none.dl", {"-1 -1"});
  // 50 m over 500 m is exactly 10 %, the first up-grade refused for the truck. The next file has
  // 45 m over 500 m, or 9 %, and completes.
  const std::string steep_10 = dir.write("steep.zdm", {"0 100 0", "500 150 0", "1000 150 0"});
  const std::string steep_9 = dir.write("steep9.zdm", {"0 100 0", "500 145 0", "1000 145 0"});
  const std::string same_chain = dir.write("same.zdm", {"0 100 0", "500 110 0", "500 111 0", "1000 120 0"});
  // The station names zone V while the break file used with it has no breaks.
  const std::string zone_v = dir.write("zonev.zdm", {"0 100 0", "V500 110 0", "1000 120 0"});
  const std::string empty_profile = dir.write("empty.zdm", {});
  const std::string one_point = dir.write("one.zdm", {"0 100 0"});
  // One point is accepted while the plan is read, and the run still asks for all three files
  // before it fails.
  const std::string single_point_plan = dir.write("single.jdx", {"点,0", "QD", "0 0 0 0 0"});
  // The bytes are written as they stand, as text they would be converted or refused before they
  // reached the reader.
  const std::string not_gbk = dir.write_bytes("bad.dl", "\xff\xff \xfe\r\n");
  // The example with its second and third profile lines swapped: stations 0, 1600, 800, ...
  std::vector<std::string> profile_lines = read_text_lines(good.profile);
  // read_text_lines counts from 0, so these are the second and third lines.
  std::swap(profile_lines[1], profile_lines[2]);
  const std::string stations_back = dir.write("back.zdm", profile_lines);
  // The example with JD1's two lines written twice.
  std::vector<std::string> plan_lines = read_text_lines(good.plan);
  plan_lines.insert(plan_lines.begin() + 5, plan_lines.begin() + 3, plan_lines.begin() + 5);
  const std::string twin_points = dir.write("twins.jdx", plan_lines);
  struct row {
    const char* name;
    route_paths files;
    const char* message;
    // The number of dialogs shows how far the run came. A failure in the plan leaves 1, one in the
    // breaks 2, and one in the profile or in the calculation after it 3. A folder chosen as the
    // profile counts as a cancelled dialog and gets that message instead of the one about the data
    // format.
    std::size_t dialogs;
  } rows[] = {
      {"plan field not a number", {bad_plan, good.breaks, good.profile}, "数据文件格式有误！", 1},
      {"plan file does not exist", {missing, good.breaks, good.profile}, "数据文件格式有误！", 1},
      {"break file does not exist", {good.plan, missing, good.profile}, "数据文件格式有误！", 2},
      {"profile is a folder", {good.plan, good.breaks, dir.path().string()}, "读取文件被取消！", 3},
      {"plan file given as break file", {good.plan, good.plan, good.profile}, "数据文件格式有误！", 2},
      {"break file neither UTF-8 nor GBK", {good.plan, not_gbk, good.profile}, "数据文件格式有误！", 2},
      {"alignment that cannot be solved", {zero_radius, no_breaks, steep_9}, "数据文件格式有误！", 1},
      {"profile that cannot be prepared", {straight, no_breaks, same_chain}, "数据文件格式有误！", 3},
      {"profile station before the one above it", {good.plan, good.breaks, stations_back}, "数据文件格式有误！", 3},
      {"plan point on the point before it", {twin_points, good.breaks, good.profile}, "数据文件格式有误！", 1},
      {"profile station in zone V", {straight, no_breaks, zone_v}, "数据文件格式有误！", 3},
      {"truck up-grade of 10 %", {straight, no_breaks, steep_10}, "数据文件格式有误！", 3},
      {"empty profile file", {straight, no_breaks, empty_profile}, "数据文件格式有误！", 3},
      {"profile of one point", {straight, no_breaks, one_point}, "数据文件格式有误！", 3},
      {"plan of one point", {single_point_plan, no_breaks, steep_9}, "数据文件格式有误！", 3},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    // The desktop is replaced for each row, while res and geo are kept, so each row starts from
    // whatever the failure before it left behind.
    d = scripted_desktop{};
    answer(r.files);
    EXPECT_FALSE(run().success);
    EXPECT_EQ(d.dialogs.size(), r.dialogs);
    expect_only_message(r.message, "错误", message_icon::critical);
  }
  // Just below 10 % the truck's loss comes from the table and the run completes.
  d = scripted_desktop{};
  answer({straight, no_breaks, steep_9});
  EXPECT_TRUE(run().success);
  expect_invariants(res);
}

TEST_F(initialisation_run, settings_file_that_cannot_be_written_ends_the_run_before_any_dialog) {
  answer(example_route());
  const run_outcome out =
      Command1_click(s, d, geo, res, [] { throw std::runtime_error("read-only folder"); });
  EXPECT_FALSE(out.success);
  EXPECT_TRUE(d.dialogs.empty());
  expect_only_message("数据文件格式有误！", "错误", message_icon::critical);
}

TEST_F(initialisation_run, range_stations_outside_the_data_get_the_range_message_and_the_focus) {
  // The example's data begin at chainage 0 and end at the route end, some 10.3 km on.
  s.use_station_range = 1;
  // Blank text reads as station 0, which this route has, so the first row completes. The message
  // quotes the station without its surrounding blanks. The focus goes to the box at fault, text10
  // for the start and text11 for the end. The limits themselves are allowed: a start of exactly 0
  // is accepted, -0.001 is not.
  struct row {
    const char* name;
    const char* start;
    const char* end;
    const char* message;
    focus_target focus;
  } rows[] = {
      {"empty start before the data", "  ", "2000", nullptr, focus_target::none},
      {"start before the data", " -0.001 ", "2000", "桩号-0.001超出平、纵数据文件，请修改！", focus_target::text10},
      {"end after the data", "0", "B99999", "桩号B99999超出平、纵数据文件，请修改！", focus_target::text11},
      {"start exactly at the data start", "0", "3000", nullptr, focus_target::none},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    d = scripted_desktop{};
    s.range_start_station = r.start;
    s.range_end_station = r.end;
    answer(example_route());
    const run_outcome out = run();
    EXPECT_EQ(out.focus, r.focus);
    // A refused station is reported under another title than a bad file, and without an icon.
    if (r.message) {
      EXPECT_FALSE(out.success);
      expect_only_message(r.message, "数据有误", message_icon::none);
    } else {
      EXPECT_TRUE(out.success);
      EXPECT_TRUE(d.messages.empty());
      EXPECT_EQ(res.params.calc_start_chain, 0);
    }
  }
}

TEST_F(initialisation_run, empty_start_station_reads_as_zero_and_is_refused_when_the_data_begin_later) {
  // r13 begins at 57686.
  s.use_station_range = 1;
  s.range_end_station = "58000";
  answer(sample_route("r13"));
  const run_outcome out = run();
  EXPECT_FALSE(out.success);
  EXPECT_EQ(out.focus, focus_target::text10);
  // The station quoted in the message is the empty text of the box, so nothing stands between 桩号
  // and 超出.
  expect_only_message("桩号超出平、纵数据文件，请修改！", "数据有误", message_icon::none);
}

TEST_F(initialisation_run, start_station_just_before_the_data_is_refused) {
  s.use_station_range = 1;
  s.range_end_station = "58000";
  // One millimetre before the data is already too early; there is no tolerance. The second half
  // moves the start to 57686 exactly, which is accepted and becomes the start of the range
  // unchanged.
  s.range_start_station = "57685.999";
  answer(sample_route("r13"));
  EXPECT_EQ(run().focus, focus_target::text10);
  d = scripted_desktop{};
  s.range_start_station = "57686";
  answer(sample_route("r13"));
  EXPECT_TRUE(run().success);
  EXPECT_EQ(res.params.calc_start_chain, 57686);
  expect_invariants(res);
}

TEST_F(initialisation_run, a_range_without_a_segment_is_a_data_format_failure) {
  s.use_station_range = 1;
  // Start and end are both valid stations, so the range check lets them through. The range has
  // length 0, though, and no segment can be cut from it. The run then ends with the general
  // data-format message, not with one about a station.
  s.range_start_station = "3000";
  s.range_end_station = "3000";
  answer(example_route());
  EXPECT_FALSE(run().success);
  expect_only_message("数据文件格式有误！", "错误", message_icon::critical);
}

TEST_F(initialisation_run, refused_stations_end_the_run_after_their_own_message) {
  // The example's break leaves a gap from 5000 to 5020.
  route_folder dir;
  const route_paths good = example_route();
  // 5010 lies between the two stations of the break and so exists nowhere on the road. The message
  // names the station and both sides of the gap, and the data-format message must not follow it.
  const std::string profile = dir.write("gap.zdm", {"0 100 0", "5010 120 0", "9000 130 0"});
  answer({good.plan, good.breaks, profile});
  EXPECT_FALSE(run().success);
  expect_only_message("桩号5010不应存在5000和5020之间，请修改！", "数据有误", message_icon::none);
  // The main window comes to the front first, so that the message sits on it.
  ASSERT_GE(d.events.size(), 2u);
  // The message is the last event, so the activation of the window is the one before it.
  EXPECT_EQ(d.events[d.events.size() - 2], "activate:运行速度计算 V2.5");

  d = scripted_desktop{};
  s.use_station_range = 1;
  s.range_start_station = "100";
  s.range_end_station = "5015";
  answer(good);
  const run_outcome out = run();
  EXPECT_FALSE(out.success);
  // A station inside the gap moves no focus, unlike a station outside the data, which sends it to
  // its box.
  EXPECT_EQ(out.focus, focus_target::none);
  expect_only_message("桩号5015不应存在5000和5020之间，请修改！", "数据有误", message_icon::none);
}

TEST_F(initialisation_run, speed_scales_without_a_profile_fit) {
  struct row {
    const char* name;
    const char* speed_scale;
    const char* message;
  } rows[] = {
      {"too little height for the profile", "500", unsuitable_scale_message},
      {"a scale of 1 passes the setting check and still leaves no height", "1", unsuitable_scale_message},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    d = scripted_desktop{};
    // Both values are above 0 and so pass the check made before the dialogs. They fail later, once
    // the profile is known and the drawing is laid out, with the scale message and the critical
    // icon.
    s.speed_vertical_scale = r.speed_scale;
    answer(example_route());
    EXPECT_FALSE(run().success);
    expect_only_message(r.message, "错误", message_icon::critical);
  }
}

// Speeds, accelerations and scales that no road or drawing can have were computed and published.
TEST_F(initialisation_run, settings_no_road_can_have_end_the_run_before_the_first_dialog) {
  struct row {
    const char* name;
    // A pointer to member picks the text box that the row changes, so that one loop can serve all
    // the settings.
    std::string settings::*box_text;
    const char* text;
    const char* message;
    focus_target focus;
  } rows[] = {
      {"design speed -100", &settings::design_speed, "-100", "设计速度应大于0，请修改！", focus_target::text1},
      {"design speed 0", &settings::design_speed, "0", "设计速度应大于0，请修改！", focus_target::text1},
      {"car initial speed -1", &settings::car_initial_speed, "-1", "初始运行速度（小客车）应不小于0，请修改！",
       focus_target::text2},
      {"truck initial speed -0.001", &settings::truck_initial_speed, "-0.001",
       "初始运行速度（大货车）应不小于0，请修改！", focus_target::text3},
      {"car desired speed 0", &settings::car_desired_speed, "0", "期望运行速度（小客车）应大于0，请修改！",
       focus_target::text4},
      {"truck desired speed abc reads as 0", &settings::truck_desired_speed, "abc",
       "期望运行速度（大货车）应大于0，请修改！", focus_target::text5},
      {"car acceleration 0", &settings::car_acceleration, "0", "推荐加速度值（小客车）应大于0，请修改！",
       focus_target::text6},
      {"truck acceleration -0.2", &settings::truck_acceleration, "-0.2", "推荐加速度值（大货车）应大于0，请修改！",
       focus_target::text7},
      {"horizontal scale -50000", &settings::horizontal_scale, "-50000", "横向比例应大于0，请修改！",
       focus_target::text17},
      {"empty speed vertical scale", &settings::speed_vertical_scale, "", "运行速度图纵向比例应大于0，请修改！",
       focus_target::text19},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    s = settings{};
    // The new settings in the line above restore the defaults, so this is the one wrong value in
    // the row.
    s.*r.box_text = r.text;
    d = scripted_desktop{};
    // The files are supplied although no dialog should open. If one did, the run could go on, and
    // the empty list of dialogs checked below would show it.
    answer(example_route());
    const int saves_before = saves;
    const run_outcome out = run();
    EXPECT_FALSE(out.success);
    EXPECT_EQ(out.focus, r.focus);
    // The settings are saved before they are checked, so a refused value is saved too.
    EXPECT_EQ(saves, saves_before + 1);
    EXPECT_TRUE(d.dialogs.empty());
    expect_only_message(r.message, "数据有误", message_icon::none);
  }
  // The first box in box order is the one named.
  s = settings{};
  // Two boxes are wrong at once, and the acceleration in text6 comes before the scale in text19.
  // One message and one focus are given, whatever the number of wrong boxes.
  s.speed_vertical_scale = "0";
  s.car_acceleration = "0";
  d = scripted_desktop{};
  EXPECT_EQ(run().focus, focus_target::text6);
}

TEST_F(initialisation_run, unusual_but_possible_settings_run_as_before) {
  struct row {
    const char* name;
    std::function<void(settings&)> set;
    const char* text20;
  } rows[] = {
      {"both initial speeds 0", [](settings& x) { x.car_initial_speed = x.truck_initial_speed = "0"; }, "17000"},
      {"design speed 15", [](settings& x) { x.design_speed = "15"; }, "17000"},
      {"horizontal scale 1", [](settings& x) { x.horizontal_scale = "1"; }, "0"},
      {"tiny accelerations", [](settings& x) { x.car_acceleration = x.truck_acceleration = "0.001"; }, "17000"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    s = settings{};
    r.set(s);
    d = scripted_desktop{};
    answer(example_route());
    const run_outcome out = run();
    EXPECT_TRUE(d.messages.empty()) << d.messages[0].text;
    ASSERT_TRUE(out.success);
    EXPECT_EQ(out.text20, r.text20);
    expect_invariants(res);
  }
}

// Every number a complete run leaves for the output commands is finite.
void expect_finite_results(const run_results& r, const run_outcome& out) {
  const segment_table& t = r.segments;
  // The loop includes the last boundary, whose slot belongs to no segment; its other columns have
  // to be finite as well.
  for (int k = 1; k <= t.seg_boundary_count; ++k) {
    EXPECT_TRUE(std::isfinite(t.seg_boundary(k)));
    EXPECT_TRUE(std::isfinite(t.seg_mid_chain(k)));
    EXPECT_TRUE(std::isfinite(t.seg_low_station(k)));
    EXPECT_TRUE(std::isfinite(t.seg_high_station(k)));
    EXPECT_TRUE(std::isfinite(t.seg_mid_station(k)));
    EXPECT_TRUE(std::isfinite(t.seg_length(k)));
    EXPECT_TRUE(std::isfinite(t.seg_grade(k)));
    EXPECT_TRUE(std::isfinite(t.seg_radius(k)));
  }
  for (speed_case c : all_speed_cases) {
    const speed_plot_list& l = r.plots.list(c);
    for (int k = 1; k <= l.plot_count; ++k) {
      EXPECT_TRUE(std::isfinite(l.plot_x(k)));
      EXPECT_TRUE(std::isfinite(l.plot_speed(k)));
    }
  }
  // Only plain decimal numbers pass. Texts such as inf, nan or 1e+20 contain letters or a plus
  // sign and are found by this search.
  EXPECT_EQ(out.text18.find_first_not_of("0123456789.-"), std::string::npos) << out.text18;
  EXPECT_EQ(out.text20.find_first_not_of("0123456789.-"), std::string::npos) << out.text20;
}

TEST_F(initialisation_run, hostile_files_end_with_the_run_message) {
  route_folder dir;
  const std::string crlf = "\r\n";
  // These three texts make a valid 1 km route. A row replaces one of them, so its outcome comes
  // from that file.
  const std::string plan_text = "直线,0\r\nQD\r\n0 0 0 0 0\r\nZD\r\n1000 0 0 0 0\r\n";
  const std::string breaks_text = "-1 -1\r\n";
  const std::string profile_text = "0 100 0\r\n500 105 0\r\n1000 102 0\r\n";
  // Read as a number, ten million digits go far beyond the range of a double. The blanks are as
  // long but harmless, and show that length alone does not make a line bad.
  const std::string long_digits(10 * 1024 * 1024, '7');
  const std::string long_blanks(10 * 1024 * 1024, ' ');
  std::string many_fields;
  while (many_fields.size() < 1024 * 1024) many_fields += " 1";
  // UTF-16 little-endian with its mark, of ASCII text.
  auto utf16_of = [](const std::string& ascii) {
    std::string out = "\xff\xfe";
    // A zero byte follows every character, which is right for ASCII only. It is added as a char,
    // since a string literal would end at the zero.
    for (char c : ascii) out += std::string(1, c) + '\0';
    return out;
  };
  const std::string utf16 = utf16_of(profile_text);
  const std::string utf16_plan = utf16_of("LX,0\r\nQD\r\n0 0 0 0 0\r\nZD\r\n1000 0 0 0 0\r\n");
  // The loop runs from JD0 to JD1000, which makes 1001 points.
  std::string many_points = "线,0\r\n";
  for (int i = 0; i <= 1000; ++i) many_points += "JD" + std::to_string(i) + "\r\n" + std::to_string(i) + " 0 0 0 0\r\n";
  std::string twenty_breaks;
  for (int k = 1; k <= 20; ++k) twenty_breaks += std::to_string(k * 10) + " " + std::to_string(k * 10) + crlf;
  const char* format = "数据文件格式有误！";
  // The values 0, 1 and 2 are used as indexes into files below, so they must keep the order plan,
  // breaks, profile.
  enum which { plan, breaks, profile };
  struct row {
    const char* name;
    which file;
    // A std::string, so that it can hold zero bytes. The rows with a NUL give the length as well,
    // because construction from a plain literal would stop at the first one. In the rows near the
    // double range the result decides, not the input: one point at 1e308 completes, but points at
    // -1e308 and 1e308 are 2e308 apart, which overflows.
    std::string bytes;
    const char* message;  // nullptr: the run completes
  } rows[] = {
      {"empty plan", plan, "", format},
      {"empty break file", breaks, "", nullptr},
      {"empty profile", profile, "", format},
      {"blank plan", plan, "   \r\n \t \r\n", format},
      {"plan of a header only", plan, "直线,0\r\n", format},
      {"plan ending at an empty name line", plan, "直线,0\r\n\r\nQD\r\n0 0 0 0 0\r\n", format},
      {"blank break file", breaks, "   \r\n \t \r\n", nullptr},
      {"blank profile", profile, "   \r\n \t \r\n", format},
      {"10 MB header", plan, long_digits + crlf + "QD\r\n0 0 0 0 0\r\n", format},
      {"10 MB data line", plan, "线,0\r\nQD\r\n" + long_digits + " 0 0 0 0\r\n", format},
      {"10 MB break field", breaks, long_digits + " 1\r\n", format},
      {"10 MB profile station", profile, long_digits + " 1 0\r\n" + profile_text, format},
      {"10 MB profile elevation", profile, "0 " + long_digits + " 0\r\n500 1 0\r\n1000 1 0\r\n", format},
      {"1 MB of fields on a break line", breaks, "-1 -1" + many_fields + crlf, nullptr},
      {"1 MB of fields on a plan line", plan, "线,0\r\nQD\r\n0 0 0 0 0" + many_fields + crlf, format},
      {"1 MB of fields on a profile line", profile, "0 100 0" + many_fields + "\r\n500 105 0\r\n1000 102 0\r\n",
       nullptr},
      {"10 MB of blanks before the breaks", breaks, long_blanks + crlf + "100 120\r\n", nullptr},
      {"10 MB of blanks in a profile line", profile, "0" + long_blanks + "100 0\r\n500 105 0\r\n1000 102 0\r\n",
       nullptr},
      {"NUL in a plan field", plan, std::string("直线,0\r\nQD\r\n0\0 0 0 0 0\r\n", 25), format},
      {"NUL in a break field", breaks, std::string("100\0 120\r\n", 10), format},
      {"NUL after a profile elevation", profile, std::string("0 100\0 0\r\n500 105 0\r\n1000 102 0\r\n", 33),
       nullptr},
      {"commas only: plan", plan, ",,,,\r\n,,,,\r\n,,,,\r\n", format},
      {"commas only: breaks", breaks, ",,,,\r\n,,,,\r\n", format},
      {"commas only: profile", profile, ",,,,\r\n,,,,\r\n", format},
      {"BOM: plan", plan, "\xef\xbb\xbf" + plan_text, nullptr},
      {"BOM: breaks", breaks, "\xef\xbb\xbf" + breaks_text, nullptr},
      {"BOM: profile", profile, "\xef\xbb\xbf" + profile_text, nullptr},
      {"mixed line ends: plan", plan, "直线,0\nQD\r\n0 0 0 0 0\nZD\r\n1000 0 0 0 0", nullptr},
      {"mixed line ends: profile", profile, "0 100 0\n500 105 0\r\n1000 102 0", nullptr},
      {"UTF-16 plan", plan, utf16_plan, format},
      {"UTF-16 breaks", breaks, utf16, format},
      {"UTF-16 profile", profile, utf16, format},
      {"UTF-16 plan without its mark", plan, utf16_plan.substr(2), format},
      {"UTF-16 breaks without its mark", breaks, utf16.substr(2), format},
      {"UTF-16 profile without its mark", profile, utf16.substr(2), format},
      {"1001 plan points", plan, many_points, format},
      {"20 breaks", breaks, twenty_breaks, format},
      {"1e308 plan coordinate", plan, "直线,0\r\nQD\r\n0 0 0 0 0\r\nZD\r\n1e308 0 0 0 0\r\n", nullptr},
      {"1e308 apart", plan, "直线,0\r\nQD\r\n-1e308 0 0 0 0\r\nZD\r\n1e308 0 0 0 0\r\n", format},
      {"1e308 start station", plan, "直线,1e308\r\nQD\r\n0 0 0 0 0\r\nZD\r\n1000 0 0 0 0\r\n", format},
      {"1e308 radius", plan,
       "直线,0\r\nQD\r\n0 0 0 0 0\r\nJD1\r\n500 0 1e308 0 0\r\nJD2\r\n1000 300 0 0 0\r\nZD\r\n1500 0 0 0 0\r\n",
       format},
      {"1e309 plan coordinate", plan, "直线,0\r\nQD\r\n0 0 0 0 0\r\nZD\r\n1e309 0 0 0 0\r\n", format},
      {"1e308 profile elevation", profile, "0 1e308 0\r\n500 -1e308 0\r\n1000 0 0\r\n", format},
      {"1e308 profile radius", profile, "0 100 0\r\n500 105 1e308\r\n1000 102 0\r\n", nullptr},
      {"1e308 profile station", profile, "0 100 0\r\n1e308 105 0\r\n", nullptr},
      {"1e308 break after the route", breaks, "1e308 1.5e308\r\n", nullptr},
      {"-1e308 break", breaks, "-1e308 1e308\r\n", format},
      {"1e309 profile elevation", profile, "0 1e309 0\r\n1000 1 0\r\n", format},
      {"1e12 m of elevation", profile, "0 0 0\r\n500 1e6 0\r\n1000 1e12 0\r\n", format},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    d = scripted_desktop{};
    // Built again for each row, so that the replacement made for one row does not stay for the
    // next.
    std::string files[] = {plan_text, breaks_text, profile_text};
    files[r.file] = r.bytes;
    answer({dir.write_bytes("p.jdx", files[plan]), dir.write_bytes("b.dl", files[breaks]),
            dir.write_bytes("z.zdm", files[profile])});
    const run_outcome out = run();
    if (r.message) {
      EXPECT_FALSE(out.success);
      expect_only_message(r.message, "错误", message_icon::critical);
    } else {
      EXPECT_TRUE(out.success);
      EXPECT_TRUE(d.messages.empty()) << d.messages[0].text;
      // Completing is not enough for the rows with 1e308: an overflow that the run let through
      // would be an infinity in the results.
      if (out.success) expect_finite_results(res, out);
    }
  }
}

TEST_F(initialisation_run, regression_a_huge_elevation_range_searched_for_a_scale_for_ever) {
  // A profile falling 1e12 m on a gentle grade kept the scale search stepping by 1000 for ever.
  route_folder dir;
  // 1e12 m over 1e14 m is a grade of 1 % down, too gentle to be refused like the 10 % up-grade, so
  // the run gets as far as choosing a scale. If the search became endless again, this test would
  // hang instead of reporting a failed expectation.
  answer({dir.write("long.jdx", {"直线,0", "QD", "0 0 0 0 0", "ZD", "1e14 0 0 0 0"}), dir.write("none.dl", {"-1 -1"}),
          dir.write("fall.zdm", {"0 1e12 0", "1e14 0 0"})});
  EXPECT_FALSE(run().success);
  expect_only_message("数据文件格式有误！", "错误", message_icon::critical);
}

}  // namespace
}  // namespace yxsd
