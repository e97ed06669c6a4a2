/*
 * Checks a whole drawing run from the outside: the document it opens, the layout, layers and zoom,
 * the title block, and the messages shown when it fails. Most tests adjust the fixture's options
 * or the CAD application, run, and then inspect the drawing, the state and the scripted desktop.
 * The CAD application is shared between tests, so those that remove a member from it quit it
 * afterwards. The last groups cover the command that writes and opens the drawing, and the path
 * and coordinate helpers.
 */
#include "drawing/drawing_run.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "drawing/diagram_context.h"
#include "drawing_fixture.h"
#include "platform/cad/test_access.h"
#include "platform/failures.h"
#include "platform/code_page.h"
#include "platform/program_folder.h"
#include "speed/initialisation_run.h"

namespace yxsd {
namespace {

using testing::drawing_fixture;
using testing::only_text;

// With the fixture's scales (H 50000, V 1000, P 1000) one paper mm is 50 units and y(v) = 50 v.
constexpr double unit_per_mm = 50;

class drawing_run : public ::testing::Test {
 protected:
  // GoogleTest builds a new object for each test, so route, options, messages and state start
  // afresh; the CAD application behind the connection does not.
  drawing_fixture f;
  bool run(int mode = 1) { return f.draw(mode); }
};

TEST_F(drawing_run, opens_a_new_drawing_with_the_diagram_style) {
  ASSERT_TRUE(run());
  EXPECT_TRUE(f.shell.messages.empty());
  cad::document& doc = f.doc();
  EXPECT_EQ(doc.template_path(), "/opt/cad\\TEMPLATE\\acad.dwt");
  // The lookup ignores case: the style is stored as "Kestro".
  cad::text_style* style = doc.find_text_style("kestro");
  ASSERT_NE(style, nullptr);
  EXPECT_EQ(style->name(), "Kestro");
  EXPECT_EQ(style->font_file(), "fsdb_e.shx");
  EXPECT_EQ(style->big_font_file(), "fsdb.shx");
  EXPECT_EQ(f.state.connection.acad_doc, &doc);
  EXPECT_TRUE(f.state.connection.acad_app->visible());
  // The CAD window comes to the front when attached and again before the new drawing.
  ASSERT_EQ(f.shell.activated.size(), 2u);
  for (const std::string& caption : f.shell.activated) EXPECT_EQ(caption.substr(0, 3), "CAD");
}

TEST_F(drawing_run, fills_the_layout_from_the_scales) {
  // Scales are entered as text, and "500abc" is read as its leading number. A paper mm is then
  // 20000 / 1000 = 20 units, so mm(10) is 200, and y(100) is 100 * 20000 / 500 = 4000.
  f.options.horizontal_scale = "20000";
  f.options.speed_vertical_scale = "500abc";
  ASSERT_TRUE(run());
  const drawing_layout& l = f.state.layout;
  EXPECT_EQ(l.draw_h_scale, 20000);
  EXPECT_EQ(l.draw_profile_scale, 1000);
  EXPECT_EQ(l.draw_speed_scale, 500);
  EXPECT_EQ(l.mm(10), 200);
  EXPECT_EQ(l.y(100), 4000);
}

TEST_F(drawing_run, makes_the_layers_current_in_order_and_leaves_the_page_layer) {
  ASSERT_TRUE(run());
  std::vector<std::string> names;
  for (const auto& layer : f.doc().layers()) names.push_back(layer->name());
  const std::vector<std::string> expected = {speed_layer, profile_layer, segment_type_layer, page_layer};
  // Guards the step back of four from the end below. Layers already in the new drawing may come
  // first, so just the last four are compared.
  ASSERT_GE(names.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(names.end() - 4, names.end()), expected);
  // The page layer stays current even though this run, without a title block, puts nothing on it.
  EXPECT_EQ(f.doc().active_layer().name(), "页码");
  // The start point comes before the first layer of the diagram.
  auto points = f.model().entities_of<cad::point_entity>();
  ASSERT_EQ(points.size(), 1u);
  EXPECT_EQ(points[0]->layer(), names.front());
  EXPECT_EQ(points[0]->position().x, 0);
  EXPECT_EQ(points[0]->position().y, 20 * unit_per_mm);
  EXPECT_EQ(points[0]->color(), 5);
  EXPECT_FALSE(testing::on_layer(f.model(), "分段类型").empty());
  EXPECT_FALSE(testing::on_layer(f.model(), "速度图").empty());
  EXPECT_FALSE(testing::on_layer(f.model(), "纵断面图").empty());
}

TEST_F(drawing_run, texts_follow_the_convention) {
  ASSERT_TRUE(run());
  cad::text& t = only_text(f.model(), "速度（km/h）");
  EXPECT_EQ(t.insertion_point().x, -8 * unit_per_mm);
  EXPECT_EQ(t.insertion_point().y, 85 * unit_per_mm);
  // The text is centred, so it has an alignment point besides its insertion point; the two are
  // expected to coincide.
  EXPECT_EQ(t.alignment_point().x, t.insertion_point().x);
  EXPECT_EQ(t.alignment_point().y, t.insertion_point().y);
  EXPECT_EQ(t.height(), 4 * unit_per_mm);
  EXPECT_EQ(t.color(), 1);
  EXPECT_EQ(t.scale_factor(), 0.7);
  EXPECT_EQ(t.style_name(), "Kestro");
  EXPECT_DOUBLE_EQ(t.rotation(), half_pi);
  EXPECT_EQ(t.vertical(), cad::vertical_alignment::bottom);
  EXPECT_EQ(t.horizontal(), cad::horizontal_alignment::center);
}

TEST_F(drawing_run, zooms_to_the_strip_with_plain_numbers) {
  // A scale that is not round gives fractional corners, which shows that they are written in full,
  // without an exponent or rounding to whole units.
  f.options.horizontal_scale = "12345.5";
  ASSERT_TRUE(run());
  const auto& sent = f.doc().sent_commands();
  ASSERT_FALSE(sent.empty());
  // Sheet origin (x0 - 35 mm, y(20) - 22 mm); corners 10 mm outside; a mm is 12.3455 units.
  EXPECT_EQ(sent.front(), "zoom w\r-555.5475,-148.146 2623.455,3765.3775\r");
}

TEST_F(drawing_run, strip_gets_title_block_and_page_box_only_with_tk_dwg) {
  ASSERT_TRUE(run());
  EXPECT_TRUE(f.model().entities_of<cad::block_reference>().empty());
  EXPECT_TRUE(testing::on_layer(f.model(), "页码").empty());

  // The first run above shows the result without the file. The second draws into a new document,
  // which f.model() then returns, so the counts below cover that run alone.
  f.add_title_block();
  ASSERT_TRUE(run());
  auto inserts = f.model().entities_of<cad::block_reference>();
  ASSERT_EQ(inserts.size(), 1u);
  EXPECT_EQ(inserts[0]->insertion_point().x, -35 * unit_per_mm);
  // y(20) is 20 mm at these scales, less 22 mm. The block is enlarged in x and y by the units per
  // paper mm and left at 1 in z.
  EXPECT_EQ(inserts[0]->insertion_point().y, -2 * unit_per_mm);
  EXPECT_EQ(inserts[0]->x_scale(), 50);
  EXPECT_EQ(inserts[0]->y_scale(), 50);
  EXPECT_EQ(inserts[0]->z_scale(), 1);
  auto page = testing::of_kind_on_layer<cad::text>(f.model(), "页码");
  ASSERT_EQ(page.size(), 5u);
  EXPECT_EQ(page[0]->content(), "第          页");
  EXPECT_EQ(page[1]->content(), "共          页");
  // A strip is a single sheet, so both the page number and the page total are 1, followed by the
  // stations of the range.
  EXPECT_EQ(page[2]->content(), "1");
  EXPECT_EQ(page[3]->content(), "1");
  EXPECT_EQ(page[4]->content(), "K0+000~K2+500");
  EXPECT_EQ(testing::of_kind_on_layer<cad::line>(f.model(), "页码").size(), 4u);
}

TEST_F(drawing_run, sheet_mode_never_draws_the_title_block) {
  f.add_title_block();
  // Two boundaries describe one sheet over the whole route. The title block file is present, so
  // the mode is what keeps it out.
  f.state.sheets.boundary_count = 2;
  f.state.sheets.boundary(1) = 0;
  f.state.sheets.boundary(2) = 2500;
  ASSERT_TRUE(run(2));
  EXPECT_TRUE(f.model().entities_of<cad::block_reference>().empty());
  EXPECT_TRUE(testing::on_layer(f.model(), "页码").empty());
}

TEST_F(drawing_run, sets_diagram_top_above_the_profile) {
  // The 67.5 mm are the 10 mm gap below the band table plus its height of 57.5 mm. The sum is
  // 257.5 mm, or 12875 units.
  ASSERT_TRUE(run());
  // yP = y(140) + 67.5 mm; ruler 80..120 m at 1:1000 is 40 mm; 10 mm more.
  EXPECT_DOUBLE_EQ(f.state.layout.diagram_top, (140 + 67.5 + 40 + 10) * unit_per_mm);
}

TEST_F(drawing_run, a_second_run_draws_into_a_new_drawing) {
  ASSERT_TRUE(run());
  // The first document stays open in the application, so the pointer can still be used after the
  // second run.
  cad::document* first = &f.doc();
  const std::size_t first_count = first->model_space().entities().size();
  ASSERT_TRUE(run());
  EXPECT_NE(&f.doc(), first);
  EXPECT_EQ(first->model_space().entities().size(), first_count);
}

struct failure_case {
  const char* name;
  const char* missing_member;  // or nullptr
  const char* speed_scale;
  const char* expected_message;
};

TEST_F(drawing_run, failures_end_the_run_with_their_message) {
  const failure_case cases[] = {
      {"missing_member", "SetWidth", "1000", "程序仅支持R2000以上版本！"},
      {"speed_scale_zero", nullptr, "0", "操作不当或其它未知错误！"},
  };
  for (const failure_case& c : cases) {
    // A fixture of its own for each case, so that the message count starts at zero.
    drawing_fixture g;
    g.options.speed_vertical_scale = c.speed_scale;
    // An arbitrary mark: a run that fails must leave the earlier diagram_top in place.
    g.state.layout.diagram_top = 123;
    // start() brings the application up before the run, so that the run attaches to the one
    // lacking the member.
    if (c.missing_member) cad::test_access::remove_member(cad::connection().start(), c.missing_member);
    EXPECT_FALSE(g.draw()) << c.name;
    ASSERT_EQ(g.shell.messages.size(), 1u) << c.name;
    EXPECT_EQ(g.shell.messages[0].text, c.expected_message) << c.name;
    EXPECT_EQ(g.shell.messages[0].title, "错误") << c.name;
    EXPECT_EQ(g.shell.messages[0].icon, message_icon::critical) << c.name;
    EXPECT_EQ(g.state.layout.diagram_top, 123) << c.name;
    // Discards the altered application, so that the next case or test does not inherit the missing
    // member.
    cad::test_access::quit_application();
  }
}

TEST_F(drawing_run, keeps_what_was_drawn_before_a_missing_member) {
  cad::test_access::remove_member(cad::connection().start(), "SetWidth");
  EXPECT_FALSE(run());
  // The ruler cells are the first polylines with a width: the speed diagram and band table are there.
  EXPECT_FALSE(testing::on_layer(f.model(), "速度图").empty());
  EXPECT_FALSE(testing::on_layer(f.model(), "纵断面图").empty());
  // The type names are drawn after the ruler, so their layer is still empty when the run stops.
  EXPECT_TRUE(testing::on_layer(f.model(), "分段类型").empty());
  cad::test_access::quit_application();
}

TEST_F(drawing_run, no_cad_program_shows_its_description_then_the_unknown_error) {
  // A running application would simply be attached to. Quitting it first forces the run to start
  // one, which is where the prepared failure takes effect.
  cad::test_access::quit_application();
  cad::test_access::fail_next_start("CAD cannot start");
  EXPECT_FALSE(run());
  // Two messages for one failure: the start reports its own description, and the run then ends
  // with the general error.
  ASSERT_EQ(f.shell.messages.size(), 2u);
  EXPECT_EQ(f.shell.messages[0].text, "CAD cannot start");
  EXPECT_EQ(f.shell.messages[1].text, "操作不当或其它未知错误！");
  EXPECT_EQ(f.shell.messages[1].icon, message_icon::critical);
}

TEST_F(drawing_run, a_missing_visible_is_ignored_while_attaching) {
  // Attaching stopped at the first failing step, so a CAD program without Visible ended the run
  // with the unknown-error message although the run itself never needs that member.
  cad::test_access::remove_member(cad::connection().start(), "Visible");
  EXPECT_TRUE(run());
  EXPECT_TRUE(f.shell.messages.empty());
  // Both activations still take place, so the steps after the missing member are carried out.
  EXPECT_EQ(f.shell.activated.size(), 2u);
  cad::test_access::quit_application();
}

TEST_F(drawing_run, command_writes_and_opens_the_drawing) {
  // Goes through the command rather than draw(), which adds writing the file and opening it on the
  // desktop.
  xpcmdbutton6_click(f.options, f.shell, f.geometry, f.results, f.state);
  EXPECT_TRUE(f.shell.messages.empty());
  ASSERT_EQ(f.shell.opened.size(), 1u);
  EXPECT_EQ(std::filesystem::path(f.shell.opened[0]).parent_path(), std::filesystem::path(f.folder));
  EXPECT_TRUE(std::filesystem::exists(f.shell.opened[0]));
  // The document counts as saved once the command has written it.
  EXPECT_FALSE(f.doc().unsaved());
}

TEST_F(drawing_run, command_writes_what_was_drawn_after_a_failure) {
  // A zero scale makes the run fail partway. The command still writes and opens the unfinished
  // drawing, after the one error message.
  f.options.profile_vertical_scale = "0";
  xpcmdbutton6_click(f.options, f.shell, f.geometry, f.results, f.state);
  ASSERT_EQ(f.shell.messages.size(), 1u);
  EXPECT_EQ(f.shell.messages[0].text, "操作不当或其它未知错误！");
  ASSERT_EQ(f.shell.opened.size(), 1u);
  EXPECT_TRUE(std::filesystem::exists(f.shell.opened[0]));
}

// A straight, flat route of the given length, from its three files through "  初始化".
void compute_straight_route(drawing_fixture& f, const std::string& length) {
  // Writes the lines with CRLF endings and in GBK, the encoding of the route files, and returns
  // the path for use as a dialog answer.
  const auto write = [&f](const char* name, const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    testing::write_file(f.files.file(name), utf8_to_gbk(text));
    return f.files.file(name);
  };
  // Drops the fixture's default route and results, so that what is drawn comes from the three
  // files.
  f.geometry.clear();
  f.results = run_results{};
  // The answers are used up in the order in which the dialogs ask: alignment, breaks, profile.
  // Equal elevations of 100 at both ends make the route flat.
  f.shell.dialog_answers = {write("route.jdx", {"直线,0", "QD", "0 0 0 0 0", "ZD", "0 " + length + " 0 0 0"}),
                            write("route.dl", {"-1 -1"}), write("route.zdm", {"0 100 0", length + " 100 0"})};
  const run_outcome outcome = Command1_click(f.options, f.shell, f.geometry, f.results, [] {});
  ASSERT_TRUE(outcome.success) << (f.shell.messages.empty() ? "" : f.shell.messages[0].text);
  // The calculation proposes a profile scale and a sheet length for the route; they are carried
  // into the options as the drawing's input.
  f.options.profile_vertical_scale = outcome.text18;
  f.options.sheet_length = outcome.text20;
}

// A route of a million kilometres cannot be drawn: the command says so at once and writes no
// drawing, instead of drawing a kilometre post per kilometre first. 150 km still draws.
TEST(drawing_command, refuses_a_route_too_long_to_draw_before_drawing) {
  struct row {
    const char* length;
    bool drawn;
  } rows[] = {{"150000", true}, {"1000000000", false}};
  for (const row& r : rows) {
    // A new fixture brings a new folder, so a .dxf found below can come from this row's command
    // alone.
    drawing_fixture f;
    compute_straight_route(f, r.length);
    xpcmdbutton6_click(f.options, f.shell, f.geometry, f.results, f.state);
    std::vector<std::string> written;
    for (const auto& entry : std::filesystem::directory_iterator(f.folder))
      if (entry.path().extension() == ".dxf") written.push_back(entry.path().string());
    if (r.drawn) {
      EXPECT_TRUE(f.shell.messages.empty()) << r.length;
      EXPECT_EQ(written.size(), 1u) << r.length;
      // The desktop must have opened exactly the one file that was written.
      EXPECT_EQ(f.shell.opened, written) << r.length;
    } else {
      ASSERT_EQ(f.shell.messages.size(), 1u) << r.length;
      EXPECT_EQ(f.shell.messages[0].text, "操作不当或其它未知错误！") << r.length;
      EXPECT_TRUE(written.empty()) << r.length;
      EXPECT_TRUE(f.shell.opened.empty()) << r.length;
    }
  }
}

}  // namespace
}  // namespace yxsd

