// The in-memory drawing: the application, tables, entities, blocks and selection sets.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <numbers>

#include "cad_test_files.h"
#include "platform/cad/cad.h"
#include "platform/cad/test_access.h"
#include "platform/failures.h"

namespace yxsd::cad {
namespace {

// Runs an operation and returns the message of its automation_error, or "accepted" when nothing is
// thrown, so one comparison catches both a wrong message and a missing refusal. An exception of an
// unrelated type passes through and fails the test.
template <class F>
std::string refusal(F operation) {
  try {
    operation();
  } catch (const automation_error& failure) {
    return failure.what();
  }
  return "accepted";
}

// The application outlives the connection that started it, so it is closed both before and after a
// test. Otherwise a test could attach to one left behind, with its documents and their numbering.
class cad_model : public ::testing::Test {
 protected:
  void SetUp() override { test_access::quit_application(); }
  void TearDown() override { test_access::quit_application(); }
  document& new_drawing() { return program.start().add_document("acad.dwt"); }

  connection program;
};

TEST_F(cad_model, the_application_lives_until_it_is_closed_and_later_commands_attach_to_it) {
  EXPECT_EQ(program.attach(), nullptr);
  application& first = program.start();
  // A second connection plays the part of a later command. It must reach the very same
  // application, hence the comparison of addresses.
  connection later;
  EXPECT_EQ(later.attach(), &first);
  EXPECT_EQ(&later.start(), &first);
  EXPECT_EQ(first.active_document(), nullptr);
  document& one = first.add_document("a.dwt");
  document& two = first.add_document("b.dwt");
  EXPECT_EQ(one.name(), "Drawing1");
  EXPECT_EQ(two.name(), "Drawing2");
  EXPECT_EQ(first.active_document(), &two);
  EXPECT_EQ(first.caption(), "CAD - [Drawing2.dwg]");
  one.activate();
  EXPECT_EQ(first.active_document(), &one);
  EXPECT_EQ(first.full_name().substr(first.full_name().size() - 9), "/acad.exe");
  test_access::quit_application();
  EXPECT_EQ(later.attach(), nullptr);
}

TEST_F(cad_model, a_start_that_fails_reports_the_platform_description_once) {
  test_access::fail_next_start("无法创建对象");
  EXPECT_EQ(refusal([&] { program.start(); }), "无法创建对象");
  // A failed start must leave no application to attach to. The arranged failure is used up by
  // then, so the next start succeeds.
  EXPECT_EQ(program.attach(), nullptr);
  EXPECT_NO_THROW(program.start());
}

TEST_F(cad_model, names_in_either_letter_case_name_one_style_layer_block_and_set) {
  document& drawing = new_drawing();
  text_style& style = drawing.add_text_style("Kestro");
  EXPECT_EQ(&drawing.add_text_style("KESTRO"), &style);
  EXPECT_EQ(drawing.find_text_style("kestro"), &style);
  layer& speed = drawing.add_layer("Speed速度图");
  EXPECT_EQ(&drawing.add_layer("speed速度图"), &speed);
  block& diagram = drawing.add_block({0, 0, 0}, "Kestro");
  EXPECT_EQ(&drawing.add_block({0, 0, 0}, "kestro"), &diagram);
  drawing.add_selection_set("Kestro");
  // Selection sets differ from styles, layers and blocks, where adding a known name returns the
  // existing object: here a repeated name is refused, and the message quotes the spelling of the
  // request.
  EXPECT_EQ(refusal([&] { drawing.add_selection_set("kestro"); }), "选择集已存在：kestro");
  text& t = drawing.model_space().add_text("x", {0, 0, 0}, 1);
  t.set_style_name("kestro");
  // The name reported is the one the style was created with, not the spelling passed in; the block
  // reference below behaves the same way.
  EXPECT_EQ(t.style_name(), "Kestro");
  block_reference& r = drawing.model_space().insert_block({0, 0, 0}, "KESTRO", 1, 1, 1, 0);
  EXPECT_EQ(r.block_name(), "Kestro");
}

TEST_F(cad_model, new_entities_go_to_the_active_layer_with_colour_and_weight_by_layer) {
  document& drawing = new_drawing();
  block& model = drawing.model_space();
  // Drawn before the layer changes: an entity takes the active layer when it is made and stays
  // there afterwards.
  line& before = model.add_line({0, 0, 0}, {1, 0, 0});
  drawing.set_active_layer(drawing.add_layer("纵断面图"));
  circle& after = model.add_circle({1, 2, 0}, 0.5);
  EXPECT_EQ(before.layer(), "0");
  EXPECT_EQ(after.layer(), "纵断面图");
  EXPECT_EQ(after.color(), color_by_layer);
  EXPECT_EQ(after.line_weight(), line_weight_by_layer);
  after.set_color(2);
  after.set_line_weight(40);
  EXPECT_EQ(after.color(), 2);
  EXPECT_EQ(after.line_weight(), 40);
  EXPECT_EQ(drawing.active_layer().name(), "纵断面图");
}

TEST_F(cad_model, a_text_keeps_every_property_the_diagram_sets) {
  document& drawing = new_drawing();
  drawing.add_text_style("Kestro");
  text& t = drawing.model_space().add_text("K12", {5, 6, 0}, 2.5);
  EXPECT_EQ(t.style_name(), "Standard");
  t.set_scale_factor(0.7);
  t.set_style_name("kestro");
  t.set_rotation(std::numbers::pi / 2);
  // Both alignments are set before the alignment point, because a text still in its default left
  // alignment refuses one.
  t.set_vertical_alignment(3);
  t.set_horizontal_alignment(2);
  t.set_text_alignment_point({7, 8, 0});
  EXPECT_EQ(t.content(), "K12");
  EXPECT_DOUBLE_EQ(t.height(), 2.5);
  EXPECT_DOUBLE_EQ(t.scale_factor(), 0.7);
  EXPECT_DOUBLE_EQ(t.rotation(), std::numbers::pi / 2);
  EXPECT_EQ(t.vertical(), vertical_alignment::top);
  EXPECT_EQ(t.horizontal(), horizontal_alignment::right);
  EXPECT_DOUBLE_EQ(t.alignment_point().x, 7);
  EXPECT_DOUBLE_EQ(t.insertion_point().y, 6);
}

TEST_F(cad_model, the_program_refuses_what_a_cad_program_refuses) {
  document& drawing = new_drawing();
  block& model = drawing.model_space();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct row {
    const char* name;
    std::function<void()> operation;
    const char* message;
  };
  // The rows share one drawing, and an operation runs when the loop below calls it. A row whose
  // setter is refused has already added its entity, so rows can leave things behind. None may
  // create a style or block named Kestro, or the rows that expect it to be unknown would depend on
  // the order.
  const row rows[] = {
      {"colour 257", [&] { model.add_line({0, 0, 0}, {1, 1, 0}).set_color(257); }, "无效的颜色号：257"},
      {"colour -1", [&] { model.add_point({0, 0, 0}).set_color(-1); }, "无效的颜色号：-1"},
      {"line weight 45", [&] { model.add_point({0, 0, 0}).set_line_weight(45); }, "无效的线宽：45"},
      {"not a number", [&] { model.add_line({nan, 0, 0}, {1, 1, 0}); }, "数值无效（不是有限数）"},
      {"infinite radius", [&] { model.add_circle({0, 0, 0}, inf); }, "数值无效（不是有限数）"},
      {"radius 0", [&] { model.add_circle({0, 0, 0}, 0); }, "圆的半径必须大于零"},
      {"odd vertex list", [&] { model.add_lightweight_polyline({0, 0, 1}); },
       "多段线的顶点表无效：需要成对的坐标，至少两个顶点"},
      {"one vertex", [&] { model.add_lightweight_polyline({0, 0}); },
       "多段线的顶点表无效：需要成对的坐标，至少两个顶点"},
      {"width of a segment past the end", [&] { model.add_lightweight_polyline({0, 0, 1, 1}).set_width(1, 1, 1); },
       "多段线没有第 1 段"},
      {"text height 0", [&] { model.add_text("a", {0, 0, 0}, 0); }, "文字高度必须大于零"},
      {"text with a line break", [&] { model.add_text("a\nb", {0, 0, 0}, 1); }, "单行文字不能含控制字符"},
      {"text not in UTF-8", [&] { model.add_text("\xCB\xD9", {0, 0, 0}, 1); }, "文字不是有效的 UTF-8 文本"},
      {"unknown style", [&] { model.add_text("a", {0, 0, 0}, 1).set_style_name("kestro"); },
       "找不到文字样式：kestro"},
      {"vertical code 4", [&] { model.add_text("a", {0, 0, 0}, 1).set_vertical_alignment(4); },
       "无效的垂直对齐方式：4"},
      {"horizontal code 3", [&] { model.add_text("a", {0, 0, 0}, 1).set_horizontal_alignment(3); },
       "无效的水平对齐方式：3"},
      {"alignment point of a left text", [&] { model.add_text("a", {0, 0, 0}, 1).set_text_alignment_point({1, 1, 0}); },
       "左对齐的文字没有对齐点"},
      {"unknown block", [&] { model.insert_block({0, 0, 0}, "Kestro", 1, 1, 1, 0); }, "找不到块：Kestro"},
      {"missing drawing file", [&] { model.insert_block({0, 0, 0}, "/nowhere/tk.dwg", 1, 1, 1, 0); },
       "找不到图形文件：/nowhere/tk.dwg"},
      {"scale 0", [&] { model.insert_block({0, 0, 0}, drawing.add_block({0, 0, 0}, "B").name(), 0, 1, 1, 0); },
       "插入比例不能为零"},
      {"layer name with a slash", [&] { drawing.add_layer("a/b"); }, "无效的名称：a/b"},
      {"empty block name", [&] { drawing.add_block({0, 0, 0}, ""); }, "无效的名称："},
      {"selection by picking", [&] { drawing.add_selection_set("pick").select(0); }, "不支持的选择方式：0"},
      {"regen 2", [&] { drawing.regen(2); }, "无效的重生成方式：2"},
  };
  for (const row& r : rows) EXPECT_EQ(refusal(r.operation), r.message) << r.name;
}

TEST_F(cad_model, a_coordinate_too_large_for_the_file_is_refused) {
  // Any finite value was taken, and writing one beyond 1e238 overflowed dxflib's number buffer.
  document& drawing = new_drawing();
  block& model = drawing.model_space();
  EXPECT_EQ(refusal([&] { model.add_line({0, 0, 0}, {1e250, 1, 0}); }), "数值超出图形的范围");
  // The size is checked before the sign: -1e101 gives the range message, not the one for a radius
  // that is not above zero.
  EXPECT_EQ(refusal([&] { model.add_circle({0, 0, 0}, -1e101); }), "数值超出图形的范围");
  EXPECT_EQ(refusal([&] { model.add_text("a", {0, 0, 0}, 1).set_rotation(1e300); }), "数值超出图形的范围");
  drawing.add_block({0, 0, 0}, "Kestro");
  // A scale too close to zero is refused like a value that is too large, although 1e-250 is finite
  // and not zero.
  EXPECT_EQ(refusal([&] { model.insert_block({0, 0, 0}, "Kestro", 1e-250, 1, 1, 0); }), "数值超出图形的范围");
  // Spells 1e250 in plain digits, since the command takes its point as text. The message repeats
  // the point and then the whole command, with its carriage returns made visible as a backslash
  // and an r.
  const std::string huge = "1" + std::string(250, '0');
  EXPECT_EQ(refusal([&] { drawing.send_command("zoom w\r0,0 " + huge + ",1\r"); }),
            "无效的点：" + huge + ",1，zoom w\\r0,0 " + huge + ",1\\r");
  // 1e100 is still accepted with either sign, while 1e101 is refused above, so the limit lies
  // between them.
  EXPECT_EQ(refusal([&] { model.add_line({0, 0, 0}, {-1e100, 1e100, 0}); }), "accepted");
}

TEST_F(cad_model, a_name_outside_the_drawing_code_page_is_refused) {
  // Such a name could only be written in the \U+XXXX form, which readers refuse in names.
  document& drawing = new_drawing();
  EXPECT_EQ(refusal([&] { drawing.add_layer("图层한"); }), "无效的名称：图层한");
  EXPECT_EQ(refusal([&] { drawing.add_text_style("€"); }), "无效的名称：€");
  // Chinese characters are within the code page, so the two refusals above are no ban on names
  // beyond ASCII.
  EXPECT_EQ(refusal([&] { drawing.add_block({0, 0, 0}, "分段类型"); }), "accepted");
}

TEST_F(cad_model, a_drawing_file_becomes_one_external_reference_named_after_the_file) {
  testing::temp_folder folder;
  std::string path = folder.file("tk.dwg");
  // The file has to exist, or the insertion is refused, but a single letter will do: its content
  // need not be a drawing. The temporary stream closes at the end of the statement, before the
  // path is used.
  std::ofstream(path) << "x";
  document& drawing = new_drawing();
  block_reference& first = drawing.model_space().insert_block({1, 2, 0}, path, 3, 3, 1, 0);
  block_reference& second = drawing.model_space().insert_block({5, 2, 0}, path, 3, 3, 1, 0);
  // Two insertions share one definition: the first adds the block tk, named after the file without
  // folder and extension, and the second refers to it.
  ASSERT_EQ(drawing.blocks().size(), 1u);
  const block& title = *drawing.blocks().front();
  EXPECT_EQ(title.name(), "tk");
  EXPECT_TRUE(title.is_external_reference());
  EXPECT_EQ(title.xref_path(), path);
  EXPECT_EQ(first.block_name(), "tk");
  EXPECT_EQ(second.block_name(), "tk");
  EXPECT_DOUBLE_EQ(first.x_scale(), 3);
  EXPECT_EQ(refusal([&] { drawing.find_block("TK")->add_line({0, 0, 0}, {1, 1, 0}); }),
            "外部参照块不能添加对象：tk");
}

TEST_F(cad_model, the_drawing_is_copied_into_a_block_and_erased) {
  document& drawing = new_drawing();
  block& model = drawing.model_space();
  // Made on layer 0 with a colour of its own, before the layer changes, so that the copies show
  // whether they keep the properties of their sources or take the current ones.
  model.add_point({0, 0, 0}).set_color(5);
  drawing.set_active_layer(drawing.add_layer("速度图"));
  model.add_lightweight_polyline({0, 0, 10, 0}).set_width(0, 1, 2);
  selection_set& all = drawing.add_selection_set("Kestro");
  all.select(select_all);
  // A separate list of pointers: erasing empties the selection set but not this vector, which the
  // last check passes in again.
  std::vector<entity*> listed = all.items();
  block& diagram = drawing.add_block({0, 0, 0}, "Kestro");
  std::vector<entity*> copies = drawing.copy_objects(listed, diagram);
  // The carriage returns act as Enter: erase asks for objects, all answers, and the empty line
  // ends the selection. Copying has to come first, as erased objects can no longer be copied.
  drawing.send_command("erase\rall\r\r");

  EXPECT_TRUE(model.entities().empty());
  EXPECT_TRUE(all.items().empty());  // the set forgets what was erased
  ASSERT_EQ(diagram.entities(), copies);
  ASSERT_EQ(copies.size(), 2u);
  EXPECT_EQ(copies[0]->kind(), entity_kind::point);
  EXPECT_EQ(copies[0]->color(), 5);
  EXPECT_EQ(copies[0]->layer(), "0");
  auto* band = dynamic_cast<polyline*>(copies[1]);
  ASSERT_NE(band, nullptr);
  EXPECT_EQ(band->layer(), "速度图");
  EXPECT_DOUBLE_EQ(band->vertices()[0].end_width, 2);
  EXPECT_EQ(refusal([&] { drawing.copy_objects(listed, diagram); }), "复制的对象已被删除");
}

TEST_F(cad_model, a_block_cannot_hold_a_reference_to_itself) {
  document& drawing = new_drawing();
  block& outer = drawing.add_block({0, 0, 0}, "Outer");
  block& inner = drawing.add_block({0, 0, 0}, "Inner");
  // Inner now contains Outer, so placing Inner in Outer would close a loop through two blocks. The
  // check therefore has to follow nested references.
  inner.insert_block({0, 0, 0}, "Outer", 1, 1, 1, 0);
  EXPECT_EQ(refusal([&] { outer.insert_block({0, 0, 0}, "inner", 1, 1, 1, 0); }), "块不能引用它自身：Outer");
  block_reference& placed = drawing.model_space().insert_block({0, 0, 0}, "Outer", 1, 1, 1, 0);
  // Copying is a second way into the same loop: here a reference to Outer would land in Outer
  // itself.
  EXPECT_EQ(refusal([&] { drawing.copy_objects({&placed}, outer); }), "块不能引用它自身：Outer");
}

TEST_F(cad_model, an_older_program_without_a_member_raises_the_missing_member_error) {
  document& drawing = new_drawing();
  test_access::remove_member(*program.acad_app, "AddLightWeightPolyline");
  // Removing one member leaves the others working.
  drawing.model_space().add_line({0, 0, 0}, {1, 1, 0});
  EXPECT_THROW(drawing.model_space().add_lightweight_polyline({0, 0, 1, 1}), missing_member_error);
  test_access::remove_member(*program.acad_app, "TextAlignmentPoint");
  text& t = drawing.model_space().add_text("a", {0, 0, 0}, 1);
  // Takes the text off its default alignment, for which the point is refused with a different
  // message.
  t.set_vertical_alignment(1);
  // Catching by type checks the kind of error and its text in a single call.
  try {
    t.set_text_alignment_point({0, 0, 0});
    ADD_FAILURE() << "accepted";
  } catch (const missing_member_error& failure) {
    EXPECT_STREQ(failure.what(), "对象不支持该属性或方法：TextAlignmentPoint");
  }
}

TEST_F(cad_model, regenerations_are_counted) {
  document& drawing = new_drawing();
  drawing.regen(0);
  drawing.regen(1);
  // Modes 0 and 1 count alike.
  EXPECT_EQ(drawing.regen_count(), 2);
}

}  // namespace
}  // namespace yxsd::cad
