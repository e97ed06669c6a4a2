#pragma once
// A fresh folder per test under the system temporary folder, and writing small files into it.
// ctest runs every test in a process of its own, many at once, so the folder's name holds the
// process id, the running test's name and a count.
#include <string>

namespace yxsd::testing {

// Made when constructed, removed with everything in it when the object goes (kept when the
// environment variable YXSD_KEEP_TEST_FILES is set, to look at what a test wrote).
class temp_folder {
 public:
  // `stem` starts the folder's name, so that leftovers show which tests made them.
  explicit temp_folder(const std::string& stem = "yxsd");
  ~temp_folder();
  temp_folder(const temp_folder&) = delete;
  temp_folder& operator=(const temp_folder&) = delete;

  const std::string& path() const { return path_; }
  // The path of `name` inside the folder (nothing is made).
  std::string file(const std::string& name) const;

 private:
  std::string path_;
};

// A fresh folder that is the documents folder (where new workbooks and drawings go) from its
// making on.
class documents_in_temp_folder : public temp_folder {
 public:
  explicit documents_in_temp_folder(const std::string& stem = "yxsd-documents");
};

// Writes the bytes as they are (no line-end translation), replacing the file; throws
// std::runtime_error when the file cannot be written.
void write_file(const std::string& path, const std::string& bytes);

}  // namespace yxsd::testing
