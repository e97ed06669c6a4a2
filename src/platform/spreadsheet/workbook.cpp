/*
 * Keeps open workbooks and their sheets in memory and tracks which of each is active. An
 * application owns its workbooks and a workbook its sheets, all through unique_ptr, so references
 * handed out survive growth of the vectors. Each sheet points back to its workbook, which lets a
 * rename look for duplicate names.
 */
#include <algorithm>
#include <cctype>

#include "platform/failures.h"
#include "platform/spreadsheet/spreadsheet.h"

namespace yxsd {
namespace {

// The number of sheets a new workbook starts with, as the spreadsheet program is set up by default.
constexpr int initial_sheet_count = 3;

// The cast matters: tolower is undefined for negative char values, which UTF-8 bytes can be.
std::string lower_ascii(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

workbook::workbook(std::string name) : name_(std::move(name)) {
  for (int i = 0; i < initial_sheet_count; ++i) {
    ++sheets_created_;
    sheets_.push_back(std::make_unique<worksheet>("Sheet" + std::to_string(sheets_created_)));
    sheets_.back()->book_ = this;
  }
  active_ = 0;
}

worksheet& workbook::add_sheet() {
  std::string name;
  // Skips numbers whose name a renamed sheet already holds, in any letter case.
  do {
    name = "Sheet" + std::to_string(++sheets_created_);
  } while (has_sheet_named(name, nullptr));
  auto sheet = std::make_unique<worksheet>(name);
  sheet->book_ = this;
  // active_ stays unchanged: with active_ 1, the new sheet takes index 1 and the old active one
  // moves to 2.
  sheets_.insert(sheets_.begin() + active_, std::move(sheet));
  // The new sheet stands where the active one stood and is active now.
  return *sheets_[static_cast<std::size_t>(active_)];
}

worksheet& workbook::active_sheet() { return *sheets_.at(static_cast<std::size_t>(active_)); }

worksheet& workbook::sheet(int index) {
  if (index < 0 || index >= sheet_count()) throw automation_error("工作表序号无效：" + std::to_string(index));
  return *sheets_[static_cast<std::size_t>(index)];
}

const worksheet& workbook::sheet(int index) const { return const_cast<workbook*>(this)->sheet(index); }

// A sheet being renamed passes itself as except, so it may keep its name or change only its case.
bool workbook::has_sheet_named(const std::string& name, const worksheet* except) const {
  std::string wanted = lower_ascii(name);
  return std::any_of(sheets_.begin(), sheets_.end(), [&](const std::unique_ptr<worksheet>& s) {
    return s.get() != except && lower_ascii(s->name()) == wanted;
  });
}

workbook& application::add_workbook() {
  books_.push_back(std::make_unique<workbook>("Book" + std::to_string(books_.size() + 1)));
  active_ = static_cast<int>(books_.size()) - 1;
  return *books_.back();
}

workbook& application::active_workbook() {
  if (active_ < 0) throw automation_error("表格程序中没有打开的工作簿");
  return *books_[static_cast<std::size_t>(active_)];
}

std::string application::caption() const {
  std::string caption = "电子表格";
  if (active_ >= 0) caption += " - " + books_[static_cast<std::size_t>(active_)]->name();
  return caption;
}

application& spreadsheet_connection::start() {
  xl_app.reset(new application());
  // The reset destroyed the previous application with its workbooks, so these must not keep
  // referring to them.
  xl_book = nullptr;
  xl_sheet = nullptr;
  return *xl_app;
}

}  // namespace yxsd
