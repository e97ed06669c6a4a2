#include <QApplication>
#include <clocale>

#include "app/program_commands.h"
#include "app/program_look.h"
#include "app/program_windows.h"
#include "platform/program_folder.h"
#include "platform/qt/qt_desktop.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Qt sets the user's locale; numbers in files and commands are always written with a point.
  std::setlocale(LC_NUMERIC, "C");
  // The side windows keep the program running after the main window is closed.
  app.setQuitOnLastWindowClosed(false);
  yxsd::set_program_folder(QCoreApplication::applicationDirPath().toStdString());
  yxsd::use_program_look();

  yxsd::qt_desktop screen;
  yxsd::qt_side_window_environment environment;
  yxsd::program_windows windows(screen, environment);
  screen.set_owner(&windows.form);
  yxsd::program_commands commands(windows.form, screen);
  commands.connect();
  windows.start();
  return app.exec();
}
