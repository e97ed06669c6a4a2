/*
 * Finds a python that has a given module and runs commands through the shell, handing back their
 * output and exit status. A test asks python_with first and passes the result to run_reader, which
 * builds the command line for run_command.
 */
#include "support/python_with.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace yxsd::testing {
namespace {

std::string shell_quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) {
    // Inside single quotes the shell has no escape, so the quote is closed, an escaped one added
    // and a new one opened: it's becomes 'it'\''s'.
    if (c == '\'') out += "'\\''";
    else out += c;
  }
  return out + "'";
}

}  // namespace

std::optional<std::string> python_with(const std::string& module) {
  static std::map<std::string, std::optional<std::string>> found;
  auto known = found.find(module);
  if (known != found.end()) return known->second;
  std::optional<std::string> python;
  for (const char* candidate : {"/usr/bin/python3", "python3"}) {
    const std::string probe = std::string(candidate) + " -c 'import " + module + "' >/dev/null 2>&1";
    const int status = std::system(probe.c_str());
    // std::system returns a wait status, not the exit code; WEXITSTATUS means something only after
    // a normal exit.
    if (status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
      python = candidate;
      break;
    }
  }
  // A failed search is stored too, so a missing module is not probed again.
  return found[module] = python;
}

command_result run_command(const std::string& command) {
  command_result result;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  std::array<char, 4096> buffer{};
  while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) result.output.append(buffer.data(), n);
  // The output is read to its end first, so the command cannot block on a full pipe while pclose
  // waits for it.
  const int status = pclose(pipe);
  result.exit_code = status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

command_result run_reader(const std::string& python, file_reader reader, const std::string& path) {
  const char* script = reader == file_reader::xlsx ? YXSD_XLSX_READER : YXSD_DXF_READER;
  const char* options = reader == file_reader::dxf_json ? " --json" : "";
  return run_command(python + " " + shell_quoted(script) + options + " " + shell_quoted(path) + " 2>&1");
}

}  // namespace yxsd::testing
