// The desktop services on Qt: the file dialog with the program's filters and in its locale,
// message icons, window activation by caption, what is refused without starting another program,
// and the help viewer's messages.
#include "platform/qt/qt_desktop.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QScrollBar>
#include <QSettings>
#include <QTimer>
#include <QTreeView>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "app/form1.h"
#include "qt_test_support.h"
#include "support/scripted_desktop.h"
#include "support/temp_folder.h"

namespace yxsd {
namespace {

// Runs `act` on the modal window once it is up (the dialog's own event loop is running then).
void when_modal(std::function<void(QWidget&)> act) {
  auto poll = std::make_shared<std::function<void()>>();
  *poll = [act, poll] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      act(*modal);
    } else {
      QTimer::singleShot(10, *poll);
    }
  };
  QTimer::singleShot(0, *poll);
}

TEST(qt_filter, pairs_become_qt_filters) {
  struct row {
    const char* name;
    const char* pairs;
    const char* expected;
  };
  const row rows[] = {
      {"plan file dialog", "文本文件(*.txt;*.jdx)|*.txt;*.jdx|所有文件（*.*)|*.*",
       "文本文件(*.txt;*.jdx) (*.txt *.jdx);;所有文件（*.*) (*.*)"},
      {"one pair", "所有文件(*.*)|*.*", "所有文件(*.*) (*.*)"},
      {"none", "", ""},
      {"a description without its pattern is dropped", "A|*.a|B", "A (*.a)"},
  };
  for (const row& r : rows) EXPECT_EQ(qt_filter_from_pairs(r.pairs), r.expected) << r.name;
}

class qt_desktop_services : public ::testing::Test {
 protected:
  void SetUp() override { testing::ensure_application(); }
  qt_desktop desktop;
  testing::temp_folder folder{"yxsd-qt-desktop"};
};

// The dialog listed every pattern twice ("文本文件(*.txt;*.jdx) (*.txt *.jdx)"); it shows each
// description once, as the program wrote it, and filters by its patterns.
TEST_F(qt_desktop_services, open_dialog_shows_the_descriptions_and_filters_by_the_patterns) {
  testing::scripted_desktop unused;
  Form1 form(unused);
  const std::string file = folder.file("route.jdx");
  testing::write_file(file, "x");
  QStringList shown, patterns;
  QString title;
  when_modal([&](QWidget& modal) {
    auto* dialog = qobject_cast<QFileDialog*>(&modal);
    ASSERT_NE(dialog, nullptr);
    title = dialog->windowTitle();
    auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
    ASSERT_NE(types, nullptr);
    for (int i = 0; i < types->count(); ++i) shown << types->itemText(i);
    patterns = dialog->findChild<QFileSystemModel*>()->nameFilters();
    dialog->selectFile(QString::fromStdString(file));
    static_cast<QDialog*>(dialog)->accept();  // as the Open button does
  });
  EXPECT_EQ(desktop.open_dialog(form.CommonDialog1), file);
  EXPECT_EQ(title, "读取平面资料");
  EXPECT_EQ(shown, QStringList({"文本文件(*.txt;*.jdx)", "所有文件（*.*)"}));
  EXPECT_EQ(patterns, QStringList({"*.txt", "*.jdx"}));
}

// The platform's dialogs spoke English inside the Chinese program ("Look in", "Open", "OK").
TEST_F(qt_desktop_services, dialogs_speak_chinese) {
  QStringList dialog_texts, box_buttons;
  when_modal([&](QWidget& modal) {
    auto* dialog = qobject_cast<QFileDialog*>(&modal);
    ASSERT_NE(dialog, nullptr);
    for (const char* name : {"lookInLabel", "fileNameLabel", "fileTypeLabel"}) {
      dialog_texts << dialog->findChild<QLabel*>(name)->text();
    }
    for (QAbstractButton* b : dialog->findChild<QDialogButtonBox*>("buttonBox")->buttons()) dialog_texts << b->text();
    dialog->reject();
  });
  desktop.open_dialog({"读取平面资料", "", false});
  EXPECT_EQ(dialog_texts, QStringList({"查找范围：", "文件名称(&N)：", "文件类型：", "打开(&O)", "取消"}));

  when_modal([&](QWidget& modal) {
    auto* box = qobject_cast<QMessageBox*>(&modal);
    ASSERT_NE(box, nullptr);
    for (QAbstractButton* b : box->buttons()) box_buttons << b->text();
    box->accept();
  });
  desktop.message_box("数据文件格式有误！", "提示", message_icon::information);
  EXPECT_EQ(box_buttons, QStringList({"确定"}));
}

