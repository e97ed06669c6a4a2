/*
 * Hands a written file to the desktop's default program and shows a message with its path when
 * that call returns false.
 */
#include "platform/written_document.h"

namespace yxsd {

std::string written_document_message(const std::string& kind, const std::string& path) {
  return kind + "已保存为 " + path + "，没有可以打开它的程序。";
}

void show_written_document(desktop& shell, const std::string& kind, const std::string& path) {
  if (!shell.open_with_default_program(path))
    shell.message_box(written_document_message(kind, path), "提示", message_icon::information);
}

}  // namespace yxsd
