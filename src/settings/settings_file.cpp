/*
 * Saves the settings record as forty lines and loads it back. Saving builds all the bytes, checks
 * the target, writes a temporary file in the same folder and renames it over the target; a failed
 * file step ends in file_error. Loading reads, decodes, splits and parses, and turns a
 * program_error into an empty result, so a caller gets a complete record or none.
 */
#include "settings/settings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>

#include "platform/code_page.h"
#include "platform/failures.h"
#include "platform/number_text.h"
#include "platform/program_folder.h"
#include "platform/text.h"

namespace yxsd {
namespace {

constexpr int first_check_line = settings::text_count + 1;                        // 21
constexpr int first_option_line = first_check_line + settings::check_count;       // 37

// GBK for the whole text, "?" for each character it cannot hold.
std::string to_gbk_lenient(std::string_view utf8) {
  // The whole text is tried first; only when that fails is it converted character by character, so
  // that one unsuitable character costs a single "?" and not the line.
  try {
    return utf8_to_gbk(utf8);
  } catch (const conversion_error&) {
  }
  std::string out;
  for (const utf8_char& c : utf8_chars(utf8)) {
    try {
      out += utf8_to_gbk(c.bytes);
    } catch (const conversion_error&) {
      out += '?';
    }
  }
  return out;
}


[[noreturn]] void fail_save(const std::string& path, const std::string& why) {
  throw file_error("cannot write the settings file " + path + ": " + why);
}

// A file of that name whose write permission is off everywhere stands for a read-only file:
// the save refuses it even for a user (root) whom the system would let write.
void refuse_read_only_target(const std::string& path, mode_t& mode) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    // Every failure of stat lands here, a file that does not exist yet being the ordinary case; a
    // folder that cannot be used then shows up when the temporary file is created.
    mode = 0644;
    return;
  }
  if (S_ISDIR(info.st_mode)) fail_save(path, "a folder has that name");
  if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) fail_save(path, "the file is read-only");
  if (::access(path.c_str(), W_OK) != 0) fail_save(path, std::strerror(errno));
  // The permission bits go to the replacement file, which would otherwise change the access rights
  // of the settings file at each save.
  mode = info.st_mode & 07777;
}

void write_all(int fd, const std::string& bytes, const std::string& path) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    // A signal that interrupts the call before any byte is written only causes a retry. A short
    // write moves done forward and the loop sends the rest.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) fail_save(path, std::strerror(errno));
    done += static_cast<std::size_t>(n);
  }
}

// Writes the bytes to a new file beside the target; the file name of the new file.
std::string write_beside(const std::string& path, const std::string& bytes, mode_t mode) {
  // The same folder keeps both names on one file system, which rename needs to replace the target
  // in one step. mkstemp puts the name it made into temp itself.
  std::string temp = path + ".XXXXXX";
  int fd = ::mkstemp(temp.data());
  if (fd < 0) fail_save(path, std::strerror(errno));
  // fail_save builds its message from errno before the handler's close and unlink can change it.
  try {
    write_all(fd, bytes, path);
    // mkstemp creates the file for its owner alone, so the mode is set explicitly. The fsync comes
    // before the rename so that the final name does not point at content that has not reached the
    // disk.
    if (::fchmod(fd, mode) != 0 || ::fsync(fd) != 0) fail_save(path, std::strerror(errno));
  } catch (...) {
    ::close(fd);
    ::unlink(temp.c_str());
    throw;
  }
  if (::close(fd) != 0) {
    ::unlink(temp.c_str());
    fail_save(path, std::strerror(errno));
  }
  return temp;
}

}  // namespace

std::string settings_file_path() { return program_file_path(settings_file_name); }

std::vector<std::string> settings_file_lines(const settings& values) {
  std::vector<std::string> lines;
  lines.reserve(settings_line_count);
  for (int n = 1; n <= settings::text_count; ++n) lines.push_back(values.text(n));
  for (int n = 1; n <= settings::check_count; ++n) lines.push_back(std::to_string(values.check(n)));
  for (int n = 1; n <= settings::option_count; ++n) lines.push_back(values.option(n) ? "-1" : "0");
  return lines;
}

std::string settings_file_bytes(const settings& values) {
  std::string bytes;
  for (const std::string& line : settings_file_lines(values)) bytes += to_gbk_lenient(line) + "\r\n";
  return bytes;
}

void save_settings_file(const settings& values) { save_settings_file(values, settings_file_path()); }

void save_settings_file(const settings& values, const std::string& path) {
  const std::string bytes = settings_file_bytes(values);
  mode_t mode = 0644;
  refuse_read_only_target(path, mode);
  const std::string temp = write_beside(path, bytes, mode);
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    // unlink may overwrite errno, so the reason for the failed rename is kept first.
    int error = errno;
    ::unlink(temp.c_str());
    fail_save(path, std::strerror(error));
  }
}

std::optional<int> read_check_line(std::string_view line) {
  std::optional<double> value = read_strict(line);
  if (!value) return std::nullopt;
  // For example 0.5 gives 0, both 1.5 and 2.5 give 2, and 2.6 gives 3, which is refused. A value
  // such as -0.4 becomes negative zero, which equals 0.0 and is accepted.
  double rounded = std::nearbyint(*value);  // the default rounding mode: half to even
  if (rounded == 0.0) return 0;
  if (rounded == 1.0) return 1;
  if (rounded == 2.0) return 2;
  return std::nullopt;
}

std::optional<bool> read_option_line(std::string_view line) {
  const std::string word = trim_blanks(line);
  if (equals_ignoring_ascii_case(word, "true")) return true;
  if (equals_ignoring_ascii_case(word, "false")) return false;
  // Any number other than zero selects the button, which covers the "-1" that settings_file_lines
  // writes.
  std::optional<double> value = read_strict(line);
  if (!value) return std::nullopt;
  return *value != 0.0;
}

std::optional<settings> parse_settings_lines(const std::vector<std::string>& lines) {
  // The indexing below relies on this check, as it does not test the range again.
  if (lines.size() < static_cast<std::size_t>(settings_line_count)) return std::nullopt;
  settings values;
  for (int n = 1; n <= settings::text_count; ++n) values.text(n) = lines[static_cast<std::size_t>(n - 1)];
  for (int n = 1; n <= settings::check_count; ++n) {
    // first_check_line and n both count from 1, hence the - 2: check 1 is at 21 + 1 - 2 = 20, the
    // twenty-first line.
    auto state = read_check_line(lines[static_cast<std::size_t>(first_check_line + n - 2)]);
    if (!state) return std::nullopt;
    values.check(n) = *state;
  }
  for (int n = 1; n <= settings::option_count; ++n) {
    auto selected = read_option_line(lines[static_cast<std::size_t>(first_option_line + n - 2)]);
    if (!selected) return std::nullopt;
    values.option(n) = *selected;
  }
  // Applied in file order, a selected button clears its partner: the later line wins.
  if (values.draw_reverse) values.draw_forward = false;
  // Only a double selection is settled here; a pair with neither button selected stays that way.
  if (values.combined_segmentation) values.curve_one_segment = false;
  return values;
}

std::optional<settings> load_settings_file() { return load_settings_file(settings_file_path()); }

std::optional<settings> load_settings_file(const std::string& path) {
  try {
    return parse_settings_lines(split_lines(decode_gbk_first(read_file_bytes(path))));
  } catch (const program_error&) {
    return std::nullopt;  // cannot be opened or read, or not text of the code page
  }
}

}  // namespace yxsd
