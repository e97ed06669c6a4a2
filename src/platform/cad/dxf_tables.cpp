// The TABLES section: viewport, line types, layers, text styles, application ids,
// dimension style and the block records.
#include "platform/cad/dxf_output.h"

namespace yxsd::cad::dxf {
namespace {

// Writes the TABLES section as a fixed run of tables, each opened by table_head, filled with its
// records and closed by ENDTAB. Handles come from out.plan, and a table's handle goes into its
// records as their owner. Layers, text styles and blocks are looked up in the plan by address, so
// the drawing must still hold the same objects as when the plan was made. Names taken from the
// drawing pass through encode before they reach the writer.
int hex(unsigned long handle) { return static_cast<int>(handle); }

// The count comes from the caller and isn't compared with the records that follow, so whoever adds
// a record to a fixed table must raise it too.
void table_head(const group_writer& w, const char* name, unsigned long handle, int count) {
  w.dxfString(0, "TABLE");
  w.dxfString(2, name);
  w.dxfHex(5, hex(handle));
  w.dxfString(330, "0");
  w.dxfString(100, "AcDbSymbolTable");
  w.dxfInt(70, count);
}

// Opens a record with its handle, its table as owner and the two subclass markers. The dimension
// style writes its own head instead.
void record_head(const group_writer& w, const char* type, const char* subclass, unsigned long handle,
                 unsigned long table) {
  w.dxfString(0, type);
  w.dxfHex(5, hex(handle));
  w.dxfHex(330, hex(table));
  w.dxfString(100, "AcDbSymbolTableRecord");
  w.dxfString(100, subclass);
}

void write_vport_table(output& out) {
  const group_writer& w = out.w;
  table_head(w, "VPORT", out.plan.vport_table, 1);
  record_head(w, "VPORT", "AcDbViewportTableRecord", out.plan.vport_active, out.plan.vport_table);
  // Apart from the handles, only the centre, the height and the ratio taken from this view depend
  // on the drawing.
  view_window view = opening_view(out.drawing);
  w.dxfString(2, "*Active");
  w.dxfInt(70, 0);
  w.dxfReal(10, 0);
  w.dxfReal(20, 0);
  w.dxfReal(11, 1);
  w.dxfReal(21, 1);
  w.dxfReal(12, view.center_x);
  w.dxfReal(22, view.center_y);
  w.dxfReal(13, 0);
  w.dxfReal(23, 0);
  w.dxfReal(14, 10);
  w.dxfReal(24, 10);
  w.dxfReal(15, 10);
  w.dxfReal(25, 10);
  w.coord(16, 0, 0, 1);
  w.coord(17, 0, 0, 0);
  w.dxfReal(40, view.height);
  // The width is not written itself but follows from height and ratio. opening_view keeps the
  // height above zero, which this division needs. Its fallback window of 420 by 297 gives about
  // 1.414.
  w.dxfReal(41, view.width / view.height);
  w.dxfReal(42, 50);
  w.dxfReal(43, 0);
  w.dxfReal(44, 0);
  w.dxfReal(50, 0);
  w.dxfReal(51, 0);
  w.dxfInt(71, 0);
  w.dxfInt(72, 1000);
  w.dxfInt(73, 1);
  w.dxfInt(74, 3);
  w.dxfInt(75, 0);
  w.dxfInt(76, 0);
  w.dxfInt(77, 0);
  w.dxfInt(78, 0);
  w.dxfString(0, "ENDTAB");
}

// Writes a line type without dashes: group 73 announces no elements and the pattern length is 0,
// so no element groups may follow.
void write_ltype(output& out, unsigned long handle, const char* name, const char* description) {
  const group_writer& w = out.w;
  record_head(w, "LTYPE", "AcDbLinetypeTableRecord", handle, out.plan.ltype_table);
  w.dxfString(2, name);
  w.dxfInt(70, 0);
  w.dxfString(3, description);
  w.dxfInt(72, 65);
  w.dxfInt(73, 0);
  w.dxfReal(40, 0);
}

void write_ltype_table(output& out) {
  table_head(out.w, "LTYPE", out.plan.ltype_table, 3);
  write_ltype(out, out.plan.ltype_by_block, "ByBlock", "");
  write_ltype(out, out.plan.ltype_by_layer, "ByLayer", "");
  write_ltype(out, out.plan.ltype_continuous, "Continuous", "Solid line");
  out.w.dxfString(0, "ENDTAB");
}

void write_layer_table(output& out) {
  const group_writer& w = out.w;
  // Count and loop use the same list, so they can't drift apart.
  table_head(w, "LAYER", out.plan.layer_table, static_cast<int>(out.drawing.layers().size()));
  for (const auto& l : out.drawing.layers()) {
    // The plan is keyed by the layer's address. at() throws for a layer that was not planned,
    // rather than writing a record with a wrong handle.
    record_head(w, "LAYER", "AcDbLayerTableRecord", out.plan.layers.at(l.get()), out.plan.layer_table);
    w.dxfString(2, encode(l->name()));
    w.dxfInt(70, 0);
    w.dxfInt(62, l->color());
    // This name must be one of those written in the line type table above.
    w.dxfString(6, "Continuous");
    w.dxfInt(370, l->line_weight());
    // Points ahead to the "Normal" placeholder, which is written only later, in the OBJECTS
    // section.
    w.dxfHex(390, hex(out.plan.plot_style_normal));
  }
  w.dxfString(0, "ENDTAB");
}

void write_style_table(output& out) {
  const group_writer& w = out.w;
  table_head(w, "STYLE", out.plan.style_table, static_cast<int>(out.drawing.text_styles().size()));
  for (const auto& s : out.drawing.text_styles()) {
    record_head(w, "STYLE", "AcDbTextStyleTableRecord", out.plan.styles.at(s.get()), out.plan.style_table);
    w.dxfString(2, encode(s->name()));
    w.dxfInt(70, 0);
    // A fixed height of 0 means that the style sets none, so each text keeps its own height.
    w.dxfReal(40, 0);
    w.dxfReal(41, 1);
    w.dxfReal(50, 0);
    w.dxfInt(71, 0);
    w.dxfReal(42, 2.5);
    w.dxfString(3, encode(s->font_file()));
    w.dxfString(4, encode(s->big_font_file()));
  }
  w.dxfString(0, "ENDTAB");
}

void write_empty_table(output& out, const char* name, unsigned long handle) {
  // A table without records still needs its head, with its planned handle and a count of 0, and
  // its end.
  table_head(out.w, name, handle, 0);
  out.w.dxfString(0, "ENDTAB");
}

void write_appid_table(output& out) {
  table_head(out.w, "APPID", out.plan.appid_table, 1);
  record_head(out.w, "APPID", "AcDbRegAppTableRecord", out.plan.appid_acad, out.plan.appid_table);
  out.w.dxfString(2, "ACAD");
  out.w.dxfInt(70, 0);
  out.w.dxfString(0, "ENDTAB");
}

void write_dimstyle_table(output& out) {
  const group_writer& w = out.w;
  table_head(w, "DIMSTYLE", out.plan.dimstyle_table, 1);
  // This extra marker belongs to the head of the table, so it has to come before the first record.
  w.dxfString(100, "AcDbDimStyleTable");
  // A dimension style carries its handle in group 105, not 5.
  w.dxfString(0, "DIMSTYLE");
  w.dxfHex(105, hex(out.plan.dimstyle_standard));
  w.dxfHex(330, hex(out.plan.dimstyle_table));
  w.dxfString(100, "AcDbSymbolTableRecord");
  w.dxfString(100, "AcDbDimStyleTableRecord");
  w.dxfString(2, "Standard");
  w.dxfInt(70, 0);
  w.dxfString(0, "ENDTAB");
}

void write_block_record(output& out, const std::string& name, const block_handles& handles) {
  record_head(out.w, "BLOCK_RECORD", "AcDbBlockTableRecord", handles.record, out.plan.block_record_table);
  out.w.dxfString(2, encode(name));
  // Blocks other than model and paper space have layout 0, and for them the group is left out
  // instead of pointing at handle 0.
  if (handles.layout) out.w.dxfHex(340, hex(handles.layout));
}

void write_block_record_table(output& out) {
  // The 2 stands for model and paper space, which are written apart from the drawing's own blocks:
  // three blocks give a count of 5.
  table_head(out.w, "BLOCK_RECORD", out.plan.block_record_table,
             static_cast<int>(out.drawing.blocks().size() + 2));
  // These two names go through encode like the others, since write_block_record treats all names
  // alike.
  write_block_record(out, "*Model_Space", out.plan.model_space);
  write_block_record(out, "*Paper_Space", out.plan.paper_space);
  for (const auto& b : out.drawing.blocks()) write_block_record(out, b->name(), out.plan.blocks.at(b.get()));
  out.w.dxfString(0, "ENDTAB");
}

}  // namespace

void write_tables(output& out) {
  // The tables have to stand between sectionTables and sectionEnd; a new one belongs between these
  // calls.
  out.w.sectionTables();
  write_vport_table(out);
  write_ltype_table(out);
  write_layer_table(out);
  write_style_table(out);
  write_empty_table(out, "VIEW", out.plan.view_table);
  write_empty_table(out, "UCS", out.plan.ucs_table);
  write_appid_table(out);
  write_dimstyle_table(out);
  write_block_record_table(out);
  out.w.sectionEnd();
}

}  // namespace yxsd::cad::dxf
