/*
 * Loads one page at a time through the network manager and reports the outcome with
 * navigation_finished. Navigate drops the request in progress, records the new address and starts
 * a transfer; reply_finished then shows the page or the failure view. The reply_ pointer marks the
 * current request, and a reply that no longer matches it is discarded.
 */
#include "app/browser_panel.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include "platform/code_page.h"

namespace yxsd {
namespace {

constexpr int transfer_timeout_ms = 20000;  // a server that accepts and never answers

}  // namespace

const char* browser_panel::cannot_load_heading = "无法显示此网页";

browser_panel::browser_panel(QWidget* parent) : QTextBrowser(parent) {
  setObjectName("WebBrowser1");
  // Turned off so that a click arrives as anchorClicked and the handler below decides what to
  // load.
  setOpenLinks(false);
  setOpenExternalLinks(false);
  setFrameShape(QFrame::NoFrame);
  // A link followed in the panel loads there, as in a browser; nothing else is started.
  connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) {
    QUrl target = QUrl(address_).resolved(link);
    if (target.scheme() == "http" || target.scheme() == "https") Navigate(target.toString());
  });
}

void browser_panel::Navigate(const QString& address) {
  if (reply_) {
    // Disconnected before abort, because abort emits finished and would otherwise run
    // reply_finished for the dropped request.
    reply_->disconnect(this);
    reply_->abort();
    reply_->deleteLater();
  }
  address_ = address;
  view_ = view::loading;
  QUrl url(address);
  if (!url.isValid() || (url.scheme() != "http" && url.scheme() != "https")) {
    show_cannot_load();
    return;
  }
  QNetworkRequest request(url);
  request.setTransferTimeout(transfer_timeout_ms);
  QNetworkReply* reply = network_.get(request);
  reply_ = reply;
  connect(reply, &QNetworkReply::finished, this, [this, reply] { reply_finished(reply); });
}

void browser_panel::reply_finished(QNetworkReply* reply) {
  reply->deleteLater();
  if (reply != reply_) return;
  reply_ = nullptr;
  if (reply->error() != QNetworkReply::NoError) {
    show_cannot_load();
    return;
  }
  const QByteArray bytes = reply->readAll();
  QString html;
  try {
    html = QString::fromStdString(decode_input(bytes.toStdString()));
  } catch (...) {
    html = QString::fromLatin1(bytes);  // neither UTF-8 nor GBK: show what there is
  }
  setHtml(html);
  view_ = view::page;
  emit navigation_finished(true);
}

void browser_panel::show_cannot_load() {
  // Both values go into one arg call, so a "%1" inside the address is not replaced in turn.
  // Escaping keeps markup in the address from being rendered.
  setHtml(QString("<p style='color:#404040'><b>%1</b></p><p style='font-size:small'>%2</p>")
              .arg(QString::fromUtf8(cannot_load_heading), address_.toHtmlEscaped()));
  view_ = view::cannot_load;
  emit navigation_finished(false);
}

}  // namespace yxsd
