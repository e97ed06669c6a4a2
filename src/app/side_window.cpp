/*
 * Builds the two frameless side windows and carries out their docking and sliding. Loading docks a
 * window, starts Timer2 and opens the page; five seconds later Timer2 sets Timer1 going, whose
 * ticks read the pointer, screen and window through the environment, pass them to auto_hide_tick
 * and apply the step it returns. Positions are reckoned in twips but set in whole pixels.
 * Form_Load has to run before the window is shown, which show_side_window sees to.
 */
#include "app/side_window.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <algorithm>
#include <utility>

#include "app/browser_panel.h"
#include "app/twips.h"
#include "build_info.h"

namespace yxsd {
namespace {

constexpr int client_width = 1965;   // twips
constexpr int client_height = 9135;  // twips
// In pixels this is left -7, top -13, 160 wide and 646 high, against a window of 131 by 609.
constexpr twip_rect browser_place = {-100, -200, 2400, 9690};  // reaches beyond every edge

}  // namespace

const char* side_window::caption = "休息一下，马上回来！";

pixel_point qt_side_window_environment::pointer_position() const {
  const QPoint p = QCursor::pos();
  return {p.x(), p.y()};
}

pixel_rect qt_side_window_environment::window_rect(const QWidget& window) const {
  // QRect::right() names the last column inside, so the far edges are added up from position and
  // size to lie just outside: left 10 and width 131 give right 141.
  const QRect r = window.frameGeometry();
  return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

QSize qt_side_window_environment::screen_size() const {
  QScreen* screen = QGuiApplication::primaryScreen();
  // Without a primary screen the docking still gets a size to reckon with.
  return screen ? screen->geometry().size() : QSize(1024, 768);
}

bool qt_side_window_environment::is_minimised(const QWidget& window) const { return window.isMinimized(); }

// The page pointer and the environment are kept without a copy, so both must outlive the window;
// the subclasses pass string literals as the page.
side_window::side_window(const char* name, screen_edge edge, const char* page, side_window_environment& environment,
                         QString web_site)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      edge_(edge),
      page_(page),
      environment_(environment),
      web_site_(std::move(web_site)) {
  setObjectName(name);
  setWindowTitle(QString::fromUtf8(caption));
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, QColor(197, 210, 240));
  setPalette(p);
  resize(twips_to_pixels(client_width), twips_to_pixels(client_height));

  WebBrowser1 = new browser_panel(this);
  WebBrowser1->setGeometry(to_pixels(browser_place));
  // The panel reaches beyond the window so that its scroll bar stays out of sight, as the
  // browser's did; its text fills exactly the window, so no line runs under an edge.
  const QRect shown = to_pixels(browser_place);
  WebBrowser1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  WebBrowser1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The panel ends at -7 + 160 = 153, which is 22 pixels past the window's 131. A scroll bar of 16
  // takes up part of that and leaves a right margin of 6; a bar wider than 22 gives 0, not a
  // negative margin.
  const int bar = WebBrowser1->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, WebBrowser1);
  const int hidden_right = shown.right() + 1 - width();
  const int hidden_bottom = shown.bottom() + 1 - height();
  WebBrowser1->keep_text_clear_of(
      QMargins(-shown.left(), -shown.top(), std::max(0, hidden_right - bar), std::max(0, hidden_bottom)));

  Timer2 = new QTimer(this);
  Timer2->setObjectName("Timer2");
  Timer2->setInterval(5000);
  connect(Timer2, &QTimer::timeout, this, [this] {
    // An exception must not escape into Qt's event loop, so a failed tick is dropped and the next
    // one tries again.
    try {
      Timer2_Timer();
    } catch (...) {
    }
  });

  Timer1 = new QTimer(this);  // interval 0: not ticking until Timer2 sets it
  Timer1->setObjectName("Timer1");
  connect(Timer1, &QTimer::timeout, this, [this] {
    try {
      Timer1_Timer();
    } catch (...) {
    }
  });
}

// The two parts are simply joined; the page path brings its own leading slash.
QString side_window::page_address() const { return web_site_ + page_; }

QString default_web_site() { return QString::fromUtf8(build_info::web_site); }

side_window_place side_window::place() const {
  const QRect r = frameGeometry();
  return {static_cast<float>(pixels_to_twips(r.left())), static_cast<float>(pixels_to_twips(r.top())),
          static_cast<float>(pixels_to_twips(r.width())), static_cast<float>(pixels_to_twips(r.height()))};
}

void side_window::set_place(float left, float top) { move(twips_to_pixels(left), twips_to_pixels(top)); }

// Measures frm, but docks it at the edge this window was built for.
void side_window::CenterForm1(QWidget& frm) {
  const QSize screen = environment_.screen_size();
  const QSize outer = frm.frameGeometry().size();
  side_window_place dock = dock_place(edge_, static_cast<float>(pixels_to_twips(screen.width())),
                                      static_cast<float>(pixels_to_twips(screen.height())),
                                      static_cast<float>(pixels_to_twips(outer.width())),
                                      static_cast<float>(pixels_to_twips(outer.height())));
  if (&frm == this) {
    set_place(dock.left, dock.top);
  } else {
    frm.move(twips_to_pixels(dock.left), twips_to_pixels(dock.top));
  }
}

void side_window::Form_Load() {
  CenterForm1(*this);
  // Reads back the position that CenterForm1 has just set, so the docking must come first.
  const pixel_rect r = topmost_pixels(place());
  setWindowFlag(Qt::WindowStaysOnTopHint, true);
  setGeometry(r.left, r.top, r.right - r.left, r.bottom - r.top);
  Timer2->start();
  WebBrowser1->Navigate(page_address());
}

void side_window::Timer2_Timer() {
  // Timer2 is not stopped and comes back every five seconds; once Timer1 runs, this merely sets
  // the same interval again.
  Timer1->setInterval(1);
  if (!Timer1->isActive()) Timer1->start();
}

void side_window::Timer1_Timer() {
  const QSize screen = environment_.screen_size();
  slide_step step = auto_hide_tick(place(), environment_.window_rect(*this), environment_.pointer_position(),
                                   static_cast<float>(pixels_to_twips(screen.width())), environment_.is_minimised(*this));
  // The real position is compared because set_place rounds to pixels: a window resting at the left
  // edge is sent to -10 twips, pixel -1, on each tick and so counts as unmoved.
  const QPoint before = pos();
  if (step.move) set_place(step.left, step.top);
  // Bringing back runs on every tick while the pointer rests on the window; a window that
  // stayed where it was and is already active is not raised and activated again each time.
  if (step.show && (pos() != before || !isActiveWindow())) {
    show();
    raise();
    activateWindow();
  }
}

adfrm::adfrm(side_window_environment& environment, QString web_site)
    : side_window("adfrm", screen_edge::right, "/gdownload.htm", environment, std::move(web_site)) {}

ad1frm::ad1frm(side_window_environment& environment, QString web_site)
    : side_window("ad1frm", screen_edge::left, "/bdownload.htm", environment, std::move(web_site)) {}

void show_side_window(side_window& window) {
  window.Form_Load();
  window.show();
}

}  // namespace yxsd
