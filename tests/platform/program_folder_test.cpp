/*
 * Checks how paths below the program folder are joined and how numbered document files are handed
 * out. Both folders are set by free functions and remembered between calls, so each test sets the
 * folder it needs before asking for a path.
 */
#include "platform/program_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/failures.h"
#include "support/temp_folder.h"

namespace yxsd {
namespace {

namespace fs = std::filesystem;

TEST(program_file_path, joins_without_a_doubled_separator) {
  set_program_folder("/opt/yxsd");
  EXPECT_EQ(program_file_path("Kestro.ini"), "/opt/yxsd/Kestro.ini");
  // The root already ends in a separator, so simply adding another would give "//Kestro.ini".
  set_program_folder("/");
  EXPECT_EQ(program_file_path("Kestro.ini"), "/Kestro.ini");
}

TEST(next_document_path, counts_up_and_never_hands_out_an_existing_file) {
  testing::temp_folder temp("yxsd-documents");
  const fs::path folder = fs::path(temp.path()) / "documents";  // not there yet
  set_documents_folder(folder.string());
  std::string first = next_document_path("Sheet", ".tmp");
  EXPECT_EQ(first, (folder / "Sheet1.tmp").string());
  EXPECT_TRUE(fs::exists(first));  // made at once, so nobody else takes the name
  testing::write_file((folder / "Sheet3.tmp").string(), "someone else's");
  EXPECT_EQ(next_document_path("Sheet", ".tmp"), (folder / "Sheet2.tmp").string());
  // Number 3 is taken by the foreign file, so the call after Sheet2 has to pass over it and give
  // 4.
  EXPECT_EQ(next_document_path("Sheet", ".tmp"), (folder / "Sheet4.tmp").string());
  std::ifstream kept(folder / "Sheet3.tmp");
  std::string text;
  std::getline(kept, text);
  EXPECT_EQ(text, "someone else's");
}

TEST(next_document_path, a_folder_that_cannot_be_made_fails) {
  testing::temp_folder temp("yxsd-not-a-folder");
  const fs::path file = temp.file("file");
  testing::write_file(file.string(), "x");
  // A regular file stands where a parent folder is needed, so creating the folder fails whatever
  // rights the user has.
  set_documents_folder((file / "sub").string());
  EXPECT_THROW(next_document_path("Book", ".xlsx"), file_error);
}

}  // namespace
}  // namespace yxsd
