// The start-up: settings file or defaults (never a mixture), the enabled states that follow
// the loaded values, help-file registration and centring.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <filesystem>

#include "app/aboutfrm.h"
#include "app/center_form.h"
#include "app/form1.h"
#include "platform/code_page.h"
#include "platform/program_folder.h"
#include "qt_test_support.h"
#include "settings/settings_file.h"
#include "support/scripted_desktop.h"
#include "support/temp_folder.h"

namespace yxsd {
namespace {

const std::vector<std::string> default_lines = {
    "100", "110", "75", "120", "75", "0.325", "0.225", "0", "0", "", "", "速度", "0.1", "3.75", "3", "0.75",
    "50000", "10000", "1000", "17000", "1", "1", "1", "1", "1", "0", "1", "1", "1", "1", "1", "0", "1", "0",
    "1", "1", "-1", "0", "-1", "0"};

// A file whose every line differs from the default, so that a mixture would show.
std::vector<std::string> other_lines() {
  std::vector<std::string> lines = {"80", "95", "65", "110", "70", "0.3", "0.2", "500", "600", "K1+000", "K5+000",
                                    "路线", "0.2", "3.5", "2.5", "0.5", "20000", "2000", "500", "8000",
                                    "0", "0", "0", "0", "0", "1", "0", "0", "0", "0", "0", "1", "0", "1",
                                    "0", "0", "0", "-1", "0", "-1"};
  return lines;
}

std::string file_text(const std::vector<std::string>& lines) {
  std::string text;
  // Text is stored as GBK with CR LF after every line, the last one included.
  for (const auto& l : lines) text += utf8_to_gbk(l) + "\r\n";
  return text;
}

class start_up : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::ensure_application();
    // The folder is set before a form is built, so Form_Load looks for Kestro.ini in this test's
    // own, still empty folder.
    set_program_folder(folder.path());
  }
  void write_settings(const std::string& bytes) { testing::write_file(folder.file("Kestro.ini"), bytes); }
  // Turns the controls back into file lines, so that one comparison covers all forty values at
  // once.
  std::vector<std::string> shown_lines(const Form1& form) { return settings_file_lines(form.read_settings()); }

  testing::temp_folder folder;
  testing::scripted_desktop screen;
};

TEST_F(start_up, no_file_gives_the_defaults_and_creates_no_file) {
  Form1 form(screen);
  form.Form_Load();
  EXPECT_EQ(shown_lines(form), default_lines);
  EXPECT_FALSE(std::filesystem::exists(folder.file("Kestro.ini")));
  EXPECT_TRUE(screen.messages.empty());
}

TEST_F(start_up, defaults_set_the_enabled_states) {
  Form1 form(screen);
  form.Form_Load();
  EXPECT_FALSE(form.Text(10)->isEnabled());
  EXPECT_FALSE(form.Text(11)->isEnabled());
  for (int n : {14, 15, 16}) EXPECT_TRUE(form.Text(n)->isEnabled()) << n;
  for (int n : {7, 9, 12}) EXPECT_TRUE(form.Check(n)->isEnabled()) << n;
  EXPECT_FALSE(form.Text(18)->isEnabled());
  EXPECT_FALSE(form.Text(20)->isEnabled());
  for (QPushButton* b : {form.xpcmdbutton1, form.xpcmdbutton2, form.xpcmdbutton6, form.xpcmdbutton7}) {
    EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
  }
  EXPECT_TRUE(form.Command1->isEnabled());
}

TEST_F(start_up, file_values_load_with_their_enabled_states) {
  write_settings(file_text(other_lines()));
  Form1 form(screen);
  form.Form_Load();
  std::vector<std::string> expected = other_lines();
  EXPECT_EQ(shown_lines(form), expected);
  EXPECT_TRUE(form.Text(10)->isEnabled());   // line 26 "1"
  EXPECT_TRUE(form.Text(11)->isEnabled());
  for (int n : {14, 15, 16}) EXPECT_FALSE(form.Text(n)->isEnabled()) << n;  // line 31 "0"
  for (int n : {7, 9, 12}) EXPECT_FALSE(form.Check(n)->isEnabled()) << n;   // line 34 "1"
  EXPECT_FALSE(form.Text(18)->isEnabled());
  EXPECT_FALSE(form.xpcmdbutton1->isEnabled());
}

