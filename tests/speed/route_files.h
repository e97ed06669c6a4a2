#pragma once
// Input files for the initialisation-run tests: a folder of its own per test (ctest runs the
// tests in parallel), files written in GBK with CR LF as the users' files are.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/code_page.h"

namespace yxsd::testing {

class route_folder {
 public:
  route_folder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name)
      if (c == '/') c = '_';
    path_ = std::filesystem::temp_directory_path() / ("yxsd_speed_" + name + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~route_folder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  route_folder(const route_folder&) = delete;
  route_folder& operator=(const route_folder&) = delete;

  // Writes the lines (UTF-8 in the test) as GBK, each ended by CR LF; returns the path.
  std::string write(const std::string& name, const std::vector<std::string>& lines) const {
    std::string text;
    for (const auto& l : lines) text += l + "\r\n";
    return write_bytes(name, utf8_to_gbk(text));
  }

  std::string write_bytes(const std::string& name, const std::string& bytes) const {
    const auto p = (path_ / name).string();
    std::ofstream out(p, std::ios::binary);
    out << bytes;
    return p;
  }

  std::string file(const std::string& name) const { return (path_ / name).string(); }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline std::string speed_data(const std::string& name) { return std::string(YXSD_TEST_DATA) + "/speed/" + name; }

}  // namespace yxsd::testing
