// The help, link and exit commands, the about box and the seams of the core's commands.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <filesystem>

#include "app/aboutfrm.h"
#include "app/form1.h"
#include "build_info.h"
#include "platform/program_folder.h"
#include "qt_test_support.h"
#include "support/scripted_desktop.h"
#include "support/temp_folder.h"

namespace yxsd {
namespace {

// Twips to pixels at 15 twips a pixel, rounded to the nearest: 5100 gives 340 and 2160 gives 144.
int px(int twips) { return static_cast<int>(std::lround(twips / 15.0)); }

// Sends a left press and release to the centre of the widget. sendEvent delivers before it
// returns, so the caller can check the effect at once without running an event loop.
void click_label(QWidget& w) {
  const QPointF centre(w.width() / 2.0, w.height() / 2.0);
  QMouseEvent press(QEvent::MouseButtonPress, centre, w.mapToGlobal(centre), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(&w, &press);
  // The held-buttons argument is empty here because the released button no longer counts as held.
  QMouseEvent release(QEvent::MouseButtonRelease, centre, w.mapToGlobal(centre), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(&w, &release);
}

class commands : public ::testing::Test {
 protected:
  // The program folder is set before a test builds its form, so file names derived from it point
  // into this test's own temporary folder.
  void SetUp() override { set_program_folder(folder.path()); }
  testing::temp_folder folder;
  testing::scripted_desktop screen;
};

TEST_F(commands, more_software_opens_the_home_page_then_the_modal_about_box) {
  Form1 form(screen);
  form.show();
  std::vector<std::string> opened_when_shown;
  bool modal = false, main_blocked = false;
  // The click below does not return while the box is open, so the checks are queued beforehand.
  // The zero timer fires in the event loop that the box runs.
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<aboutfrm*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    // Copied while the box is still up: an address found here proves that the page was opened
    // before the box appeared, not after it was closed.
    opened_when_shown = screen.opened;
    modal = box->isModal() && box->windowModality() != Qt::NonModal;
    main_blocked = QApplication::activeModalWidget() == box && box->parentWidget() == &form;
    // Closes the box from inside its own loop; without this the click on xpcmdbutton3 would not
    // return and the test would hang.
    box->findChild<QPushButton*>("Command1")->click();
  });
  form.xpcmdbutton3->click();  // returns once the box is closed
  EXPECT_EQ(opened_when_shown, std::vector<std::string>{build_info::web_site});
  EXPECT_TRUE(modal);
  EXPECT_TRUE(main_blocked);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_TRUE(form.findChildren<aboutfrm*>().isEmpty());  // unloaded; loaded anew next time
}

TEST_F(commands, about_box_opens_even_when_the_home_page_cannot_be_opened) {
  // The scripted desktop now reports failure for opening the page; the box must still come up, and
  // no message may tell the user about it.
  screen.open_succeeds = false;
  Form1 form(screen);
  bool shown = false;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<aboutfrm*>(QApplication::activeModalWidget());
    shown = box != nullptr;
    // Calls the handler directly instead of clicking the button, again to let the modal call
    // return.
    if (box) box->Command1_click();
  });
  form.xpcmdbutton3_click();
  EXPECT_TRUE(shown);
  EXPECT_TRUE(screen.messages.empty());
}

