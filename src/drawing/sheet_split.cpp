/*
 * Draws the whole diagram once, packs it into one block and builds the sheets from clipped inserts
 * of that block. Control starts in xpcmdbutton7_click: the sheet plan goes into state.sheets
 * first, because the drawing puts a title and legend on each planned stretch, and lay_out_sheets
 * then reads that plan together with the diagram_top of the finished run. The layout mixes typed
 * CAD commands with direct entity calls on one document, so its steps depend on their order:
 * block, erase, inserts, then the lines and circles that lie on top unclipped.
 */
#include "drawing/sheet_split.h"

#include "drawing/diagram_colours.h"
#include "drawing/diagram_context.h"
#include "drawing/drawing_run.h"
#include "drawing/drawing_state.h"
#include "drawing/sheet_boundaries.h"
#include "geometry/route_geometry.h"
#include "platform/desktop.h"
#include "platform/number_text.h"
#include "platform/text.h"
#include "settings/settings.h"
#include "speed/run_results.h"

namespace yxsd {
namespace {

// The layout of the sheets after the run: the block, its clipped inserts and what goes on top.
struct sheet_layout {
  const diagram_context& c;
  int m;                 // boundaries; m - 1 sheets
  drawing_point corner;  // frame corner of sheet 1
  double top;            // diagram_top
  bool title_block;

  double boundary(int k) const { return c.sheets.boundary(k); }
  double sheet_shift(int k) const { return (k - 1) * c.mm(diagram_size::sheet_width); }
  // Brings the start of stretch k to x0 plus the sheet's own shift. With x0 = 1000, boundary(2) =
  // 2700 and a sheet 840 units wide, sheet 2 moves by 1000 + 840 - 2700 = -860, so 2700 lands at
  // 1840 = x0 + 840.
  double stretch_shift(int k) const { return c.x0 + sheet_shift(k) - boundary(k); }

  void send(const std::string& command) const { c.doc.send_command(command); }

  void zoom_to_sheets() const {
    send("zoom w\r" + command_corner(corner.x - c.mm(10), corner.y - c.mm(10)) + " " +
         command_corner(corner.x + (m - 1) * c.mm(diagram_size::sheet_width) + c.mm(10), top + c.mm(10)) + "\r");
  }

  // The objects are copied into the block before the erase, or there would be nothing left to
  // copy. The erase has to come before the first insert, since "all" would take the inserts too.
  void make_block() const {
    cad::selection_set& set = c.doc.add_selection_set(diagram_block_name);
    set.select(cad::select_all);
    const std::vector<cad::entity*> items = set.items();
    cad::block& block = c.doc.add_block({0, 0, 0}, diagram_block_name);
    c.doc.copy_objects(items, block);
    send("erase\rall\r\r");
  }

  // The "l" in xclip picks the last object made, so nothing may be added between the insert and
  // the command. The two corners are positions in the drawing after the shift, not positions
  // inside the block.
  void insert_clipped(double at_x, drawing_point lower_left, drawing_point upper_right) const {
    c.space().insert_block({at_x, 0, 0}, diagram_block_name, 1, 1, 1, 0);
    send("xclip\rl\r\r\rr\r" + command_corner(lower_left.x, lower_left.y) + "\r" +
         command_corner(upper_right.x, upper_right.y) + "\r");
    send("xclipframe\r0\r");
  }

  // Across the speed frame and across the band table. Each end is one sum from the frame's top:
  // band_bottom() plus a height can round to another number.
  void cut_lines(double x) const {
    const double gap = diagram_size::band_gap;
    const double bottom = c.y(diagram_size::speeds.bottom), top = c.y(diagram_size::speeds.top);
    add_coloured_line(c.space(), {x, bottom}, {x, top}, frame_colour, 50);
    add_coloured_line(c.space(), {x, top + c.mm(gap)}, {x, top + c.mm(gap + diagram_size::bands.top())}, frame_colour,
                      50);
  }

  void curve_circles(bool at_end, double shift) const {
    // The plot lists count from 1, so the ends are 1 and plot_count. These circles are added after
    // the block is made and so stay whole where a clip edge would cut through them.
    auto circle_at = [&](const speed_plot_list& list) {
      const int i = at_end ? list.plot_count : 1;
      add_coloured_circle(c.space(), {list.plot_x(i) + shift, c.y(list.plot_speed(i))},
                          c.mm(diagram_size::node_circle_radius), node_circle_colour);
    };
    if (!trucks_only(c.options)) circle_at(drawn_list(c.results, c.options, true));
    circle_at(drawn_list(c.results, c.options, false));
  }

  void first_sheet() const {
    insert_clipped(0, corner, {boundary(2), top});
    // With two boundaries the single sheet ends where the range ends and the frame closes by
    // itself, so it gets the end circles instead of cut lines.
    if (m != 2) cut_lines(boundary(2));
    if (m == 2) curve_circles(true, 0);
    curve_circles(false, 0);
    if (title_block) insert_title_block(c, corner, c.layout.draw_h_scale / 1000);
  }

