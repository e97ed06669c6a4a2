#pragma once
// Input files for the initialisation-run tests: a folder of its own per test, files written in
// GBK with CR LF as the users' files are.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/code_page.h"
#include "support/temp_folder.h"

namespace yxsd::testing {

class route_folder {
 public:
  route_folder() : folder_("yxsd_speed") {}

  // Writes the lines (UTF-8 in the test) as GBK, each ended by CR LF; returns the path.
  std::string write(const std::string& name, const std::vector<std::string>& lines) const {
    std::string text;
    for (const auto& l : lines) text += l + "\r\n";
    return write_bytes(name, utf8_to_gbk(text));
  }

  std::string write_bytes(const std::string& name, const std::string& bytes) const {
    const std::string p = file(name);
    write_file(p, bytes);
    return p;
  }

  std::string file(const std::string& name) const { return folder_.file(name); }
  std::filesystem::path path() const { return folder_.path(); }

 private:
  temp_folder folder_;
};

inline std::string speed_data(const std::string& name) { return std::string(YXSD_TEST_DATA) + "/speed/" + name; }

}  // namespace yxsd::testing
