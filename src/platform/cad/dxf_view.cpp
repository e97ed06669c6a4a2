// The view a written drawing opens with.
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/cad/dxf_output.h"

namespace yxsd::cad::dxf {
namespace {

// Works out the window a drawing opens with, as a centre, a width and a height. opening_view fills
// a box from the two corners of the current view or, if that view asks for extents, from the
// points add_entity takes from model space. The box starts inside out, from plus to minus
// infinity, so the first point sets all four sides and a box without points shows by min_x being
// above max_x.
struct extents {
  double min_x = std::numeric_limits<double>::infinity();
  double min_y = std::numeric_limits<double>::infinity();
  double max_x = -std::numeric_limits<double>::infinity();
  double max_y = -std::numeric_limits<double>::infinity();
  void add(double x, double y) {
    min_x = std::min(min_x, x);
    min_y = std::min(min_y, y);
    max_x = std::max(max_x, x);
    max_y = std::max(max_y, y);
  }
  bool empty() const { return min_x > max_x; }
};

// Rough extents: the points that define each entity; a clipped reference by its clip.
void add_entity(extents& box, const entity& e) {
  // Text and unclipped references count by their insertion point alone, and polyline widths are
  // ignored, so what is drawn can reach beyond the box.
  switch (e.kind()) {
    case entity_kind::line: {
      auto& l = static_cast<const line&>(e);
      box.add(l.start().x, l.start().y);
      box.add(l.end().x, l.end().y);
      break;
    }
    case entity_kind::polyline:
      for (const auto& v : static_cast<const polyline&>(e).vertices()) box.add(v.x, v.y);
      break;
    case entity_kind::circle: {
      auto& c = static_cast<const circle&>(e);
      // Two opposite corners of the square around the circle are enough: centre (5, 5) and radius
      // 2 add (3, 3) and (7, 7).
      box.add(c.center().x - c.radius(), c.center().y - c.radius());
      box.add(c.center().x + c.radius(), c.center().y + c.radius());
      break;
    }
    case entity_kind::point:
      box.add(static_cast<const point_entity&>(e).position().x, static_cast<const point_entity&>(e).position().y);
      break;
    case entity_kind::text:
      box.add(static_cast<const text&>(e).insertion_point().x, static_cast<const text&>(e).insertion_point().y);
      break;
    case entity_kind::block_reference: {
      auto& r = static_cast<const block_reference&>(e);
      if (r.clip()) {
        box.add(r.clip()->lower_left.x, r.clip()->lower_left.y);
        box.add(r.clip()->upper_right.x, r.clip()->upper_right.y);
      } else {
        box.add(r.insertion_point().x, r.insertion_point().y);
      }
      break;
    }
  }
}

}  // namespace

view_window opening_view(const document& drawing) {
  const view& v = drawing.current_view();
  extents box;
  if (!v.extents) {
    box.add(v.lower_left.x, v.lower_left.y);
    box.add(v.upper_right.x, v.upper_right.y);
  } else {
    for (const entity* e : drawing.model_space().entities()) add_entity(box, *e);
  }
  // With nothing to show, the window is a sheet of 420 by 297 with its lower left corner at the
  // origin.
  if (box.empty()) return {210, 148.5, 420, 297};
  // A single point has no width or height, and a level line no height. The lower bound keeps both
  // above zero, because write_vport_table divides by the height.
  double width = std::max(box.max_x - box.min_x, 1e-6);
  double height = std::max(box.max_y - box.min_y, 1e-6);
  return {(box.min_x + box.max_x) / 2, (box.min_y + box.max_y) / 2, width, height};
}

}  // namespace yxsd::cad::dxf
