// Model space and blocks: where entities are added.
#include <filesystem>
#include <utility>

#include "platform/cad/cad.h"
#include "platform/cad/cad_rules.h"
#include "platform/failures.h"

namespace yxsd::cad {
namespace {

bool ends_with_dwg(const std::string& text) {
  return text.size() >= 4 && same_name(std::string_view(text).substr(text.size() - 4), ".dwg");
}

// A drawing file rather than a block name: a path, or a name with the drawing extension.
bool names_a_file(const std::string& name_or_path) {
  return ends_with_dwg(name_or_path) || name_or_path.find_first_of("/\\") != std::string::npos;
}

}  // namespace

block::block(document& owner_document, std::string name, point origin)
    : document_(&owner_document), name_(std::move(name)), origin_(origin) {}

bool block::is_model_space() const { return &document_->model_space() == this; }

template <class T>
T& block::append(std::unique_ptr<T> e) {
  if (is_external_reference()) throw automation_error("外部参照块不能添加对象：" + name_);
  T& added = *e;
  entities_.push_back(std::move(e));
  document_->touch();
  return added;
}

void block::adopt(std::unique_ptr<entity> e) {
  if (is_external_reference()) throw automation_error("外部参照块不能添加对象：" + name_);
  entities_.push_back(std::move(e));
  document_->touch();
}

line& block::add_line(point start, point end) {
  document_->require("AddLine");
  return append(std::make_unique<line>(*document_, start, end));
}

polyline& block::add_lightweight_polyline(const std::vector<double>& flat_xy) {
  document_->require("AddLightWeightPolyline");
  return append(std::make_unique<polyline>(*document_, flat_xy));
}

circle& block::add_circle(point center, double radius) {
  document_->require("AddCircle");
  return append(std::make_unique<circle>(*document_, center, radius));
}

point_entity& block::add_point(point position) {
  document_->require("AddPoint");
  return append(std::make_unique<point_entity>(*document_, position));
}

text& block::add_text(const std::string& content, point insertion, double height) {
  document_->require("AddText");
  return append(std::make_unique<text>(*document_, content, insertion, height));
}

block_reference& block::insert_block(point insertion, const std::string& name_or_path, double x_scale,
                                     double y_scale, double z_scale, double rotation) {
  document_->require("InsertBlock");
  block* target = nullptr;
  if (names_a_file(name_or_path)) {
    target = &document_->external_reference_block(name_or_path);
  } else {
    target = document_->find_block(name_or_path);
    if (!target) throw automation_error("找不到块：" + name_or_path);
  }
  if (!is_model_space() && document_->block_uses(*target, name_))
    throw automation_error("块不能引用它自身：" + name_);
  return append(std::make_unique<block_reference>(*document_, insertion, target->name(), x_scale, y_scale,
                                                   z_scale, rotation));
}

std::vector<entity*> block::entities() const {
  std::vector<entity*> live;
  for (const auto& e : entities_)
    if (!e->erased()) live.push_back(e.get());
  return live;
}

}  // namespace yxsd::cad
