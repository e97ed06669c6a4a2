/*
 * Checks the conversions between chainage, which runs on evenly, and station, which jumps at each
 * break. Passing a break adds its ahead value less its back value, and the letters A, B, C name
 * the zones between breaks. The tables gap and overlap hold one break each, and none has no
 * breaks. The tests convert in both directions, format station texts, and feed typed stations that
 * are given a zone letter or refused when they do not exist or fit two zones.
 */
#include "geometry/chainage_breaks.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "geometry/route_geometry.h"
#include "platform/failures.h"
#include "support/scripted_desktop.h"

namespace yxsd {
namespace {

using testing::scripted_desktop;


struct break_pair {
  double back, ahead;
};

// The table as the break file reader leaves it: breaks, then the route end in both columns.
chainage_break_table breaks(const std::vector<break_pair>& pairs, double route_end = 5000) {
  chainage_break_table b;
  b.break_count = static_cast<int>(pairs.size());
  for (int k = 1; k <= b.break_count; ++k) {
    b.break_back(k) = pairs[static_cast<std::size_t>(k - 1)].back;
    b.break_ahead(k) = pairs[static_cast<std::size_t>(k - 1)].ahead;
  }
  // The route end sits one past the last break with equal values, so a loop that reaches it shifts
  // nothing.
  b.break_back(b.break_count + 1) = route_end;
  b.break_ahead(b.break_count + 1) = route_end;
  return b;
}

// Stations between 120 and 130 do not exist here: chainage 121 is already station 131. In the
// table below, the stations from 120 to 130 occur twice, once in zone A and once in B.
const chainage_break_table gap = breaks({{120, 130}});
const chainage_break_table overlap = breaks({{130, 120}});
const chainage_break_table none = [] {
  chainage_break_table b;
  return b;
}();

TEST(chain_to_station, shifts_past_each_break) {
  struct row {
    const char* name;
    const chainage_break_table& table;
    double chain;
    double station;
    std::string zone_text;
  };
  // The rows keep references to their tables, so this one is declared before them and outlives
  // them.
  const chainage_break_table two = breaks({{120, 130}, {500, 480}});
  const row rows[] = {
      {"no breaks", none, 123.4, 123.4, "123.400"},
      {"gap, on the back station", gap, 120, 120, "A120.000"},
      {"gap, past it", gap, 121, 131, "B131.000"},
      {"overlap, before", overlap, 125, 125, "A125.000"},
      {"overlap, past it", overlap, 135, 125, "B125.000"},
      {"two breaks, between", two, 400, 410, "B410.000"},
      {"two breaks, on the second back station", two, 490, 500, "B500.000"},
      {"two breaks, past both", two, 491, 481, "C481.000"},
  };
  for (const row& r : rows) {
    // A back station still belongs to the zone before its break. Chainage 490 is 490 + 10 = 500,
    // the second back station, and stays in B; 491 is 491 + 10 - 20 = 481 in C.
    EXPECT_DOUBLE_EQ(chain_to_station(r.table, r.chain), r.station) << r.name;
    EXPECT_EQ(chain_to_zone_text(r.table, r.chain), r.zone_text) << r.name;
  }
}

TEST(station_to_chain, inverse_of_the_shift_in_each_zone) {
  const chainage_break_table two = breaks({{120, 130}, {500, 480}});
  EXPECT_DOUBLE_EQ(station_to_chain(two, 1, 100), 100);
  EXPECT_DOUBLE_EQ(station_to_chain(two, 2, 131), 121);
  // Undoes both breaks in turn: 481 - 10 + 20 = 491.
  EXPECT_DOUBLE_EQ(station_to_chain(two, 3, 481), 491);
  EXPECT_DOUBLE_EQ(station_to_chain(none, 1, 77.5), 77.5);
  // Zone 23 needs breaks up to 22, beyond the 20 the columns hold. The table's own break_count of
  // 2 does not prevent the failure.
  EXPECT_THROW(station_to_chain(two, 23, 0), index_error);
}

TEST(station_texts, near_whole_metres_and_kilometres) {
  struct row {
    const char* name;
    double chain;
    // The two forms have their own columns because they treat near-whole metres differently:
    // 1234.0004 keeps its decimals as K1+234.000 but is shortened to +234.
    std::string k_text, plus_text;
  };
  const row rows[] = {
      {"whole metres", 1234, "K1+234", "+234"},
      {"below a kilometre", 500, "K0+500", "+500"},
      {"whole kilometre", 2000, "K2+000", "+000"},
      {"fraction", 1234.5, "K1+234.500", "+234.500"},
      {"just above a whole metre", 1234.0004, "K1+234.000", "+234"},
      {"just below a whole metre", 1234.9996, "K1+235.000", "+235.000"},
      {"just below a whole kilometre", 1999.9996, "K2+000.000", "+1000.000"},
      {"route start", 0, "K0+000", "+000"},
  };
  for (const row& r : rows) {
    EXPECT_EQ(chain_to_k_text(none, r.chain), r.k_text) << r.name;
    EXPECT_EQ(sj_dlstr_3(none, r.chain), r.k_text) << r.name;
    EXPECT_EQ(sj_dlstr_6(none, r.chain), r.k_text) << r.name;
    EXPECT_EQ(chain_to_plus_text(none, r.chain), r.plus_text) << r.name;
  }
}

TEST(station_texts, use_the_nominal_station_without_zone_letter) {
  // Chainage 1121 lies past the gap, so 1131 is what gets formatted; past the overlap 1135 becomes
  // 1125.
  EXPECT_EQ(chain_to_k_text(gap, 1121), "K1+131");
  EXPECT_EQ(sj_dlstr_3(gap, 1121.25), "K1+131.250");
  EXPECT_EQ(sj_dlstr_6(gap, 1121.25), "K1+131.250");
  EXPECT_EQ(chain_to_plus_text(overlap, 1135), "+125");
}

struct typed_row {
  const char* name;
  std::string typed;
  int station_ok;
  std::string zoned;    // when accepted
  std::string message;  // when refused
};

void check_typed(const chainage_break_table& b, const std::vector<typed_row>& rows) {
  for (const typed_row& r : rows) {
    const typed_station out = zh_dlstr(b, r.typed);
    // All three results are compared for each row, so a refusal has to leave zoned empty and an
    // accepted station has to leave refusal empty.
    EXPECT_EQ(out.accepted, r.station_ok == 1) << r.name;
    EXPECT_EQ(out.zoned, r.zoned) << r.name;
    EXPECT_EQ(out.refusal, r.message) << r.name;
  }
}

// Both ends of a gap exist and are accepted, 120 in zone A and 130 in B. A letter already given
// skips the gap test, so B125 passes. The refusal quotes the text as typed, blanks included,
// whereas an accepted number is trimmed before its letter is added.
TEST(zh_dlstr, gap) {
  check_typed(gap, {
                       {"inside", "125", 0, "", "桩号125不应存在120和130之间，请修改！"},
                       {"inside, as typed with blanks", " 125.5 ", 0, "", "桩号 125.5 不应存在120和130之间，请修改！"},
                       {"back station", "120", 1, "A120", ""},
                       {"ahead station", "130", 1, "B130", ""},
                       {"trimmed before the letter", " 131 ", 1, "B131", ""},
                       {"zone letter given", "B125", 1, "B125", ""},
                       {"empty", "  ", 1, "  ", ""},
                       {"lower-case letter reads as 0", "a125", 1, "Aa125", ""},
                   });
}

// The message drops the zero before the decimal point, so 0.5 appears as .5.
TEST(zh_dlstr, gap_message_numbers_in_general_form) {
  check_typed(breaks({{0.5, 130.25}}),
              {{"fractions", "100", 0, "", "桩号100不应存在.5和130.25之间，请修改！"}});
}

// Unlike a gap, an overlap refuses its ends too, because 120 and 130 each occur in both zones. A
// letter settles the choice.
TEST(zh_dlstr, overlap) {
  const std::string msg = "所属的断链区间，需添加断链标识A、B、C...";
  check_typed(overlap, {
                           {"ahead station", "120", 0, "", "程序不能判断桩号120" + msg},
                           {"inside", "125", 0, "", "程序不能判断桩号125" + msg},
                           {"back station", "130", 0, "", "程序不能判断桩号130" + msg},
                           {"before", "119", 1, "A119", ""},
                           {"after", "131", 1, "B131", ""},
                           {"zone letter given", "B125", 1, "B125", ""},
                       });
}

// Station 160 lies in the overlap from 100 to 300 and in the gap from 150 to 200. The gap message
// wins although its break comes second, so one pass testing each break for both would fail here.
TEST(zh_dlstr, every_gap_is_tested_before_any_overlap) {
  check_typed(breaks({{300, 100}, {150, 200}}),
              {{"in the overlap of break 1 and the gap of break 2", "160", 0, "", "桩号160不应存在150和200之间，请修改！"}});
}

TEST(zh_dlstr, without_breaks_every_text_is_unchanged) {
  check_typed(none, {{"number", "125", 1, "125", ""}, {"letter", "B125", 1, "B125", ""}, {"text", "x", 1, "x", ""}});
}

// A refusal returns 0, leaves out as it was and activates something on the desktop once, without a
// message. Empty text becomes A here, while zh_dlstr returns blank text as it is.
TEST(zh_dlstr_2, same_tests_without_message) {
  struct row {
    const char* name;
    const chainage_break_table& table;
    std::string typed;
    int errle;
    std::string zoned;
  };
  const row rows[] = {
      {"gap", gap, "125", 0, "previous"},
      {"overlap", overlap, "125", 0, "previous"},
      {"clear", gap, "135", 1, "B135"},
      {"empty text gets a letter", gap, "", 1, "A"},
      {"station text with K", gap, "K0+125", 1, "K0+125"},
  };
  for (const row& r : rows) {
    // A fresh desktop for each row keeps the recorded calls from adding up across rows.
    scripted_desktop d;
    std::string out = "previous";
    EXPECT_EQ(zh_dlstr_2(r.table, d, r.typed, out), r.errle) << r.name;
    EXPECT_EQ(out, r.zoned) << r.name;
    EXPECT_TRUE(d.messages.empty()) << r.name;
    EXPECT_EQ(d.activated.size(), r.errle == 0 ? 1u : 0u) << r.name;
  }
}

// The letter selects how many breaks are undone: B130 on the gap is 130 - 10 = 120, and C481 is
// 481 - 10 + 20 = 491. Without a letter the number is taken as a chainage and not shifted, so
// 140.5 stays 140.5.
TEST(dlstr_sj, reads_zone_letters) {
  struct row {
    const char* name;
    const chainage_break_table& table;
    std::string text;
    double chain;
  };
  const chainage_break_table two = breaks({{120, 130}, {500, 480}});
  const row rows[] = {
      {"gap, ahead station", gap, "B130", 120},
      {"gap, zone A", gap, "A100", 100},
      {"overlap, zone B", overlap, "B125", 135},
      {"no letter", gap, " 140.5", 140.5},
      {"lower-case letter", gap, "b125", 0},
      {"empty", gap, "", 0},
      {"three zones", two, "C481", 491},
      {"zone past the last reads the route-end element", gap, "C200", 190},
      {"no breaks", none, "125", 125},
  };
  for (const row& r : rows) EXPECT_DOUBLE_EQ(dlstr_sj(r.table, r.text), r.chain) << r.name;
}

// U is zone 21 and needs breaks 1 to 20, the last index the columns allow; V needs 21. The limit
// applies even though gap has a single break.
TEST(dlstr_sj, zone_letter_beyond_the_table_fails) {
  EXPECT_NO_THROW(dlstr_sj(gap, "U100"));
  EXPECT_THROW(dlstr_sj(gap, "V100"), index_error);
  EXPECT_THROW(dlstr_sj(gap, "Z100"), index_error);
}

TEST(dlstr_sj, zone_letters_without_breaks_or_past_the_last_zone_move_nothing) {
  // A zone letter added the lines of a file that declares no breaks (first value -1), and stale
  // elements past the route end, to the chainage.
  chainage_break_table declared_none = breaks({{-1, 0}, {300, 320}});
  declared_none.break_count = 0;
  chainage_break_table stale = gap;
  // Element 2 holds the route end, so these values lie behind it. Zone D would reach them, but
  // only the real break counts: 100 - 10 = 90.
  stale.break_back(3) = 900;
  stale.break_ahead(3) = 950;
  struct row {
    const char* name;
    const chainage_break_table& table;
    std::string text;
    double chain;
  };
  const row rows[] = {
      {"no breaks declared", declared_none, "C100", 100},
      {"past the route end", stale, "D100", 90},
  };
  for (const row& r : rows) {
    EXPECT_DOUBLE_EQ(dlstr_sj(r.table, r.text), r.chain) << r.name;
    // The letter becomes the zone number, C giving 3 and D giving 4, so both functions have to
    // agree on the same row.
    EXPECT_DOUBLE_EQ(station_to_chain(r.table, r.text[0] - 'A' + 1, 100), r.chain) << r.name;
  }
}

TEST(chainage_break_table, clear) {
  chainage_break_table b = breaks({{120, 130}});
  // breaks does not fill this column, so it needs a value of its own for the check after clear to
  // prove anything.
  b.zone_start(1) = 7;
  b.clear();
  EXPECT_EQ(b.break_count, 0);
  EXPECT_EQ(b.break_back(1), 0);
  EXPECT_EQ(b.break_ahead(2), 0);
  EXPECT_EQ(b.zone_start(1), 0);
  EXPECT_THROW(b.break_back(21), index_error);
}

}  // namespace
}  // namespace yxsd
