#pragma once
// Small text operations the program shares.
#include <string>
#include <string_view>

namespace yxsd {

// The text without its leading and trailing blanks (the space character; tabs stay).
std::string trim_blanks(std::string_view text);

// Equal but for the letter case of A to Z (names of the CAD program, words of the settings file).
bool equals_ignoring_ascii_case(std::string_view a, std::string_view b);

// A text as a message quotes it: in double quotes, and cut after its first characters with "……"
// when it is longer, so that a message stays short whatever text it quotes.
std::string quoted_head(std::string_view text);

}  // namespace yxsd
