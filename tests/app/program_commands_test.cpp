// The main window's buttons driving the whole program on the example route.
#include "app/program_commands.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <filesystem>

#include "app/form1.h"
#include "platform/code_page.h"
#include "platform/program_folder.h"
#include "qt_test_support.h"
#include "support/scripted_desktop.h"
#include "support/temp_folder.h"

namespace yxsd {
namespace {

namespace fs = std::filesystem;

// Runs the real commands against a scripted desktop that answers the file dialogs and records
// messages and opened files. Settings and output go to temporary folders of the single test, so
// the file counts below start from zero.
class program_command_slots : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::ensure_application();
    // Both folders are set before a button is clicked: Kestro.ini is written into the first, the
    // workbook and the drawings into the second.
    set_program_folder(program.path());
    set_documents_folder(documents.path());
    form.apply_default_settings();
    commands.connect();
  }

  // The answers stand in the order in which Command1 asks for the files. The assignment replaces
  // whatever an earlier run left, so call it again before each run that should read the route.
  void answer_with_example_route() {
    const std::string sample = std::string(YXSD_EXAMPLES) + "/sample";
    screen.dialog_answers = {sample + ".jdx", sample + ".dl", sample + ".zdm"};
  }

  // One disabled button among the four is enough for false.
  bool output_buttons_enabled() const {
    return form.xpcmdbutton1->isEnabled() && form.xpcmdbutton2->isEnabled() && form.xpcmdbutton6->isEnabled() &&
           form.xpcmdbutton7->isEnabled();
  }

  // Adds 0 or 1 per entry directly in the folder; subfolders are not searched. The extension is
  // compared with its dot and in the letter case given.
  int files_in(const std::string& folder, const std::string& extension) const {
    int n = 0;
    for (const auto& entry : fs::directory_iterator(folder)) n += entry.path().extension() == extension;
    return n;
  }

  testing::temp_folder program, documents, speed_folder;
  // The order matters: form is built on screen and commands on both, and destruction runs the
  // other way round.
  testing::scripted_desktop screen;
  Form1 form{screen};
  program_commands commands{form, screen};
};

TEST_F(program_command_slots, initialise_on_the_example_enables_the_output_and_every_command_writes) {
  answer_with_example_route();
  form.Command1->click();
  // The streamed text is evaluated only when the assertion fails, so front() is not reached on an
  // empty list.
  ASSERT_TRUE(screen.messages.empty()) << screen.messages.front().text;
  EXPECT_TRUE(output_buttons_enabled());
  EXPECT_TRUE(form.Text(18)->isEnabled());
  EXPECT_TRUE(form.Text(20)->isEnabled());
  EXPECT_EQ(form.Text(18)->text(), "3000");
  EXPECT_EQ(form.Text(20)->text(), "17000");
  EXPECT_TRUE(fs::exists(program.file("Kestro.ini")));

  form.xpcmdbutton1->click();
  EXPECT_EQ(files_in(documents.path(), ".xlsx"), 1);

  // The answer only points to a folder: any.txt does not exist, and four files, as many as there
  // are speed cases, appear there.
  screen.dialog_answers = {speed_folder.file("any.txt")};
  form.xpcmdbutton2->click();
  EXPECT_EQ(files_in(speed_folder.path(), ".txt"), 4);

  form.xpcmdbutton6->click();
  form.xpcmdbutton7->click();
  EXPECT_EQ(files_in(documents.path(), ".dxf"), 2);
  EXPECT_TRUE(screen.messages.empty()) << screen.messages.front().text;
}

