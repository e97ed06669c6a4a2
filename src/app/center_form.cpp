#include "app/center_form.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "app/twips.h"

namespace yxsd {

window_position center_position(float screen_width, float screen_height, float outer_width, float outer_height) {
  return {(screen_width - outer_width) / 2.0f, (screen_height - outer_height) / 3.0f};
}

void CenterForm(QWidget& frm) {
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

}  // namespace yxsd
