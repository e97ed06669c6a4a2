#include "app/center_form.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "app/twips.h"

namespace yxsd {
namespace {

// A window manager frames a window only once it is shown; until then the outer size is the
// client size. Without a window manager it stays so.
bool frame_known(const QWidget& frm) { return frm.frameGeometry().size() != frm.size(); }

void place_centred(QWidget& frm) {
  QScreen* screen = frm.screen() ? frm.screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QSize s = screen->geometry().size();
  const QSize outer = frm.frameGeometry().size();
  window_position p = center_position(static_cast<float>(pixels_to_twips(s.width())),
                                      static_cast<float>(pixels_to_twips(s.height())),
                                      static_cast<float>(pixels_to_twips(outer.width())),
                                      static_cast<float>(pixels_to_twips(outer.height())));
  frm.move(screen->geometry().left() + twips_to_pixels(p.left), screen->geometry().top() + twips_to_pixels(p.top));
}

constexpr const char* frame_watch_name = "yxsd_frame_watch";

// Places the window again by its outer size as soon as the window manager has framed it, once.
class frame_watch : public QObject {
 public:
  explicit frame_watch(QWidget& frm) : QObject(&frm), frm_(frm) {
    setObjectName(frame_watch_name);
    frm.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::Show:
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::WindowActivate:
        if (frame_known(frm_)) {
          frm_.removeEventFilter(this);
          place_centred(frm_);
          deleteLater();
        }
        break;
      default: break;
    }
    return false;
  }

 private:
  QWidget& frm_;
};

}  // namespace

window_position center_position(float screen_width, float screen_height, float outer_width, float outer_height) {
  return {(screen_width - outer_width) / 2.0f, (screen_height - outer_height) / 3.0f};
}

void CenterForm(QWidget& frm) {
  place_centred(frm);
  if (!frame_known(frm) && !frm.findChild<QObject*>(frame_watch_name, Qt::FindDirectChildrenOnly)) new frame_watch(frm);
}

}  // namespace yxsd
