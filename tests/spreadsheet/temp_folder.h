#pragma once
// A fresh folder per test for the written workbooks, removed at the end; ctest runs tests in
// parallel, each in its own process.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/program_folder.h"

namespace yxsd::testing {

class documents_in_temp_folder {
 public:
  documents_in_temp_folder() {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_ = std::filesystem::temp_directory_path() /
              ("yxsd-spreadsheet-" + std::to_string(getpid()) + "-" + test->test_suite_name() + "-" + test->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    set_documents_folder(folder_.string());
  }
  ~documents_in_temp_folder() {
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  std::string path(const std::string& name) const { return (folder_ / name).string(); }

 private:
  std::filesystem::path folder_;
};

}  // namespace yxsd::testing
