#pragma once
// Real readers for the written files are python modules (openpyxl, ezdxf); the tests call them
// through the two scripts beside this header and skip when no python3 has the module.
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

// What a reader prints for a file.
enum class file_reader {
  xlsx,      // read_xlsx.py (openpyxl): one tab-separated line per fact of the workbook
  dxf,       // read_dxf.py (ezdxf): one line per header value, layer, style, block and entity
  dxf_json,  // read_dxf.py --json: all of the drawing as one JSON tree
};

// Exit status of a reader whose python lacks its module. Both exit with 2 for a file they cannot
// read; read_dxf.py with 1 when the audit of the drawing found errors or made fixes.
inline constexpr int reader_module_missing = 3;

// Runs the reader through `python` (one that has its module) on the file; its errors are in the
// output too.
command_result run_reader(const std::string& python, file_reader reader, const std::string& path);

}  // namespace yxsd::testing
