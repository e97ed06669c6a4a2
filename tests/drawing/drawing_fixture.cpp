/*
 * Fills the route tables directly, in place of a calculation, runs the drawing on them and looks
 * up what was drawn. The setters convert zero-based vectors to the tables' one-based rows, and the
 * constructor uses them to build the default route that a test may then replace in part. draw()
 * hands the fixture's members to the run, while doc() asks the shared CAD connection for its
 * active document, so it refers to the latest drawing.
 */
#include "drawing_fixture.h"

#include <stdexcept>

#include "drawing/drawing_run.h"
#include "platform/program_folder.h"

namespace yxsd::testing {

// Row 1 is the route start and the last row its end, so n curves take rows 2 to n + 1. Without
// curves just the two end rows remain.
void set_alignment(alignment_table& a, double start, double end, const std::vector<curve_points>& curves) {
  a.clear();
  a.jd_count = static_cast<int>(curves.size()) + 2;
  a.start_station = start;
  a.jd_chain(1) = start;
  a.jd_chain(a.jd_count) = end;
  for (std::size_t j = 0; j < curves.size(); ++j) {
    const int i = static_cast<int>(j) + 2;
    const curve_points& c = curves[j];
    a.zh_chain(i) = c.zh;
    a.hy_chain(i) = c.hy;
    a.qz_chain(i) = c.qz;
    a.yh_chain(i) = c.yh;
    a.hz_chain(i) = c.hz;
    // The chainage of mid-curve also stands in for that of the intersection point.
    a.jd_chain(i) = c.qz;
    a.jd_radius(i) = c.radius;
    a.turn_side(i) = c.turn_side;
  }
}

void set_profile(profile_table& p, const std::vector<profile_point>& points) {
  p.clear();
  for (const profile_point& pt : points) {
    const int i = p.add_row();
    p.vip_chain(i) = pt.chain;
    p.vip_elevation(i) = pt.elevation;
    p.vip_radius_read(i) = pt.radius;
    p.vip_radius(i) = pt.radius;
  }
  // Has to come last, when the table holds its rows and both radius columns.
  prepare_profile(p);
}

void set_no_breaks(chainage_break_table& b, double start, double end) {
  b.clear();
  b.zone_start(1) = start;
  b.zone_end(1) = end;
  // The row after the last break holds the route end on both sides; with no breaks that is row 1.
  b.break_back(1) = b.break_ahead(1) = end;
}

void set_one_break(chainage_break_table& b, double start, double end, double back, double ahead) {
  b.clear();
  b.break_count = 1;
  b.break_back(1) = back;
  b.break_ahead(1) = ahead;
  b.break_back(2) = b.break_ahead(2) = end;
  b.zone_start(1) = start;
  b.zone_end(1) = back;
  b.zone_start(2) = ahead;
  // Zones are in nominal stations, so the second ends at the route end shifted by the break: 2500
  // + 1380 - 1500 = 2380.
  b.zone_end(2) = end + ahead - back;
}

// Takes one name fewer than boundaries. Names from an earlier, longer call stay in their rows; the
// boundary count is what shrinks.
void set_segments(run_results& r, const std::vector<double>& boundaries, const std::vector<std::string>& names) {
  r.segments.seg_boundary_count = static_cast<int>(boundaries.size());
  for (std::size_t k = 0; k < boundaries.size(); ++k) r.segments.seg_boundary(static_cast<int>(k) + 1) = boundaries[k];
  for (std::size_t k = 0; k < names.size(); ++k) r.segments.seg_type_name(static_cast<int>(k) + 1) = names[k];
}

// The count comes from x, so speed must hold at least as many values.
void set_plot(speed_plot_list& list, const std::vector<double>& x, const std::vector<double>& speed) {
  list.plot_count = static_cast<int>(x.size());
  for (std::size_t k = 0; k < x.size(); ++k) {
    list.plot_x(static_cast<int>(k) + 1) = x[k];
    list.plot_speed(static_cast<int>(k) + 1) = speed[k];
  }
}

// folder is initialised from files, which therefore has to be declared before it. Both folder
// settings are process-wide and pass to whichever fixture was built last.
drawing_fixture::drawing_fixture() : files("yxsd-drawing"), folder(files.path()) {
  set_program_folder(folder);
  set_documents_folder(folder);
  options.profile_vertical_scale = "1000";
  set_alignment(geometry.alignment, 0, 2500,
                {{300, 400, 500, 600, 700, 800, 1}, {1200, 1300, 1450, 1600, 1700, 650.5, 0}});
  set_no_breaks(geometry.breaks, 0, 2500);
  set_profile(geometry.profile, {{0, 100, 0}, {800, 108, 5000}, {1600, 96, 3000}, {2500, 105, 0}});
  set_segments(results, {0, 300, 700, 1200, 1700, 2500}, {"平直", "曲线", "平直", "曲线", "平直"});
  const std::vector<double> x = {0, 300, 500, 700, 1200, 1450, 1700, 2500};
  set_plot(results.plots.car_fwd, x, {100, 95, 80, 90, 98, 85, 92, 100});
  set_plot(results.plots.truck_fwd, x, {70, 68, 60, 66, 70, 62, 65, 72});
  set_plot(results.plots.car_rev, x, {101, 96, 81, 91, 99, 86, 93, 110});
  set_plot(results.plots.truck_rev, x, {71, 69, 61, 67, 71, 63, 66, 75});
}

bool drawing_fixture::draw(int mode) {
  // The numbers are derived from the options at each call, so a test can change options up to this
  // point.
  return yxsdt(mode, options, setting_numbers(options), shell, geometry, results, state);
}

void drawing_fixture::add_title_block() { write_file(files.file("tk.dwg"), "title block"); }

cad::document& drawing_fixture::doc() const {
  cad::application* app = cad::connection().attach();
  if (!app || !app->active_document()) throw std::runtime_error("no drawing");
  return *app->active_document();
}

std::vector<cad::entity*> on_layer(const cad::block& space, const std::string& layer) {
  std::vector<cad::entity*> found;
  for (cad::entity* e : space.entities())
    if (e->layer() == layer) found.push_back(e);
  return found;
}

std::vector<cad::text*> texts_reading(const cad::block& space, const std::string& content) {
  std::vector<cad::text*> found;
  for (cad::text* t : space.entities_of<cad::text>())
    if (t->content() == content) found.push_back(t);
  return found;
}

// For texts that must be unique: none or several raise an error that gives the count.
cad::text& only_text(const cad::block& space, const std::string& content) {
  auto found = texts_reading(space, content);
  if (found.size() != 1)
    throw std::runtime_error("expected one text \"" + content + "\", found " + std::to_string(found.size()));
  return *found.front();
}

}  // namespace yxsd::testing
