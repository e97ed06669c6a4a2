/*
 * Stands in for the desktop in tests without showing or starting anything. Each call goes into the
 * list of its own kind and into events, which alone keeps the order between kinds.
 */
#include "support/scripted_desktop.h"

namespace yxsd::testing {

std::optional<std::string> scripted_desktop::open_dialog(const open_dialog_request& request) {
  dialogs.push_back(request);
  events.push_back("dialog:" + request.title);
  // An empty queue acts as a cancel, so an unexpected dialog shows only in dialogs and events.
  if (dialog_answers.empty()) return std::nullopt;
  auto answer = dialog_answers.front();
  dialog_answers.pop_front();
  return answer;
}

void scripted_desktop::message_box(const std::string& text, const std::string& title, message_icon icon) {
  messages.push_back({text, title, icon});
  events.push_back("message:" + text);
}

bool scripted_desktop::activate_window(const std::string& caption) {
  activated.push_back(caption);
  events.push_back("activate:" + caption);
  return true;
}

bool scripted_desktop::open_with_default_program(const std::string& path_or_address) {
  opened.push_back(path_or_address);
  events.push_back("open:" + path_or_address);
  // The request is recorded even when the test makes it fail.
  return open_succeeds;
}

bool scripted_desktop::show_help(const std::string& help_file) {
  help_shown.push_back(help_file);
  events.push_back("help:" + help_file);
  return help_succeeds;
}

}  // namespace yxsd::testing
