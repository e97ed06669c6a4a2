/*
 * Checks file_exists against real entries in a temporary folder: one file is written first, then
 * each path in a table of named rows is asked about and the answer compared.
 */
#include "platform/file_exists.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace yxsd {
namespace {

TEST(file_exists, cases) {
  testing::temp_folder temp("yxsd-exists");
  const std::string& folder = temp.path();
  std::string file = temp.file("tk.dwg");
  // The file has to be on disk before the rows are walked, since both its own path and the path
  // below it depend on it.
  testing::write_file(file, "x");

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
}

}  // namespace
}  // namespace yxsd
