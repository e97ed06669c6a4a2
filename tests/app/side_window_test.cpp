// The side windows: docking at load, the slide-out and bring-back rules, the timers, and the
// browser panel against a small HTTP server on the loopback address.
#include <gtest/gtest.h>

#include <optional>

#include <QApplication>
#include <QHostAddress>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include "app/browser_panel.h"
#include "app/program_windows.h"
#include "app/side_window.h"
#include "platform/code_page.h"
#include "platform/program_folder.h"
#include "qt_test_support.h"
#include "support/scripted_desktop.h"
#include "support/temp_folder.h"

namespace yxsd {
namespace {

// At 15 twips per pixel the window is 131 x 609 pixels, the size the pixel checks below use.
constexpr float W = 1965, H = 9135;  // twips
// A loopback address keeps the window tests off the network; the panel simply fails to load its
// page.
const char* const nowhere = "http://127.0.0.1:1";  // nothing answers there

// Screen 1280 x 1024 pixels = 19200 x 15360 twips.
constexpr float SW = 19200;

// Converts a place to whole pixels by rounding to the nearest, unlike topmost_pixels, which drops
// the remainder. Only left and top are read from the place; the size is the fixed 131 x 609.
pixel_rect rect_of(const side_window_place& p) {
  const int left = static_cast<int>(std::lround(p.left / 15)), top = static_cast<int>(std::lround(p.top / 15));
  return {left, top, left + 131, top + 609};
}

// Right: 19200 - 1965 = 17235, flush with the screen edge. Top: the free height is 15360 - 9135 =
// 6225 twips, and 2075 is a third of it.
TEST(side_window_rules, dock_places) {
  side_window_place right = dock_place(screen_edge::right, SW, 15360, W, H);
  EXPECT_FLOAT_EQ(right.left, 17235);
  EXPECT_FLOAT_EQ(right.top, 2075);
  side_window_place left = dock_place(screen_edge::left, SW, 15360, W, H);
  EXPECT_FLOAT_EQ(left.left, 0);
  EXPECT_FLOAT_EQ(left.top, 2075);
  pixel_rect r = topmost_pixels(right);
  EXPECT_EQ(r.left, 1149);
  EXPECT_EQ(r.top, 138);  // 2075 / 15 = 138.3, the remainder dropped
  EXPECT_EQ(r.right - r.left, 131);
  EXPECT_EQ(r.bottom - r.top, 609);
}

// Each row is one tick: place, pointer and minimised flag in, slide_step out as move, left, top,
// show. An empty step means the window stays. A hidden window leaves a strip of 40 twips on the
// screen, so left becomes 19200 - 40 = 19160 or 40 - 1965 = -1925; one that comes back stops 10
// twips beyond its edge.
TEST(side_window_rules, auto_hide_ticks) {
  struct row {
    const char* name;
    side_window_place place;  // twips
    pixel_point pointer;
    bool minimised;
    slide_step expected;
  };
  const float docked_top = 2070;  // 138 px
  // Starting places are whole pixels, as a real window reports them. A window hidden at -1925
  // twips sits at pixel -128 and is read back as -1920; one brought back to -10 sits at pixel -1
  // and is read back as -15. The rows with those values show that the rules still recognise both
  // states. In the row at 4 pixels the window touches the top and the right edge at once, and the
  // top wins.
  const row rows[] = {
      {"right_docked_pointer_away_hides_right", {17235, docked_top, W, H}, {600, 500}, false, {true, 19160, docked_top, false}},
      {"left_docked_pointer_away_hides_left", {0, docked_top, W, H}, {600, 500}, false, {true, 40 - W, docked_top, false}},
      {"left_in_place_pointer_inside_does_nothing", {0, docked_top, W, H}, {60, 400}, false, {}},
      {"right_docked_pointer_inside_moves_beyond_the_edge", {17235, docked_top, W, H}, {1200, 400}, false,
       {true, SW - W + 10, docked_top, true}},
      {"left_hidden_pointer_on_strip_comes_back", {-1920, docked_top, W, H}, {1, 400}, false, {true, -10, docked_top, true}},
      {"left_back_pointer_still_inside_stays", {-15, docked_top, W, H}, {60, 400}, false, {true, -10, docked_top, true}},
      {"right_hidden_pointer_on_strip_comes_back", {19155, docked_top, W, H}, {1278, 400}, false,
       {true, SW - W + 10, docked_top, true}},
      {"pointer_on_the_left_border_counts_as_outside", {17235, docked_top, W, H}, {1149, 400}, false,
       {true, 19160, docked_top, false}},
      {"pointer_on_the_top_border_counts_as_outside", {0, docked_top, W, H}, {60, 138}, false, {true, 40 - W, docked_top, false}},
      {"minimised_is_left_alone", {0, docked_top, W, H}, {600, 500}, true, {}},
      {"minimised_hidden_is_left_alone", {-1920, docked_top, W, H}, {1, 400}, true, {}},
      {"away_from_every_edge_stays", {6000, docked_top, W, H}, {10, 10}, false, {}},
      {"top_at_4_pixels_hides_upwards", {17235, 60, W, H}, {600, 700}, false, {true, 17235, 40 - H, false}},
      {"hidden_upwards_comes_back_to_minus_10", {17235, 40 - H - 5, W, H}, {1200, 1}, false, {true, 17235, -10, true}},
  };
  for (const row& r : rows) {
    slide_step s = auto_hide_tick(r.place, rect_of(r.place), r.pointer, SW, r.minimised);
    EXPECT_EQ(s.move, r.expected.move) << r.name;
    EXPECT_EQ(s.show, r.expected.show) << r.name;
    // left and top mean something only for a step that moves, so rows expecting no move skip them.
    // A wrong move flag has already been reported above.
    if (s.move && r.expected.move) {
      EXPECT_FLOAT_EQ(s.left, r.expected.left) << r.name;
      EXPECT_FLOAT_EQ(s.top, r.expected.top) << r.name;
    }
  }
}

// A screen at most 12 pixels taller than the window docks it at most 4 pixels from the top.
TEST(side_window_rules, screen_barely_taller_than_the_window) {
  // With 12 extra pixels the free height is 180 twips, a third of it is 60 twips, and that is
  // exactly 4 pixels, the last distance that still counts as the top edge.
  for (int extra : {0, 6, 12}) {
    const float screen_h = (609.0f + extra) * 15;
    side_window_place p = dock_place(screen_edge::left, SW, screen_h, W, H);
    pixel_rect r = topmost_pixels(p);
    EXPECT_LE(r.top, 4) << extra;
    // Puts the whole pixels back into twips, so that the place and the rectangle given to the tick
    // describe the same position.
    p.top = static_cast<float>(r.top * 15);
    slide_step s = auto_hide_tick(p, r, {600, 700}, SW, false);
    EXPECT_TRUE(s.move) << extra;
    EXPECT_FLOAT_EQ(s.top, 40 - H) << extra;  // upwards, not to the left
    EXPECT_FLOAT_EQ(s.left, 0) << extra;
  }
  // With 30 extra pixels the top is 450 / 3 = 150 twips, or 10 pixels, too far down to count as
  // the top edge.
  side_window_place p = dock_place(screen_edge::left, SW, (609.0f + 30) * 15, W, H);
  slide_step s = auto_hide_tick(p, topmost_pixels(p), {600, 700}, SW, false);
  EXPECT_FLOAT_EQ(s.left, 40 - W);  // tall enough: to the left
}

// Pointer, screen size and minimised state are set by the test, while the window rectangle comes
// from the real window. A tick therefore sees where the tick before it actually put the window.
class fake_environment : public side_window_environment {
 public:
  // The middle of the screen, outside both docked windows, which cover x 0 to 131 and 1149 to
  // 1280.
  pixel_point pointer{640, 500};
  QSize screen{1280, 1024};
  bool minimised = false;
  pixel_point pointer_position() const override { return pointer; }
  pixel_rect window_rect(const QWidget& w) const override { return real.window_rect(w); }
  QSize screen_size() const override { return screen; }
  bool is_minimised(const QWidget&) const override { return minimised; }
  qt_side_window_environment real;
};

// The side windows under a pointer and a screen of the test's own; start() brings the whole
// program up as start-up does, in a program folder of the test's own.
class side_windows : public ::testing::Test {
 protected:
  // The program folder is set before the windows are built, so that they do not work in a real
  // one. The reference is valid until the fixture ends or start() is called again, because emplace
  // destroys the earlier windows.
  program_windows& start() {
    set_program_folder(folder.path());
    windows.emplace(screen, environment, nowhere);
    windows->start();
    return *windows;
  }
  fake_environment environment;
  testing::temp_folder folder;
  testing::scripted_desktop screen;
  // Declared last so that it is destroyed first: the windows keep using environment and screen,
  // and a test may change the pointer while they run.
  std::optional<program_windows> windows;
};

TEST_F(side_windows, load_docks_both_windows_topmost_and_frameless) {
  adfrm right(environment, nowhere);
  ad1frm left(environment, nowhere);
  show_side_window(right);
  show_side_window(left);
  EXPECT_EQ(right.geometry(), QRect(1149, 138, 131, 609));
  EXPECT_EQ(left.geometry(), QRect(0, 138, 131, 609));
  // The casts give both pointers the one type that the braced list needs.
  for (side_window* w : {static_cast<side_window*>(&right), static_cast<side_window*>(&left)}) {
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(w->windowTitle(), QString::fromUtf8("休息一下，马上回来！"));
    EXPECT_EQ(w->palette().color(QPalette::Window), QColor(197, 210, 240));
    // The panel is larger than the window and reaches beyond it on all four sides: from -7 to 153
    // across 131 pixels, and from -13 to 633 down 609.
    EXPECT_EQ(w->WebBrowser1->geometry(), QRect(-7, -13, 160, 646));
    // Loading starts only the five-second delay. Timer1, which does the sliding, waits for it.
    EXPECT_EQ(w->Timer2->interval(), 5000);
    EXPECT_TRUE(w->Timer2->isActive());
    EXPECT_FALSE(w->Timer1->isActive());
  }
  EXPECT_EQ(right.WebBrowser1->address(), "http://127.0.0.1:1/gdownload.htm");
  EXPECT_EQ(left.WebBrowser1->address(), "http://127.0.0.1:1/bdownload.htm");
  // Without an address the window falls back to the default site. It is not shown here, only asked
  // for its address.
  EXPECT_EQ(adfrm(environment).page_address(), default_web_site() + "/gdownload.htm");
}

TEST_F(side_windows, page_text_fills_exactly_the_window) {
  // The page wrapped at the panel's width, so the right end of every line lay beyond the window.
  ad1frm left(environment, nowhere);
  show_side_window(left);
  QWidget* viewport = left.WebBrowser1->viewport();
  // The viewport is mapped into window coordinates, because the panel itself starts at (-7, -13).
  // The text area must come out as (0, 0, 131, 609) although the panel measures 160 x 646.
  const QRect in_window(viewport->mapTo(&left, QPoint(0, 0)), viewport->size());
  EXPECT_EQ(in_window, left.rect());
}

TEST_F(side_windows, timer2_starts_timer1_at_one_millisecond) {
  ad1frm left(environment, nowhere);
  show_side_window(left);
  // The handler is called directly to save the five seconds.
  left.Timer2_Timer();
  EXPECT_TRUE(left.Timer1->isActive());
  EXPECT_EQ(left.Timer1->interval(), 1);
  left.Timer2_Timer();
  EXPECT_EQ(left.Timer1->interval(), 1);
}

// The ticks are called by hand and no event loop runs, so each position follows from exactly one
// tick.
TEST_F(side_windows, slide_out_and_back_with_the_fed_pointer) {
  ad1frm left(environment, nowhere);
  adfrm right(environment, nowhere);
  show_side_window(left);
  show_side_window(right);

  left.Timer1_Timer();
  right.Timer1_Timer();
  // -1925 / 15 = -128.3 gives pixel -128, and 19160 / 15 = 1277.3 gives 1277. Three pixels of each
  // window stay visible for the pointer to touch.
  EXPECT_EQ(left.pos(), QPoint(-128, 138));   // 40 - 1965 twips
  EXPECT_EQ(right.pos(), QPoint(1277, 138));  // screen width - 40 twips

  // x = 1 lies on the left strip, which ends at -128 + 131 = 3, and y = 400 lies between 138 and
  // 747.
  environment.pointer = {1, 400};
  left.Timer1_Timer();
  EXPECT_EQ(left.pos(), QPoint(-1, 138));  // -10 twips

  environment.pointer = {1279, 400};
  right.Timer1_Timer();
  // 19200 - 1965 + 10 = 17245 twips, and 17245 / 15 = 1149.7 rounds to 1150.
  EXPECT_EQ(right.pos(), QPoint(1280 - 131 + 1, 138));  // 10 twips beyond the right edge

  // The pointer is away again, so without the minimised flag this tick would hide the window at
  // -128.
  environment.minimised = true;
  environment.pointer = {640, 500};
  left.Timer1_Timer();
  EXPECT_EQ(left.pos(), QPoint(-1, 138));
}

// The pointer rests on ad1frm's area from before the start and does not move: the window stays
// in place through the ticks of the running auto-hide, and slides out once the pointer leaves.
TEST_F(side_windows, pointer_resting_on_a_window_from_the_start_keeps_it_in_place) {
  // Set before start(), so that the pointer is over the window from the very first tick.
  environment.pointer = {60, 400};
  program_windows& windows = start();
  ad1frm& left = windows.left_window;
  adfrm& right = windows.right_window;
  ASSERT_EQ(left.pos(), QPoint(0, 138));
  left.Timer2_Timer();  // five seconds on
  right.Timer2_Timer();
  ASSERT_TRUE(left.Timer1->isActive());
  // Counts real timeouts of the running timer. A window that crept or flickered would show it over
  // 20 ticks, where a single tick might not.
  int ticks = 0;
  QObject::connect(left.Timer1, &QTimer::timeout, [&] { ++ticks; });
  ASSERT_TRUE(testing::wait_until([&] { return ticks >= 20; }));
  EXPECT_EQ(left.pos(), QPoint(0, 138));
  EXPECT_EQ(right.pos(), QPoint(1277, 138));  // the pointer is not over this one

  environment.pointer = {640, 500};
  EXPECT_TRUE(testing::wait_until([&] { return left.pos() == QPoint(-128, 138); }));
}

TEST_F(side_windows, closing_the_main_window_leaves_them_open) {
  program_windows& windows = start();
  EXPECT_TRUE(windows.form.isVisible());
  EXPECT_TRUE(windows.right_window.isVisible());
  EXPECT_TRUE(windows.left_window.isVisible());
  // Qt's own rule of quitting with the last window is switched off, so the program has to end the
  // event loop itself.
  EXPECT_FALSE(QApplication::quitOnLastWindowClosed());
  windows.form.close();
  QCoreApplication::processEvents();
  EXPECT_FALSE(windows.form.isVisible());
  EXPECT_TRUE(windows.right_window.isVisible());
  EXPECT_TRUE(windows.left_window.isVisible());
}

// Inside the event loop: the program runs on while any of its three windows is open, and ends
// once the window system has closed all of them.
TEST_F(side_windows, program_runs_until_the_last_window_is_closed) {
  program_windows& windows = start();
  // Turns a loop that does not end into a failure with exit code 99 instead of a test that hangs.
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });

