// The BLOCKS and ENTITIES sections: every block with its entities, then model space.
// Lines, circles, points and texts go through dxflib's entity writers; polylines with
// widths and block references with their extension dictionaries are written group by group.
#include <cmath>
#include <numbers>

#include "platform/cad/dxf_output.h"

namespace yxsd::cad::dxf {
namespace {

// Turns blocks and entities into DXF groups, with the handles planned beforehand in out.plan.
// write_blocks and write_entities both hand each entity to write_entity, which sets its planned
// handle on the writer and then branches on its kind. The owner travels two ways: for the kinds
// dxflib writes, the writer adds it behind the handle, while polylines and block references write
// it themselves in entity_head. Handles are looked up with at, so an entity missing from the plan
// throws instead of going out without one.
int hex(unsigned long handle) { return static_cast<int>(handle); }

// DXF angles in group 50 are degrees: pi/2 becomes 90. Text rotation does not pass through here,
// because dxflib's writeText takes radians and converts them itself.
double degrees(double radians) { return radians * 180.0 / std::numbers::pi; }

DL_Attributes attributes(const entity& e) {
  return DL_Attributes(encode(e.layer()), e.color(), e.line_weight(), "ByLayer", 1.0);
}

// The common head of an entity written group by group.
void entity_head(output& out, const entity& e, const char* type, unsigned long owner) {
  const group_writer& w = out.w;
  w.dxfString(0, type);
  w.dxfHex(5, hex(out.plan.entities.at(&e)));
  if (auto* reference = dynamic_cast<const block_reference*>(&e)) {
    // Only clipped references have an entry in clips. The 102 groups bracket the link to the
    // extension dictionary, which belongs between the handle and the owner.
    auto clip = out.plan.clips.find(reference);
    if (clip != out.plan.clips.end()) {
      w.dxfString(102, "{ACAD_XDICTIONARY");
      w.dxfHex(360, hex(clip->second.extension_dictionary));
      w.dxfString(102, "}");
    }
  }
  // Written here because write_entity sets no pending owner for these kinds; with one set, the
  // entity would get two 330 groups.
  w.dxfHex(330, hex(owner));
  w.dxfString(100, "AcDbEntity");
  w.entityAttributes(attributes(e));
}

void write_polyline(output& out, const polyline& p, unsigned long owner) {
  const group_writer& w = out.w;
  entity_head(out, p, "LWPOLYLINE", owner);
  w.dxfString(100, "AcDbPolyline");
  // Must equal the number of 10/20 pairs that follow, since readers use it to size the vertex
  // list.
  w.dxfInt(90, static_cast<int>(p.vertices().size()));
  // 0 marks the polyline as open: no segment joins the last vertex to the first.
  w.dxfInt(70, 0);
  for (const polyline_vertex& v : p.vertices()) {
    w.dxfReal(10, v.x);
    w.dxfReal(20, v.y);
    // Absent widths mean 0, so they are left out only when both are 0. Widths 0 and 2.5 write both
    // groups, which keeps a taper that starts at a point.
    if (v.start_width != 0 || v.end_width != 0) {
      w.dxfReal(40, v.start_width);
      w.dxfReal(41, v.end_width);
    }
  }
}

void write_block_reference(output& out, const block_reference& r, unsigned long owner) {
  const group_writer& w = out.w;
  entity_head(out, r, "INSERT", owner);
  w.dxfString(100, "AcDbBlockReference");
  w.dxfString(2, encode(r.block_name()));
  w.coord(10, r.insertion_point().x, r.insertion_point().y, r.insertion_point().z);
  w.dxfReal(41, r.x_scale());
  w.dxfReal(42, r.y_scale());
  w.dxfReal(43, r.z_scale());
  w.dxfReal(50, degrees(r.rotation()));
}

void write_text(output& out, const text& t) {
  // Left baseline text is placed by its insertion point, so that point stands in for the alignment
  // point. Any other alignment is anchored at the alignment point.
  point anchor = t.alignment_point();
  if (t.vertical() == vertical_alignment::baseline && t.horizontal() == horizontal_alignment::left)
    anchor = t.insertion_point();
  DL_TextData data(t.insertion_point().x, t.insertion_point().y, t.insertion_point().z, anchor.x, anchor.y,
                   anchor.z, t.height(), t.scale_factor(), 0, static_cast<int>(t.horizontal()),
                   static_cast<int>(t.vertical()), encode(t.content()), encode(t.style_name()), t.rotation());
  out.dxf.writeText(out.w, data, attributes(t));
}

// What write_block needs to know of a block, so that the model and paper space blocks, which are
// not among drawing.blocks(), go through the same code. An empty xref_path means an ordinary
// block. The entities are borrowed from the drawing, not owned.
struct block_frame {
  std::string name;
  point origin;
  std::string xref_path;
  std::vector<entity*> entities;
  bool paper = false;
};

void write_block(output& out, const block_frame& b, const block_handles& handles) {
  const group_writer& w = out.w;
  w.dxfString(0, "BLOCK");
  // The BLOCK and ENDBLK marks have handles of their own, but both name the block record as owner,
  // as do the entities between them.
  w.dxfHex(5, hex(handles.begin));
  w.dxfHex(330, hex(handles.record));
  w.dxfString(100, "AcDbEntity");
  // Group 67 marks paper space and is simply left out for model space and ordinary blocks.
  if (b.paper) w.dxfInt(67, 1);
  w.dxfString(8, "0");
  w.dxfString(100, "AcDbBlockBegin");
  w.dxfString(2, encode(b.name));
  // 4: an external reference, resolved from the file in group 1 when the drawing opens.
  w.dxfInt(70, b.xref_path.empty() ? 0 : 4);
  w.coord(10, b.origin.x, b.origin.y, b.origin.z);
  w.dxfString(3, encode(b.name));
  w.dxfString(1, encode(b.xref_path));
  for (const entity* e : b.entities) write_entity(out, *e, handles.record);
  w.dxfString(0, "ENDBLK");
  w.dxfHex(5, hex(handles.end));
  w.dxfHex(330, hex(handles.record));
  w.dxfString(100, "AcDbEntity");
  if (b.paper) w.dxfInt(67, 1);
  w.dxfString(8, "0");
  w.dxfString(100, "AcDbBlockEnd");
}

}  // namespace

void write_entity(output& out, const entity& e, unsigned long owner) {
  // dxflib's writers take the next handle from the writer itself, and write no owner.
  out.w.set_next_handle(out.plan.entities.at(&e));
  // These two kinds go through entity_head, which writes the owner itself; the others need it from
  // the writer.
  const bool by_dxflib = e.kind() != entity_kind::polyline && e.kind() != entity_kind::block_reference;
  out.w.set_next_owner(by_dxflib ? owner : 0);
  switch (e.kind()) {
    case entity_kind::line: {
      auto& l = static_cast<const line&>(e);
      out.dxf.writeLine(out.w, DL_LineData(l.start().x, l.start().y, l.start().z, l.end().x, l.end().y, l.end().z),
                        attributes(e));
      break;
    }
    case entity_kind::circle: {
      auto& c = static_cast<const circle&>(e);
      out.dxf.writeCircle(out.w, DL_CircleData(c.center().x, c.center().y, c.center().z, c.radius()),
                          attributes(e));
      break;
    }
    case entity_kind::point: {
      auto& p = static_cast<const point_entity&>(e);
      out.dxf.writePoint(out.w, DL_PointData(p.position().x, p.position().y, p.position().z), attributes(e));
      break;
    }
    case entity_kind::text:
      write_text(out, static_cast<const text&>(e));
      break;
    case entity_kind::polyline:
      write_polyline(out, static_cast<const polyline&>(e), owner);
      break;
    case entity_kind::block_reference:
      write_block_reference(out, static_cast<const block_reference&>(e), owner);
      break;
  }
  // Drops an owner that was not used up, so that it cannot land behind the next handle written,
  // such as that of ENDBLK.
  out.w.set_next_owner(0);
}

void write_blocks(output& out) {
  out.w.sectionBlocks();
  // Model space keeps its entities in the ENTITIES section.
  write_block(out, {"*Model_Space", {}, "", {}, false}, out.plan.model_space);
  write_block(out, {"*Paper_Space", {}, "", {}, true}, out.plan.paper_space);
  // Uses the handles plan_block gave the same block, so the drawing must not gain blocks or
  // entities between planning and writing.
  for (const auto& b : out.drawing.blocks())
    write_block(out, {b->name(), b->origin(), b->xref_path(), b->entities(), false}, out.plan.blocks.at(b.get()));
  out.w.sectionEnd();
}

void write_entities(output& out) {
  out.w.sectionEntities();
  // Model space entities name its block record as owner, although they stand outside its BLOCK.
  for (const entity* e : out.drawing.model_space().entities()) write_entity(out, *e, out.plan.model_space.record);
  out.w.sectionEnd();
}

}  // namespace yxsd::cad::dxf
