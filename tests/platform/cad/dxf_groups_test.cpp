// What single operations write into the DXF file, group code by group code.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <numbers>
#include <set>

#include "cad_test_files.h"
#include "platform/cad/cad.h"
#include "platform/cad/document_file.h"
#include "platform/cad/test_access.h"
#include "platform/code_page.h"
#include "platform/failures.h"

namespace yxsd::cad {
namespace {

using testing::group;
using testing::object_groups;
using testing::values;

// Each test draws through the API, writes the drawing with write_dxf and checks the raw (code,
// value) pairs of the file. The connection in SetUp is a temporary, so the document has to outlive
// it; it is valid until the application quits.
class dxf_groups : public ::testing::Test {
 protected:
  void SetUp() override {
    test_access::quit_application();
    drawing = &connection().start().add_document("acad.dwt");
  }
  void TearDown() override { test_access::quit_application(); }

  // Reflects the drawing at the moment of the call, so everything has to be drawn before it.
  std::vector<group> written() {
    std::string path = folder.file("groups.dxf");
    write_dxf(*drawing, path);
    return testing::read_groups(path);
  }

  // The value that follows header variable `name`.
  static std::string header_value(const std::vector<group>& groups, const std::string& name) {
    // A variable is a group 9 with its name, followed by the group with its value. Stopping one
    // short of the end keeps the read of the next pair in range, also for an empty list.
    for (std::size_t i = 0; i + 1 < groups.size(); ++i)
      if (groups[i].first == 9 && groups[i].second == name) return groups[i + 1].second;
    // A readable marker shows up in a failed comparison; where a number is expected, the
    // conversion throws on it.
    return "(missing)";
  }

  // Comparing numbers rather than texts keeps the tests independent of how many digits the writer
  // prints.
  static double number(const std::string& text) { return std::stod(text); }

