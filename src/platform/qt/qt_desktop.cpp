#include "platform/qt/qt_desktop.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStringList>
#include <QUrl>
#include <QWidget>

namespace yxsd {

std::string qt_filter_from_pairs(const std::string& pairs) {
  QStringList parts = QString::fromStdString(pairs).split('|');
  QStringList filters;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString patterns = parts[i + 1];
    patterns.replace(';', ' ');
    filters << parts[i] + " (" + patterns + ")";
  }
  return filters.join(";;").toStdString();
}

std::optional<std::string> qt_desktop::open_dialog(const open_dialog_request& request) {
  QFileDialog dialog(owner_, QString::fromStdString(request.title));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(request.allow_new_file ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  if (!request.filter.empty()) dialog.setNameFilter(QString::fromStdString(qt_filter_from_pairs(request.filter)));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().first().toStdString();
}

void qt_desktop::message_box(const std::string& text, const std::string& title, message_icon icon) {
  QMessageBox::Icon qt_icon = QMessageBox::NoIcon;
  switch (icon) {
    case message_icon::none: qt_icon = QMessageBox::NoIcon; break;
    case message_icon::critical: qt_icon = QMessageBox::Critical; break;
    case message_icon::question: qt_icon = QMessageBox::Question; break;
    case message_icon::exclamation: qt_icon = QMessageBox::Warning; break;
    case message_icon::information: qt_icon = QMessageBox::Information; break;
  }
  QMessageBox box(qt_icon, QString::fromStdString(title), QString::fromStdString(text), QMessageBox::Ok, owner_);
  box.exec();
}

bool qt_desktop::activate_window(const std::string& caption) {
  const QString wanted = QString::fromStdString(caption);
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->isVisible() && w->windowTitle() == wanted) {
      w->raise();
      w->activateWindow();
      return true;
    }
  }
  return false;
}

bool qt_desktop::open_with_default_program(const std::string& path_or_address) {
  QString target = QString::fromStdString(path_or_address);
  QUrl url = QFileInfo::exists(target) ? QUrl::fromLocalFile(target) : QUrl(target);
  return QDesktopServices::openUrl(url);
}

bool qt_desktop::show_help(const std::string& help_file) {
  if (!QFileInfo::exists(QString::fromStdString(help_file))) return false;
  return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(help_file)));
}

}  // namespace yxsd
