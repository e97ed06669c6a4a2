// The end of a drawing command: the drawing written as a new file and opened.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "cad_test_files.h"
#include "platform/cad/cad.h"
#include "platform/cad/document_file.h"
#include "platform/cad/test_access.h"
#include "platform/failures.h"
#include "platform/program_folder.h"
#include "support/scripted_desktop.h"

namespace yxsd::cad {
namespace {

// Reads in binary mode so that the bytes are compared unchanged. A file that cannot be opened
// gives an empty string.
std::string contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Points the documents folder at a fresh temporary folder before anything is drawn, so
// finish_document writes there. The scripted desktop stands in for the real one and records the
// files opened and messages shown.
class document_finish : public ::testing::Test {
 protected:
  void SetUp() override {
    test_access::quit_application();
    set_documents_folder(folder.path());
  }
  void TearDown() override { test_access::quit_application(); }

  connection program;
  testing::temp_folder folder;
  yxsd::testing::scripted_desktop shell;
};

TEST_F(document_finish, the_drawing_goes_to_a_new_file_that_is_opened) {
  document& drawing = program.start().add_document("acad.dwt");
  drawing.model_space().add_line({0, 0, 0}, {1, 1, 0});
  std::optional<std::string> path = finish_document(program, shell);
  ASSERT_TRUE(path);
  std::filesystem::path written(*path);
  EXPECT_EQ(written.parent_path(), std::filesystem::path(folder.path()));
  // Searching backwards from position 0 can only match at the start, so this checks the prefix;
  // the number after it is left open.
  EXPECT_EQ(written.filename().string().rfind("Drawing", 0), 0u);
  EXPECT_EQ(written.extension(), ".dxf");
  EXPECT_TRUE(std::filesystem::is_regular_file(written));
  EXPECT_EQ(shell.opened, std::vector<std::string>{*path});
  EXPECT_TRUE(shell.messages.empty());
  // The document remembers its path, and the next call relies on the drawing no longer counting as
  // changed.
  EXPECT_EQ(drawing.saved_path(), *path);
  // Nothing new since: nothing more to write.
  EXPECT_FALSE(finish_document(program, shell));
  EXPECT_EQ(shell.opened.size(), 1u);
}

TEST_F(document_finish, when_nothing_opens_the_file_a_message_names_it) {
  program.start().add_document("acad.dwt");
  // The drawing is still written and its path returned; the failed opening leads only to a
  // message.
  shell.open_succeeds = false;
  std::optional<std::string> path = finish_document(program, shell);
  ASSERT_TRUE(path);
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_EQ(shell.messages[0].text, "图形已保存为 " + *path + "，没有可以打开它的程序。");
  EXPECT_EQ(shell.messages[0].title, "提示");
  EXPECT_EQ(shell.messages[0].icon, message_icon::information);
}

TEST_F(document_finish, an_existing_file_is_never_replaced) {
  // Takes the names Drawing1.dxf to Drawing20.dxf in advance. Each file holds its own number, so
  // an overwritten one can be told from the rest.
  for (int n = 1; n <= 20; ++n) std::ofstream(folder.file("Drawing" + std::to_string(n) + ".dxf")) << "mine " << n;
  application& app = program.start();
  app.add_document("acad.dwt");
  std::optional<std::string> first = finish_document(program, shell);
  // A second unsaved drawing gives the next call something to write, and its name must also avoid
  // the file just made.
  app.add_document("acad.dwt");
  std::optional<std::string> second = finish_document(program, shell);
  ASSERT_TRUE(first && second);
  EXPECT_NE(*first, *second);
  for (int n = 1; n <= 20; ++n) {
    std::string mine = folder.file("Drawing" + std::to_string(n) + ".dxf");
    EXPECT_NE(*first, mine);
    EXPECT_NE(*second, mine);
    EXPECT_EQ(contents(mine), "mine " + std::to_string(n));
  }
}

TEST_F(document_finish, without_a_running_program_or_a_drawing_nothing_is_written) {
  // Attaching with no program running leaves nothing to finish; starting it afterwards gives a
  // program without a drawing. Both cases must return no path and leave the desktop untouched.
  program.attach();
  EXPECT_FALSE(finish_document(program, shell));
  program.start();
  EXPECT_FALSE(finish_document(program, shell));
  EXPECT_TRUE(shell.events.empty());
}

TEST_F(document_finish, a_folder_that_cannot_be_made_is_an_automation_error) {
  // A plain file stands where a parent folder would be needed, so creating the folder fails
  // whatever rights the test runs with.
  std::ofstream(folder.file("plain-file")) << "x";
  set_documents_folder(folder.file("plain-file/drawings"));
  document& drawing = program.start().add_document("acad.dwt");
  EXPECT_THROW(finish_document(program, shell), automation_error);
  // The failed attempt must not mark the drawing as saved, or its content would count as written.
  EXPECT_TRUE(drawing.unsaved());
  EXPECT_TRUE(shell.opened.empty());
}

}  // namespace
}  // namespace yxsd::cad