  // A zero timer fires once exec() is running. The windows must close inside the loop, since a
  // quit requested before it starts would be lost.
  QTimer::singleShot(0, [&] {
    windows.form.close();
    windows.right_window.close();
    // Reaching exit code 7 shows that the loop outlived the two closed windows; an early end of
    // the program would have given 0.
    QTimer::singleShot(50, [] { QCoreApplication::exit(7); });  // still running by then
  });
  guard.start(10000);
  EXPECT_EQ(QApplication::exec(), 7);
  EXPECT_TRUE(windows.left_window.isVisible());

  QTimer::singleShot(0, [&] { windows.left_window.close(); });
  // Restarts the guard, so the second loop has its full ten seconds.
  guard.start(10000);
  EXPECT_EQ(QApplication::exec(), 0);
}

TEST_F(side_windows, exit_ends_everything_at_once) {
  program_windows& windows = start();
  // All three windows are still open when the exit button is pressed, so here the end does not
  // come from closing the last one.
  QTimer::singleShot(0, [&] { windows.form.xpcmdbutton5->click(); });
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
  guard.start(10000);
  EXPECT_EQ(QApplication::exec(), 0);
}

// A one-answer HTTP server on 127.0.0.1 that records the paths asked for.
class loopback_server {
 public:
  loopback_server(QByteArray status, QByteArray content_type, QByteArray body)
      : status_(std::move(status)), type_(std::move(content_type)), body_(std::move(body)) {
    // Port 0 lets the system pick a free port, which address() reads back. Tests running side by
    // side do not collide.
    server_.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server_, &QTcpServer::newConnection, [this] {
      // One signal may stand for several waiting connections, so the queue is emptied each time.
      while (QTcpSocket* socket = server_.nextPendingConnection()) {
        // The socket is also the context object, so the handler is dropped together with it.
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer(socket); });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
      }
    });
  }
  QString address() const { return QString("http://127.0.0.1:%1").arg(server_.serverPort()); }
  QStringList paths;

 private:
  // A request can arrive in pieces, so bytes are collected until the blank line that ends the
  // headers. The buffer belongs to the server and not to the socket, which means one request at a
  // time.
  void answer(QTcpSocket* socket) {
    request_ += socket->readAll();
    if (!request_.contains("\r\n\r\n")) return;
    // The second word of the request line: "GET /gdownload.htm HTTP/1.1" gives "/gdownload.htm".
    paths << QString::fromLatin1(request_.split(' ').value(1));
    request_.clear();
    socket->write("HTTP/1.1 " + status_ + "\r\nContent-Type: " + type_ + "\r\nContent-Length: " +
                  QByteArray::number(body_.size()) + "\r\nConnection: close\r\n\r\n" + body_);
    // Qt closes the connection only after the pending bytes are written, so the answer is not cut
    // off.
    socket->disconnectFromHost();
  }
  QTcpServer server_;
  QByteArray status_, type_, body_, request_;
};

