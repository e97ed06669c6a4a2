// Writing a document as a DXF file, release 2000: the driver, the handle plan, the header.
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "platform/cad/document_file.h"
#include "platform/cad/dxf_output.h"
#include "platform/code_page.h"
#include "platform/failures.h"

namespace yxsd::cad {
namespace dxf {
namespace {

// Writes a drawing as a DXF file in two passes: plan_handles first gives every object its handle,
// then write_dxf runs the section writers in file order over that plan. Planning ahead lets a
// section name objects written later, and lets the header state the next free handle before any
// object is out. encode brings names and texts into the code page the header declares. The
// group_writer overrides check each real number and add a waiting owner behind a handle. A failure
// on the way removes the file.
void plan_block(handle_plan& plan, const block& b, block_handles& handles) {
  handles.record = plan.take();
  handles.begin = plan.take();
  handles.end = plan.take();
  for (const entity* e : b.entities()) {
    plan.entities[e] = plan.take();
    // The clip entry takes three more handles straight after the reference's own; a braced list is
    // evaluated left to right, so their order is fixed.
    if (auto* reference = dynamic_cast<const block_reference*>(e); reference && reference->clip())
      plan.clips[reference] = {plan.take(), plan.take(), plan.take()};
  }
}

// A character GBK holds in one byte above ASCII (the euro sign, 0x80) is read by many readers
// as no character at all.
bool single_high_byte(const std::string& gbk) {
  return gbk.size() == 1 && static_cast<unsigned char>(gbk[0]) >= 0x80;
}

void append_code_point(std::string& out, unsigned int cp) {
  char buf[16];
  // Pads to at least four hex digits: the euro sign, 0x20AC, becomes \U+20AC and 0xE9 becomes
  // \U+00E9.
  std::snprintf(buf, sizeof buf, "\\U+%04X", cp);
  out += buf;
}

}  // namespace

// Handles are handed out in the order of these lines, and the writers look them up by name or by
// object address. The plan therefore fits only this drawing as it stands now.
handle_plan plan_handles(const document& drawing) {
  handle_plan plan;
  plan.vport_table = plan.take();
  plan.vport_active = plan.take();
  plan.ltype_table = plan.take();
  plan.ltype_by_block = plan.take();
  plan.ltype_by_layer = plan.take();
  plan.ltype_continuous = plan.take();
  plan.layer_table = plan.take();
  for (const auto& l : drawing.layers()) plan.layers[l.get()] = plan.take();
  plan.style_table = plan.take();
  for (const auto& s : drawing.text_styles()) plan.styles[s.get()] = plan.take();
  plan.view_table = plan.take();
  plan.ucs_table = plan.take();
  plan.appid_table = plan.take();
  plan.appid_acad = plan.take();
  plan.dimstyle_table = plan.take();
  plan.dimstyle_standard = plan.take();
  plan.block_record_table = plan.take();
  plan.root_dictionary = plan.take();
  plan.group_dictionary = plan.take();
  plan.layout_dictionary = plan.take();
  plan.plot_style_dictionary = plan.take();
  plan.plot_style_normal = plan.take();
  plan_block(plan, drawing.model_space(), plan.model_space);
  // Only model and paper space get a layout handle; plan_block leaves it out for ordinary blocks.
  plan.model_space.layout = plan.take();
  // Record, begin and end marks and layout; paper space holds no entities in this file, so it
  // needs no more.
  plan.paper_space = {plan.take(), plan.take(), plan.take(), plan.take()};
  for (const auto& b : drawing.blocks()) plan_block(plan, *b, plan.blocks[b.get()]);
  return plan;
}

std::string encode(const std::string& utf8) {
  if (!is_valid_utf8(utf8)) throw automation_error("文字不是有效的 UTF-8 文本");
  try {
    std::string whole = utf8_to_gbk(utf8);
    // A text that converts whole is returned as it is, unless it holds the euro sign, which GBK
    // accepts as a single high byte; that text is redone below.
    if (utf8.find("\xE2\x82\xAC") == std::string::npos) return whole;  // no euro sign
  } catch (const conversion_error&) {
  }
  // Character by character: what GBK cannot hold goes as the DXF form \U+XXXX.
  std::string out;
  for (const utf8_char& c : utf8_chars(utf8)) {
    std::string gbk;
    try {
      gbk = utf8_to_gbk(c.bytes);
    } catch (const conversion_error&) {
      gbk.clear();
    }
    // ASCII is also a single byte but below 0x80, so it passes unchanged: "A€" becomes "A\U+20AC".
    if (!gbk.empty() && !single_high_byte(gbk)) {
      out += gbk;
    } else if (c.code_point > 0xFFFF) {
      // Beyond the basic plane the form holds only UTF-16 halves.
      const char32_t above_plane = c.code_point - 0x10000;
      append_code_point(out, 0xD800 + (above_plane >> 10));
      append_code_point(out, 0xDC00 + (above_plane & 0x3FF));
    } else {
      append_code_point(out, c.code_point);
    }
  }
  return out;
}

void write_header(output& out) {
  const group_writer& w = out.w;
  w.comment("yxsd");
  w.sectionHeader();
  w.dxfString(9, "$ACADVER");
  w.dxfString(1, "AC1015");
  w.dxfString(9, "$ACADMAINTVER");
  w.dxfInt(70, 6);
  w.dxfString(9, "$DWGCODEPAGE");
  // Must agree with encode, which delivers GBK; under another code page readers would garble the
  // Chinese names and texts.
  w.dxfString(3, "ANSI_936");
  w.dxfString(9, "$INSBASE");
  w.coord(10, 0, 0, 0);
  w.dxfString(9, "$CLAYER");
  w.dxfString(8, encode(out.drawing.active_layer().name()));
  w.dxfString(9, "$TEXTSTYLE");
  w.dxfString(7, encode(out.drawing.text_styles().front()->name()));
  w.dxfString(9, "$MEASUREMENT");
  w.dxfInt(70, 1);
  w.dxfString(9, "$HANDSEED");
  // Readers number new objects from here, so it must lie above every handle in the file; that is
  // why the plan is complete before the header is written.
  w.dxfHex(5, static_cast<int>(out.plan.next));
  w.dxfString(9, "$XCLIPFRAME");
  w.dxfInt(290, out.drawing.xclipframe());
  w.sectionEnd();
}

void write_classes(output& out) {
  struct class_entry {
    const char* dxf_name;
    const char* class_name;
  };
  // The objects of this file that are not of the built-in kinds.
  static constexpr class_entry used[] = {{"ACDBDICTIONARYWDFLT", "AcDbDictionaryWithDefault"},
                                         {"ACDBPLACEHOLDER", "AcDbPlaceHolder"},
                                         {"LAYOUT", "AcDbLayout"},
                                         {"SPATIAL_FILTER", "AcDbSpatialFilter"}};
  const group_writer& w = out.w;
  w.sectionClasses();
  for (const class_entry& c : used) {
    w.dxfString(0, "CLASS");
    w.dxfString(1, c.dxf_name);
    w.dxfString(2, c.class_name);
    w.dxfString(3, "ObjectDBX Classes");
    w.dxfInt(90, 0);
    w.dxfInt(280, 0);
    // 0 says the class makes objects, not entities that could stand in BLOCKS or ENTITIES.
    w.dxfInt(281, 0);
  }
  w.sectionEnd();
}

void group_writer::dxfReal(int gc, double value) const {
  // Wider than largest_value, so a value derived from an accepted one still passes: an angle of
  // 1e100 radians is about 5.7e101 in degrees. The exception makes write_dxf delete the unfinished
  // file.
  if (!std::isfinite(value) || std::abs(value) > 1e200) throw automation_error("数值超出图形文件的范围");
  DL_WriterA::dxfReal(gc, value);
}

void group_writer::dxfHex(int gc, int value) const {
  DL_WriterA::dxfHex(gc, value);
  // Only group 5, the object's own handle, triggers the owner. With owner 0x1F waiting, writing
  // handle 0x2A gives group 5 with 2A and then group 330 with 1F.
  if (gc != 5 || next_owner_ == 0) return;
  const unsigned long owner = next_owner_;
  // Cleared on use, so one set_next_owner serves one handle.
  next_owner_ = 0;
  DL_WriterA::dxfHex(330, static_cast<int>(owner));
}

}  // namespace dxf

void write_dxf(const document& drawing, const std::string& path) {
  DL_Dxf library;
  dxf::handle_plan plan = dxf::plan_handles(drawing);
  // Handles are cast to int on their way to dxflib, so a larger one would turn negative. Checked
  // before the writer creates the file.
  if (plan.next > 0x7FFFFFFF) throw automation_error("图形对象太多，无法写入");
  dxf::group_writer writer(path.c_str(), DL_Codes::AC1015);
  if (writer.openFailed()) throw automation_error("无法创建图形文件：" + path);
  dxf::output out{drawing, library, writer, std::move(plan)};
  try {
    dxf::write_header(out);
    dxf::write_classes(out);
    dxf::write_tables(out);
    dxf::write_blocks(out);
    dxf::write_entities(out);
    dxf::write_objects(out);
    writer.dxfEOF();
  } catch (...) {
    // Closed before removal, because Windows does not delete a file that is still open. The error
    // code overload keeps a failed removal from replacing the exception being passed on.
    writer.close();
    std::error_code ec;
    std::filesystem::remove(path, ec);
    throw;
  }
  // openFailed reports the stream's failure state, so after writing it also shows a write that
  // went wrong, such as on a full disk. It is asked again after close, which flushes the last
  // buffered data and can fail too.
  bool failed = writer.openFailed();
  writer.close();
  if (failed || writer.openFailed()) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
    throw automation_error("无法写入图形文件：" + path);
  }
}

}  // namespace yxsd::cad
