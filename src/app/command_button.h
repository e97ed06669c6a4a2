#pragma once
// A command button of the main window and the about box: its font is "宋体" 9 point, and Enter
// (the main keyboard's or the keypad's) presses it while it holds the focus, as Space does.
#include <QPushButton>

namespace yxsd {

class command_button : public QPushButton {
 public:
  explicit command_button(const QString& caption, QWidget* parent = nullptr);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace yxsd
