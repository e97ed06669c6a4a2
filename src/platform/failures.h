#pragma once
// Failure kinds shared by every subsystem. A command handler catches them and shows its own message.
#include <stdexcept>
#include <string>

namespace yxsd {

// Base of every failure a command maps to its message.
struct program_error : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// An arithmetic operation that has no finite result (division by zero, log of 0, sqrt of a negative, ...).
struct arithmetic_error : program_error {
  using program_error::program_error;
};

// A table index outside the table's bounds.
struct index_error : program_error {
  using program_error::program_error;
};

// A text that must be a number and is not.
struct conversion_error : program_error {
  using program_error::program_error;
};

// A file that cannot be opened, read or written.
struct file_error : program_error {
  using program_error::program_error;
};

// A failure of the spreadsheet or CAD stand-in.
struct automation_error : program_error {
  using program_error::program_error;
};

// The outside program lacks a member the command calls.
struct missing_member_error : automation_error {
  using automation_error::automation_error;
};

}  // namespace yxsd
