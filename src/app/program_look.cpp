#include "app/program_look.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QTranslator>

namespace yxsd {
namespace {

// The first installed family of the list, or the first of the list.
QString installed_family(const QStringList& families) {
  const QStringList installed = QFontDatabase::families();
  for (const QString& f : families) {
    if (installed.contains(f)) return f;
  }
  return families.first();
}

// Qt's own texts (the buttons of message boxes, the file dialogs, the edit menus of the text
// boxes) and its formats in Chinese like every text of the program, whatever the user's locale.
// Without the translations installed the texts stay English.
void use_chinese_qt_texts() {
  // Dates and sizes in the file dialogs, and the type names from shared-mime-info.
  QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
  static bool installed = false;
  if (installed) return;
  auto* translator = new QTranslator(QCoreApplication::instance());
  if (!translator->load("qtbase_zh_CN", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return;
  }
  installed = QCoreApplication::installTranslator(translator);
}

}  // namespace

void use_program_look() {
  use_chinese_qt_texts();
  QApplication::setStyle("Fusion");
  // Half-width Latin and full-width Chinese characters of twelve pixels, as in the Chinese
  // system font the captions were measured in.
  const QString sans = installed_family({"Noto Sans Mono CJK SC", "Noto Sans CJK SC", "Droid Sans Fallback", "DejaVu Sans"});
  // "宋体" needs nothing here: the machine's font aliases (fontconfig/, installed by
  // scripts/install-deps) give it Noto Serif CJK SC, for the spreadsheet program as well. Tahoma
  // and Verdana keep substitutes that end in the Chinese font above: for the about box's Chinese
  // captions fontconfig alone picks the Japanese forms of the CJK fonts where the locale names no
  // language.
  QFont::insertSubstitutions("Tahoma", {"Nimbus Sans", "DejaVu Sans", sans});
  QFont::insertSubstitutions("Verdana", {"DejaVu Sans", sans});
  QFont font(sans);
  font.setPixelSize(12);
  QApplication::setFont(font);
}

QFont command_button_font() {
  QFont font(QString::fromUtf8("宋体"));
  font.setPointSize(9);
  return font;
}

QFont tahoma_font(double points) {
  QFont font("Tahoma");
  font.setPointSizeF(points);
  return font;
}

QFont verdana_font(double points) {
  QFont font("Verdana");
  font.setPointSizeF(points);
  return font;
}

QIcon program_icon() {
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(QColor(0, 0, 255));
  painter.setPen(Qt::NoPen);
  painter.drawRoundedRect(QRectF(1, 1, 30, 30), 5, 5);
  painter.setPen(QPen(QColor(255, 255, 255), 2));
  // A speed curve over a road line.
  painter.drawLine(QPointF(5, 25), QPointF(27, 25));
  painter.setPen(QPen(QColor(255, 0, 0), 2.5));
  QPainterPath curve(QPointF(5, 20));
  curve.cubicTo(QPointF(11, 4), QPointF(19, 22), QPointF(27, 8));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(curve);
  painter.end();
  return QIcon(pixmap);
}

}  // namespace yxsd