// Files that fail part way leave every control at its default, also those read before.
TEST_F(start_up, damaged_files_give_all_defaults) {
  struct row {
    const char* name;
    std::vector<std::string> lines;
  };
  std::vector<std::string> short_file = other_lines();
  short_file.pop_back();
  std::vector<std::string> letter = other_lines();
  letter[24] = "x";
  std::vector<std::string> three = other_lines();
  three[21] = "3";
  const row rows[] = {{"39_lines", short_file}, {"letter_on_line_25", letter}, {"3_on_line_22", three}};
  for (const row& r : rows) {
    write_settings(file_text(r.lines));
    Form1 form(screen);
    form.Form_Load();
    EXPECT_EQ(shown_lines(form), default_lines) << r.name;
    EXPECT_FALSE(form.Text(10)->isEnabled()) << r.name;
    EXPECT_TRUE(form.Check(7)->isEnabled()) << r.name;
    EXPECT_TRUE(screen.messages.empty()) << r.name;
  }
}

TEST_F(start_up, forty_one_lines_load_the_first_forty) {
  std::vector<std::string> lines = other_lines();
  lines.push_back("garbage");
  write_settings(file_text(lines));
  Form1 form(screen);
  form.Form_Load();
  EXPECT_EQ(shown_lines(form), other_lines());
}

TEST_F(start_up, design_speed_presets_of_line_one_are_overwritten_by_lines_two_and_three) {
  std::vector<std::string> lines = default_lines;
  // The design speed on line one brings its own presets for other boxes, so lines two and three
  // have to be applied after it for their values to last.
  lines[0] = "80";
  lines[1] = "100";
  lines[2] = "70";
  write_settings(file_text(lines));
  Form1 form(screen);
  form.Form_Load();
  EXPECT_EQ(form.Text(1)->text(), "80");
  EXPECT_EQ(form.Text(2)->text(), "100");
  EXPECT_EQ(form.Text(3)->text(), "70");
}

TEST_F(start_up, option_lines_and_grey_checks) {
  struct row {
    const char* name;
    const char* l37;
    const char* l38;
    bool option1, option2;
  };
  // The words are accepted as well as numbers, whatever the case of their first letter. With both
  // lines true the later one wins, since the two options exclude each other. With both zero
  // neither is chosen, not even the default Option1.
  const row rows[] = {{"true_false", "True", "false", true, false},
                      {"both_zero", "0", "0", false, false},
                      {"both_minus_one", "-1", "-1", false, true}};
  for (const row& r : rows) {
    std::vector<std::string> lines = default_lines;
    lines[36] = r.l37;
    lines[37] = r.l38;
    lines[22] = "2";    // Check3 grey
    lines[33] = "2";    // Check14 grey: not ticked, so Check7, 9, 12 stay enabled
    lines[25] = "2";    // Check6 grey: Text10, Text11 stay disabled
    write_settings(file_text(lines));
    Form1 form(screen);
    form.Form_Load();
    EXPECT_EQ(form.Option(1)->isChecked(), r.option1) << r.name;
    EXPECT_EQ(form.Option(2)->isChecked(), r.option2) << r.name;
    EXPECT_EQ(form.Check(3)->checkState(), Qt::PartiallyChecked) << r.name;
    EXPECT_TRUE(form.Check(7)->isEnabled()) << r.name;
    EXPECT_FALSE(form.Text(10)->isEnabled()) << r.name;
  }
}

