#pragma once
// Text of the system code page (GBK, code page 936) on disk, UTF-8 inside the program.
#include <string>
#include <string_view>
#include <vector>

namespace yxsd {

bool is_valid_utf8(std::string_view bytes);

// GBK bytes to UTF-8; bytes that are not GBK throw conversion_error.
std::string gbk_to_utf8(std::string_view gbk);

// UTF-8 to GBK; a character GBK cannot hold throws conversion_error.
std::string utf8_to_gbk(std::string_view utf8);

// Input text as read from a file, in GBK or in UTF-8. Text with a byte-order mark, or valid UTF-8
// whose characters are all of three or four bytes (as Chinese is), is taken as UTF-8; anything
// else is read as GBK, and valid UTF-8 that is not GBK as UTF-8.
std::string decode_input(std::string_view bytes);

// The whole file as bytes; a file that cannot be opened or read throws file_error.
std::string read_file_bytes(const std::string& path);

// The lines of a text: CR LF and LF both end a line, and a last line without an end counts too.
std::vector<std::string> split_lines(const std::string& text);

// The lines of a text file, decoded with decode_input and split with split_lines.
std::vector<std::string> read_text_lines(const std::string& path);

}  // namespace yxsd
