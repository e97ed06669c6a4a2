#pragma once
// A desktop that answers dialogs from a queue and records what the program asked of it.
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/desktop.h"

namespace yxsd::testing {

struct recorded_message {
  std::string text;
  std::string title;
  message_icon icon;
};

class scripted_desktop : public desktop {
 public:
  // Answers for the coming open dialogs, in order; nothing = the user cancels.
  std::deque<std::optional<std::string>> dialog_answers;
  bool open_succeeds = true;   // what open_with_default_program reports
  bool help_succeeds = true;

  std::vector<open_dialog_request> dialogs;     // every dialog shown
  std::vector<recorded_message> messages;       // every message box shown
  std::vector<std::string> activated;           // every caption activated
  std::vector<std::string> opened;              // every file or address opened
  std::vector<std::string> help_shown;          // every help file shown
  std::vector<std::string> events;              // all of the above in order, as "kind:detail"

  std::optional<std::string> open_dialog(const open_dialog_request& request) override;
  void message_box(const std::string& text, const std::string& title, message_icon icon) override;
  bool activate_window(const std::string& caption) override;
  bool open_with_default_program(const std::string& path_or_address) override;
  bool show_help(const std::string& help_file) override;
};

}  // namespace yxsd::testing
