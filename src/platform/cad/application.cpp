// The CAD program: one per process, started by the first drawing command, attached by the later ones.
#include <memory>
#include <optional>

#include "platform/cad/cad.h"
#include "platform/cad/test_access.h"
#include "platform/failures.h"

namespace yxsd::cad {
namespace {

// The process's CAD program, reached only by connection and test_access.
struct process_program {
  std::unique_ptr<application> running;
  std::optional<std::string> start_failure;  // the description the next start fails with
};

process_program& program() {
  static process_program one;
  return one;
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

application* connection::attach() {
  acad_app = program().running.get();
  return acad_app;
}

application& connection::start() {
  process_program& p = program();
  if (p.start_failure) {
    std::string description = *p.start_failure;
    p.start_failure.reset();
    throw automation_error(description);
  }
  if (!p.running) p.running.reset(new application());
  acad_app = p.running.get();
  return *acad_app;
}

void test_access::quit_application() { program().running.reset(); }

void test_access::fail_next_start(const std::string& description) { program().start_failure = description; }

void test_access::remove_member(application& app, const std::string& member) { app.missing_.insert(member); }

}  // namespace yxsd::cad
