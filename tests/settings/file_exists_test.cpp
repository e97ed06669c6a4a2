/*
 * Runs file_exists over a table of paths in a fresh temporary folder; only an empty path and a
 * path that is really not found may give false.
 */
#include "platform/file_exists.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace yxsd {
namespace {

namespace fs = std::filesystem;

TEST(FileExists, Cases) {
  // mkdtemp replaces the six X in place, so the pattern must be a writable string.
  std::string pattern = (fs::temp_directory_path() / "yxsd-exists-XXXXXX").string();
  std::string folder = ::mkdtemp(pattern.data());
  std::string file = folder + "/tk.dwg";
  std::ofstream(file) << "x";

  struct row {
    const char* name;
    std::string path;
    bool expected;
  };
  const row rows[] = {
      {"empty", "", false},
      {"existing_file", file, true},
      {"existing_folder", folder, true},
      {"missing_file_in_existing_folder", folder + "/Kestro.ini", false},
      {"file_used_as_folder", file + "/Kestro.ini", true},  // another error than "not found"
  };
  for (const row& r : rows) EXPECT_EQ(file_exists(r.path), r.expected) << r.name;
  fs::remove_all(folder);
}

}  // namespace
}  // namespace yxsd
