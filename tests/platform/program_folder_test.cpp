#include "platform/program_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/failures.h"

namespace yxsd {
namespace {

namespace fs = std::filesystem;

TEST(ProgramFilePath, JoinsWithoutADoubledSeparator) {
  set_program_folder("/opt/yxsd");
  EXPECT_EQ(program_file_path("Kestro.ini"), "/opt/yxsd/Kestro.ini");
  set_program_folder("/");
  EXPECT_EQ(program_file_path("Kestro.ini"), "/Kestro.ini");
}

TEST(NextDocumentPath, CountsUpAndNeverHandsOutAnExistingFile) {
  fs::path folder = fs::temp_directory_path() / ("yxsd-documents-" + std::to_string(getpid()));
  fs::remove_all(folder);
  set_documents_folder(folder.string());
  std::string first = next_document_path("Sheet", ".tmp");
  EXPECT_EQ(first, (folder / "Sheet1.tmp").string());
  EXPECT_TRUE(fs::exists(first));  // made at once, so nobody else takes the name
  std::ofstream(folder / "Sheet3.tmp") << "someone else's";
  EXPECT_EQ(next_document_path("Sheet", ".tmp"), (folder / "Sheet2.tmp").string());
  EXPECT_EQ(next_document_path("Sheet", ".tmp"), (folder / "Sheet4.tmp").string());
  std::ifstream kept(folder / "Sheet3.tmp");
  std::string text;
  std::getline(kept, text);
  EXPECT_EQ(text, "someone else's");
  fs::remove_all(folder);
}

TEST(NextDocumentPath, AFolderThatCannotBeMadeFails) {
  fs::path file = fs::temp_directory_path() / ("yxsd-not-a-folder-" + std::to_string(getpid()));
  std::ofstream(file) << "x";
  set_documents_folder((file / "sub").string());
  EXPECT_THROW(next_document_path("Book", ".xlsx"), file_error);
  fs::remove(file);
}

}  // namespace
}  // namespace yxsd
