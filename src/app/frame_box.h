#pragma once
// A frame of the main window: its caption stands on the frame line at the top left, as the
// frames the window was laid out for draw it, so the first row of controls stays clear of it.
#include <QGroupBox>

namespace yxsd {

class frame_box : public QGroupBox {
 public:
  using QGroupBox::QGroupBox;

  // Where the frame line runs, in pixels below the top of the frame.
  int line_top() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace yxsd
