#pragma once
// Real readers for the written files are python modules (openpyxl, ezdxf); the tests call them
// through small scripts and skip when no python3 has the module.
#include <optional>
#include <string>

namespace yxsd::testing {

// The first python3 that imports `module`: /usr/bin/python3 (it holds the Debian python3-*
// packages), then the python3 on the PATH; nothing when neither does. Probed once per module.
std::optional<std::string> python_with(const std::string& module);

struct command_result {
  int exit_code = -1;  // -1 when the command could not be run or did not exit
  std::string output;  // its standard output (redirect 2>&1 in the command for the errors too)
};

// Runs the command through the shell and collects its standard output.
command_result run_command(const std::string& command);

}  // namespace yxsd::testing
