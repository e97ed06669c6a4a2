#pragma once
// The two side windows: narrow, frameless, topmost windows at the right (adfrm) and the left
// (ad1frm) screen edge, each showing one page of the author's web site, sliding out of sight
// while the pointer is elsewhere.
#include <QWidget>

#include "app/side_window_rules.h"

class QTimer;

namespace yxsd {

class browser_panel;

// What the auto-hide asks of the window system; tests feed their own pointer and screen.
class side_window_environment {
 public:
  virtual ~side_window_environment() = default;
  virtual pixel_point pointer_position() const = 0;
  virtual pixel_rect window_rect(const QWidget& window) const = 0;
  virtual QSize screen_size() const = 0;  // pixels
  virtual bool is_minimised(const QWidget& window) const = 0;
};

class qt_side_window_environment : public side_window_environment {
 public:
  pixel_point pointer_position() const override;
  pixel_rect window_rect(const QWidget& window) const override;
  QSize screen_size() const override;
  bool is_minimised(const QWidget& window) const override;
};

class side_window : public QWidget {
  Q_OBJECT

 public:
  // The page is the web-site address followed by the page path.
  side_window(const char* name, screen_edge edge, const char* page, side_window_environment& environment,
              QString web_site);

  void Form_Load();  // docks, makes topmost, starts Timer2, navigates to the page
  void CenterForm1(QWidget& frm);
  void Timer2_Timer();
  void Timer1_Timer();

  QString page_address() const;
  side_window_place place() const;  // twips, as the window stands
  void set_place(float left, float top);  // twips

  browser_panel* WebBrowser1;
  QTimer* Timer1;
  QTimer* Timer2;

  static const char* caption;  // "休息一下，马上回来！"

 private:
  screen_edge edge_;
  const char* page_;
  side_window_environment& environment_;
  QString web_site_;
};

// The author's web site, a value of the build.
QString default_web_site();

class adfrm : public side_window {
 public:
  explicit adfrm(side_window_environment& environment, QString web_site = default_web_site());
};

class ad1frm : public side_window {
 public:
  explicit ad1frm(side_window_environment& environment, QString web_site = default_web_site());
};

// Start-up shows a side window: its load handler runs as part of the showing.
void show_side_window(side_window& window);

}  // namespace yxsd
