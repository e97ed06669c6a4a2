// SendCommand: the command texts the drawing types into the CAD command line.
#include <cmath>
#include <deque>
#include <optional>
#include <string>

#include "platform/cad/cad.h"
#include "platform/cad/cad_rules.h"
#include "platform/failures.h"
#include "platform/number_text.h"

namespace yxsd::cad {

// Splits one command text into a queue of inputs and carries out the commands in it against the
// drawing. The constructor splits the whole text first; run then takes a command name from the
// front, and its handler takes its options from the same queue, so a handler must consume exactly
// the inputs its command needs. Commands take effect as they are met: an error later in the text
// leaves the effects of earlier commands in place. text_ refers to the caller's string, which must
// outlive this object.
class command_line {
 public:
  command_line(document& drawing, const std::string& command_text) : drawing_(drawing), text_(command_text) {
    split();
  }

  void run() {
    while (!tokens_.empty()) {
      // An empty input where a command name is due matches no command and ends in unknown.
      std::string name = next("");
      if (same_name(name, "zoom"))
        zoom();
      else if (same_name(name, "erase"))
        erase();
      else if (same_name(name, "xclip"))
        xclip();
      else if (same_name(name, "xclipframe"))
        xclipframe();
      else
        unknown();
    }
  }

 private:
  // A blank or a carriage return ends each input, as on the keyboard; two in a row give an
  // empty input (Enter alone).
  void split() {
    // "erase all\r\r" gives three inputs: "erase", "all" and an empty one.
    std::string current;
    for (char c : text_) {
      if (c == ' ' || c == '\r') {
        tokens_.push_back(current);
        current.clear();
      } else {
        current += c;
      }
    }
    // Thrown from the constructor, so none of the commands has run yet.
    if (!current.empty()) throw automation_error("命令未以回车结束：" + shown());
  }

  std::string next(const char* command) {
    if (tokens_.empty()) throw automation_error(std::string("命令未完成：") + command + "，" + shown());
    std::string token = tokens_.front();
    tokens_.pop_front();
    return token;
  }

  void expect(const char* command, const char* wanted) {
    if (!same_name(next(command), wanted)) unknown();
  }

  [[noreturn]] void unknown() const { throw automation_error("未知的命令：" + shown()); }

  std::string shown() const {
    std::string s;
    for (char c : text_) s += c == '\r' ? std::string("\\r") : std::string(1, c);
    return s;
  }

  point corner(const char* command) {
    std::string token = next(command);
    std::size_t comma = token.find(',');
    std::optional<double> x, y;
    if (comma != std::string::npos) {
      x = read_plain(std::string_view(token).substr(0, comma));
      y = read_plain(std::string_view(token).substr(comma + 1));
    }
    if (!x || !y || std::abs(*x) > largest_value || std::abs(*y) > largest_value)
      throw automation_error("无效的点：" + token + "，" + shown());
    return {*x, *y};
  }

  void zoom() {
    std::string option = next("zoom");
    if (same_name(option, "w")) {
      point a = corner("zoom");
      point b = corner("zoom");
      drawing_.view_ = {false, a, b};
    } else if (same_name(option, "e")) {
      drawing_.view_ = {true, {}, {}};
    } else {
      unknown();
    }
  }

  void erase() {
    expect("erase", "all");
    if (!next("erase").empty()) unknown();
    drawing_.erase_all();
  }

  // Last object, end of selection, the default "new boundary", rectangular, two corners.
  void xclip() {
    // Three blanks after the "l" are needed: the first ends that input and the other two are the
    // empty ones read next.
    expect("xclip", "l");
    if (!next("xclip").empty() || !next("xclip").empty()) unknown();
    expect("xclip", "r");
    point a = corner("xclip");
    point b = corner("xclip");
    // All inputs are consumed before the drawing is looked at. With model space empty the cast of
    // null gives null, so that case ends in the same error.
    auto* reference = dynamic_cast<block_reference*>(drawing_.last_entity());
    if (!reference) throw automation_error("xclip：最后一个对象不是块参照");
    reference->set_clip({a, b});
  }

  void xclipframe() {
    std::string value = next("xclipframe");
    if (value != "0" && value != "1") throw automation_error("xclipframe 的值无效：" + value);
    drawing_.xclipframe_ = value == "0" ? 0 : 1;
    drawing_.touch();
  }

  document& drawing_;
  const std::string& text_;
  std::deque<std::string> tokens_;
};

void document::send_command(const std::string& command_text) {
  require("SendCommand");
  // Recorded before parsing, so a text that then fails is still in the list.
  sent_commands_.push_back(command_text);
  command_line(*this, command_text).run();
}

}  // namespace yxsd::cad
