#pragma once
// The desktop services the program calls: dialogs, message boxes, window activation,
// opening a file or an address with the user's default program, the help viewer.
#include <optional>
#include <string>

namespace yxsd {

// The caption of the main window, which station messages bring to the front.
inline constexpr const char* main_window_caption = "运行速度计算 V2.5";

enum class message_icon { none, critical, question, exclamation, information };

struct open_dialog_request {
  std::string title;
  // Filter in the pairs form "文本文件(*.txt;*.jdx)|*.txt;*.jdx|所有文件（*.*)|*.*"; empty for none.
  std::string filter;
  // The file chosen need not exist (only its name is used).
  bool allow_new_file = false;
};

class desktop {
 public:
  virtual ~desktop() = default;

  // The chosen path, or nothing when the user cancels.
  virtual std::optional<std::string> open_dialog(const open_dialog_request& request) = 0;

  // A modal message with one OK button.
  virtual void message_box(const std::string& text, const std::string& title, message_icon icon) = 0;

  // Brings the top-level window with this caption to the front; false when there is none.
  virtual bool activate_window(const std::string& caption) = 0;

  // Opens a file or an address (http:, mailto:) with the user's default program; false when nothing could.
  virtual bool open_with_default_program(const std::string& path_or_address) = 0;

  // Shows the help file; false when it cannot be shown, which the viewer reports itself, if at all.
  virtual bool show_help(const std::string& help_file) = 0;
};

}  // namespace yxsd
