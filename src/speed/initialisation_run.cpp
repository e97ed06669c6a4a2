#include "speed/initialisation_run.h"

#include <exception>

#include "geometry/route_geometry.h"
#include "speed/classification.h"
#include "speed/input_files.h"
#include "speed/pieces.h"
#include "speed/plot_scales.h"
#include "speed/run_settings.h"
#include "speed/speed_passes.h"

namespace yxsd {
namespace {

std::vector<std::string> ask_for_file(desktop& d, const open_dialog_request& request) {
  return read_input_file(d.open_dialog(request));
}

// The three files into the geometry tables, each file as soon as its dialog closes.
void load_route(const settings& s, desktop& d, route_geometry& g) {
  read_plan_file(ask_for_file(d, plan_file_dialog()), g.alignment, g.route_title);
  solve_alignment(g.alignment);
  read_break_file(ask_for_file(d, break_file_dialog()), g.alignment, g.breaks);
  read_profile_file(ask_for_file(d, profile_file_dialog()), s, g);
  prepare_profile(g.profile);
}

fitted_scales run_phases(const settings& s, desktop& d, route_geometry& g, run_results& r,
                         const std::function<void()>& save_settings_file) {
  r.clear();
  save_settings_file();
  const setting_numbers numbers(s);
  // Before the first dialog, so that nobody picks three files for settings the run refuses.
  check_run_settings(numbers);
  load_route(s, d, g);
  cut_route(s, numbers, g, r);
  classify_segments(s, numbers, g, r);
  run_speed_passes(s, numbers, g, r);
  name_segments(r.segments);
  return build_plot_lists_and_scales(numbers, g, r);
}

// Every way the run can end early, told to the user; returns the box to focus. A message box
// that fails has nothing left to report to; the run ends all the same.
focus_target report_run_failure(desktop& d, std::exception_ptr failure) noexcept {
  focus_target focus = focus_target::none;
  try {
    try {
      std::rethrow_exception(failure);
    } catch (const input_cancelled&) {
      d.message_box(cancelled_message, run_error_title, message_icon::critical);
    } catch (const station_refused& e) {
      d.activate_window(main_window_caption);
      d.message_box(e.what(), station_refused_title, message_icon::none);
    } catch (const text_box_refusal& e) {
      d.message_box(e.what(), text_box_refusal_title, message_icon::none);
      focus = e.box;
    } catch (const unsuitable_scale_error& e) {
      d.message_box(e.what(), run_error_title, message_icon::critical);
    } catch (...) {
      // Every other failure of a phase, the settings file included, is reported as bad data.
      d.message_box(data_format_message, run_error_title, message_icon::critical);
    }
  } catch (...) {
  }
  return focus;
}

}  // namespace

run_outcome Command1_click(const settings& s, desktop& d, route_geometry& geometry, run_results& results,
                           const std::function<void()>& save_settings_file) {
  run_outcome out;
  try {
    const fitted_scales scales = run_phases(s, d, geometry, results, save_settings_file);
    out.success = true;
    out.text18 = scales.text18;
    out.text20 = scales.text20;
  } catch (...) {
    out.focus = report_run_failure(d, std::current_exception());
  }
  return out;
}

}  // namespace yxsd