// After the workbook's "nothing opens it" message, the drawings were written but not reported,
// so the user did not learn where they went. Every document that nothing opens is named.
TEST_F(program_command_slots, every_document_that_nothing_opens_is_reported_whatever_ran_before) {
  answer_with_example_route();
  form.Command1->click();
  ASSERT_TRUE(output_buttons_enabled());
  // Opening fails only after the file is written, so each recorded path must still exist.
  screen.open_succeeds = false;
  form.xpcmdbutton1->click();
  form.xpcmdbutton6->click();
  form.xpcmdbutton7->click();
  // Stops the test before the loop, which reads indexes 0 to 2 of both lists.
  ASSERT_EQ(screen.messages.size(), 3u);
  ASSERT_EQ(screen.opened.size(), 3u);
  const char* kinds[] = {"表格", "图形", "图形"};
  const char* extensions[] = {".xlsx", ".dxf", ".dxf"};
  for (std::size_t i = 0; i < 3; ++i) {
    const std::string& file = screen.opened[i];
    EXPECT_EQ(fs::path(file).parent_path(), fs::path(documents.path())) << file;
    EXPECT_EQ(fs::path(file).extension(), extensions[i]) << file;
    EXPECT_TRUE(fs::exists(file)) << file;
    EXPECT_EQ(screen.messages[i].text, std::string(kinds[i]) + "已保存为 " + file + "，没有可以打开它的程序。");
  }
  EXPECT_NE(screen.opened[1], screen.opened[2]);
}

TEST_F(program_command_slots, a_cancelled_run_after_a_good_one_leaves_the_output_disabled) {
  answer_with_example_route();
  form.Command1->click();
  ASSERT_TRUE(output_buttons_enabled());

  // nullopt is a cancelled dialog. One is enough, since the run ends at the first question.
  screen.dialog_answers = {std::nullopt};
  form.Command1->click();
  ASSERT_EQ(screen.messages.size(), 1u);
  EXPECT_EQ(screen.messages[0].text, "读取文件被取消！");
  EXPECT_FALSE(output_buttons_enabled());
  // The fitted boxes keep the values of the last good run.
  EXPECT_EQ(form.Text(18)->text(), "3000");
}

TEST_F(program_command_slots, a_range_station_outside_the_data_moves_the_focus_to_its_box) {
  // Text10 is enabled only while Check6 is ticked, and a disabled box could not take the focus.
  form.set_check(6, 1);
  form.set_text(10, "-500");
  answer_with_example_route();
  form.show();
  form.Command1->click();
  ASSERT_EQ(screen.messages.size(), 1u);
  EXPECT_EQ(screen.messages[0].text, "桩号-500超出平、纵数据文件，请修改！");
  EXPECT_TRUE(testing::wait_until([&] { return form.Text(10)->hasFocus(); }));
  EXPECT_FALSE(output_buttons_enabled());
}

// Settings no road can have were computed and published; the run now names the box and focuses it.
TEST_F(program_command_slots, a_setting_no_road_can_have_ends_the_run_with_the_focus_on_its_box) {
  form.show();
  struct row {
    int box;
    const char* text;
    const char* message;
  } rows[] = {
      {1, "-100", "设计速度应大于0，请修改！"},
      {2, "-5", "初始运行速度（小客车）应不小于0，请修改！"},
      {5, "abc", "期望运行速度（大货车）应大于0，请修改！"},
      {7, "0", "推荐加速度值（大货车）应大于0，请修改！"},
      {17, "-50000", "横向比例应大于0，请修改！"},
      {19, "0", "运行速度图纵向比例应大于0，请修改！"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.message);
    // Put back at the end of the pass; otherwise the refused text would also stop the good run of
    // the next row.
    const QString good_text = form.Text(r.box)->text();
    answer_with_example_route();
    // A good run comes first, so that the disabled buttons found below are the work of the refused
    // run.
    form.Command1->click();
    ASSERT_TRUE(output_buttons_enabled());
    form.Command1->setFocus();
    form.set_text(r.box, r.text);
    // Assigned in place because form and commands refer to this object. The fresh value drops what
    // the good run recorded.
    screen = testing::scripted_desktop{};
    answer_with_example_route();
    form.Command1->click();
    ASSERT_EQ(screen.messages.size(), 1u);
    EXPECT_EQ(screen.messages[0].text, r.message);
    EXPECT_EQ(screen.messages[0].title, "数据有误");
    // The settings are refused before the first file is asked for.
    EXPECT_TRUE(screen.dialogs.empty());
    EXPECT_TRUE(testing::wait_until([&] { return form.Text(r.box)->hasFocus(); }));
    EXPECT_FALSE(output_buttons_enabled());
    // The settings file holds the refused text: it is written before anything is checked.
    EXPECT_EQ(read_text_lines(program.file("Kestro.ini"))[static_cast<std::size_t>(r.box - 1)], r.text);
    form.set_text(r.box, good_text.toStdString());
  }
}

}  // namespace
}  // namespace yxsd
