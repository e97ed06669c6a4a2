#pragma once
// Reads a written .xlsx back through python3-openpyxl (read_xlsx.py) into facts a test can ask for.
#include <map>
#include <optional>
#include <set>
#include <string>

namespace yxsd::testing {

struct xlsx_dump {
  // "kind\tsheet\twhere" (or "kind\tsheet", "kind") -> the remaining fields, tab-separated.
  std::map<std::string, std::string> facts;
  std::set<std::string> merges;  // "sheet\tA1:N1"

  // The fact's fields, or "(missing)".
  std::string get(const std::string& kind, const std::string& sheet = "", const std::string& where = "") const;
  // Every fact of one kind on one sheet: where ("B3", "C", "500", ...) -> the remaining fields.
  std::map<std::string, std::string> on_sheet(const std::string& kind, const std::string& sheet) const;
};

// A field of the dump with its escapes (of backslashes, line feeds and tabs) undone.
std::string undumped_text(const std::string& text);

// True when a python3 with openpyxl is there to read files back.
bool xlsx_reader_available();

// The file's facts; fails the test (ADD_FAILURE) and returns nothing when the file cannot be read.
std::optional<xlsx_dump> read_xlsx(const std::string& path);

}  // namespace yxsd::testing
