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

TEST(dxf_dump, reads_what_the_reader_prints) {
  const testing::json v =
      testing::parse_dump(R"({"a": [1, -2.5e3, true, false, null], "b": "K0+000 \u901f\"\\", "c": {}, "d": []})");
  EXPECT_EQ(v.at("a").size(), 5u);
  EXPECT_EQ(v.at("a")[1].get<double>(), -2500);
  EXPECT_TRUE(v.at("a")[2].get<bool>());
  EXPECT_FALSE(v.at("a")[3].get<bool>());
  EXPECT_TRUE(v.at("a")[4].is_null());
  EXPECT_EQ(v.at("b").get<std::string>(), "K0+000 速\"\\");
  EXPECT_TRUE(v.at("c").is_object());
  // A member the reader did not write fails the check that reads it.
  EXPECT_THROW(static_cast<void>(v.at("missing")), testing::json::out_of_range);
  EXPECT_TRUE(testing::parse_dump("[1, 2").is_null());
  EXPECT_TRUE(testing::parse_dump("[NaN]").is_null());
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
  EXPECT_TRUE(f.shell.messages.empty());
  ASSERT_EQ(f.shell.opened.size(), 1u);
  expect_read_back_as_drawn(python, f.shell.opened[0]);
  // The comparison sees a change of one number, one text or one entity less.
  testing::dxf_readback r = testing::read_back(python, f.shell.opened[0]);
  testing::json& model = r.dump.at("modelspace");
  ASSERT_GT(model.size(), 10u);
  for (testing::json& e : model)
    if (e.at("type") == "TEXT") {
      e.at("height") = e.at("height").get<double>() * (1 + 1e-8);
      e.at("text") = e.at("text").get<std::string>() + "x";
      break;
    }
  EXPECT_EQ(testing::round_trip_differences(f.doc(), r.dump).size(), 2u);
  model.erase(model.size() - 1);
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
