#pragma once
// A label that reports a click, for the links of the about box.
#include <QLabel>

namespace yxsd {

class click_label : public QLabel {
  Q_OBJECT

 public:
  using QLabel::QLabel;

 signals:
  void clicked();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace yxsd
