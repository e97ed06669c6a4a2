#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "platform/program_folder.h"

namespace yxsd::testing {
namespace {

namespace fs = std::filesystem;

// "Suite.Name" of the running test, with only characters that are safe in a file name.
std::string running_test_name() {
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  if (!info) return "no-test";
  std::string name = std::string(info->test_suite_name()) + "." + info->name();
  for (char& c : name) {
    const bool safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                      c == '-' || c == '_';
    if (!safe) c = '_';
  }
  return name;
}

// Tests may change permissions inside the folder (read-only files and folders); give them back
// so that everything can be removed.
void allow_removal(const fs::path& folder) {
  std::error_code ec;
  fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ec);
  for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    std::error_code ignored;
    if (it->is_directory(ignored) && !it->is_symlink(ignored))
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
  }
}

}  // namespace

temp_folder::temp_folder(const std::string& stem) {
  static int count = 0;
  const fs::path base = fs::temp_directory_path();
  const std::string prefix = stem + "-" + std::to_string(::getpid()) + "-" + running_test_name() + "-";
  // A folder of the same name may be left from an earlier process with the same id: never reuse one.
  for (int attempt = 0; attempt < 1000; ++attempt) {
    const fs::path candidate = base / (prefix + std::to_string(++count));
    if (fs::create_directory(candidate)) {
      path_ = candidate.string();
      return;
    }
  }
  throw std::runtime_error("cannot make a temporary folder " + (base / prefix).string() + "N");
}

temp_folder::~temp_folder() {
  if (std::getenv("YXSD_KEEP_TEST_FILES")) return;
  std::error_code ec;
  fs::remove_all(path_, ec);
  if (ec) {
    allow_removal(path_);
    fs::remove_all(path_, ec);
  }
}

std::string temp_folder::file(const std::string& name) const { return (fs::path(path_) / name).string(); }

documents_in_temp_folder::documents_in_temp_folder(const std::string& stem) : temp_folder(stem) {
  set_documents_folder(path());
}

void write_file(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace yxsd::testing