TEST_F(start_up, failure_while_showing_the_side_windows_skips_the_rest_and_gives_defaults) {
  write_settings(file_text(other_lines()));
  Form1 form(screen);
  // The step runs before the settings are applied and the help file is set, so its failure skips
  // both, although a valid file is there, and no message appears.
  form.set_side_window_step([] { throw std::runtime_error("no browser"); });
  form.Form_Load();
  EXPECT_EQ(shown_lines(form), default_lines);
  EXPECT_EQ(form.help_file(), "");
  EXPECT_TRUE(screen.messages.empty());
}

TEST_F(start_up, side_windows_come_first_then_the_help_file) {
  Form1 form(screen);
  std::string help_when_shown = "unset";
  // Copies the help file name at the moment the step runs; finding it still empty proves the
  // order.
  form.set_side_window_step([&] { help_when_shown = form.help_file(); });
  form.Form_Load();
  EXPECT_EQ(help_when_shown, "");
  EXPECT_EQ(form.help_file(), folder.file("kestro.chm"));
}

TEST_F(start_up, unreadable_settings_file_gives_defaults) {
  // A folder of that name passes a check for existence but cannot be read as a file, which is a
  // different case from a missing file.
  std::filesystem::create_directory(folder.file("Kestro.ini"));  // present, but cannot be read
  Form1 form(screen);
  form.Form_Load();
  EXPECT_EQ(shown_lines(form), default_lines);
}

TEST(center_form, positions_in_twips) {
  struct row {
    const char* name;
    float screen_w, screen_h, outer_w, outer_h, left, top;
  };
  // The place is half of the free width and a third of the free height: (15360 - 7800) / 2 = 3780
  // and (11520 - 9600) / 3 = 640. A window larger than the screen gets a negative place, (5400 -
  // 9600) / 3 = -1400, and is not pushed back into view.
  const row rows[] = {
      {"main_window", 15360, 11520, 7800, 9600, 3780, 640},
      {"larger_than_screen", 7200, 5400, 7800, 9600, -300, -1400},
      {"thirds_not_rounded", 15360, 11520, 7800, 9599, 3780, 640.333333f},
  };
  for (const row& r : rows) {
    window_position p = center_position(r.screen_w, r.screen_h, r.outer_w, r.outer_h);
    EXPECT_FLOAT_EQ(p.left, r.left) << r.name;
    EXPECT_FLOAT_EQ(p.top, r.top) << r.name;
  }
}

// Both windows were centred before the window system had framed them, so with a frame they sat
// lower and further right than their outer size gives. The offscreen platform frames a window
// with 2 pixels on every side once it is shown: the frame takes the centred place then.
TEST(center_form, windows_are_placed_by_their_frame_once_shown) {
  testing::ensure_application();
  // The frames expected below hold only for this screen size, so a different one stops the test
  // here.
  ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().size(), QSize(800, 800));
  testing::temp_folder folder;
  set_program_folder(folder.path());
  testing::scripted_desktop screen;
  Form1 form(screen);
  form.Form_Load();
  aboutfrm box(screen);
  struct row {
    const char* name;
    QWidget& window;
    QRect frame;  // pixels: outer 516 x 600 and 344 x 148 on 12000 x 12000 twips
  };
  // Main window: (800 - 516) / 2 = 142 and (800 - 600) / 3 = 66.7, rounded to 67. About box: (800
  // - 344) / 2 = 228 and (800 - 148) / 3 = 217.3, rounded to 217.
  const row rows[] = {{"main window", form, QRect(142, 67, 516, 600)}, {"about box", box, QRect(228, 217, 344, 148)}};
  for (const row& r : rows) {
    r.window.show();
    // The frame exists only after the window is shown, so the final place may take some turns of
    // the event loop and has to be waited for.
    EXPECT_TRUE(testing::wait_until([&] { return r.window.frameGeometry() == r.frame; }, 2000))
        << r.name << ": " << r.window.frameGeometry().x() << "," << r.window.frameGeometry().y();
  }
}

}  // namespace
}  // namespace yxsd
