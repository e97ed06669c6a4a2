/*
 * Gives the window tests one shared QApplication and helpers that run its event loop or send key
 * events. A global test environment creates the application before any fixture is constructed,
 * since fixtures hold windows as members.
 */
#include "qt_test_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QWidget>

#include "app/program_look.h"

namespace yxsd::testing {

void ensure_application() {
  if (QApplication::instance()) return;
  // QApplication keeps references to argc and argv, so they must live as long as it does.
  static int argc = 1;
  static char name[] = "app_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);  // lives to the end of the process
  app->setQuitOnLastWindowClosed(false);
  use_program_look();
}

namespace {

// Creates the application before any test fixture builds a window.
class application_environment : public ::testing::Environment {
 public:
  void SetUp() override { ensure_application(); }
};

// GoogleTest takes ownership of the environment and deletes it.
[[maybe_unused]] ::testing::Environment* const application =
    ::testing::AddGlobalTestEnvironment(new application_environment);

}  // namespace

// Tests the condition before handling events, so one that already holds returns true at once, even
// with a zero timeout.
bool wait_until(const std::function<bool()>& condition, int timeout_ms) {
  QElapsedTimer clock;
  clock.start();
  while (!condition()) {
    if (clock.elapsed() > timeout_ms) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

void type_text(QWidget& widget, const QString& text) {
  for (QChar c : text) {
    // Key code 0 leaves the character to travel as the event's text.
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(&widget, &press);
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(&widget, &release);
  }
}

void press_key(QWidget& widget, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(&widget, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
  QApplication::sendEvent(&widget, &release);
}

}  // namespace yxsd::testing
