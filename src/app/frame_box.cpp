#include "app/frame_box.h"

#include <QPainter>

namespace yxsd {
namespace {

constexpr int caption_left = 8;     // pixels
constexpr int caption_padding = 2;  // pixels on each side of the caption

}  // namespace

int frame_box::line_top() const { return fontMetrics().height() / 2; }

// An etched line round the frame, broken where the caption stands on it.
void frame_box::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QFontMetrics metrics = fontMetrics();
  const QRect caption(caption_left, 0, metrics.horizontalAdvance(title()) + 2 * caption_padding, metrics.height());

  const QRect box = rect().adjusted(0, line_top(), -1, -1);
  painter.setClipRegion(QRegion(rect()) - QRegion(caption));
  painter.setPen(palette().color(QPalette::Mid));
  painter.drawRect(box.adjusted(0, 0, -1, -1));
  painter.setPen(palette().color(QPalette::Light));
  painter.drawRect(box.adjusted(1, 1, 0, 0));
  painter.setClipping(false);

  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(caption, Qt::AlignCenter, title());
}

}  // namespace yxsd
