// The keyboard: Enter presses the focused command button, text boxes keep their own Enter.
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

class Keyboard : public ::testing::Test {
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
TEST_F(Keyboard, EnterPressesTheFocusedButtonOfTheMainWindowOnce) {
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

TEST_F(Keyboard, EnterInATextBoxRunsNoCommand) {
  for (const enter_key& k : enter_keys) {
    focus(*form.Text(5));
    press_on_focus(k.key, k.modifiers);
    EXPECT_EQ(focus_name(), "Text5") << k.name;
    EXPECT_EQ(form.Text(5)->text(), "75") << k.name;
  }
  EXPECT_TRUE(ran.empty());
}

TEST_F(Keyboard, EnterPressesTheOkButtonOfTheAboutBox) {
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

}  // namespace
}  // namespace yxsd
