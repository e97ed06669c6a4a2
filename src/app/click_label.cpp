#include "app/click_label.h"

#include <QMouseEvent>

namespace yxsd {

void click_label::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();  // a click on a label inside another clickable one counts once
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
}

}  // namespace yxsd
