#pragma once
// Fixed-capacity tables with the program's own index ranges (1 to 1000, 0 to 20 ...).
// Access outside the bounds throws index_error: that is how the capacities are enforced.
#include <string>
#include <vector>

#include "platform/failures.h"

namespace yxsd {

template <class T>
class checked_table {
 public:
  checked_table(int first, int last) : first_(first), cells_(static_cast<std::size_t>(last - first + 1)) {}

  T& operator[](int i) { return cells_[offset(i)]; }
  const T& operator[](int i) const { return cells_[offset(i)]; }
  T& operator()(int i) { return cells_[offset(i)]; }
  const T& operator()(int i) const { return cells_[offset(i)]; }

  int first() const { return first_; }
  int last() const { return first_ + static_cast<int>(cells_.size()) - 1; }
  bool contains(int i) const { return i >= first() && i <= last(); }

  // Every element back to its empty value; the capacity stays.
  void clear() {
    for (auto& c : cells_) c = T{};
  }

 private:
  std::size_t offset(int i) const {
    if (!contains(i))
      throw index_error("index " + std::to_string(i) + " outside " + std::to_string(first()) + ".." +
                        std::to_string(last()));
    return static_cast<std::size_t>(i - first_);
  }

  int first_;
  std::vector<T> cells_;
};

// The usual table of the program: 1 to 1000.
inline constexpr int table1000_capacity = 1000;
template <class T>
struct table1000 : checked_table<T> {
  table1000() : checked_table<T>(1, table1000_capacity) {}
};

}  // namespace yxsd
