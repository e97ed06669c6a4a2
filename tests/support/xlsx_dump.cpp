/*
 * Runs a Python reader over a written .xlsx and sorts its tab-separated lines into lookups for
 * tests. read_xlsx splits each line, puts merge lines into a set, and lets key_fields say how many
 * leading fields form a map key; the rest becomes the value. get and on_sheet rebuild the same
 * tab-joined keys, so key widths and lookups must agree. Values stay escaped until undumped_text
 * is applied.
 */
#include "support/xlsx_dump.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "support/python_with.h"

namespace yxsd::testing {
namespace {

// Empty fields are kept: "a\t\tb" gives "a", "" and "b". An empty line still gives one empty
// field, so read_xlsx can look at fields[0] unchecked.
std::vector<std::string> split_tabs(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    std::size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab - start));
    if (tab == std::string::npos) return fields;
    start = tab + 1;
  }
}

std::size_t key_fields(const std::string& kind) {
  if (kind == "sheets" || kind == "active" || kind == "formats") return 1;
  if (kind == "titles" || kind == "margins" || kind == "paper" || kind == "row_breaks" || kind.starts_with("raw_"))
    return 2;
  return 3;
}

std::string join(const std::vector<std::string>& fields, std::size_t from, std::size_t to) {
  std::string out;
  for (std::size_t i = from; i < to && i < fields.size(); ++i) {
    if (i > from) out += '\t';
    out += fields[i];
  }
  return out;
}

}  // namespace

std::string xlsx_dump::get(const std::string& kind, const std::string& sheet, const std::string& where) const {
  std::string key = kind;
  if (!sheet.empty()) key += "\t" + sheet;
  if (!where.empty()) key += "\t" + where;
  auto found = facts.find(key);
  return found == facts.end() ? "(missing)" : found->second;
}

std::map<std::string, std::string> xlsx_dump::on_sheet(const std::string& kind, const std::string& sheet) const {
  // The closing tab keeps "Sheet1" from also matching "Sheet10". The map is sorted, so the
  // matching keys stand together and the loop may stop at the first other one.
  const std::string prefix = kind + "\t" + sheet + "\t";
  std::map<std::string, std::string> found;
  for (auto at = facts.lower_bound(prefix); at != facts.end() && at->first.starts_with(prefix); ++at)
    found.emplace(at->first.substr(prefix.size()), at->second);
  return found;
}

std::string undumped_text(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A backslash at the very end has nothing to escape and is kept as it is.
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    const char escaped = text[++i];
    out += escaped == 'n' ? '\n' : escaped == 't' ? '\t' : escaped;
  }
  return out;
}

bool xlsx_reader_available() { return python_with("openpyxl").has_value(); }

std::optional<xlsx_dump> read_xlsx(const std::string& path) {
  const std::optional<std::string> python = python_with("openpyxl");
  if (!python) {
    ADD_FAILURE() << "no python3 with openpyxl to read " << path;
    return std::nullopt;
  }
  const command_result run = run_reader(*python, file_reader::xlsx, path);
  if (run.exit_code != 0) {
    ADD_FAILURE() << "openpyxl cannot read " << path << ":\n" << run.output;
    return std::nullopt;
  }
  const std::string& output = run.output;
  xlsx_dump dump;
  std::istringstream lines(output);
  std::string line;
  while (std::getline(lines, line)) {
    std::vector<std::string> fields = split_tabs(line);
    if (fields[0] == "merge") {
      dump.merges.insert(join(fields, 1, fields.size()));
      continue;
    }
    std::size_t k = key_fields(fields[0]);
    // A later line with the same key replaces the earlier one.
    dump.facts[join(fields, 0, k)] = join(fields, k, fields.size());
  }
  return dump;
}

}  // namespace yxsd::testing