namespace yxsd {
namespace {

TEST(title_block_path, at_a_folder_root_has_no_doubled_separator) {
  // The program folder is process-wide, so it is put back at the end for the tests that follow.
  const std::string kept = program_folder();
  set_program_folder("/");
  EXPECT_EQ(title_block_path(), "/tk.dwg");
  set_program_folder("/opt/yxsd");
  EXPECT_EQ(title_block_path(), "/opt/yxsd/tk.dwg");
  set_program_folder(kept);
}

}  // namespace
}  // namespace yxsd

namespace yxsd {
namespace {

TEST(cad_template_path, drops_the_last_nine_characters) {
  // The path was cut by bytes, so an executable name with Chinese characters lost the wrong part.
  struct row {
    const char* name;
    const char* full_name;
    const char* expected;
  };
  // Nine characters are the separator plus an eight-character file name such as acad.exe. The
  // Chinese name also has eight, though it takes more bytes in UTF-8. In the last row nothing is
  // left before the appended part.
  const row rows[] = {
      {"usual", "C:\\Program Files\\AutoCAD 2000\\acad.exe", "C:\\Program Files\\AutoCAD 2000\\TEMPLATE\\acad.dwt"},
      {"chinese_file_name", "D:\\制图\\制图程序.exe", "D:\\制图\\TEMPLATE\\acad.dwt"},
      {"exactly_nine", "\\acad.exe", "\\TEMPLATE\\acad.dwt"},
  };
  for (const row& r : rows) EXPECT_EQ(cad_template_path(r.full_name), r.expected) << r.name;
  // Eight characters are too few to drop nine from, which is an error rather than an empty folder.
  EXPECT_THROW(cad_template_path("acad.exe"), automation_error);
}

}  // namespace
}  // namespace yxsd

namespace yxsd {
namespace {

TEST(command_corner, refuses_a_corner_that_overflowed) {
  // A corner beyond the double range was written as "0" into the zoom and clip commands.
  EXPECT_EQ(command_corner(-12.5, 3e5), "-12.5,300000");
  // Twice 1.7e308 exceeds the largest double, about 1.8e308, and becomes infinity. x and y are
  // tried separately, once with each sign.
  EXPECT_THROW(command_corner(1.7e308 * 2, 0), arithmetic_error);
  EXPECT_THROW(command_corner(0, -1.7e308 * 2), arithmetic_error);
}

}  // namespace
}  // namespace yxsd
