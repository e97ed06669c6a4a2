// The readers of the plan, chainage-break and profile files.
#include "speed/input_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "geometry/route_geometry.h"
#include "speed/route_files.h"
#include "support/scripted_desktop.h"

namespace yxsd {
namespace {

using lines = std::vector<std::string>;

// Splitting runs on the cleaned line, where single blanks are the only separators left, so a line
// of blanks and tabs yields no field at all rather than one empty field.
TEST(line_cleaning, blanks_and_tabs) {
  struct row {
    const char* name;
    const char* raw;
    const char* cleaned;
    std::size_t fields;
  } rows[] = {
      {"two tabs and runs of blanks", "  10\t\t20 300   40  50 ", "10 20 300 40 50", 5},
      {"tab at the ends", "\t1 2 3\t", "1 2 3", 3},
      {"only blanks and tabs", " \t \t ", "", 0},
      {"empty", "", "", 0},
      {"single field", "  -1  ", "-1", 1},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(clean_line(r.raw), r.cleaned);
    EXPECT_EQ(split_fields(clean_line(r.raw)).size(), r.fields);
  }
  EXPECT_EQ(split_fields("10 20 300"), (lines{"10", "20", "300"}));
}

// A plan of a start point, one curve and an end point, with the given name of the curve point.
lines plan_with_curve(const std::string& name, const std::string& data = "100 0 300 20 30") {
  // The header is followed by pairs of lines, a name and then its data, so the curve is point 2
  // and the end is point 3. The default data has five fields; a test that needs the two further
  // fields passes seven.
  return {"测试路线,1000", "QD", "0 0 0 0 0", name, data, "ZD", "200 100 0 0 0"};
}

TEST(plan_file, header_points_and_fields) {
  alignment_table a;
  std::string title;
  read_plan_file({"测试路线 , 1234.5", "QD", "0 0 0 0 0", "  JD1  ", "100\t\t0  300 20   30 500 0", "ZD",
                  "200 100 0 0 0"},
                 a, title);
  EXPECT_EQ(title, "测试路线");
  EXPECT_EQ(a.start_station, 1234.5);
  // The count is asserted, not just expected, so a short table stops the test before points 2 and
  // 3 are read.
  ASSERT_EQ(a.jd_count, 3);
  EXPECT_EQ(a.jd_name(2), "JD1");
  EXPECT_EQ(a.jd_data_line(2), "100 0 300 20 30 500 0");
  EXPECT_EQ(a.jd_x(2), 100);
  EXPECT_EQ(a.jd_radius(2), 300);
  EXPECT_EQ(a.jd_ls1(2), 20);
  EXPECT_EQ(a.jd_ls2(2), 30);
  EXPECT_EQ(a.jd_r1(2), 500);
  // The flag follows from the number of fields on the point's own data line: the curve has seven,
  // the end point five.
  EXPECT_EQ(a.jd_seven_fields(2), 1);
  EXPECT_EQ(a.jd_seven_fields(3), 0);
  EXPECT_EQ(a.jd_y(3), 100);
}

TEST(plan_file, quoted_title_may_hold_commas) {
  // A title in quotes holding a comma was refused as a header of more than two items.
  struct row {
    const char* name;
    const char* header;
    const char* title;
  } rows[] = {
      {"comma in the quotes", "\"G15,沈海高速\",2500", "G15,沈海高速"},
      {"blanks around the quotes", "  \"示例, 主线\" , 2500", "示例, 主线"},
      {"quotes without a comma", "\"示例\",2500", "示例"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    alignment_table a;
    std::string title;
    read_plan_file({r.header, "QD", "0 0 0 0 0"}, a, title);
    EXPECT_EQ(title, r.title);
    EXPECT_EQ(a.start_station, 2500);
  }
  // These fail in turn for a quote that is never closed, for text between the closing quote and
  // the comma, and for a second comma outside the quotes.
  for (const char* header : {"\"示例,2500", "\"示例\" 改,2500", "\"G15,沈海\",2500,1"}) {
    alignment_table a;
    std::string title;
    EXPECT_THROW(read_plan_file({header, "QD", "0 0 0 0 0"}, a, title), program_error) << header;
  }
}

// Both loads go into the same table. The first sets the two extra radii to 500 and 600 and the
// switchback flags through the name; the second has neither the fields nor the letters, so the
// reader must write zeros over the old values.
TEST(plan_file, five_fields_clear_what_an_earlier_load_left) {
  alignment_table a;
  std::string title;
  read_plan_file(plan_with_curve("JDHT11", "100 0 300 20 30 500 600"), a, title);
  ASSERT_EQ(a.jd_switchback(2), 1);
  read_plan_file(plan_with_curve("JD1"), a, title);
  EXPECT_EQ(a.jd_r1(2), 0);
  EXPECT_EQ(a.jd_r2(2), 0);
  EXPECT_EQ(a.jd_seven_fields(2), 0);
  EXPECT_EQ(a.jd_switchback(2), 0);
  EXPECT_EQ(a.jd_back_forward(2), 0);
  EXPECT_EQ(a.jd_ahead_forward(2), 0);
}

// The letters HT, in either case and anywhere in the name, mark a switchback. In these rows a 1
// right after them sets back_forward and a 1 at the end of the name sets ahead_forward: JD5HT01
// gives 0 and 1, hT10 gives 1 and 0. Without the adjoining letters a final 1 means nothing, as in
// JD21 and H T11.
TEST(plan_file, switchback_flags_from_the_name) {
  struct row {
    const char* name;
    double switchback, back_forward, ahead_forward;
  } rows[] = {
      {"JD5HT01", 1, 0, 1}, {"JD5ht11", 1, 1, 1}, {"JD21", 0, 0, 0},   {"hT10", 1, 1, 0},
      {"HT", 1, 0, 0},      {"回头HT曲线1", 1, 0, 1}, {"JDHt1线", 1, 1, 0}, {"H T11", 0, 0, 0},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    alignment_table a;
    std::string title;
    read_plan_file(plan_with_curve(r.name), a, title);
    EXPECT_EQ(a.jd_switchback(2), r.switchback);
    EXPECT_EQ(a.jd_back_forward(2), r.back_forward);
    EXPECT_EQ(a.jd_ahead_forward(2), r.ahead_forward);
  }
}

TEST(plan_file, empty_name_line_ends_the_points) {
  alignment_table a;
  std::string title;
  lines plan = plan_with_curve("JD1");
  // The data line after JD9 holds no numbers and would be refused if it were parsed, so the load
  // succeeds only because reading stops at the empty name.
  plan.insert(plan.end(), {"", "JD9", "what follows is ignored"});
  read_plan_file(plan, a, title);
  EXPECT_EQ(a.jd_count, 3);
}

TEST(plan_file, format_failures) {
  struct row {
    const char* name;
    lines file;
  } rows[] = {
      {"empty file", {}},
      {"header without comma", {"路线 1000", "QD", "0 0 0 0 0"}},
      {"header with three items", {"路线,1000,5", "QD", "0 0 0 0 0"}},
      {"start station not a number", {"路线,K1+000", "QD", "0 0 0 0 0"}},
      {"field not a number", {"路线,0", "QD", "0 0 0 0 0", "JD1", "10 20 300 0 0x"}},
      {"field with a unit", {"路线,0", "QD", "0 0 0 0 0", "JD1", "10 20 300m 0 0"}},
      {"ends after a name line", {"路线,0", "QD", "0 0 0 0 0", "JD1"}},
      {"six fields", {"路线,0", "QD", "0 0 0 0 0 0"}},
      {"empty data line", {"路线,0", "QD", ""}},
      {"point on the point before it", {"路线,0", "QD", "0 0 0 0 0", "JD1", "0 0 300 0 0", "ZD", "500 0 0 0 0"}},
      {"same point written as 0 and 0.000", {"路线,0", "QD", "0 0 0 0 0", "JD1", "0.000 -0 300 0 0"}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    alignment_table a;
    std::string title;
    EXPECT_THROW(read_plan_file(r.file, a, title), program_error);
  }
}

TEST(plan_file, at_most_1000_points) {
  lines plan = {"路线,0"};
  // The x coordinate grows with i to keep neighbouring points apart; equal coordinates would be
  // refused before the limit is reached.
  for (int i = 1; i <= 1000; ++i) plan.insert(plan.end(), {"JD" + std::to_string(i), std::to_string(i) + " 0 0 0 0"});
  alignment_table a;
  std::string title;
  read_plan_file(plan, a, title);
  EXPECT_EQ(a.jd_count, 1000);
  plan.push_back("");  // a 1001st name line, even an empty one
  // The limit comes before the rule that an empty name ends the points, and passing it raises
  // index_error.
  EXPECT_THROW(read_plan_file(plan, a, title), index_error);
}

// An alignment whose route end lies at chainage 2000 (the break reader needs only that).
alignment_table route_ending_at(double end_chain) {
  alignment_table a;
  a.start_station = 0;
  a.jd_count = 2;
  a.jd_chain(1) = 0;
  a.jd_chain(2) = end_chain;
  return a;
}

// Without breaks the whole route is one zone, from the start station 0 to the route end 2000. A
// first line of -1 -1 settles this even when valid breaks follow it.
TEST(break_file, no_breaks) {
  struct row {
    const char* name;
    lines file;
  } rows[] = {
      {"-1 and -1", {"-1 -1"}},
      {"empty file", {}},
      {"empty first line", {"", "100 120"}},
      {"-1 followed by breaks", {"-1 -1", "100 120", "300 290"}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    const alignment_table a = route_ending_at(2000);
    chainage_break_table b;
    // Zone 1 normally ends at the back station of break 1, so a leftover 7 taken as a break would
    // show as a zone end of 7 instead of 2000.
    b.break_back(1) = 7;  // an earlier load
    read_break_file(r.file, a, b);
    EXPECT_EQ(b.break_count, 0);
    EXPECT_EQ(b.zone_start(1), 0);
    EXPECT_EQ(b.zone_end(1), 2000);
  }
}

// Zone k runs from the ahead station of break k-1 to the back station of break k. Element 0 stands
// for the route start and the element after the last break for the route end, so the first and
// last zones follow the same rule. The jump from 120 to 130 adds 10 to later stations and the one
// from 500 to 490 takes 10 off again. Text after the second field is ignored.
TEST(break_file, breaks_end_elements_and_zones) {
  const alignment_table a = route_ending_at(2000);
  chainage_break_table b;
  read_break_file({"120 130  extra", "\t500\t490"}, a, b);
  ASSERT_EQ(b.break_count, 2);
  EXPECT_EQ(b.break_back(0), 0);
  EXPECT_EQ(b.break_ahead(0), 0);
  EXPECT_EQ(b.break_back(1), 120);
  EXPECT_EQ(b.break_ahead(2), 490);
  EXPECT_EQ(b.break_back(3), 2000);
  EXPECT_EQ(b.break_ahead(3), 2000);
  EXPECT_EQ(b.zone_start(1), 0);
  EXPECT_EQ(b.zone_end(1), 120);
  EXPECT_EQ(b.zone_start(2), 130);
  EXPECT_EQ(b.zone_end(2), 500);
  EXPECT_EQ(b.zone_start(3), 490);
  EXPECT_EQ(b.zone_end(3), 2000);  // 2000 + 10 - 10
}

// The route end takes the element after the last break, so 19 breaks already fill elements up to
// 20. The long route keeps all the stations short of its end.
TEST(break_file, at_most_19_breaks) {
  const alignment_table a = route_ending_at(100000);
  lines file;
  for (int k = 1; k <= 19; ++k) file.push_back(std::to_string(k * 1000) + " " + std::to_string(k * 1000 + 10));
  chainage_break_table b;
  read_break_file(file, a, b);
  EXPECT_EQ(b.break_count, 19);
  file.push_back("20000 20010");
  EXPECT_THROW(read_break_file(file, a, b), index_error);
}

TEST(break_file, format_failures) {
  const alignment_table a = route_ending_at(2000);
  // The faults are a missing ahead station, a character inside a number, and a bad line after a
  // good one, so lines beyond the first are checked too.
  for (const lines& file : {lines{"120"}, lines{"120 1三0"}, lines{"100 120", "abc 130"}}) {
    chainage_break_table b;
    EXPECT_THROW(read_break_file(file, a, b), program_error) << file.back();
  }
}

// Profile stations become chainages through the break zones, so the alignment and the breaks must
// be in place before a profile is read. Each test gets fresh settings and geometry from the
// fixture.
class profile_file : public ::testing::Test {
 protected:
  settings s;
  route_geometry g;

  // One break: back 120, ahead 130 (a gap of 10 m).
  void one_gap() {
    g.alignment = route_ending_at(2000);
    // The breaks are read after the alignment is set, because their last zone ends at the route
    // end taken from it.
    read_break_file({"120 130"}, g.alignment, g.breaks);
  }
};

TEST_F(profile_file, fields_and_conversions) {
  one_gap();
  // The profile reader is more lenient than the plan reader: 40.5m reads as 40.5 and a fourth
  // field is dropped. The empty line ends the points, so the station 99, which would go back, is
  // never looked at.
  ASSERT_NO_THROW(read_profile_file({"0 30 0", "A100 40.5m -150", "  1200\t35.6 8000 ignored", "", "99 1 1"}, s, g));
  const profile_table& p = g.profile;
  ASSERT_EQ(p.vip_count, 3);
  EXPECT_EQ(p.vip_station_text(3), "1200");
  EXPECT_EQ(p.vip_chain(3), 1190);  // zone B: 1200 - 10
  EXPECT_EQ(p.vip_elevation(3), 35.6);
  EXPECT_EQ(p.vip_radius_read(3), 8000);
  EXPECT_EQ(p.vip_radius(3), 8000);
  // The zone letter stays in the stored text but not in the chainage. A100 lies before the break,
  // so its chainage is 100 without a shift.
  EXPECT_EQ(p.vip_station_text(2), "A100");
  EXPECT_EQ(p.vip_chain(2), 100);
  EXPECT_EQ(p.vip_elevation(2), 40.5);
  EXPECT_EQ(p.vip_radius(2), -150);
}

// Switching vertical curves off zeroes only the radius in use; the radius as read is kept beside
// it. A radius that is not a number, such as abc, reads as 0 and does not fail.
TEST_F(profile_file, without_vertical_curves_the_radii_in_use_are_0) {
  one_gap();
  s.use_vertical_curves = 0;
  ASSERT_NO_THROW(read_profile_file({"0 30 9000", "1200 35.6 8000", "1800 31 abc"}, s, g));
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(g.profile.vip_radius(i), 0);
  EXPECT_EQ(g.profile.vip_radius_read(2), 8000);
  EXPECT_EQ(g.profile.vip_radius_read(3), 0);
}

TEST_F(profile_file, rebuilt_on_every_read) {
  one_gap();
  ASSERT_NO_THROW(read_profile_file({"0 30 0", "500 35 0", "900 31 0"}, s, g));
  ASSERT_NO_THROW(read_profile_file({"0 30 0", "500 35 0"}, s, g));
  EXPECT_EQ(g.profile.vip_count, 2);
  // The table shrinks with the shorter second profile, so the third point of the first read is out
  // of range and cannot be picked up by mistake.
  EXPECT_THROW(g.profile.vip_chain(3), index_error);
}

TEST_F(profile_file, station_in_a_gap_is_refused_with_its_own_message) {
  one_gap();
  // Catching the exception by hand gives access to its text. Station 125 belongs to neither zone,
  // since zone A ends at 120 and zone B starts at 130, and so it has no chainage.
  try {
    read_profile_file({"0 30 0", "125 35 0", "900 31 0"}, s, g);
    ADD_FAILURE() << "the station in the gap was read";
  } catch (const station_refused& e) {
    EXPECT_STREQ(e.what(), "桩号125不应存在120和130之间，请修改！");
  }
}

// A profile whose stations went back was computed as if it were a road.
TEST_F(profile_file, every_station_lies_after_the_one_before_it) {
  // The order is judged on chainages, not on the written stations, and must be strictly
  // increasing. A120 and B130 both come to 120 (130 - 10) and are refused, while A119 and B131
  // come to 119 and 121 and pass.
  one_gap();
  struct row {
    const char* name;
    lines file;
    bool accepted;
  } rows[] = {
      {"increasing across the break", {"0 30 0", "A119 31 0", "B131 32 0"}, true},
      {"going back", {"0 30 0", "800 31 0", "500 32 0"}, false},
      {"twice the same station", {"0 30 0", "500 31 0", "500 32 0"}, false},
      {"both ends of the break are one point", {"0 30 0", "A120 31 0", "B130 32 0"}, false},
      {"a zone letter that goes back", {"0 30 0", "B500 31 0", "A110 32 0"}, false},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    if (r.accepted) {
      EXPECT_NO_THROW(read_profile_file(r.file, s, g));
    } else {
      EXPECT_THROW(read_profile_file(r.file, s, g), data_format_error);
    }
  }
}

TEST_F(profile_file, fewer_than_three_fields) {
  one_gap();
  // The radius may be unreadable but not absent: two fields are refused.
  EXPECT_THROW(read_profile_file({"0 30 0", "500 35"}, s, g), data_format_error);
}

TEST(input_file, cancel_missing_and_unreadable) {
  testing::route_folder dir;
  // No path, an empty path and a folder all count as a cancelled choice.
  EXPECT_THROW(read_input_file(std::nullopt), input_cancelled);
  EXPECT_THROW(read_input_file(std::string()), input_cancelled);
  EXPECT_THROW(read_input_file(dir.path().string()), input_cancelled);
  // Handlers are tried in order, so a cancel is caught first and reported, and the other program
  // errors pass in the last, empty one.
  try {
    read_input_file(dir.file("none.jdx"));
    ADD_FAILURE() << "a missing file was read";
  } catch (const input_cancelled&) {
    ADD_FAILURE() << "a missing file is a data-format failure, not a cancel";
  } catch (const program_error&) {
  }
}

TEST(input_file, pipe_or_device_is_not_read) {
  // A pipe chosen in the dialog was opened and read, which never ends while nothing writes to it.
  EXPECT_THROW(read_input_file(std::string("/dev/null")), input_cancelled);
  testing::route_folder dir;
  const std::string pipe = dir.file("pipe.jdx");
  // The mode lets the owner read the pipe, so a refusal cannot come from missing permission. A
  // folder that cannot hold pipes skips the rest, after the device check has already run.
  if (::mkfifo(pipe.c_str(), 0600) != 0) GTEST_SKIP() << "no pipes in the temporary folder";
  EXPECT_THROW(read_input_file(pipe), input_cancelled);
}

TEST(input_file, gbk_and_utf8_text) {
  testing::route_folder dir;
  const std::string gbk = dir.write("gbk.jdx", {"示例公路,0", "QD"});
  EXPECT_EQ(read_input_file(gbk), (lines{"示例公路,0", "QD"}));
  // The bytes are written as they stand and end in a newline, which must not add a third, empty
  // line to the result.
  const std::string utf8 = dir.write_bytes("utf8.jdx", "示例公路,0\nQD\n");
  EXPECT_EQ(read_input_file(utf8), (lines{"示例公路,0", "QD"}));
}

}  // namespace
}  // namespace yxsd
