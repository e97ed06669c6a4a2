/*
 * Saves the workbooks of a visible application that have no written path yet and has the desktop
 * show each one. The path is recorded only after save_as succeeds, so a later call tries a failed
 * workbook again and skips those already written.
 */
#include <filesystem>

#include "platform/desktop.h"
#include "platform/program_folder.h"
#include "platform/written_document.h"
#include "platform/spreadsheet/spreadsheet.h"

namespace yxsd {

std::string workbook_saved_message(const std::string& path) { return written_document_message("表格", path); }

std::vector<std::string> finish_workbook(spreadsheet_connection& connection, desktop& desk) {
  std::vector<std::string> written;
  if (!connection.xl_app || !connection.xl_app->visible()) return written;
  application& app = *connection.xl_app;
  for (int i = 0; i < app.workbook_count(); ++i) {
    workbook& book = app.book(i);
    if (!book.written_path().empty()) continue;
    std::string path = next_document_path("Book", ".xlsx");
    try {
      book.save_as(path);
    } catch (...) {
      // The name was taken by an empty file; leave nothing behind.
      std::error_code ec;
      // With the error code a failed removal does not throw, so the save error is the one passed
      // on.
      std::filesystem::remove(path, ec);
      throw;
    }
    book.set_written_path(path);
    written.push_back(path);
    show_written_document(desk, "表格", path);
  }
  return written;
}

}  // namespace yxsd
