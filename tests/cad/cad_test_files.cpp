/*
 * Gives the CAD tests a scratch folder and two ways to look at a DXF file. One reads the file as
 * pairs of group code and value, from which the groups of one object and then the values of one
 * code can be picked. The other hands the file to a Python script and returns its output as lines.
 * An empty optional from the second way means that the check could not be made, not that the file
 * is bad.
 */
#include "cad_test_files.h"

#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace yxsd::cad::testing {
namespace {

std::string trim(std::string s) {
  while (!s.empty() && (s.back() == '\r' || s.back() == ' ')) s.pop_back();
  std::size_t b = s.find_first_not_of(' ');
  return b == std::string::npos ? "" : s.substr(b);
}

std::string run(const std::string& command, int& status) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) {
    status = -1;
    return out;
  }
  std::array<char, 4096> buf;
  while (std::size_t n = std::fread(buf.data(), 1, buf.size(), pipe)) out.append(buf.data(), n);
  int raw = pclose(pipe);
  // A process ended by a signal has no exit code and gives -1, like a pipe that could not be
  // opened.
  status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return out;
}

// The Debian python3 holds python3-ezdxf; another python3 earlier on the PATH may not.
std::optional<std::string> python_with_ezdxf() {
  for (const char* candidate : {"/usr/bin/python3", "python3"}) {
    int status = 0;
    run(std::string(candidate) + " -c 'import ezdxf' 2>/dev/null", status);
    if (status == 0) return std::string(candidate);
  }
  return std::nullopt;
}

}  // namespace

temp_folder::temp_folder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "yxsd-cad-XXXXXX").string();
  // mkdtemp writes the unique name over the X's in place, so pattern holds the real path
  // afterwards.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  path_ = pattern;
}

temp_folder::~temp_folder() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::vector<group> read_groups(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<group> groups;
  std::string code, value;
  while (std::getline(in, code) && std::getline(in, value)) {
    if (!value.empty() && value.back() == '\r') value.pop_back();
    // Only the code is trimmed, since spaces in a value may belong to it. A code line that is not
    // a number makes stoi throw.
    groups.emplace_back(std::stoi(trim(code)), value);
  }
  return groups;
}

std::vector<group> object_groups(const std::vector<group>& groups, const std::string& type, int skip) {
  std::vector<group> found;
  for (std::size_t i = 0; i < groups.size(); ++i) {
    if (groups[i].first != 0 || groups[i].second != type) continue;
    // With skip = 1 the first match lowers it to 0 and is passed over, and the second is taken.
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
  // The search starts Python, so it is done once and its result, found or not, is kept.
  static const std::optional<std::string> python = python_with_ezdxf();
  if (!python) return std::nullopt;
  std::string script = std::string(YXSD_TEST_DATA) + "/../cad/read_dxf.py";
  int status = 0;
  // Error output is joined in, so a failure of the script shows up in the returned lines.
  std::string out = run(*python + " '" + script + "' '" + path + "' 2>&1", status);
  if (status == 3) return std::nullopt;
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < out.size()) {
    std::size_t end = out.find('\n', start);
    if (end == std::string::npos) end = out.size();
    lines.push_back(out.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

}  // namespace yxsd::cad::testing