TEST(browser_panel, shows_the_page_served_on_the_loopback_address) {
  loopback_server server("200 OK", "text/html; charset=utf-8",
                         QString::fromUtf8("<html><body><p>软件下载页面</p></body></html>").toUtf8());
  fake_environment environment;
  adfrm right(environment, server.address());
  show_side_window(right);
  // Waits for loading to end either way, so that a failed load is reported by the next check and
  // not as a timeout.
  ASSERT_TRUE(testing::wait_until([&] { return right.WebBrowser1->current_view() != browser_panel::view::loading; }, 10000));
  EXPECT_EQ(right.WebBrowser1->current_view(), browser_panel::view::page);
  EXPECT_TRUE(right.WebBrowser1->toPlainText().contains(QString::fromUtf8("软件下载页面")));
  // Comparing the whole list also shows that the page was asked for just once.
  EXPECT_EQ(server.paths, QStringList{"/gdownload.htm"});
}

TEST(browser_panel, gbk_page_is_readable) {
  // Neither the header nor the page names a character set, so the panel has to recognise the GBK
  // bytes by itself.
  loopback_server server("200 OK", "text/html",
                         QByteArray::fromStdString(utf8_to_gbk("<html><body>软件下载</body></html>")));
  browser_panel panel;
  panel.Navigate(server.address() + "/bdownload.htm");
  ASSERT_TRUE(testing::wait_until([&] { return panel.current_view() != browser_panel::view::loading; }, 10000));
  EXPECT_TRUE(panel.toPlainText().contains(QString::fromUtf8("软件下载")));
}

