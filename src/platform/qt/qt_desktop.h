#pragma once
// The desktop services on Qt: file and message dialogs, window activation, the default program.
#include "platform/desktop.h"

class QWidget;

namespace yxsd {

class qt_desktop : public desktop {
 public:
  // Dialogs and messages are modal to this window (may be null).
  explicit qt_desktop(QWidget* owner = nullptr) : owner_(owner) {}
  void set_owner(QWidget* owner) { owner_ = owner; }

  std::optional<std::string> open_dialog(const open_dialog_request& request) override;
  void message_box(const std::string& text, const std::string& title, message_icon icon) override;
  bool activate_window(const std::string& caption) override;
  bool open_with_default_program(const std::string& path_or_address) override;
  bool show_help(const std::string& help_file) override;

 private:
  QWidget* owner_;
};

// "desc|pattern|desc|pattern" as a Qt filter "desc (pattern);;desc (pattern)", patterns split at ";".
std::string qt_filter_from_pairs(const std::string& pairs);

}  // namespace yxsd
