#include "platform/desktop.h"
#include "platform/program_folder.h"
#include "platform/spreadsheet/spreadsheet.h"

namespace yxsd {

std::string workbook_saved_message(const std::string& path) {
  return "表格已保存为 " + path + "，没有可以打开它的程序。";
}

std::vector<std::string> finish_application(application& app, desktop& desk) {
  std::vector<std::string> written;
  if (!app.visible()) return written;
  for (int i = 0; i < app.workbook_count(); ++i) {
    workbook& book = app.book(i);
    if (!book.written_path().empty()) continue;
    std::string path = next_document_path("Book", ".xlsx");
    book.save_as(path);
    book.set_written_path(path);
    written.push_back(path);
    if (!desk.open_with_default_program(path)) {
      desk.message_box(workbook_saved_message(path), "提示", message_icon::information);
    }
  }
  return written;
}

std::vector<std::string> finish_workbook(spreadsheet_connection& connection, desktop& desk) {
  if (!connection.xl_app) return {};
  return finish_application(*connection.xl_app, desk);
}

}  // namespace yxsd