// Under a system locale of no language (C, POSIX) the file list wrote "6 bytes", "plain text
// document" and "7 Mar 2025 09:05:00".
TEST_F(qt_desktop_services, file_list_writes_size_type_and_date_in_chinese) {
  const std::string file = folder.file("route.txt");
  testing::write_file(file, "route,");
  {
    QFile touched(QString::fromStdString(file));
    ASSERT_TRUE(touched.open(QIODevice::ReadWrite));
    ASSERT_TRUE(touched.setFileTime(QDateTime(QDate(2025, 3, 7), QTime(9, 5)), QFileDevice::FileModificationTime));
  }
  QStringList row;
  when_modal([&](QWidget& modal) {
    auto* dialog = qobject_cast<QFileDialog*>(&modal);
    ASSERT_NE(dialog, nullptr);
    auto* view = dialog->findChild<QTreeView*>("treeView");
    dialog->setDirectory(QString::fromStdString(folder.path()));
    ASSERT_TRUE(testing::wait_until([&] { return view->model()->rowCount(view->rootIndex()) == 1; }));
    for (int column = 0; column < 4; ++column) row << view->model()->index(0, column, view->rootIndex()).data().toString();
    dialog->reject();
  });
  desktop.open_dialog({"读取平面资料", "", false});
  EXPECT_EQ(row.join(" | ").toStdString(), "route.txt | 6 字节 | 纯文本文档 | 2025/3/7 09:05")
      << "the type name needs shared-mime-info";
}

// In the speed-file dialog the size, type and date of the files were cut to a few letters.
TEST_F(qt_desktop_services, file_dialog_shows_name_size_type_and_date_in_full) {
  // A folder long enough for the list to scroll.
  for (int i = 10; i < 50; ++i) {
    testing::write_file(folder.file("route" + std::to_string(i) + ".jdx"), "route,K0+000\r\n");
  }
  std::filesystem::create_directory(folder.file("routes"));
  // The dialog keeps the column widths it had last; start from its own.
  QSettings(QSettings::UserScope, "QtProject").remove("FileDialog/treeViewHeader");
  struct column {
    int section, position, size, needed;
  };
  std::vector<column> columns;
  int list_width = 0;
  when_modal([&](QWidget& modal) {
    auto* dialog = qobject_cast<QFileDialog*>(&modal);
    ASSERT_NE(dialog, nullptr);
    auto* view = dialog->findChild<QTreeView*>("treeView");
    ASSERT_NE(view, nullptr);
    dialog->setDirectory(QString::fromStdString(folder.path()));
    ASSERT_TRUE(testing::wait_until([&] { return view->model()->rowCount(view->rootIndex()) == 41; }));
    ASSERT_TRUE(testing::wait_until([&] { return view->verticalScrollBar()->isVisible(); }));
    list_width = view->viewport()->width();
    for (int i = 0; i < 4; ++i) {
      columns.push_back({i, view->header()->sectionViewportPosition(i), view->header()->sectionSize(i),
                         static_cast<QAbstractItemView*>(view)->sizeHintForColumn(i)});
    }
    dialog->reject();
  });
  desktop.open_dialog({"获取速度文件的保存路径，任意选择一个文件或给定一个文件名即可！", "", true});
  ASSERT_EQ(columns.size(), 4u);
  for (const column& c : columns) {
    EXPECT_GE(c.position, 0) << c.section;
    EXPECT_LE(c.position + c.size, list_width) << c.section;  // the whole column in sight
    if (c.section > 0) {
      EXPECT_GE(c.size, c.needed) << c.section;  // the texts uncut
    }
  }
}

TEST_F(qt_desktop_services, speed_file_dialog_takes_a_name_that_does_not_exist_yet) {
  const std::string file = folder.file("new name.txt");
  when_modal([&](QWidget& modal) {
    auto* dialog = qobject_cast<QFileDialog*>(&modal);
    ASSERT_NE(dialog, nullptr);
    dialog->selectFile(QString::fromStdString(file));
    static_cast<QDialog*>(dialog)->accept();  // as the Open button does
  });
  EXPECT_EQ(desktop.open_dialog({"速度文件", "", true}), file);
}

TEST_F(qt_desktop_services, cancelled_dialog_gives_nothing) {
  when_modal([](QWidget& modal) { qobject_cast<QDialog*>(&modal)->reject(); });
  EXPECT_EQ(desktop.open_dialog({"读取断链资料", "", false}), std::nullopt);
}

TEST_F(qt_desktop_services, message_boxes_carry_their_icon_text_and_title) {
  const std::pair<message_icon, QMessageBox::Icon> rows[] = {
      {message_icon::none, QMessageBox::NoIcon},
      {message_icon::critical, QMessageBox::Critical},
      {message_icon::question, QMessageBox::Question},
      {message_icon::exclamation, QMessageBox::Warning},
      {message_icon::information, QMessageBox::Information},
  };
  for (const auto& [icon, expected] : rows) {
    QMessageBox::Icon seen = QMessageBox::NoIcon;
    QString text, title;
    int buttons = 0;
    when_modal([&](QWidget& modal) {
      auto* box = qobject_cast<QMessageBox*>(&modal);
      ASSERT_NE(box, nullptr);
      seen = box->icon();
      text = box->text();
      title = box->windowTitle();
      buttons = static_cast<int>(box->buttons().size());
      box->accept();
    });
    desktop.message_box("数据文件格式有误！", "提示", icon);
    EXPECT_EQ(seen, expected) << static_cast<int>(icon);
    EXPECT_EQ(text, "数据文件格式有误！");
    EXPECT_EQ(title, "提示");
    EXPECT_EQ(buttons, 1);
  }
}

