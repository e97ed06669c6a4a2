// The CAD program: one per process, started by the first drawing command, attached by the later ones.
#include <memory>
#include <optional>

#include "platform/cad/cad.h"
#include "platform/failures.h"

namespace yxsd::cad {
namespace {

std::unique_ptr<application>& running() {
  static std::unique_ptr<application> app;
  return app;
}

std::optional<std::string>& start_failure() {
  static std::optional<std::string> description;
  return description;
}

}  // namespace

application::application() = default;
application::~application() = default;

void application::require(const char* member) const {
  if (missing_.count(member)) throw missing_member_error(std::string("对象不支持该属性或方法：") + member);
}

void application::set_visible(bool shown) {
  require("Visible");
  visible_ = shown;
}

std::string application::caption() const {
  require("Caption");
  if (!active_) return "CAD";
  return "CAD - [" + active_->name() + ".dwg]";
}

const std::string& application::full_name() const {
  require("FullName");
  // A fixed, fictitious location: nothing is read from it (templates are not opened).
  static const std::string path = "/opt/cad/acad.exe";
  return path;
}

document& application::add_document(const std::string& template_path) {
  require("Documents");
  require("Add");
  documents_.push_back(
      std::make_unique<document>(*this, "Drawing" + std::to_string(documents_.size() + 1), template_path));
  active_ = documents_.back().get();
  return *active_;
}

application* running_application() { return running().get(); }

application& start_application() {
  if (start_failure()) {
    std::string description = *start_failure();
    start_failure().reset();
    throw automation_error(description);
  }
  if (!running()) running() = std::make_unique<application>();
  return *running();
}

void quit_application() { running().reset(); }

void fail_next_start(const std::string& description) { start_failure() = description; }

}  // namespace yxsd::cad
