#include "platform/qt/qt_desktop.h"

#include <QApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QProcess>
#include <QScrollBar>
#include <QStandardPaths>
#include <QStringList>
#include <QStyle>
#include <QTreeView>
#include <QUrl>
#include <QWidget>
#include <algorithm>

namespace yxsd {
namespace {

// A launcher without a desktop of its own tries every browser it knows before it gives up, which
// takes more than a second; one that found a program on such a system keeps running with it.
constexpr int launcher_answer_ms = 5000;

// Opens the file through the desktop's launcher and waits briefly for its answer: a launcher that
// finds no program for the file soon ends with an error, which QDesktopServices does not
// report. One that is still busy after the wait has started a program, and is left running; it
// is not tied to this program, so ending this program does not end what it opened.
std::optional<bool> open_with_launcher(const QString& file) {
  const QString launcher_path = QStandardPaths::findExecutable("xdg-open");
  if (launcher_path.isEmpty()) return std::nullopt;
  auto* launcher = new QProcess;
  launcher->setProcessChannelMode(QProcess::ForwardedChannels);
  launcher->setStandardInputFile(QProcess::nullDevice());
  launcher->start(launcher_path, {file});
  if (!launcher->waitForStarted()) {
    delete launcher;
    return false;
  }
  // The wait's own answer is false also for a launcher that had already ended; its state tells.
  launcher->waitForFinished(launcher_answer_ms);
  if (launcher->state() == QProcess::NotRunning) {
    const bool opened = launcher->exitStatus() == QProcess::NormalExit && launcher->exitCode() == 0;
    delete launcher;
    return opened;
  }
  QObject::connect(launcher, &QProcess::finished, launcher, &QObject::deleteLater);
  return true;
}

// The file list of Qt's dialog writes sizes and dates in the system's locale, English under C
// or POSIX; these columns take the program's own locale, as the type names already do.
class program_locale_columns : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;

  QVariant data(const QModelIndex& index, int role) const override {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (role == Qt::DisplayRole && files && index.isValid()) {
      const QModelIndex file = mapToSource(index);
      if (index.column() == 1 && !files->isDir(file)) return QLocale().formattedDataSize(files->size(file));
      if (index.column() == 3) return QLocale().toString(files->lastModified(file), QLocale::ShortFormat);
    }
    return QIdentityProxyModel::data(index, role);
  }
};

// The widest texts a column of the file list shows for the files the program asks for: a size
// just under a megabyte, the type of a text file or of a file of no known type, and a date and
// time in the program's format.
QStringList widest_column_texts(int column) {
  const QLocale locale;
  const QMimeDatabase types;
  switch (column) {
    case 1: return {locale.formattedDataSize(1024 * 1024 - 1)};
    case 2:
      return {types.mimeTypeForName("text/plain").comment(),
              types.mimeTypeForName("application/octet-stream").comment()};
    case 3: return {locale.toString(QDateTime(QDate(2000, 12, 28), QTime(23, 58, 58)), QLocale::ShortFormat)};
  }
  return {};
}

// The dialog's own file list gives its size, type and date columns room for a few letters only;
// they get room for their texts, with the margins of the list's items and a little air.
void give_columns_room(QTreeView& view) {
  QHeaderView* header = view.header();
  const int padding = 2 * view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 8;
  for (int column = 1; column <= 3; ++column) {
    int wanted = header->sectionSizeHint(column);
    for (const QString& text : widest_column_texts(column)) {
      wanted = std::max(wanted, view.fontMetrics().horizontalAdvance(text) + padding);
    }
    if (header->sectionSize(column) < wanted) header->resizeSection(column, wanted);
  }
}

// Widens the dialog as it is first shown, laid out but not yet on the screen, until its file list
// shows all four columns; the side bar may take part of any width added. The dialog places itself
// over its owner after this, at the width it has then.
class room_for_columns : public QObject {
 public:
  explicit room_for_columns(QTreeView* view) : view_(view) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* dialog = qobject_cast<QWidget*>(watched);
    if (event->type() != QEvent::Show || !dialog || !view_) return false;
    watched->removeEventFilter(this);
    // Room also for the scroll bar that a long folder brings once it has been read.
    QScrollBar* bar = view_->verticalScrollBar();
    for (int tries = 0; tries < 3; ++tries) {
      const int bar_room = bar->isVisible() ? 0 : bar->sizeHint().width();
      const int missing = view_->header()->length() - (view_->viewport()->width() - bar_room);
      if (missing <= 0) break;
      dialog->resize(dialog->width() + missing, dialog->height());
    }
    return false;
  }

 private:
  QTreeView* view_;
};

}  // namespace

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
  if (!request.filter.empty()) {
    // The descriptions already name their patterns; the patterns Qt needs are not shown twice.
    dialog.setOption(QFileDialog::HideNameFilterDetails, true);
    dialog.setNameFilter(QString::fromStdString(qt_filter_from_pairs(request.filter)));
  }
  // A dialog of the desktop's own has no such list and is left as it is.
  auto* list = dialog.findChild<QTreeView*>("treeView");
  room_for_columns room(list);
  if (list) {
    dialog.setProxyModel(new program_locale_columns(&dialog));
    give_columns_room(*list);
    dialog.installEventFilter(&room);
  }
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

// A file that exists, or an address with its scheme (http:, mailto:). A missing file is not
// handed on: the launcher would start and report success for a file it then cannot open.
bool qt_desktop::open_with_default_program(const std::string& path_or_address) {
  const QString target = QString::fromStdString(path_or_address);
  if (target.isEmpty()) return false;
  const QFileInfo file(target);
  if (file.exists()) {
    if (std::optional<bool> opened = open_with_launcher(file.absoluteFilePath())) return *opened;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(file.absoluteFilePath()));
  }
  const QUrl url(target);
  if (!url.isValid() || url.scheme().size() < 2) return false;  // a path, not an address
  return QDesktopServices::openUrl(url);
}

// The help viewer of the desktop the program was made for answers a missing file with a message
// of its own; the default program here says nothing, so the message comes from this viewer.
bool qt_desktop::show_help(const std::string& help_file) {
  const std::string path = QFileInfo(QString::fromStdString(help_file)).absoluteFilePath().toStdString();
  if (!QFileInfo::exists(QString::fromStdString(path))) {
    message_box("找不到帮助文件 " + path + "。", "提示", message_icon::information);
    return false;
  }
  if (open_with_default_program(path)) return true;
  message_box("无法打开帮助文件 " + path + "，没有可以打开它的程序。", "提示", message_icon::information);
  return false;
}

}  // namespace yxsd
