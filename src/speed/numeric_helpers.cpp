#include "speed/numeric_helpers.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace yxsd {

namespace {

// The selection sort both helpers are defined by: at step i the first of the smallest keys in
// i..count is exchanged with key i. Equal keys therefore end in the order these exchanges leave
// them (the sort is not stable), which a library sort would not reproduce. A tournament tree over
// the positions not yet placed finds that key in log time instead of a scan of the rest.
class selection_sort {
 public:
  explicit selection_sort(std::vector<double>& keys) : keys_(keys) {
    int n = static_cast<int>(keys.size());
    while (leaves_ < n) leaves_ *= 2;
    tree_.assign(2 * static_cast<std::size_t>(leaves_), -1);
    for (int p = 0; p < n; ++p) tree_[leaves_ + p] = p;
    for (int node = leaves_ - 1; node >= 1; --node) tree_[node] = better(tree_[2 * node], tree_[2 * node + 1]);
  }

  // Calls exchange(i, m) for i = 0 .. n - 2 with m the position chosen at step i.
  template <class Exchange>
  void run(Exchange exchange) {
    int n = static_cast<int>(keys_.size());
    for (int i = 0; i < n - 1; ++i) {
      int m = tree_[1];
      std::swap(keys_[i], keys_[m]);
      exchange(i, m);
      set_leaf(i, -1);               // placed
      if (m != i) set_leaf(m, m);    // its key is now the former key i
    }
  }

 private:
  // The position the linear scan would keep: the strictly smaller key, else the lower position.
  int better(int a, int b) const {
    if (a < 0) return b;
    if (b < 0) return a;
    if (keys_[b] < keys_[a]) return b;
    if (keys_[a] < keys_[b]) return a;
    return a < b ? a : b;
  }

  void set_leaf(int p, int value) {
    int node = leaves_ + p;
    tree_[node] = value;
    for (node /= 2; node >= 1; node /= 2) tree_[node] = better(tree_[2 * node], tree_[2 * node + 1]);
  }

  std::vector<double>& keys_;
  int leaves_ = 1;
  std::vector<int> tree_;  // position of the chosen key below each node; -1 = none
};

// Elements 1..count; reading them all first fails on a count beyond the table before any change.
std::vector<double> read_first(const checked_table<double>& t, int count) {
  std::vector<double> out;
  for (int i = 1; i <= count; ++i) out.push_back(t(i));
  return out;
}

void write_first(checked_table<double>& t, const std::vector<double>& values) {
  for (std::size_t i = 0; i < values.size(); ++i) t(static_cast<int>(i) + 1) = values[i];
}

// Without equal keys every sort gives the selection sort's result, and faster than the tree.
bool sort_if_keys_distinct(std::vector<double>& keys, std::vector<double>& values) {
  std::vector<std::pair<double, double>> points;
  points.reserve(keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) points.emplace_back(keys[i], values[i]);
  std::sort(points.begin(), points.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 1; i < points.size(); ++i)
    if (!(points[i - 1].first < points[i].first)) return false;
  for (std::size_t i = 0; i < points.size(); ++i) keys[i] = points[i].first, values[i] = points[i].second;
  return true;
}

}  // namespace

void zhvpx(checked_table<double>& zhv, checked_table<double>& v, int vzs) {
  if (vzs < 2) return;
  std::vector<double> keys = read_first(zhv, vzs);
  std::vector<double> values = read_first(v, vzs);
  if (!sort_if_keys_distinct(keys, values))
    selection_sort(keys).run([&](int i, int m) { std::swap(values[i], values[m]); });
  write_first(zhv, keys);
  write_first(v, values);
}

void pzzhpx(checked_table<double>& pzzh, int pzzs) {
  if (pzzs < 2) return;
  std::vector<double> keys = read_first(pzzh, pzzs);
  // Equal keys are indistinguishable except 0 and -0, whose order only the exchanges decide.
  bool signed_zeros = std::any_of(keys.begin(), keys.end(), [](double k) { return k == 0 && std::signbit(k); });
  if (signed_zeros)
    selection_sort(keys).run([](int, int) {});
  else
    std::sort(keys.begin(), keys.end());
  write_first(pzzh, keys);
}

}  // namespace yxsd