TEST(browser_panel, shows_its_own_view_when_the_page_cannot_be_loaded) {
  struct row {
    const char* name;
    std::function<QString()> address;
  };
  // This server answers properly and even sends a body, yet the 404 status must count as a page
  // that cannot be loaded.
  loopback_server missing("404 Not Found", "text/html", "<html>gone</html>");
  const row rows[] = {
      {"nothing_answers", [] { return QString(nowhere) + "/gdownload.htm"; }},
      {"page_not_found", [&] { return missing.address() + "/gdownload.htm"; }},
      {"not_a_web_address", [] { return QString("ftp://127.0.0.1/x"); }},
  };
  for (const row& r : rows) {
    browser_panel panel;
    panel.Navigate(r.address());
    ASSERT_TRUE(testing::wait_until([&] { return panel.current_view() != browser_panel::view::loading; }, 10000))
        << r.name;
    EXPECT_EQ(panel.current_view(), browser_panel::view::cannot_load) << r.name;
    EXPECT_TRUE(panel.toPlainText().contains(QString::fromUtf8("无法显示此网页"))) << r.name;
    // The message has to name the address that was asked for.
    EXPECT_TRUE(panel.toPlainText().contains(r.address())) << r.name;
  }
}

}  // namespace
}  // namespace yxsd
