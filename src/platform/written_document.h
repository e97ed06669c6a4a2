#pragma once
// Showing a workbook or drawing the program has just written: the user's default program opens
// it; when nothing can, a message names the file so that the user can find it.
#include <string>

#include "platform/desktop.h"

namespace yxsd {

// "<kind>已保存为 <path>，没有可以打开它的程序。"
std::string written_document_message(const std::string& kind, const std::string& path);

// kind: "表格" or "图形".
void show_written_document(desktop& shell, const std::string& kind, const std::string& path);

}  // namespace yxsd