TEST_F(qt_desktop_services, activates_only_a_shown_window_of_that_caption) {
  QWidget main_window;
  main_window.setWindowTitle(QString::fromUtf8(main_window_caption));
  EXPECT_FALSE(desktop.activate_window(main_window_caption));  // not shown yet
  main_window.show();
  EXPECT_TRUE(desktop.activate_window(main_window_caption));
  EXPECT_FALSE(desktop.activate_window("运行速度计算"));
}

// A missing file went to the launcher as a bare path, which reported success for it; nothing is
// started for these, and no message of the program's own appears.
TEST_F(qt_desktop_services, refuses_a_missing_file) {
  EXPECT_FALSE(desktop.open_with_default_program(folder.file("Book1.xlsx")));
  EXPECT_FALSE(desktop.open_with_default_program(""));
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// A stand-in launcher first on the path for as long as it lives: it notes the file it is given
// and ends with the code it is told.
class stand_in_launcher {
 public:
  explicit stand_in_launcher(const testing::temp_folder& folder)
      : bin_(folder.file("bin")), seen_(folder.file("seen")), old_path_(qEnvironmentVariable("PATH").toStdString()) {
    std::filesystem::create_directory(bin_);
    qputenv("PATH", QByteArray::fromStdString(bin_ + ":" + old_path_));
  }
  ~stand_in_launcher() { qputenv("PATH", QByteArray::fromStdString(old_path_)); }

  void answer(int exit_code) {
    const std::string launcher = bin_ + "/xdg-open";
    testing::write_file(launcher, "#!/bin/sh\nprintf '%s' \"$1\" > '" + seen_ + "'\nexit " +
                                      std::to_string(exit_code) + "\n");
    std::filesystem::permissions(launcher, std::filesystem::perms::owner_all);
    std::filesystem::remove(seen_);
  }
  // The file of the last start, empty when it was not started.
  std::string seen() const {
    std::ifstream in(seen_);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  std::string bin_, seen_, old_path_;
};

// The launcher found no program for a workbook and said so, but the opening still counted as a
// success, so the user never learnt the file's name.
TEST_F(qt_desktop_services, a_file_opens_through_the_launcher_whose_answer_counts) {
  stand_in_launcher launcher(folder);
  const std::string workbook = folder.file("Book1.xlsx");
  testing::write_file(workbook, "x");

  struct row {
    const char* name;
    int exit_code;
    bool expected;
  };
  const row rows[] = {{"a program opened it", 0, true}, {"no program for the file", 3, false}};
  for (const row& r : rows) {
    launcher.answer(r.exit_code);
    EXPECT_EQ(desktop.open_with_default_program(workbook), r.expected) << r.name;
    EXPECT_EQ(launcher.seen(), workbook) << r.name;
  }
}

// F1 and "  帮  助" did nothing when the help file was missing or nothing could open it: the
// default program says nothing, where the help viewer the program was made for answers itself.
TEST_F(qt_desktop_services, help_names_a_missing_or_unopened_help_file) {
  stand_in_launcher launcher(folder);
  const std::string help = folder.file("kestro.chm");
  struct row {
    const char* name;
    bool present;
    int exit_code;
    bool shown;
    std::string message;  // empty: no message
  };
  const row rows[] = {
      {"no help file", false, 0, false, "找不到帮助文件 " + help + "。"},
      {"nothing can open it", true, 3, false, "无法打开帮助文件 " + help + "，没有可以打开它的程序。"},
      {"it opens", true, 0, true, ""},
  };
  for (const row& r : rows) {
    std::filesystem::remove(help);
    if (r.present) testing::write_file(help, "help");
    launcher.answer(r.exit_code);
    std::vector<std::string> boxes;  // title, text and buttons of every box shown
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        QStringList buttons;
        for (QAbstractButton* b : box->buttons()) buttons << b->text();
        boxes.push_back((QStringList{box->windowTitle(), box->text()} + buttons).join(" | ").toStdString());
        box->accept();
      }
    });
    watch.start(10);
    EXPECT_EQ(desktop.show_help(help), r.shown) << r.name;
    watch.stop();
    std::vector<std::string> expected;
    if (!r.message.empty()) expected.push_back("提示 | " + r.message + " | 确定");
    EXPECT_EQ(boxes, expected) << r.name;
    EXPECT_EQ(launcher.seen(), r.present ? help : "") << r.name;
  }
}

}  // namespace
}  // namespace yxsd
