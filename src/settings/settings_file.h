#pragma once
// The settings file "Kestro.ini" beside the program: the forty values of the settings record,
// one a line in record order, GBK text with CR LF line ends, option lines "-1" or "0".
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/settings.h"

namespace yxsd {

inline constexpr const char* settings_file_name = "Kestro.ini";
inline constexpr int settings_line_count = 40;

// The program folder joined with "Kestro.ini".
std::string settings_file_path();

// The forty lines (UTF-8, without line ends) the file holds for these values.
std::vector<std::string> settings_file_lines(const settings& values);

// The whole file as written: GBK, every line ended by CR LF. A character GBK cannot hold
// is written as "?", as the system's own conversion does.
std::string settings_file_bytes(const settings& values);

// Writes the file. The new content goes to a file beside the old one that then replaces it,
// so a save that fails part way leaves the previous file as it was. A read-only file of that
// name or a folder that cannot take the new file makes the save fail with file_error.
void save_settings_file(const settings& values);
void save_settings_file(const settings& values, const std::string& path);

// A check line: a number (blanks around it allowed) rounded half to even, which must be 0, 1 or 2.
std::optional<int> read_check_line(std::string_view line);

// An option line: True or False in any letter case, or any number (0 = not selected).
std::optional<bool> read_option_line(std::string_view line);

// The values of the first forty lines; nothing at the first line that is missing or refused.
// Lines after the fortieth are ignored.
std::optional<settings> parse_settings_lines(const std::vector<std::string>& lines);

// Reads the file (GBK or UTF-8; lines ended by CR LF or by LF alone). Nothing when it cannot
// be opened or read, or when a line is missing or refused; the caller then applies the defaults.
std::optional<settings> load_settings_file();
std::optional<settings> load_settings_file(const std::string& path);

// The forty built-in values.
inline settings default_settings() { return settings{}; }

}  // namespace yxsd
