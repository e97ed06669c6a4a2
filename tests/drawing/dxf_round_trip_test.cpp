// The written drawings read back with ezdxf exactly as drawn: every layer, style, block,
// entity, text, colour, line weight and clip, for the strip and the sheet layout.
#include <gtest/gtest.h>

#include "drawing/drawing_run.h"
#include "drawing/sheet_split.h"
#include "drawing_fixture.h"
#include "dxf_readback.h"

namespace yxsd {
namespace {

using testing::drawing_fixture;
using testing::expect_read_back_as_drawn;

TEST(dxf_parser, reads_what_the_dump_holds) {
  const testing::json v =
      testing::parse_json(R"({"a": [1, -2.5e3, true, false, null], "b": "K0+000 \u901f\"\\", "c": {}, "d": []})");
  EXPECT_EQ(v["a"].size(), 5u);
  EXPECT_EQ(v["a"][1].number, -2500);
  EXPECT_TRUE(v["a"][2].flag);
  EXPECT_FALSE(v["a"][3].flag);
  EXPECT_TRUE(v["a"][4].is_null());
  EXPECT_EQ(v["b"].text, "K0+000 速\"\\");
  EXPECT_EQ(v["c"].type, testing::json::kind::object);
  // Looks up an index and a member in something that doesn't exist; each step has to give null
  // again.
  EXPECT_TRUE(v["missing"][3]["x"].is_null());
  // The array is never closed, so the parser meets the end where it expects a comma or bracket.
  EXPECT_THROW(testing::parse_json("[1, 2"), std::runtime_error);
  EXPECT_THROW(testing::parse_json("[NaN]"), std::runtime_error);
}

class dxf_round_trip : public ::testing::Test {
 protected:
  void SetUp() override {
    python = testing::python_with("ezdxf").value_or("");
    if (python.empty()) GTEST_SKIP() << "python3 with ezdxf is not available";
    f.add_title_block();
  }
  std::string python;
  drawing_fixture f;
};

TEST_F(dxf_round_trip, strip) {
  xpcmdbutton6_click(f.options, f.shell, f.geometry, f.results, f.state);
  // Must hold before opened[0] is used below.
  EXPECT_TRUE(f.shell.messages.empty());
  ASSERT_EQ(f.shell.opened.size(), 1u);
  expect_read_back_as_drawn(python, f.shell.opened[0]);
  // The comparison sees a change of one number, one text or one entity less.
  testing::dxf_readback r = testing::read_back(python, f.shell.opened[0]);
  ASSERT_GT(r.dump["modelspace"].size(), 10u);
  // Reached through members because operator[] gives const access only. This needs "modelspace" to
  // be the last member of the dump.
  std::vector<testing::json>& model = r.dump.members.back().second.items;  // "modelspace"
  for (testing::json& e : model)
    if (e["type"].text == "TEXT") {
      for (auto& [name, value] : e.members) {
        // For a height of 1 or more this is ten times the tolerance of 1e-9, just enough to be
        // noticed.
        if (name == "height") value.number *= 1 + 1e-8;
        if (name == "text") value.text += "x";
      }
      // Only the first text is changed, which gives one difference for its height and one for its
      // string.
      break;
    }
  EXPECT_EQ(testing::round_trip_differences(f.doc(), r.dump).size(), 2u);
  // Taking the last entity shifts no other, so just the entity count is added: 2 + 1 = 3. The
  // changed text must not be that last entity, or its two differences would vanish.
  model.pop_back();
  EXPECT_EQ(testing::round_trip_differences(f.doc(), r.dump).size(), 3u);
}

TEST_F(dxf_round_trip, sheet_layout) {
  // The same sheet length as in the clip test, here with the whole layout compared instead of
  // selected values.
  f.options.sheet_length = "1000";
  xpcmdbutton7_click(f.options, f.shell, f.geometry, f.results, f.state);
  EXPECT_TRUE(f.shell.messages.empty());
  ASSERT_EQ(f.shell.opened.size(), 1u);
  expect_read_back_as_drawn(python, f.shell.opened[0]);
}

}  // namespace
}  // namespace yxsd
