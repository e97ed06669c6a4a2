#include "app/program_windows.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

namespace yxsd {

program_windows::program_windows(desktop& screen, side_window_environment& environment, QString web_site)
    : form(screen), right_window(environment, web_site), left_window(environment, web_site) {
  form.set_side_window_step([this] {
    show_side_window(right_window);
    show_side_window(left_window);
  });
  for (QWidget* w : {static_cast<QWidget*>(&form), static_cast<QWidget*>(&right_window),
                     static_cast<QWidget*>(&left_window)}) {
    w->installEventFilter(this);
  }
}

void program_windows::start() {
  form.Form_Load();
  form.show();
}

// Closing the main window leaves the side windows and the program running; when the last of
// the three is closed (through the window system) nothing is left to end the program, so end it.
bool program_windows::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Close) {
    QTimer::singleShot(0, this, [this] {
      if (!form.isVisible() && !right_window.isVisible() && !left_window.isVisible()) QCoreApplication::exit(0);
    });
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace yxsd
