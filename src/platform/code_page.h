#pragma once
// Text of the system code page (GBK, code page 936) on disk, UTF-8 inside the program.
#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace yxsd {

// One character of a UTF-8 text. A byte that starts no valid sequence (a continuation byte, a
// byte that never leads, a lead byte whose sequence is cut short, overlong, a surrogate or beyond
// U+10FFFF) is an invalid character of its own: the walk steps over that one byte and goes on
// with the next, so that every byte belongs to exactly one character and a sequence cut short
// does not swallow the character after it.
struct utf8_char {
  std::size_t offset = 0;  // of the first byte in the text
  std::string_view bytes;  // one to four bytes; one for an invalid byte
  char32_t code_point = 0;  // U+FFFD for an invalid byte
  bool valid = false;
};

// The character that starts at a byte offset inside the text (offset < text.size()).
utf8_char utf8_char_at(std::string_view text, std::size_t offset);

// The characters of a text in order: for (const utf8_char& c : utf8_chars(text)). The walk
// views the text, which must outlive it.
class utf8_chars {
 public:
  class iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = utf8_char;
    using difference_type = std::ptrdiff_t;
    using pointer = const utf8_char*;
    using reference = const utf8_char&;

    iterator() = default;
    iterator(std::string_view text, std::size_t offset) : text_(text) { load(offset); }
    reference operator*() const { return current_; }
    pointer operator->() const { return &current_; }
    iterator& operator++() {
      load(current_.offset + current_.bytes.size());
      return *this;
    }
    iterator operator++(int) {
      iterator before = *this;
      ++*this;
      return before;
    }
    bool operator==(const iterator& other) const { return current_.offset == other.current_.offset; }

   private:
    void load(std::size_t offset) {
      current_ = offset < text_.size() ? utf8_char_at(text_, offset) : utf8_char{offset, {}, 0, false};
    }
    std::string_view text_;
    utf8_char current_;
  };

  explicit utf8_chars(std::string_view text) : text_(text) {}
  iterator begin() const { return {text_, 0}; }
  iterator end() const { return {text_, text_.size()}; }

 private:
  std::string_view text_;
};

// The number of characters, each invalid byte counting as one.
std::size_t utf8_length(std::string_view text);

// The characters of a text as a list, for counting from its end; they view the text.
std::vector<utf8_char> utf8_char_list(std::string_view text);

// Whether every character of the text is valid.
bool is_valid_utf8(std::string_view bytes);

// GBK bytes to UTF-8; bytes that are not GBK throw conversion_error.
std::string gbk_to_utf8(std::string_view gbk);

// UTF-8 to GBK; a character GBK cannot hold throws conversion_error.
std::string utf8_to_gbk(std::string_view utf8);

// Input text as read from a file, in GBK or in UTF-8. Text with a byte-order mark, or valid UTF-8
// whose characters are all of three or four bytes (as Chinese is), is taken as UTF-8; anything
// else is read as GBK, and valid UTF-8 that is not GBK as UTF-8.
std::string decode_input(std::string_view bytes);

// Text of a file this program writes in GBK (the settings file). GBK comes first: some GBK texts
// ("模" is C4 A3) are also valid UTF-8 and would read as other characters; UTF-8 only for what
// GBK cannot read. A byte-order mark is dropped as decode_input drops it.
std::string decode_gbk_first(std::string_view bytes);

// The whole file as bytes; a file that cannot be opened or read throws file_error.
std::string read_file_bytes(const std::string& path);

// The lines of a text: CR LF and LF both end a line, and a last line without an end counts too.
std::vector<std::string> split_lines(const std::string& text);

// The lines of a text file, decoded with decode_input and split with split_lines.
std::vector<std::string> read_text_lines(const std::string& path);

}  // namespace yxsd