TEST_F(commands, about_box_controls) {
  aboutfrm box(screen);
  EXPECT_EQ(box.windowTitle(), "Tessivale");
  EXPECT_EQ(box.size(), QSize(px(5100), px(2160)));
  EXPECT_EQ(box.font().family(), "Tahoma");
  EXPECT_DOUBLE_EQ(box.font().pointSizeF(), 8.25);

  // Expected place and look of one label. The colour also selects the rules: red rows are field
  // names aligned at their right edge, blue rows are values aligned at their left edge.
  struct row {
    const char* name;
    const char* text;
    int right_or_left;  // twips: right edge of a field name, left edge of a value
    int top;            // twips
    QColor colour;
  };
  const QColor red(255, 0, 0), blue(0, 0, 255);
  const row rows[] = {
      {"Label2", "作 者：", 1200, 720, red},
      {"Label3", "单 位：", 1200, 1080, red},
      {"Label5", "E-mail：", 1200, 1440, red},
      {"Label6", "软件下载：", 1200, 1800, red},
      {"Label7", build_info::author_name, 1320, 720, blue},
      {"Label9", "Quorvane", 1320, 1080, blue},
      {"lblHomepage", build_info::author_mail, 1320, 1440, blue},
      {"Label4", build_info::web_site, 1320, 1800, blue},
  };
  for (const row& r : rows) {
    auto* label = box.findChild<QLabel*>(r.name);
    ASSERT_NE(label, nullptr) << r.name;
    EXPECT_EQ(label->text(), QString::fromUtf8(r.text)) << r.name;
    EXPECT_EQ(label->y(), px(r.top)) << r.name;
    EXPECT_EQ(label->palette().color(QPalette::WindowText), r.colour) << r.name;
    if (r.colour == red) {
      // QRect::right() is the last pixel inside the rectangle, one less than the edge: an edge at
      // 1200 twips is pixel 80, and right() is then 79.
      EXPECT_EQ(label->geometry().right() + 1, px(r.right_or_left)) << r.name;
      EXPECT_TRUE(label->alignment() & Qt::AlignRight) << r.name;
      EXPECT_DOUBLE_EQ(label->font().pointSizeF(), 9) << r.name;
    } else {
      EXPECT_EQ(label->x(), px(r.right_or_left)) << r.name;
    }
  }
  // Label9 has the underline and hand cursor of a link, but about_box_links expects a click on it
  // to open nothing. lblHomepage is the reverse: no underline, yet it opens a mail address.
  auto* maker = box.findChild<QLabel*>("Label9");
  EXPECT_TRUE(maker->font().underline());
  EXPECT_EQ(maker->toolTip(), QString::fromUtf8(build_info::maker_site));
  EXPECT_EQ(maker->cursor().shape(), Qt::PointingHandCursor);
  auto* mail = box.findChild<QLabel*>("lblHomepage");
  EXPECT_EQ(mail->font().family(), "Verdana");
  EXPECT_DOUBLE_EQ(mail->font().pointSizeF(), 6.75);
  EXPECT_FALSE(mail->font().underline());
  EXPECT_EQ(mail->cursor().shape(), Qt::PointingHandCursor);
  auto* site = box.findChild<QLabel*>("Label4");
  EXPECT_TRUE(site->font().underline());
  EXPECT_EQ(site->toolTip(), "Tessivale");
  EXPECT_EQ(site->cursor().shape(), Qt::PointingHandCursor);

  auto* ok = box.findChild<QPushButton*>("Command1");
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->text(), QString::fromUtf8("  确  定"));
  EXPECT_EQ(ok->geometry(), QRect(px(3480), px(1440), px(1335), px(375)));
  EXPECT_EQ(ok->font().family(), QString::fromUtf8("宋体"));
  EXPECT_EQ(ok->font().pointSize(), 9);

  auto* line = box.findChild<QFrame*>("linBorder");
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->y(), px(615));
  EXPECT_EQ(line->palette().color(QPalette::Window), QColor(128, 128, 128));
}

TEST_F(commands, about_box_links) {
  aboutfrm box(screen);
  struct row {
    const char* name;
    std::string opens;  // empty: nothing
  };
  const row rows[] = {
      {"Label4", build_info::web_site},
      {"lblBGHeadInfo1", build_info::web_site},
      {"picBGHead", build_info::web_site},
      {"picBGHeadIcon", build_info::web_site},
      {"lblHomepage", std::string("mailto:") + build_info::author_mail},
      {"Label9", ""},
      {"Label7", ""},
  };
  for (const row& r : rows) {
    // Cleared for each row, so that the comparison sees the effect of this one click.
    screen.opened.clear();
    auto* w = box.findChild<QWidget*>(r.name);
    ASSERT_NE(w, nullptr) << r.name;
    click_label(*w);
    // A row without a target expects an empty list, which is not the same as a list holding one
    // empty string.
    std::vector<std::string> expected;
    if (!r.opens.empty()) expected.push_back(r.opens);
    EXPECT_EQ(screen.opened, expected) << r.name;
  }
}

TEST_F(commands, about_box_is_centred_on_the_screen) {
  aboutfrm box(screen);
  const QSize s = box.screen()->geometry().size();
  // Half of the free width lies to the left. On a screen 1920 pixels wide that is (28800 - 5100) /
  // 2 = 11850 twips, or 790 pixels.
  EXPECT_EQ(box.x(), px((s.width() * 15 - 5100) / 2.0));
  // Vertically a third, not half, of the free height lies above the box: with 1080 pixels, (16200
  // - 2160) / 3 = 4680 twips, or 312 pixels.
  EXPECT_EQ(box.y(), px((s.height() * 15 - 2160) / 3.0));
}