  testing::temp_folder folder;
  document* drawing = nullptr;
};

TEST_F(dxf_groups, header_names_release_2000_code_page_936_and_the_clip_frame) {
  // A new drawing starts with 1, so a writer that ignored the setting would be noticed.
  drawing->send_command("xclipframe\r0\r");
  std::vector<group> groups = written();
  EXPECT_EQ(header_value(groups, "$ACADVER"), "AC1015");
  EXPECT_EQ(header_value(groups, "$DWGCODEPAGE"), "ANSI_936");
  EXPECT_EQ(header_value(groups, "$XCLIPFRAME"), "0");
  EXPECT_EQ(groups.back(), group(0, "EOF"));
}

TEST_F(dxf_groups, every_handle_is_unique_and_below_the_handle_seed) {
  testing::temp_folder files;
  std::string title = files.file("tk.dwg");
  std::ofstream(title) << "x";
  block& model = drawing->model_space();
  // The drawing mixes entities in model space, copies in a block, a clipped reference with its
  // filter objects and an external reference, so handles from all these sources meet in one file.
  model.add_line({0, 0, 0}, {1, 1, 0});
  model.add_text("a", {0, 0, 0}, 1);
  drawing->copy_objects(model.entities(), drawing->add_block({0, 0, 0}, "Kestro"));
  model.insert_block({0, 0, 0}, "Kestro", 1, 1, 1, 0);
  // This must come before the next insert, because xclip acts on the last entity.
  drawing->send_command("xclip\rl\r\r\rr\r0,0\r1,1\r");
  model.insert_block({0, 0, 0}, title, 1, 1, 1, 0);
  std::vector<group> groups = written();
  // Handles are hexadecimal text, hence base 16 here and below.
  unsigned long seed = std::stoul(header_value(groups, "$HANDSEED"), nullptr, 16);
  std::set<unsigned long> seen;
  // Starts at 1 because the loop looks back at the preceding group.
  for (std::size_t i = 1; i < groups.size(); ++i) {
    const auto& [code, value] = groups[i];
    // Code 5 holds a handle, and DXF uses 105 instead for dimension styles. The seed itself is
    // also written with code 5; it is skipped because it could never be below itself.
    if ((code != 5 && code != 105) || groups[i - 1] == group(9, "$HANDSEED")) continue;
    unsigned long handle = std::stoul(value, nullptr, 16);
    // The insertion reports false when the handle is already in the set.
    EXPECT_TRUE(seen.insert(handle).second) << "handle " << value << " twice";
    EXPECT_LT(handle, seed);
  }
}

TEST_F(dxf_groups, a_text_writes_its_gbk_text_style_width_rotation_and_alignment) {
  drawing->add_text_style("Kestro");
  text& t = drawing->model_space().add_text("速度（km/h）", {10, 20, 0}, 4);
  t.set_color(1);
  t.set_scale_factor(0.7);
  // The name is given in lower case, but the file must carry the spelling the style was created
  // with.
  t.set_style_name("kestro");
  // The API takes radians and the file holds degrees, so pi / 2 has to come out as 90 in group 50.
  t.set_rotation(std::numbers::pi / 2);
  t.set_vertical_alignment(3);
  t.set_horizontal_alignment(2);
  // The alignment point goes to groups 11 and 21, apart from the insertion point in 10 and 20.
  t.set_text_alignment_point({10, 20, 0});
  std::vector<group> text = object_groups(written(), "TEXT");
  // The groups hold the raw bytes of the file, so the expected text has to be converted to GBK as
  // well.
  EXPECT_EQ(values(text, 1), std::vector<std::string>{utf8_to_gbk("速度（km/h）")});
  EXPECT_EQ(values(text, 7), std::vector<std::string>{"Kestro"});
  EXPECT_EQ(values(text, 62), std::vector<std::string>{"1"});
  EXPECT_DOUBLE_EQ(number(values(text, 40).at(0)), 4);
  EXPECT_DOUBLE_EQ(number(values(text, 41).at(0)), 0.7);
  EXPECT_DOUBLE_EQ(number(values(text, 50).at(0)), 90);
  EXPECT_EQ(values(text, 72), std::vector<std::string>{"2"});
  EXPECT_EQ(values(text, 73), std::vector<std::string>{"3"});
  EXPECT_DOUBLE_EQ(number(values(text, 11).at(0)), 10);
  EXPECT_DOUBLE_EQ(number(values(text, 21).at(0)), 20);
}

// The code is padded to four hexadecimal digits, as in 0141. For U+1F600 the halves follow from
// 1F600 - 10000 = F600: the upper ten bits 3D give D83D, the lower ten bits 200 give DE00.
TEST_F(dxf_groups, a_character_outside_gbk_is_written_in_the_unicode_form) {
  // Two-, three- and four-byte characters; beyond the basic plane the form holds the UTF-16 halves.
  const std::pair<const char*, const char*> rows[] = {
      {"K한1", "K\\U+D55C1"}, {"Łß", "\\U+0141\\U+00DF"}, {"K😀", "K\\U+D83D\\U+DE00"}};
  // The texts are written in the order they are added, so the skip count k below finds the text of
  // row k.
  for (const auto& row : rows) drawing->model_space().add_text(row.first, {0, 0, 0}, 1);
  const std::vector<group> groups = written();
  for (int k = 0; k < 3; ++k)
    EXPECT_EQ(values(object_groups(groups, "TEXT", k), 1), std::vector<std::string>{rows[k].second}) << rows[k].first;
}

TEST_F(dxf_groups, the_euro_sign_is_written_in_the_unicode_form) {
  // GBK holds the euro sign as the single byte 0x80, which GBK readers took for no character.
  drawing->model_space().add_text("速度€", {0, 0, 0}, 1);
  // Only the euro sign takes the escaped form; the characters before it stay ordinary GBK bytes.
  EXPECT_EQ(values(object_groups(written(), "TEXT"), 1), std::vector<std::string>{utf8_to_gbk("速度") + "\\U+20AC"});
}

TEST_F(dxf_groups, entities_written_by_dxflib_name_their_owner_block_record) {
  // Lines, circles, points and texts came out of dxflib's writers without the owner group 330.
  block& model = drawing->model_space();
  model.add_line({0, 0, 0}, {1, 1, 0});
  model.add_circle({0, 0, 0}, 1);
  model.add_point({0, 0, 0});
  model.add_text("a", {0, 0, 0}, 1);
  // Each type now occurs twice, once in the block and once in model space.
  drawing->copy_objects(model.entities(), drawing->add_block({0, 0, 0}, "Kestro"));
  std::vector<group> groups = written();
  auto record_handle = [&](const std::string& name) {
    for (int skip = 0;; ++skip) {
      std::vector<group> record = object_groups(groups, "BLOCK_RECORD", skip);
      // Past the last record the group list is empty; at(0) then throws, which ends the endless
      // loop and fails the test instead of hanging it.
      if (record.empty() || values(record, 2).at(0) == name) return values(record, 5).at(0);
    }
  };
  const std::string in_block = record_handle("Kestro"), in_model = record_handle("*Model_Space");
  for (const char* type : {"LINE", "CIRCLE", "POINT", "TEXT"}) {
    // Block definitions come before the entities section in a DXF file, so the first object of a
    // type is the copy in the block and the second the original in model space.
    EXPECT_EQ(values(object_groups(groups, type, 0), 330), std::vector<std::string>{in_block}) << type;
    EXPECT_EQ(values(object_groups(groups, type, 1), 330), std::vector<std::string>{in_model}) << type;
  }
}

TEST_F(dxf_groups, a_polyline_writes_its_vertices_with_segment_widths) {
  // The flat list is read as x, y pairs: six numbers make the three vertices (0,0), (0,10) and
  // (5,10).
  polyline& p = drawing->model_space().add_lightweight_polyline({0, 0, 0, 10, 5, 10});
  // The index counts segments from 0, so 1 is the segment from (0,10) to (5,10), narrowing from
  // 1.5 to 0.5.
  p.set_width(1, 1.5, 0.5);
  p.set_color(4);
  p.set_line_weight(40);
  std::vector<group> lw = object_groups(written(), "LWPOLYLINE");
  EXPECT_EQ(values(lw, 90), std::vector<std::string>{"3"});
  EXPECT_EQ(values(lw, 62), std::vector<std::string>{"4"});
  EXPECT_EQ(values(lw, 370), std::vector<std::string>{"40"});
  EXPECT_EQ(values(lw, 10).size(), 3u);
  // Only the second vertex starts a segment with a width.
  ASSERT_EQ(values(lw, 40).size(), 1u);
  EXPECT_DOUBLE_EQ(number(values(lw, 40)[0]), 1.5);
  EXPECT_DOUBLE_EQ(number(values(lw, 41)[0]), 0.5);
}

TEST_F(dxf_groups, a_clipped_reference_carries_its_spatial_filter_on_an_extension_dictionary) {
  drawing->add_block({0, 0, 0}, "Kestro").add_line({0, 0, 0}, {1, 1, 0});
  // The shift by 420 makes drawing and block coordinates differ, so a mix-up of the two would show
  // in the filter.
  drawing->model_space().insert_block({420, 0, 0}, "Kestro", 1, 1, 1, 0);
  drawing->send_command("xclip\rl\r\r\rr\r455,-22\r875,275\r");
  std::vector<group> groups = written();
  std::vector<group> insert = object_groups(groups, "INSERT");
  std::string insert_handle = values(insert, 5).at(0);
  // The handle of the extension dictionary is enclosed by a pair of 102 groups, an opening one
  // with its name and a closing brace.
  EXPECT_EQ(values(insert, 102), (std::vector<std::string>{"{ACAD_XDICTIONARY", "}"}));
  std::string xdict = values(insert, 360).at(0);

  // Find the dictionaries by their handles.
  auto object_with_handle = [&](const std::string& type, const std::string& handle) {
    for (int skip = 0;; ++skip) {
      std::vector<group> o = object_groups(groups, type, skip);
      // Returns an empty list when no object has the handle. The callers then fail at at(0) or at
      // the assertion, so a broken link cannot pass.
      if (o.empty() || values(o, 5).at(0) == handle) return o;
    }
  };
  // From here the test follows the chain reference, extension dictionary, ACAD_FILTER dictionary,
  // SPATIAL_FILTER. Group 360 leads down to the next object, and group 330 must lead back to the
  // one before.
  std::vector<group> extension = object_with_handle("DICTIONARY", xdict);
  EXPECT_EQ(values(extension, 330), std::vector<std::string>{insert_handle});
  EXPECT_EQ(values(extension, 3), std::vector<std::string>{"ACAD_FILTER"});
  std::vector<group> filter = object_with_handle("DICTIONARY", values(extension, 360).at(0));
  EXPECT_EQ(values(filter, 330), std::vector<std::string>{xdict});
  EXPECT_EQ(values(filter, 3), std::vector<std::string>{"SPATIAL"});
  std::vector<group> spatial = object_with_handle("SPATIAL_FILTER", values(filter, 360).at(0));
  ASSERT_FALSE(spatial.empty());
  EXPECT_EQ(values(spatial, 330), (std::vector<std::string>{values(filter, 5).at(0), values(filter, 5).at(0)}));
  // The rectangle is stored as two corner points, not four.
  EXPECT_EQ(values(spatial, 70), std::vector<std::string>{"2"});
  EXPECT_EQ(values(spatial, 71), std::vector<std::string>{"1"});
  std::vector<double> corners;
  // All x values are collected before all y values, so the expected list reads 455, 875, -22, 275
  // and not point by point.
  for (const auto& v : values(spatial, 10)) corners.push_back(number(v));
  for (const auto& v : values(spatial, 20)) corners.push_back(number(v));
  EXPECT_EQ(corners, (std::vector<double>{455, 875, -22, 275}));
  std::vector<double> matrices;
  // Two matrices follow each other, each with three rows of four numbers. The first takes drawing
  // coordinates back to block coordinates: the corner at x = 455 becomes 455 - 420 = 35.
  for (const auto& v : values(spatial, 40)) matrices.push_back(number(v));
  // The inverse of the insert's shift by 420, then no further transform.
  EXPECT_EQ(matrices, (std::vector<double>{1, 0, 0, -420, 0, 1, 0, 0, 0, 0, 1, 0,  //
                                           1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0}));
}

TEST_F(dxf_groups, the_title_block_is_an_external_reference_to_its_file) {
  testing::temp_folder files;
  std::string title = files.file("tk.dwg");
  std::ofstream(title) << "x";
  // Inserting by a path instead of a block name defines a block named after the file without
  // folder and extension, here tk.
  drawing->model_space().insert_block({-35, -22, 0}, title, 2, 2, 1, 0);
  std::vector<group> groups = written();
  std::vector<group> begin = object_groups(groups, "BLOCK", 2);  // after model and paper space
  EXPECT_EQ(values(begin, 2), std::vector<std::string>{"tk"});
  // The value 4 is the DXF flag for an external reference; the path itself is in group 1.
  EXPECT_EQ(values(begin, 70), std::vector<std::string>{"4"});
  EXPECT_EQ(values(begin, 1), std::vector<std::string>{title});
  std::vector<group> insert = object_groups(groups, "INSERT");
  EXPECT_EQ(values(insert, 2), std::vector<std::string>{"tk"});
  EXPECT_DOUBLE_EQ(number(values(insert, 41).at(0)), 2);
  // Group 43 is the z scale, which stays 1 while x and y are doubled.
  EXPECT_DOUBLE_EQ(number(values(insert, 43).at(0)), 1);
}

TEST_F(dxf_groups, a_file_that_cannot_be_made_is_an_automation_error_and_leaves_nothing) {
  // The folder in the path does not exist, so the file cannot be created.
  std::string path = folder.file("missing-folder/drawing.dxf");
  try {
    write_dxf(*drawing, path);
    ADD_FAILURE() << "written";
  } catch (const automation_error& failure) {
    EXPECT_EQ(std::string(failure.what()), "无法创建图形文件：" + path);
  }
  EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace yxsd::cad
