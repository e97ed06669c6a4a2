#pragma once
// A desktop for the benchmarks: opens nothing and remembers the file written, so that the
// benchmark can remove it.
#include <optional>
#include <string>

#include "platform/desktop.h"

namespace yxsd {

class quiet_desktop : public desktop {
 public:
  std::string last_opened;
  std::string last_message;
  std::optional<std::string> open_dialog(const open_dialog_request&) override { return std::nullopt; }
  void message_box(const std::string& text, const std::string&, message_icon) override { last_message = text; }
  bool activate_window(const std::string&) override { return true; }
  bool open_with_default_program(const std::string& path) override {
    last_opened = path;
    return true;
  }
  bool show_help(const std::string&) override { return true; }
};

}  // namespace yxsd
