#pragma once
// The program's windows together: the main window and the two side windows, the start-up that
// shows them, and the end of the program once none of them is open any more.
#include <QObject>

#include "app/form1.h"
#include "app/side_window.h"

namespace yxsd {

class program_windows : public QObject {
  Q_OBJECT

 public:
  program_windows(desktop& screen, side_window_environment& environment, QString web_site = default_web_site());

  // Form_Load (side windows first, then help file, centring and settings), then the main window.
  void start();

  Form1 form;
  adfrm right_window;
  ad1frm left_window;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace yxsd