TEST_F(commands, help_opens_the_help_file_beside_the_program_present_or_not) {
  Form1 form(screen);
  form.xpcmdbutton4->click();  // missing: the viewer reports it, if at all
  testing::write_file(folder.file("kestro.chm"), "help");
  screen.help_succeeds = true;
  form.xpcmdbutton4->click();
  // Two equal entries, one for each click: the path is handed over whether or not the file exists,
  // and neither click leads to a message box.
  EXPECT_EQ(screen.help_shown, (std::vector<std::string>{folder.file("kestro.chm"), folder.file("kestro.chm")}));
  EXPECT_TRUE(screen.messages.empty());
}

TEST_F(commands, f1_shows_the_registered_help_file) {
  Form1 form(screen);
  form.Form_Load();
  form.show();
  QApplication::setActiveWindow(&form);
  ASSERT_TRUE(testing::wait_until([&] { return form.isActiveWindow(); }));
  // The key starts at an edit box, so F1 has to work while a control inside the window has the
  // focus.
  form.Text(1)->setFocus();
  QKeyEvent press(QEvent::ShortcutOverride, Qt::Key_F1, Qt::NoModifier);
  QKeyEvent key(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
  QApplication::sendEvent(QApplication::focusWidget(), &press);
  // The key press follows only if nothing accepted the override, so F1 may be answered at either
  // event, but help must be shown exactly once.
  if (!press.isAccepted()) QApplication::sendEvent(QApplication::focusWidget(), &key);
  testing::wait_until([&] { return !screen.help_shown.empty(); }, 1000);
  EXPECT_EQ(screen.help_shown, std::vector<std::string>{folder.file("kestro.chm")});
}

TEST_F(commands, exit_ends_the_program_without_saving_or_closing_events) {
  Form1 form(screen);
  int ended = 0;
  // Swaps the ending of the program for a counter, so the test process goes on and can see that
  // the command asked for it once.
  form.set_end_program([&] { ++ended; });
  form.xpcmdbutton5->click();
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(std::filesystem::exists(folder.file("Kestro.ini")));
}

TEST_F(commands, exit_leaves_the_event_loop_at_once) {
  Form1 form(screen);
  form.show();
  // Queued so that the click happens inside exec(); made earlier, there would be no running loop
  // for it to leave.
  QTimer::singleShot(0, [&] { form.xpcmdbutton5->click(); });
  QTimer guard;  // a bound, should the command not end the loop
  guard.setSingleShot(true);
  // The code 99 tells a timeout apart from the command's own exit, which must give 0.
  QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
  guard.start(10000);
  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_TRUE(form.isVisible());  // not closed: the process simply ends
}

TEST_F(commands, core_commands_run_through_their_slots_and_no_failure_escapes) {
  Form1 form(screen);
  // The output buttons are disabled in a new form, and click() on a disabled button does nothing.
  form.set_output_buttons_enabled(true);
  std::vector<std::string> ran;
  // The commands stand in the order in which the loop below clicks their buttons. One throws a
  // standard exception and one an int, so a slot that caught only std::exception would let the
  // second escape into click().
  form.set_commands({[&] { ran.push_back("init"); throw std::runtime_error("core failure"); },
                     [&] { ran.push_back("tables"); },
                     [&] { ran.push_back("speed files"); },
                     [&] { ran.push_back("diagram"); throw 42; },
                     [&] { ran.push_back("sheets"); }});
  for (QPushButton* b : {form.Command1, form.xpcmdbutton1, form.xpcmdbutton2, form.xpcmdbutton6, form.xpcmdbutton7}) {
    b->click();
  }
  EXPECT_EQ(ran, (std::vector<std::string>{"init", "tables", "speed files", "diagram", "sheets"}));
}

TEST_F(commands, unconnected_commands_do_nothing) {
  Form1 form(screen);
  // Needed for the test to mean anything: with the buttons disabled the clicks would not reach the
  // slots, and the empty event list would prove nothing.
  form.set_output_buttons_enabled(true);
  for (QPushButton* b : {form.Command1, form.xpcmdbutton1, form.xpcmdbutton2, form.xpcmdbutton6, form.xpcmdbutton7}) {
    b->click();
  }
  EXPECT_TRUE(screen.events.empty());
}

}  // namespace
}  // namespace yxsd
