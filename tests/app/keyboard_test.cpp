// The keyboard: Enter presses the focused command button, text boxes keep their own Enter, and
// Tab moves through the main window in its reading order.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include "app/aboutfrm.h"
#include "app/form1.h"
#include "qt_test_support.h"
#include "support/scripted_desktop.h"

namespace yxsd {
namespace {

struct enter_key {
  const char* name;
  int key;
  Qt::KeyboardModifiers modifiers;
};
const enter_key enter_keys[] = {{"Enter", Qt::Key_Return, Qt::NoModifier},
                                {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier}};

// The key as the window system delivers it: to the widget that holds the focus.
void press_on_focus(int key, Qt::KeyboardModifiers modifiers, bool auto_repeat = false) {
  QWidget* target = QApplication::focusWidget();
  ASSERT_NE(target, nullptr);
  QKeyEvent press(QEvent::KeyPress, key, modifiers, QString(), auto_repeat);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, QString(), auto_repeat);
  QApplication::sendEvent(target, &release);
}

std::string focus_name() {
  QWidget* w = QApplication::focusWidget();
  return w ? w->objectName().toStdString() : "";
}

class keyboard : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::ensure_application();
    form.apply_default_settings();
    form.set_commands({[this] { ran.push_back("init"); }, [this] { ran.push_back("tables"); },
                       [this] { ran.push_back("speed files"); }, [this] { ran.push_back("diagram"); },
                       [this] { ran.push_back("sheets"); }});
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(testing::wait_until([&] { return form.isActiveWindow(); }));
  }

  void focus(QWidget& w) {
    w.setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(testing::wait_until([&] { return w.hasFocus(); })) << w.objectName().toStdString();
  }

  testing::scripted_desktop screen;
  Form1 form{screen};
  std::vector<std::string> ran;
};

// Only Space pressed a focused button; Enter did nothing.
TEST_F(keyboard, enter_presses_the_focused_button_of_the_main_window_once) {
  form.set_output_buttons_enabled(true);
  for (const enter_key& k : enter_keys) {
    ran.clear();
    focus(*form.Command1);
    press_on_focus(k.key, k.modifiers);
    focus(*form.xpcmdbutton6);
    press_on_focus(k.key, k.modifiers);
    press_on_focus(k.key, k.modifiers, true);  // the key held down
    EXPECT_EQ(ran, (std::vector<std::string>{"init", "diagram"})) << k.name;
  }
}

TEST_F(keyboard, enter_in_a_text_box_runs_no_command) {
  for (const enter_key& k : enter_keys) {
    focus(*form.Text(5));
    press_on_focus(k.key, k.modifiers);
    EXPECT_EQ(focus_name(), "Text5") << k.name;
    EXPECT_EQ(form.Text(5)->text(), "75") << k.name;
  }
  EXPECT_TRUE(ran.empty());
}

TEST_F(keyboard, enter_presses_the_ok_button_of_the_about_box) {
  for (const enter_key& k : enter_keys) {
    aboutfrm box(screen, &form);
    box.show();
    QApplication::setActiveWindow(&box);
    auto* ok = box.findChild<QPushButton*>("Command1");
    focus(*ok);
    press_on_focus(k.key, k.modifiers);
    EXPECT_FALSE(box.isVisible()) << k.name;
    EXPECT_EQ(box.result(), QDialog::Accepted) << k.name;
  }
}

// Tab followed the order the controls were made in: from Text9 into the lower frame to Text12,
// and Check1 (fifth row) before Check2 (fourth row).
TEST_F(keyboard, tab_follows_the_reading_order_of_the_window) {
  form.set_check(6, 1);  // every control enabled, so that Tab meets each of them
  form.set_text18("3000", true);
  form.set_text20("17000", true);
  form.set_output_buttons_enabled(true);
  const std::vector<std::string> reading_order = {
      // 初始化选项: the left column, then the right one
      "Text1", "Text2", "Text3", "Text4", "Text5", "Text6", "Text7", "Text8", "Text9", "Text13", "Option3", "Option4",
      "Check12", "Check14", "Check13", "Check2", "Check1", "Check5", "Check4", "Check3", "Check15", "Check16",
      "Check6", "Text10", "Text11",
      // 表格选项: the left column, then the right one
      "Check7", "Check9", "Check11", "Text14", "Text16", "Check8", "Check10", "Text15", "Text12",
      // 图纸选项: the rows of boxes, then the option buttons
      "Text17", "Text19", "Text18", "Text20", "Option1", "Option2",
      // the buttons, row by row
      "Command1", "xpcmdbutton1", "xpcmdbutton2", "xpcmdbutton6", "xpcmdbutton7", "xpcmdbutton4", "xpcmdbutton3",
      "xpcmdbutton5"};
  focus(*form.Text(1));
  std::vector<std::string> forwards = {focus_name()};
  for (std::size_t i = 1; i < reading_order.size(); ++i) {
    press_on_focus(Qt::Key_Tab, Qt::NoModifier);
    forwards.push_back(focus_name());
  }
  EXPECT_EQ(forwards, reading_order);

  press_on_focus(Qt::Key_Tab, Qt::NoModifier);
  EXPECT_EQ(focus_name(), "Text1");  // round to the start
  std::vector<std::string> backwards;
  for (std::size_t i = 0; i < reading_order.size(); ++i) {
    press_on_focus(Qt::Key_Backtab, Qt::ShiftModifier);
    backwards.insert(backwards.begin(), focus_name());
  }
  EXPECT_EQ(backwards, reading_order);
}

TEST_F(keyboard, tab_passes_over_disabled_controls) {
  focus(*form.Check(6));  // unticked: Text10 and Text11 are off, so are the output buttons
  press_on_focus(Qt::Key_Tab, Qt::NoModifier);
  EXPECT_EQ(focus_name(), "Check7");
  focus(*form.Command1);
  press_on_focus(Qt::Key_Tab, Qt::NoModifier);
  EXPECT_EQ(focus_name(), "xpcmdbutton4");
}

}  // namespace
}  // namespace yxsd
