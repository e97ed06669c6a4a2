// A drawing: its tables (text styles, layers, blocks, selection sets) and whole-drawing operations.
#include <algorithm>
#include <filesystem>
#include <utility>

#include "platform/cad/cad.h"
#include "platform/cad/cad_rules.h"
#include "platform/failures.h"

namespace yxsd::cad {
namespace {

// Keeps a drawing's named tables and carries out the operations that work on the drawing as a
// whole. Each table is a vector of owning pointers, so a reference handed out stays good while the
// table grows. The add methods check the name, look it up without regard to case, and only then
// append; a style, layer or ordinary block already there is returned, while a second selection set
// of the same name is an error. Changes to the drawing's content end in touch. Selection sets hold
// raw pointers into model space, so what happens to erased entities matters to them.
template <class T>
T* find_named(const std::vector<std::unique_ptr<T>>& table, const std::string& name) {
  for (const auto& item : table)
    if (same_name(item->name(), name)) return item.get();
  return nullptr;
}

// "C:\x\tk.dwg" or "/x/tk.dwg" -> "tk".
std::string drawing_file_stem(const std::string& path) {
  std::size_t slash = path.find_last_of("/\\");
  std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
  // The dot is looked for after the folders are cut off, so one in a folder name does not count.
  // "a.b.dwg" gives "a.b"; ".dwg" gives an empty stem, which check_name later refuses.
  std::size_t dot = file.find_last_of('.');
  return dot == std::string::npos ? file : file.substr(0, dot);
}

}  // namespace

void layer::set_color(int color_number) {
  check_color(color_number);
  // check_color lets these two numbers through, but a layer needs a colour of its own, since "by
  // layer" is resolved from it.
  if (color_number == color_by_block || color_number == color_by_layer)
    throw automation_error("图层颜色不能随层或随块");
  color_ = color_number;
}

document::document(application& owner_application, std::string name, std::string template_path)
    : application_(&owner_application), name_(std::move(name)), template_path_(std::move(template_path)) {
  // What every new drawing holds: the standard style, layer "0", model space.
  styles_.push_back(std::make_unique<text_style>("Standard"));
  // Layer "0" must be in the table before active_layer_ is pointed at it. The style above likewise
  // stays first in its table, where the DXF header reads the current text style.
  layers_.push_back(std::make_unique<layer>("0"));
  active_layer_ = layers_.front().get();
  // Built directly, outside blocks_: find_block does not find it, and check_name refuses the "*",
  // so add_block cannot make a second one.
  model_space_ = std::make_unique<block>(*this, "*Model_Space", point{});
}

document::~document() = default;

void document::require(const char* member) const { application_->require(member); }

void document::activate() {
  require("Activate");
  application_->active_ = this;
}

block& document::model_space() { return *model_space_; }
const block& document::model_space() const { return *model_space_; }

text_style& document::add_text_style(const std::string& name) {
  require("TextStyles");
  check_name(name);
  // "STANDARD" returns the style made as "Standard", with its spelling kept and the drawing not
  // touched.
  if (text_style* found = find_text_style(name)) return *found;
  styles_.push_back(std::make_unique<text_style>(name));
  touch();
  return *styles_.back();
}

text_style* document::find_text_style(const std::string& name) { return find_named(styles_, name); }

layer& document::add_layer(const std::string& name) {
  require("Layers");
  check_name(name);
  if (layer* found = find_layer(name)) return *found;
  layers_.push_back(std::make_unique<layer>(name));
  touch();
  return *layers_.back();
}

layer* document::find_layer(const std::string& name) { return find_named(layers_, name); }

void document::set_active_layer(layer& current) {
  require("ActiveLayer");
  // Compares addresses after the lookup, so a layer of another drawing is refused even when this
  // one has a layer of the same name.
  if (find_layer(current.name()) != &current) throw automation_error("图层不属于此图形：" + current.name());
  active_layer_ = &current;
  touch();
}

block& document::add_block(point origin, const std::string& name) {
  require("Blocks");
  check_name(name);
  check_point(origin);
  // An existing block comes back with the origin it already had; the origin passed in is then
  // ignored.
  if (block* found = find_block(name)) {
    if (found->is_external_reference()) throw automation_error("块名已被外部参照使用：" + name);
    return *found;
  }
  blocks_.push_back(std::make_unique<block>(*this, name, origin));
  touch();
  return *blocks_.back();
}

block* document::find_block(const std::string& name) { return find_named(blocks_, name); }
const block* document::find_block(const std::string& name) const { return find_named(blocks_, name); }

block& document::external_reference_block(const std::string& path) {
  for (char c : path)
    if (static_cast<unsigned char>(c) < 0x20) throw automation_error("无效的图形文件名：" + path);
  // With the error code a file system failure counts as "not found" and surfaces as
  // automation_error instead of a filesystem exception.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) throw automation_error("找不到图形文件：" + path);
  std::string name = drawing_file_stem(path);
  check_name(name);
  // The block is named after the file stem alone, so "/a/tk.dwg" and "/b/tk.dwg" collide and the
  // second throws. The same path again, compared character by character, reuses the block.
  if (block* found = find_block(name)) {
    if (found->is_external_reference() && found->xref_path() == path) return *found;
    throw automation_error("块名已被使用：" + name);
  }
  blocks_.push_back(std::make_unique<block>(*this, name, point{}));
  blocks_.back()->xref_path_ = path;
  touch();
  return *blocks_.back();
}

// Follows block references depth first. If A holds a reference to B and B one to C, block_uses(A,
// "c") is true. The recursion ends only while no block reaches itself, the rule copy_objects uses
// it to keep.
bool document::block_uses(const block& user, const std::string& name) const {
  if (same_name(user.name(), name)) return true;
  for (entity* e : user.entities()) {
    auto* reference = dynamic_cast<block_reference*>(e);
    if (!reference) continue;
    const block* inner = find_named(blocks_, reference->block_name());
    if (inner && block_uses(*inner, name)) return true;
  }
  return false;
}

std::vector<entity*> document::copy_objects(const std::vector<entity*>& objects, block& owner_block) {
  require("CopyObjects");
  if (owner_block.document_ != this) throw automation_error("目标块不属于此图形");
  std::vector<entity*> copies;
  // Objects are checked and copied one at a time, so a failure at the third leaves copies of the
  // first two in the target block.
  for (entity* source : objects) {
    if (!source || source->document_ != this) throw automation_error("复制的对象不属于此图形");
    if (source->erased()) throw automation_error("复制的对象已被删除");
    if (auto* reference = dynamic_cast<block_reference*>(source); reference && !owner_block.is_model_space()) {
      block* inner = find_block(reference->block_name());
      // The target may be the referenced block itself or lie deeper inside it; either would close
      // a loop.
      if (inner && block_uses(*inner, owner_block.name()))
        throw automation_error("块不能引用它自身：" + owner_block.name());
    }
    owner_block.adopt(source->copy());
    copies.push_back(owner_block.entities_.back().get());
  }
  return copies;
}

selection_set& document::add_selection_set(const std::string& name) {
  require("SelectionSets");
  check_name(name);
  if (find_selection_set(name)) throw automation_error("选择集已存在：" + name);
  selection_sets_.push_back(std::make_unique<selection_set>(*this, name));
  return *selection_sets_.back();
}

selection_set* document::find_selection_set(const std::string& name) { return find_named(selection_sets_, name); }

void selection_set::select(int mode) {
  document_->require("Select");
  if (mode != select_all) throw automation_error("不支持的选择方式：" + std::to_string(mode));
  // A snapshot: entities drawn later are not added until select is called again.
  items_ = document_->model_space().entities();
}

std::vector<entity*> selection_set::items() const {
  std::vector<entity*> live;
  // The erased mark is asked on each call, so an entity erased since the selection drops out here.
  for (entity* e : items_)
    if (!e->erased()) live.push_back(e);
  return live;
}

void document::regen(int which_viewports) {
  require("Regen");
  if (which_viewports != 0 && which_viewports != 1)
    throw automation_error("无效的重生成方式：" + std::to_string(which_viewports));
  ++regen_count_;
}

entity* document::last_entity() const {
  std::vector<entity*> live = model_space_->entities();
  return live.empty() ? nullptr : live.back();
}

void document::erase_all() {
  auto& list = model_space_->entities_;
  for (auto& e : list) {
    if (e->erased()) continue;
    // Marked before the move, because the list slot is null afterwards. The object lives on in
    // erased_, so a pointer that a selection set holds to it still reaches it.
    e->erased_ = true;
    erased_.push_back(std::move(e));
  }
  list.clear();
  touch();
}

}  // namespace yxsd::cad
