// The entities of a drawing and their properties.
#include <cmath>
#include <utility>

#include "platform/cad/cad.h"
#include "platform/cad/cad_rules.h"
#include "platform/code_page.h"
#include "platform/failures.h"

namespace yxsd::cad {

// Builds the entities of a drawing and guards changes to their properties. The constructors store
// their arguments and then check them, so a refused value throws and no entity comes into being.
// The property setters first ask the document whether the member is there, then check the value,
// store it and tell the document of the change; a refused value thus leaves the entity as it was.
// An entity keeps a plain pointer to its document, which must outlive it, and the name of the
// layer that was active when it was made.
entity::entity(document& owner_document)
    : document_(&owner_document), layer_(owner_document.active_layer().name()) {}

// Takes the automation name of the member, so that the document can refuse one that an older
// program lacks.
void entity::require(const char* member) const { document_->require(member); }

// Can be const because it acts on the document behind the pointer and not on the entity's own
// fields.
void entity::changed() const { document_->touch(); }

void entity::set_color(int color_number) {
  require("Color");
  check_color(color_number);
  color_ = color_number;
  document_->touch();
}

void entity::set_line_weight(int weight) {
  require("LineWeight");
  check_line_weight(weight);
  line_weight_ = weight;
  document_->touch();
}

line::line(document& owner_document, point start, point end)
    : entity(owner_document), start_(start), end_(end) {
  check_point(start);
  check_point(end);
}

// Goes through the copy constructor, so the copy keeps the document pointer and the layer name of
// its source, not the layer active now. The caller owns it; nothing here adds it to a drawing.
std::unique_ptr<entity> line::copy() const { return std::make_unique<line>(*this); }

polyline::polyline(document& owner_document, const std::vector<double>& flat_xy) : entity(owner_document) {
  // The list holds x and y in turn: 0, 0, 10, 0 makes two vertices, while 0, 0, 10 is refused.
  // This test also lets the loop below read i + 1 without a test of its own.
  if (flat_xy.size() % 2 != 0 || flat_xy.size() < 4)
    throw automation_error("多段线的顶点表无效：需要成对的坐标，至少两个顶点");
  for (std::size_t i = 0; i < flat_xy.size(); i += 2) {
    check_finite(flat_xy[i]);
    check_finite(flat_xy[i + 1]);
    vertices_.push_back({flat_xy[i], flat_xy[i + 1], 0, 0});
  }
}

std::unique_ptr<entity> polyline::copy() const { return std::make_unique<polyline>(*this); }

void polyline::set_width(int segment, double start_width, double end_width) {
  require("SetWidth");
  // A segment runs from its vertex to the next one, so three vertices have the segments 0 and 1,
  // and 2 is refused. The widths are stored at the vertex where the segment starts.
  if (segment < 0 || segment + 1 >= static_cast<int>(vertices_.size()))
    throw automation_error("多段线没有第 " + std::to_string(segment) + " 段");
  check_finite(start_width);
  check_finite(end_width);
  if (start_width < 0 || end_width < 0) throw automation_error("多段线的宽度不能为负");
  vertices_[static_cast<std::size_t>(segment)].start_width = start_width;
  vertices_[static_cast<std::size_t>(segment)].end_width = end_width;
  changed();
}

circle::circle(document& owner_document, point center, double radius)
    : entity(owner_document), center_(center), radius_(radius) {
  check_point(center);
  // Has to come before the test for zero, because a NaN compares false there and would pass.
  check_finite(radius);
  if (radius <= 0) throw automation_error("圆的半径必须大于零");
}

std::unique_ptr<entity> circle::copy() const { return std::make_unique<circle>(*this); }

point_entity::point_entity(document& owner_document, point position)
    : entity(owner_document), position_(position) {
  check_point(position);
}

std::unique_ptr<entity> point_entity::copy() const { return std::make_unique<point_entity>(*this); }

// Starts with the document's first text style, so that list must not be empty, and with the
// alignment point on the insertion point. The content is moved into the member, so the checks must
// read content_ and not the parameter.
text::text(document& owner_document, std::string content, point insertion, double height)
    : entity(owner_document),
      content_(std::move(content)),
      insertion_(insertion),
      height_(height),
      style_name_(owner_document.text_styles().front()->name()),
      alignment_point_(insertion) {
  check_point(insertion);
  check_finite(height);
  if (height <= 0) throw automation_error("文字高度必须大于零");
  // A line break or other control character would break the text apart in the file.
  for (char c : content_)
    if (static_cast<unsigned char>(c) < 0x20) throw automation_error("单行文字不能含控制字符");
  // The loop above looks at single bytes. Those of a multi-byte character are 0x80 or more and
  // pass, thanks to the cast to unsigned, so broken sequences must be caught here.
  if (!is_valid_utf8(content_)) throw automation_error("文字不是有效的 UTF-8 文本");
}

std::unique_ptr<entity> text::copy() const { return std::make_unique<text>(*this); }

void text::set_scale_factor(double width_factor) {
  require("ScaleFactor");
  check_finite(width_factor);
  if (width_factor <= 0) throw automation_error("文字宽度比例必须大于零");
  scale_factor_ = width_factor;
  changed();
}

void text::set_style_name(const std::string& style) {
  require("StyleName");
  text_style* found = owner().find_text_style(style);
  if (!found) throw automation_error("找不到文字样式：" + style);
  // Stores the name as the style itself spells it, not as the caller wrote it.
  style_name_ = found->name();
  changed();
}

void text::set_rotation(double radians) {
  require("Rotation");
  check_finite(radians);
  rotation_ = radians;
  changed();
}

void text::set_vertical_alignment(int code) {
  require("VerticalAlignment");
  // The range is tested before the cast, since static_cast would also turn a number without an
  // enumerator into the enum type.
  if (code < 0 || code > 3) throw automation_error("无效的垂直对齐方式：" + std::to_string(code));
  vertical_ = static_cast<vertical_alignment>(code);
  changed();
}

void text::set_horizontal_alignment(int code) {
  require("HorizontalAlignment");
  // The range is one shorter than for the vertical code: 3 passes there and fails here.
  if (code < 0 || code > 2) throw automation_error("无效的水平对齐方式：" + std::to_string(code));
  horizontal_ = static_cast<horizontal_alignment>(code);
  changed();
}

void text::set_text_alignment_point(point anchor) {
  // Call this after the alignment is set, as a text that is left on its baseline refuses a point.
  // Going back to that alignment later does not reset the stored point.
  require("TextAlignmentPoint");
  check_point(anchor);
  // As in CAD: a text aligned left on its baseline hangs on its insertion point only.
  if (vertical_ == vertical_alignment::baseline && horizontal_ == horizontal_alignment::left)
    throw automation_error("左对齐的文字没有对齐点");
  alignment_point_ = anchor;
  changed();
}

// The block name is stored without looking the block up, so a reference can name a block that the
// document doesn't have.
block_reference::block_reference(document& owner_document, point insertion, std::string block_name,
                                 double x_scale, double y_scale, double z_scale, double rotation)
    : entity(owner_document),
      insertion_(insertion),
      block_name_(std::move(block_name)),
      x_scale_(x_scale),
      y_scale_(y_scale),
      z_scale_(z_scale),
      rotation_(rotation) {
  check_point(insertion);
  for (double s : {x_scale, y_scale, z_scale}) {
    check_finite(s);
    // inverse_insert_matrix divides by these scales. A negative one is allowed and mirrors the
    // block, which is why the bound below looks at the absolute value.
    if (s == 0) throw automation_error("插入比例不能为零");
    // The file holds the inverse of the insert's transform, which must stay in range too.
    if (std::abs(s) < 1 / largest_value) throw automation_error("数值超出图形的范围");
  }
  check_finite(rotation);
}

std::unique_ptr<entity> block_reference::copy() const { return std::make_unique<block_reference>(*this); }

void block_reference::set_clip(const clip_rectangle& rectangle) {
  check_point(rectangle.lower_left);
  check_point(rectangle.upper_right);
  // Any two opposite corners will do: (10, 2) and (4, 8) become lower left (4, 2) and upper right
  // (10, 8). The z values are dropped.
  clip_rectangle sorted;
  sorted.lower_left = {std::min(rectangle.lower_left.x, rectangle.upper_right.x),
                       std::min(rectangle.lower_left.y, rectangle.upper_right.y), 0};
  sorted.upper_right = {std::max(rectangle.lower_left.x, rectangle.upper_right.x),
                        std::max(rectangle.lower_left.y, rectangle.upper_right.y), 0};
  // Stands before the assignment, so a rectangle without area throws and the previous clip stays
  // in place.
  if (sorted.lower_left.x == sorted.upper_right.x || sorted.lower_left.y == sorted.upper_right.y)
    throw automation_error("剪裁边界的宽度或高度为零");
  clip_ = sorted;
  changed();
}

}  // namespace yxsd::cad
