/*
 * Holds the program folder and the documents folder in function-local statics and builds paths
 * from them. The setters replace the stored value, which later calls then use. next_document_path
 * gets its folder through documents_folder, so the folder exists before a file is made in it.
 */
#include "platform/program_folder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "platform/failures.h"

namespace yxsd {
namespace {

std::string& program_folder_value() {
  // The working directory at the first call stands in until a folder is set.
  static std::string folder = std::filesystem::current_path().string();
  return folder;
}

std::string& documents_folder_value() {
  static std::string folder;
  return folder;
}

}  // namespace

void set_program_folder(const std::string& folder) { program_folder_value() = folder; }

const std::string& program_folder() { return program_folder_value(); }

std::string program_file_path(const std::string& file_name) {
  const std::string& folder = program_folder();
  if (!folder.empty() && folder.back() == '/') return folder + file_name;
  return folder + "/" + file_name;
}

void set_documents_folder(const std::string& folder) { documents_folder_value() = folder; }

std::string documents_folder() {
  std::string& folder = documents_folder_value();
  // Setting an empty folder brings this default back at the next call.
  if (folder.empty()) {
    folder = (std::filesystem::temp_directory_path() / ("yxsd-" + std::to_string(getuid()))).string();
  }
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) throw file_error("无法建立文件夹 " + folder);
  return folder;
}

std::string next_document_path(const std::string& stem, const std::string& extension) {
  static std::map<std::string, int> counters;
  std::filesystem::path folder(documents_folder());
  // The reference keeps the count between calls, so a number already passed is not tried again,
  // even if its file is gone.
  int& n = counters[stem + extension];
  for (;;) {
    ++n;
    std::filesystem::path p = folder / (stem + std::to_string(n) + extension);
    // Made here, exclusively, so that another program writing into the folder at the same
    // moment cannot have its file replaced.
    int fd = ::open(p.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0644);
    if (fd >= 0) {
      ::close(fd);
      return p.string();
    }
    // EEXIST means only that this number is taken; another error could recur at each number and
    // keep the loop running.
    if (errno != EEXIST) throw file_error("无法在文件夹 " + folder.string() + " 中建立文件");
  }
}

}  // namespace yxsd
