#pragma once
// The DXF writer's shared state (internal to the stand-in): dxflib's group-code writer,
// the handle of every object, decided before anything is written, and the text encoding.
#include <dl_dxf.h>
#include <dl_writer_ascii.h>

#include <map>
#include <string>
#include <vector>

#include "platform/cad/cad.h"

namespace yxsd::cad::dxf {

// dxflib's ASCII writer, told which handle its own entity writers give next and which owner
// to write after that handle (dxflib's entity writers write none).
class group_writer : public DL_WriterA {
 public:
  using DL_WriterA::DL_WriterA;
  void set_next_handle(unsigned long handle) const { m_handle = handle; }
  void set_next_owner(unsigned long owner) const { next_owner_ = owner; }
  // dxflib prints a real in full into a small buffer: a number too large for it throws
  // automation_error instead.
  void dxfReal(int gc, double value) const override;
  void dxfHex(int gc, int value) const override;

 private:
  mutable unsigned long next_owner_ = 0;
};

struct block_handles {
  unsigned long record = 0;  // BLOCK_RECORD
  unsigned long begin = 0;   // BLOCK
  unsigned long end = 0;     // ENDBLK
  unsigned long layout = 0;  // LAYOUT of model and paper space, else 0
};

// The extension dictionary of a clipped block reference and what hangs on it.
struct clip_handles {
  unsigned long extension_dictionary = 0;
  unsigned long filter_dictionary = 0;  // "ACAD_FILTER"
  unsigned long spatial_filter = 0;     // "SPATIAL"
};

struct handle_plan {
  unsigned long next = 1;
  unsigned long take() { return next++; }

  unsigned long vport_table = 0, vport_active = 0;
  unsigned long ltype_table = 0, ltype_by_block = 0, ltype_by_layer = 0, ltype_continuous = 0;
  unsigned long layer_table = 0, style_table = 0, view_table = 0, ucs_table = 0;
  unsigned long appid_table = 0, appid_acad = 0, dimstyle_table = 0, dimstyle_standard = 0;
  unsigned long block_record_table = 0;
  std::map<const layer*, unsigned long> layers;
  std::map<const text_style*, unsigned long> styles;
  block_handles model_space, paper_space;
  std::map<const block*, block_handles> blocks;
  std::map<const entity*, unsigned long> entities;
  std::map<const block_reference*, clip_handles> clips;
  unsigned long root_dictionary = 0, group_dictionary = 0, layout_dictionary = 0;
  unsigned long plot_style_dictionary = 0, plot_style_normal = 0;
};

// Everything one write needs.
struct output {
  const document& drawing;
  DL_Dxf& dxf;
  group_writer& w;
  handle_plan plan;
};

handle_plan plan_handles(const document& drawing);

// Text for the file: GBK (the drawing's code page 936); a character GBK lacks as \U+XXXX.
std::string encode(const std::string& utf8);

void write_header(output& out);
void write_classes(output& out);
void write_tables(output& out);
void write_blocks(output& out);
void write_entities(output& out);
void write_objects(output& out);

// The window the drawing opens with: the last "zoom w", else the extents of model space.
struct view_window {
  double center_x, center_y;  // drawing units
  double width, height;
};
view_window opening_view(const document& drawing);

// One entity, owned by the block record `owner`.
void write_entity(output& out, const entity& e, unsigned long owner);

}  // namespace yxsd::cad::dxf
