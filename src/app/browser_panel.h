#pragma once
// The browser panel of a side window: fetches one page over the network and shows it, or a
// view of its own saying that the page cannot be shown.
#include <QNetworkAccessManager>
#include <QPointer>
#include <QTextBrowser>

class QNetworkReply;

namespace yxsd {

class browser_panel : public QTextBrowser {
  Q_OBJECT

 public:
  explicit browser_panel(QWidget* parent = nullptr);

  enum class view { empty, loading, page, cannot_load };

  void Navigate(const QString& address);

  // The part of the panel that lies outside its window and that the text keeps clear of.
  void keep_text_clear_of(const QMargins& hidden) { setViewportMargins(hidden); }
  const QString& address() const { return address_; }
  view current_view() const { return view_; }

  static const char* cannot_load_heading;  // "无法显示此网页"

 signals:
  void navigation_finished(bool loaded);

 private:
  void reply_finished(QNetworkReply* reply);
  void show_cannot_load();

  QNetworkAccessManager network_;
  QPointer<QNetworkReply> reply_;
  QString address_;
  view view_ = view::empty;
};

}  // namespace yxsd
