// What a user sees: every caption fits its control, and screenshots of the windows go to the
// temporary folder for a look (yxsd-*.png).
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QRadioButton>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

#include "app/aboutfrm.h"
#include "app/program_commands.h"
#include "platform/program_folder.h"
#include "support/temp_folder.h"
#include "app/form1.h"
#include "app/browser_panel.h"
#include "app/side_window.h"
#include "qt_test_support.h"
#include "support/scripted_desktop.h"

namespace yxsd {
namespace {

QString shot_path(const char* name) {
  // The process id keeps test programs that run at the same time from overwriting each other's
  // pictures.
  return QDir::temp().filePath(QString("yxsd-%1-%2.png").arg(name).arg(::getpid()));
}

// The width a button needs for its indicator (if any) and caption.
int needed_width(QAbstractButton& button) {
  const int text = button.fontMetrics().horizontalAdvance(button.text());
  QStyle* style = button.style();
  if (qobject_cast<QRadioButton*>(&button)) {
    return style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, &button) +
           style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, &button) + text;
  }
  if (qobject_cast<QCheckBox*>(&button)) {
    return style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &button) +
           style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, &button) + text;
  }
  // For a button that is neither, the style's margin is counted twice, once for each side of the
  // caption.
  return text + 2 * style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &button);
}

class screenshots : public ::testing::Test {
 protected:
  // Widgets need the application object, so it has to exist before a test body builds its first
  // form.
  void SetUp() override { testing::ensure_application(); }
  testing::scripted_desktop screen;
};

TEST_F(screenshots, every_caption_of_the_main_window_fits) {
  Form1 form(screen);
  form.apply_default_settings();
  for (QLabel* label : form.findChildren<QLabel*>()) {
    EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width()) << label->objectName().toStdString();
    // The ink of this very caption has to fit, not the full line height, so a label may be lower
    // than its font as long as the letters drawn are not cut.
    EXPECT_LE(label->fontMetrics().tightBoundingRect(label->text()).height(), label->height())
        << label->objectName().toStdString();
  }
  for (QAbstractButton* button : form.findChildren<QAbstractButton*>()) {
    EXPECT_LE(needed_width(*button), button->width()) << button->objectName().toStdString();
  }
  for (QLineEdit* box : form.findChildren<QLineEdit*>()) {
    // Other text can be typed here later, so the full font height has to fit, unlike for the
    // labels above.
    EXPECT_LE(box->fontMetrics().height(), box->height()) << box->objectName().toStdString();
  }
}

TEST_F(screenshots, main_window_about_box_and_side_window) {
  Form1 form(screen);
  form.apply_default_settings();
  form.show();
  ASSERT_TRUE(form.grab().save(shot_path("form1")));

  // The box is a child of the form but lives on the stack. Declared after the form, it is
  // destroyed first and leaves the form's child list, so the form does not delete it a second
  // time.
  aboutfrm box(screen, &form);
  box.show();
  ASSERT_TRUE(box.grab().save(shot_path("aboutfrm")));
  box.close();

  qt_side_window_environment environment;
  adfrm side(environment, "http://127.0.0.1:1");  // nothing answers there
  show_side_window(side);
  // Gives the failing load time to settle, so that the picture shows the final view rather than
  // the loading one.
  testing::wait_until([&] { return side.WebBrowser1->current_view() != browser_panel::view::loading; }, 10000);
  ASSERT_TRUE(side.grab().save(shot_path("adfrm")));
}

// The main window as a user meets it after ticking the range and the truck-grade boxes, with a
// box holding the focus, and after a successful initialisation run.
TEST_F(screenshots, main_window_in_its_states) {
  testing::temp_folder program, documents;
  set_program_folder(program.path());
  set_documents_folder(documents.path());
  Form1 form(screen);
  program_commands commands(form, screen);
  commands.connect();
  form.apply_default_settings();
  form.show();
  form.activateWindow();

  form.Check(6)->click();
  form.Check(14)->click();
  ASSERT_TRUE(form.grab().save(shot_path("form1-checks")));

  form.focus_text(2);
  testing::wait_until([&] { return form.Text(2)->hasFocus(); }, 2000);
  ASSERT_TRUE(form.grab().save(shot_path("form1-focus")));

  // A second click on each box takes back the first, so the run below starts from the default
  // settings again.
  form.Check(6)->click();
  form.Check(14)->click();
  const std::string sample = std::string(YXSD_EXAMPLES) + "/sample";
  // click() runs the command before it returns, so the dialog answers have to be in place
  // beforehand.
  screen.dialog_answers = {sample + ".jdx", sample + ".dl", sample + ".zdm"};
  form.Command1->click();
  // The message text is streamed only when the check fails, so front() is not called on an empty
  // list.
  ASSERT_TRUE(screen.messages.empty()) << screen.messages.front().text;
  ASSERT_TRUE(form.xpcmdbutton1->isEnabled());
  ASSERT_TRUE(form.grab().save(shot_path("form1-after-run")));
}

}  // namespace
}  // namespace yxsd