  void later_sheet(int k) const {
    const double s = sheet_shift(k), t = stretch_shift(k);
    // A later sheet takes two inserts: the strip left of x0, repeated at the sheet's shift, and
    // then the stretch itself. The left edge of the second, boundary(k) + t, equals x0 + s, so the
    // two clips meet there.
    insert_clipped(s, {corner.x + s, corner.y}, {c.x0 + s, top});
    // The last sheet's clip reaches one drawing unit further right, which keeps what is drawn
    // exactly on the end line inside it.
    const double right = boundary(k + 1) + t + (k == m - 1 ? 1 : 0);
    insert_clipped(t, {boundary(k) + t, corner.y}, {right, corner.y + c.mm(277)});
    if (k < m - 1) cut_lines(boundary(k + 1) + t);
    if (title_block) insert_title_block(c, {corner.x + s, corner.y}, 1);
    if (k == m - 1) curve_circles(true, t);
  }

  void draw() const {
    zoom_to_sheets();
    make_block();
    first_sheet();
    for (int k = 2; k <= m - 1; ++k) later_sheet(k);
    // The page total is m - 1, one less than the number of boundaries. A horizontal scale of 2000
    // gives 2000 / 1000 = 2 drawing units per paper millimetre.
    if (title_block)
      for (int k = 1; k <= m - 1; ++k)
        tjym(c.space(), c.geometry.breaks, corner.x + sheet_shift(k), corner.y, boundary(k), boundary(k + 1), m - 1,
             c.layout.draw_h_scale / 1000, k);
    send("zoom\re\r");
  }
};

// Sheet boundaries from Text20; false after telling the user why the length cannot cut the range.
bool store_sheet_boundaries(const setting_numbers& numbers, desktop& shell, const run_results& results,
                            drawing_state& state) {
  const sheet_plan_result plan =
      plan_sheet_boundaries(state.sheets, numbers.sheet_length(), first_boundary(results), last_boundary(results));
  if (plan == sheet_plan_result::ok) return true;
  shell.message_box(plan == sheet_plan_result::too_many_sheets ? too_many_sheets_message : bad_sheet_length_message,
                    sheet_data_title, message_icon::none);
  return false;
}

void lay_out_sheets(const settings& options, const setting_numbers& numbers, const route_geometry& geometry,
                    const run_results& results, drawing_state& state) {
  if (!state.connection.acad_doc) throw automation_error("no drawing");
  // The range ends must be the ones the plan was cut from, because stretch_shift combines x0 with
  // the boundaries.
  const diagram_context c{options, numbers, state.layout, state.sheets, *state.connection.acad_doc, geometry, results,
                          true, first_boundary(results), last_boundary(results)};
  const sheet_layout layout{c, state.sheets.boundary_count, state.layout.sheet_origin(c.x0), state.layout.diagram_top,
                            title_block_present()};
  layout.draw();
}

}  // namespace

void tjym(cad::block& space, const chainage_break_table& breaks, double deltax, double deltay, double zhqz, double zhzz,
          double szymzs, double bv, double ii) {
  // Turns paper millimetres from the frame corner into drawing units: with deltax = 100 and bv =
  // 2, px = 330 gives 760.
  auto at = [&](double px, double py) { return drawing_point{deltax + px * bv, deltay + py * bv}; };
  // The box spans 330 to 380 by 267 to 277, split into rows at 272, with the upper row halved at
  // 355. The label positions are the cell centres, such as (330 + 355) / 2 = 342.5, so they must
  // move with the lines.
  add_coloured_line(space, at(330, 267), at(330, 277), page_box_colour);
  add_coloured_line(space, at(355, 272), at(355, 277), page_box_colour);
  add_coloured_line(space, at(330, 267), at(380, 267), page_box_colour);
  add_coloured_line(space, at(330, 272), at(380, 272), page_box_colour);
  auto label = [&](const std::string& s, double px, double py) {
    add_convention_text(space, s,
                        {.at = at(px, py),
                         .height = 3.5,
                         .colour = page_box_colour,
                         .rotation = std::nullopt,
                         .vertical = v_align::middle,
                         .horizontal = h_align::center},
                        bv);
  };
  // The blanks leave room for the number, which is centred on the same point by a separate text.
  label("第          页", 342.5, 274.5);
  label("共          页", 367.5, 274.5);
  label(format_decimals(ii, 0), 342.5, 274.5);
  label(format_decimals(szymzs, 0), 367.5, 274.5);
  label(trim_blanks(sj_dlstr_3(breaks, zhqz)) + "~" + trim_blanks(sj_dlstr_3(breaks, zhzz)), 355, 269.5);
}

void xpcmdbutton7_click(const settings& options, desktop& shell, const route_geometry& geometry,
                        const run_results& results, drawing_state& state) {
  try {
    const setting_numbers numbers(options);
    // The order matters: a refused sheet length stops before anything is drawn, and a run that
    // returns false leaves no sheets to lay out.
    if (store_sheet_boundaries(numbers, shell, results, state) &&
        yxsdt(2, options, numbers, shell, geometry, results, state))
      lay_out_sheets(options, numbers, geometry, results, state);
  } catch (...) {
    report_drawing_failure(shell, std::current_exception());
  }
  // Reached after success, refusal and reported failure alike.
  finish_drawing_command(shell);
}

}  // namespace yxsd
