/*
 * Reads DXF files for the tests in two ways. One gives a flat list of group codes and values, from
 * which a single object and then its values for a code can be picked. The other gives the lines
 * that a Python reader prints through ezdxf, or no result where ezdxf is not available.
 */
#include "cad_test_files.h"

#include <fstream>

#include "support/python_with.h"

namespace yxsd::cad::testing {
namespace {

std::string trim(std::string s) {
  while (!s.empty() && (s.back() == '\r' || s.back() == ' ')) s.pop_back();
  std::size_t b = s.find_first_not_of(' ');
  return b == std::string::npos ? "" : s.substr(b);
}

}  // namespace

std::vector<group> read_groups(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<group> groups;
  std::string code, value;
  // Code and value alternate line by line; a code left without a value at the end is dropped.
  while (std::getline(in, code) && std::getline(in, value)) {
    if (!value.empty() && value.back() == '\r') value.pop_back();
    groups.emplace_back(std::stoi(trim(code)), value);
  }
  return groups;
}

// Returns the object from its code 0 up to the next code 0, or nothing when too few match; skip =
// 1 passes over the first match.
std::vector<group> object_groups(const std::vector<group>& groups, const std::string& type, int skip) {
  std::vector<group> found;
  for (std::size_t i = 0; i < groups.size(); ++i) {
    if (groups[i].first != 0 || groups[i].second != type) continue;
    if (skip-- > 0) continue;
    found.push_back(groups[i]);
    for (std::size_t k = i + 1; k < groups.size() && groups[k].first != 0; ++k) found.push_back(groups[k]);
    break;
  }
  return found;
}

std::vector<std::string> values(const std::vector<group>& groups, int code) {
  std::vector<std::string> found;
  for (const auto& g : groups)
    if (g.first == code) found.push_back(g.second);
  return found;
}

std::optional<std::vector<std::string>> read_with_ezdxf(const std::string& path) {
  const std::optional<std::string> python = yxsd::testing::python_with("ezdxf");
  if (!python) return std::nullopt;
  const yxsd::testing::command_result run = yxsd::testing::run_reader(*python, yxsd::testing::file_reader::dxf, path);
  if (run.exit_code == yxsd::testing::reader_module_missing) return std::nullopt;
  const std::string& out = run.output;
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < out.size()) {
    std::size_t end = out.find('\n', start);
    // A last line without a line end still counts, and a final line end adds no empty line.
    if (end == std::string::npos) end = out.size();
    lines.push_back(out.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

}  // namespace yxsd::cad::testing
