// The OBJECTS section: the root dictionary with groups, layouts and plot styles, and for every
// clipped block reference its extension dictionary with the spatial filter of the clip.
#include <array>
#include <cmath>
#include <initializer_list>

#include "platform/cad/dxf_output.h"

namespace yxsd::cad::dxf {
namespace {

// Writes the OBJECTS section in one pass: the dictionaries first, then the plot style objects, the
// two layouts and at last the clips. The handles come from out.plan, which is settled before
// writing starts, so an object can name another that is written further down. Ownership forms a
// tree under the root dictionary, except that the objects of a clip hang on their block reference.
// The order of calls on the writer is the order of the groups in the file, so lines can't be moved
// freely.
int hex(unsigned long handle) { return static_cast<int>(handle); }

void object_head(const group_writer& w, const char* type, unsigned long handle, unsigned long owner) {
  w.dxfString(0, type);
  w.dxfHex(5, hex(handle));
  w.dxfHex(330, hex(owner));
}

struct dictionary_entry {
  const char* name;
  unsigned long handle;
};

// hard_owner: the dictionary owns its entries (an extension dictionary and what hangs on it).
void write_dictionary(const group_writer& w, unsigned long handle, unsigned long owner,
                      std::initializer_list<dictionary_entry> entries, bool hard_owner = false) {
  object_head(w, "DICTIONARY", handle, owner);
  w.dxfString(100, "AcDbDictionary");
  // The same flag adds group 280 here and picks 360 over 350 for the entries below, so the two
  // agree in every dictionary.
  if (hard_owner) w.dxfInt(280, 1);
  w.dxfInt(281, 1);
  // An entry is a pair, its name and then its handle. An empty list, as for the group dictionary,
  // leaves only the head.
  for (const dictionary_entry& e : entries) {
    w.dxfString(3, e.name);
    w.dxfHex(hard_owner ? 360 : 350, hex(e.handle));
  }
}

void write_plot_styles(output& out) {
  const group_writer& w = out.w;
  // The handle of the placeholder goes out twice, as the entry "Normal" and as the default in
  // group 340, before the placeholder itself follows with this dictionary as its owner. The layer
  // records in the TABLES section point at the same handle.
  object_head(w, "ACDBDICTIONARYWDFLT", out.plan.plot_style_dictionary, out.plan.root_dictionary);
  w.dxfString(100, "AcDbDictionary");
  w.dxfInt(281, 1);
  w.dxfString(3, "Normal");
  w.dxfHex(350, hex(out.plan.plot_style_normal));
  w.dxfString(100, "AcDbDictionaryWithDefault");
  w.dxfHex(340, hex(out.plan.plot_style_normal));
  object_head(w, "ACDBPLACEHOLDER", out.plan.plot_style_normal, out.plan.plot_style_dictionary);
}

// A layout on A3 landscape; tab 0 is model space.
void write_layout(output& out, const char* name, const block_handles& space, int tab) {
  const group_writer& w = out.w;
  // Layout and block record point at each other: the last group here names the record, and the
  // record names this layout in its group 340. Both handles must therefore come from the same
  // block_handles.
  object_head(w, "LAYOUT", space.layout, out.plan.layout_dictionary);
  w.dxfString(100, "AcDbPlotSettings");
  w.dxfString(1, "");
  w.dxfString(2, "none_device");
  w.dxfString(4, "ISO_A3_(420.00_x_297.00_MM)");
  w.dxfString(6, "");
  for (int code : {40, 41, 42, 43}) w.dxfReal(code, 0);
  w.dxfReal(44, 420);
  w.dxfReal(45, 297);
  for (int code : {46, 47, 48, 49, 140, 141}) w.dxfReal(code, 0);
  w.dxfReal(142, 1);
  w.dxfReal(143, 1);
  // Group 70 occurs twice in a layout, and the subclass marker before it tells the two apart. This
  // one belongs to AcDbPlotSettings and differs for model space; the one after AcDbLayout is the
  // same for both tabs.
  w.dxfInt(70, tab == 0 ? 1024 : 0);
  w.dxfInt(72, 1);
  w.dxfInt(73, 1);
  w.dxfInt(74, 5);
  w.dxfString(7, "");
  w.dxfInt(75, 16);
  w.dxfReal(147, 1);
  w.dxfReal(148, 0);
  w.dxfReal(149, 0);
  w.dxfString(100, "AcDbLayout");
  w.dxfString(1, name);
  w.dxfInt(70, 1);
  w.dxfInt(71, tab);
  w.dxfReal(10, 0);
  w.dxfReal(20, 0);
  w.dxfReal(11, 420);
  w.dxfReal(21, 297);
  w.coord(12, 0, 0, 0);
  w.coord(14, 1e20, 1e20, 1e20);
  w.coord(15, -1e20, -1e20, -1e20);
  w.dxfReal(146, 0);
  w.coord(13, 0, 0, 0);
  w.coord(16, 1, 0, 0);
  w.coord(17, 0, 1, 0);
  w.dxfInt(76, 1);
  w.dxfHex(330, hex(space.record));
}

// The 4x3 matrices as CAD stores them: for each of x, y, z the factors on x, y, z and the shift.
void write_matrix(const group_writer& w, const std::array<double, 12>& m) {
  // All twelve values share one group code, so only their order gives them meaning.
  for (double v : m) w.dxfReal(40, v);
}

// From the drawing's coordinates back into the block's: the inverse of the insert transform.
std::array<double, 12> inverse_insert_matrix(const block_reference& r, point base) {
  // Each row is a row of the reversed rotation, divided by the scale of its axis: with no rotation
  // and an x scale of 2 the first row is 0.5, 0, 0. The divisions rely on the constructor of
  // block_reference, which rejects a scale of zero.
  double c = std::cos(r.rotation()), s = std::sin(r.rotation());
  double ax[3] = {c / r.x_scale(), s / r.x_scale(), 0};
  double ay[3] = {-s / r.y_scale(), c / r.y_scale(), 0};
  double az[3] = {0, 0, 1 / r.z_scale()};
  point ins = r.insertion_point();
  // The shift makes the insertion point land on the block's base point. With x scale 2, no
  // rotation, insertion x 10 and base x 3 it is 3 - 5 = -2, so x 14 in the drawing becomes 7 - 2 =
  // 5 in the block.
  auto shift = [&](const double* row, double b) { return b - (row[0] * ins.x + row[1] * ins.y + row[2] * ins.z); };
  return {ax[0], ax[1], ax[2], shift(ax, base.x), ay[0], ay[1], ay[2], shift(ay, base.y),
          az[0], az[1], az[2], shift(az, base.z)};
}

constexpr std::array<double, 12> identity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};

// Needs a reference that has a clip, because r.clip() is dereferenced without a test. write_clips
// passes on whatever has an entry in plan.clips, so that map must hold clipped references only.
void write_clip(output& out, const block_reference& r, const clip_handles& handles) {
  const group_writer& w = out.w;
  // at() throws if the reference has no handle of its own, so a clipped reference must be in
  // plan.entities as well as in plan.clips.
  unsigned long owner = out.plan.entities.at(&r);
  write_dictionary(w, handles.extension_dictionary, owner, {{"ACAD_FILTER", handles.filter_dictionary}}, true);
  write_dictionary(w, handles.filter_dictionary, handles.extension_dictionary,
                   {{"SPATIAL", handles.spatial_filter}}, true);
  // The head is written by hand because the reactor list stands between the handle and the owner,
  // where object_head leaves no room for it.
  w.dxfString(0, "SPATIAL_FILTER");
  w.dxfHex(5, hex(handles.spatial_filter));
  w.dxfString(102, "{ACAD_REACTORS");
  w.dxfHex(330, hex(handles.filter_dictionary));
  w.dxfString(102, "}");
  w.dxfHex(330, hex(handles.filter_dictionary));
  w.dxfString(100, "AcDbFilter");
  w.dxfString(100, "AcDbSpatialFilter");
  // A rectangle: its two corners in the drawing's coordinates, as given to xclip.
  const clip_rectangle& clip = *r.clip();
  // set_clip has sorted the corners, so the first point holds the smaller x and y.
  w.dxfInt(70, 2);
  w.dxfReal(10, clip.lower_left.x);
  w.dxfReal(20, clip.lower_left.y);
  w.dxfReal(10, clip.upper_right.x);
  w.dxfReal(20, clip.upper_right.y);
  w.coord(210, 0, 0, 1);
  w.coord(11, 0, 0, 0);
  w.dxfInt(71, 1);
  w.dxfInt(72, 0);
  w.dxfInt(73, 0);
  const block* b = out.drawing.find_block(r.block_name());
  // If the block isn't found, a default point stands in for its origin and the filter is still
  // written.
  write_matrix(w, inverse_insert_matrix(r, b ? b->origin() : point{}));
  write_matrix(w, identity);
}

void write_clips(output& out) {
  // References can stand in model space or inside a block, so both are searched. One without a
  // planned clip is skipped.
  auto write_all = [&](const block& b) {
    for (const auto* r : b.entities_of<block_reference>()) {
      auto found = out.plan.clips.find(r);
      if (found != out.plan.clips.end()) write_clip(out, *r, found->second);
    }
  };
  write_all(out.drawing.model_space());
  for (const auto& b : out.drawing.blocks()) write_all(*b);
}

}  // namespace

void write_objects(output& out) {
  const group_writer& w = out.w;
  const handle_plan& plan = out.plan;
  w.sectionObjects();
  // The root has owner 0, as nothing stands above it. The handles listed in these dictionaries
  // must match the objects written below.
  write_dictionary(w, plan.root_dictionary, 0,
                   {{"ACAD_GROUP", plan.group_dictionary},
                    {"ACAD_LAYOUT", plan.layout_dictionary},
                    {"ACAD_PLOTSTYLENAME", plan.plot_style_dictionary}});
  write_dictionary(w, plan.group_dictionary, plan.root_dictionary, {});
  write_dictionary(w, plan.layout_dictionary, plan.root_dictionary,
                   {{"Model", plan.model_space.layout}, {"Layout1", plan.paper_space.layout}});
  write_plot_styles(out);
  // The names repeat the entries of the layout dictionary above and must be kept in step with
  // them.
  write_layout(out, "Model", plan.model_space, 0);
  write_layout(out, "Layout1", plan.paper_space, 1);
  write_clips(out);
  w.sectionEnd();
}

}  // namespace yxsd::cad::dxf
