#include "drawing/drawing_run.h"

#include "drawing/band_table.h"
#include "drawing/diagram_colours.h"
#include "drawing/diagram_context.h"
#include "drawing/profile_drawing.h"
#include "drawing/sheet_split.h"
#include "drawing/speed_curves.h"
#include "geometry/route_geometry.h"
#include "platform/cad/document_file.h"
#include "platform/checked_math.h"
#include "platform/code_page.h"
#include "platform/desktop.h"
#include "platform/failures.h"
#include "platform/file_exists.h"
#include "platform/program_folder.h"
#include "settings/settings.h"
#include "speed/run_results.h"

namespace yxsd {
namespace {

// Attaches to the running CAD program, else starts one; when neither works, shows the
// platform's description (title "错误") and leaves the connection without application. A later
// step that fails (visibility, active drawing, activation) is skipped, as the run needs none.
void start_autocad(desktop& shell, cad::connection& connection) {
  // Every step on its own: a step that fails is skipped and the next one still runs, so that
  // only a member the drawing run itself needs ends the run.
  auto ignoring = [](auto&& step) {
    try {
      step();
    } catch (...) {
    }
  };
  cad::application* app = nullptr;
  ignoring([&] { app = connection.attach(); });
  if (!app) {
    try {
      app = &connection.start();
    } catch (const std::exception& e) {
      ignoring([&] { shell.message_box(e.what(), drawing_error_title, message_icon::none); });
      return;
    } catch (...) {
      return;
    }
  }
  ignoring([&] { app->set_visible(true); });
  ignoring([&] { connection.acad_doc = app->active_document(); });
  ignoring([&] { shell.activate_window(app->caption()); });
}

cad::document& new_drawing(desktop& shell, cad::connection& connection) {
  if (!connection.acad_app) throw automation_error("no CAD program");
  shell.activate_window(connection.acad_app->caption());
  cad::document& doc = connection.acad_app->add_document(cad_template_path(connection.acad_app->full_name()));
  doc.activate();
  connection.acad_doc = connection.acad_app->active_document();
  if (!connection.acad_doc) throw automation_error("no active drawing");
  return *connection.acad_doc;
}

void add_diagram_style(cad::document& doc) {
  cad::text_style& style = doc.add_text_style(diagram_style_name);
  style.set_font_file(diagram_font_file);
  style.set_big_font_file(diagram_big_font_file);
}

void make_current(cad::document& doc, const char* name) { doc.set_active_layer(doc.add_layer(name)); }

// The window reaches 10 mm beyond the frame to the left, below and above, but on the right it
// follows the strip's end xN, so a strip longer than one sheet still fits. Each "\r" in the string
// acts as Enter.
void zoom_to_strip(const diagram_context& c) {
  const drawing_point o = c.layout.sheet_origin(c.x0);
  c.doc.send_command("zoom w\r" + command_corner(o.x - c.mm(10), o.y - c.mm(10)) + " " +
                     command_corner(c.xN + c.mm(10), o.y + c.mm(diagram_size::sheet_height) + c.mm(10)) + "\r");
}

// The steps of the run after the drawing is open; returns diagram_top.
double draw_diagram(const diagram_context& c, bool title_block) {
  const drawing_point origin = c.layout.sheet_origin(c.x0);
  if (!c.sheet_mode && title_block) insert_title_block(c, origin, 1);
  c.space().add_point({c.x0, c.y(diagram_size::speeds.bottom), 0}).set_color(frame_colour);
  zoom_to_strip(c);

  make_current(c.doc, speed_layer);
  draw_speed_diagram(c);
  make_current(c.doc, profile_layer);
  draw_band_table(c);
  const profile_frame profile = draw_profile(c);
  make_current(c.doc, segment_type_layer);
  draw_segment_type_names(c);
  make_current(c.doc, page_layer);
  if (!c.sheet_mode && title_block)
    tjym(c.space(), c.geometry.breaks, origin.x, origin.y, c.x0, c.xN, 1, c.layout.draw_h_scale / 1000, 1);

  return profile.origin_y +
         (profile.top - profile.base) * checked_div(c.layout.draw_h_scale, c.layout.draw_profile_scale) + c.mm(10);
}

}  // namespace

std::string cad_template_path(const std::string& full_name) {
  // The last nine characters ("\acad.exe"), counted in characters, not bytes.
  const std::vector<utf8_char> chars = utf8_char_list(full_name);
  if (chars.size() < 9) throw automation_error("the CAD program's path is too short");
  // For "C:\CAD\acad.exe", 15 characters, the cut falls at character 6 and leaves "C:\CAD". The
  // offset turns that character position into a byte position, so a folder name with multi-byte
  // characters is not split.
  return full_name.substr(0, chars[chars.size() - 9].offset) + "\\TEMPLATE\\acad.dwt";
}

std::string title_block_path() { return program_file_path("tk.dwg"); }

void insert_title_block(const diagram_context& c, drawing_point at, double z_scale) {
  // Drawing units per paper millimetre: 2 at H 2000. The z scale is left to the caller.
  const double s = c.layout.draw_h_scale / 1000;
  c.space().insert_block({at.x, at.y, 0}, title_block_path(), s, s, z_scale, 0);
}

bool title_block_present() { return file_exists(title_block_path()); }

bool yxsdt(int xxx, const settings& options, const setting_numbers& numbers, desktop& shell,
           const route_geometry& geometry, const run_results& results, drawing_state& state) {
  try {
    state.connection.acad_app = nullptr;
    start_autocad(shell, state.connection);
    // Stands before new_drawing so that a refused route leaves no empty drawing open.
    // first_boundary and last_boundary also fail here when the segment table has fewer than two
    // boundaries.
    refuse_undrawable_profile(geometry.profile, first_boundary(results), last_boundary(results));
    cad::document& doc = new_drawing(shell, state.connection);
    add_diagram_style(doc);
    drawing_layout layout = layout_for_run(numbers, results.profile_grid_step);
    // The context refers to this local layout and does not copy it, so layout must outlive c.
    diagram_context c{options, numbers, layout, state.sheets, doc, geometry, results, xxx != 1,
                      first_boundary(results), last_boundary(results)};
    layout.diagram_top = draw_diagram(c, title_block_present());
    state.layout = layout;
    return true;
  } catch (...) {
    report_drawing_failure(shell, std::current_exception());
    return false;
  }
}

void report_drawing_failure(desktop& shell, std::exception_ptr failure) noexcept {
  const char* text = unknown_drawing_error_message;
  try {
    // Rethrowing is the way to sort the stored exception by type; whatever is not a missing member
    // keeps the unknown-error text set above.
    std::rethrow_exception(failure);
  } catch (const missing_member_error&) {
    text = missing_member_message;
  } catch (...) {
  }
  try {
    shell.message_box(text, drawing_error_title, message_icon::critical);
  } catch (...) {
    // Nothing is left to tell the user with; the command still ends normally.
  }
}

void finish_drawing_command(desktop& shell) {
  try {
    // Whichever run started the CAD program, its active drawing is the one to write.
    cad::connection program;
    program.attach();
    cad::finish_document(program, shell);
  } catch (...) {
    report_drawing_failure(shell, std::current_exception());
  }
}

void xpcmdbutton6_click(const settings& options, desktop& shell, const route_geometry& geometry,
                        const run_results& results, drawing_state& state) {
  yxsdt(1, options, setting_numbers(options), shell, geometry, results, state);
  finish_drawing_command(shell);
}

}  // namespace yxsd
