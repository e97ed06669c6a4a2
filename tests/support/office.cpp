#include "support/office.h"

#include <cstdlib>

namespace yxsd::testing {
namespace {

// A conversion takes seconds, a first start with a new profile a few more; the limit ends only a
// LibreOffice that hangs.
constexpr int office_time_limit = 240;  // s

std::string quoted(const std::string& text) { return "'" + text + "'"; }

}  // namespace

std::optional<std::string> office_program() {
  static const std::optional<std::string> found = []() -> std::optional<std::string> {
    for (const char* candidate : {"soffice", "libreoffice"}) {
      const std::string probe = std::string("command -v ") + candidate + " >/dev/null 2>&1";
      if (std::system(probe.c_str()) == 0) return candidate;
    }
    return std::nullopt;
  }();
  return found;
}

command_result office_convert(const std::string& file, const std::string& filter, const std::string& folder) {
  const auto office = office_program();
  if (!office) return {};
  const std::string command = "timeout -k 10 " + std::to_string(office_time_limit) + " " + *office +
                              " -env:UserInstallation=file://" + folder + "/office-profile" +
                              " --headless --norestore --convert-to " + quoted(filter) + " --outdir " +
                              quoted(folder) + " " + quoted(file) + " 2>&1";
  return run_command(command);
}

}  // namespace yxsd::testing
