#include "speed/initialisation_run.h"

#include <exception>

#include "geometry/route_geometry.h"
#include "speed/classification.h"
#include "speed/input_files.h"
#include "speed/pieces.h"
#include "speed/plot_scales.h"
#include "speed/speed_passes.h"

namespace yxsd {
namespace {

using focus_target = run_outcome::focus_target;

// How the phases ended when they did not fail with an exception.
struct phase_end {
  bool complete = false;
  focus_target focus = focus_target::none;
  fitted_scales scales;
};

phase_end quiet_end(focus_target focus = focus_target::none) { return {false, focus, {}}; }

std::vector<std::string> ask_for_file(desktop& d, const open_dialog_request& request) {
  return read_input_file(d.open_dialog(request));
}

// The three files into the geometry tables, each file as soon as its dialog closes.
bool load_route(const settings& s, desktop& d, route_geometry& g) {
  read_plan_file(ask_for_file(d, plan_file_dialog()), g.alignment, g.route_title);
  solve_alignment(g.alignment);
  read_break_file(ask_for_file(d, break_file_dialog()), g.alignment, g.breaks);
  if (!read_profile_file(ask_for_file(d, profile_file_dialog()), s, d, g)) return false;
  prepare_profile(g.profile);
  return true;
}

// How a range that cannot be used ends the run: a refused station silently, a station outside the data gets the range message.
phase_end end_of_range(const settings& s, desktop& d, range_result range) {
  if (range == range_result::start_outside) {
    d.message_box(range_message(s.range_start_station), range_message_title, message_icon::none);
    return quiet_end(focus_target::text10);
  }
  if (range == range_result::end_outside) {
    d.message_box(range_message(s.range_end_station), range_message_title, message_icon::none);
    return quiet_end(focus_target::text11);
  }
  return quiet_end();
}

phase_end run_phases(const settings& s, desktop& d, route_geometry& g, run_results& r,
                     const std::function<void()>& save_settings_file) {
  r.clear();
  save_settings_file();
  if (!load_route(s, d, g)) return quiet_end();
  const setting_numbers numbers(s);
  const range_result range = cut_route(s, numbers, g, d, r);
  if (range != range_result::ok) return end_of_range(s, d, range);
  classify_segments(s, numbers, g, r);
  run_speed_passes(s, numbers, g, r);
  name_segments(r.segments);
  return {true, focus_target::none, build_plot_lists_and_scales(numbers, g, r)};
}

// A message box that fails has nothing left to report to; the run ends all the same.
void show_error(desktop& d, const char* text) {
  try {
    d.message_box(text, run_error_title, message_icon::critical);
  } catch (...) {
  }
}

}  // namespace

run_outcome Command1_click(const settings& s, desktop& d, route_geometry& geometry, run_results& results,
                           const std::function<void()>& save_settings_file) {
  run_outcome out;
  try {
    const phase_end end = run_phases(s, d, geometry, results, save_settings_file);
    out.success = end.complete;
    out.focus = end.focus;
    if (end.complete) {
      out.text18 = end.scales.text18;
      out.text20 = end.scales.text20;
    }
  } catch (const input_cancelled&) {
    show_error(d, cancelled_message);
  } catch (const unsuitable_scale_error& e) {
    show_error(d, e.what());
  } catch (...) {
    // Every other failure of a phase, the settings file included, is reported as bad data.
    show_error(d, data_format_message);
  }
  return out;
}

}  // namespace yxsd
