// "  生成速度分图" on a route of 160 km: ten sheets drawn, copied into the block, laid out and
// written as DXF. "  生成速度图" on a straight route of a million kilometres, which cannot be
// drawn: the command should refuse it in well under a second, having drawn nothing.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "drawing/drawing_run.h"
#include "drawing/drawing_state.h"
#include "drawing/sheet_split.h"
#include "geometry/route_geometry.h"
#include "platform/desktop.h"
#include "platform/program_folder.h"
#include "settings/settings.h"
#include "quiet_desktop.h"
#include "speed/run_results.h"

namespace yxsd {
namespace {

constexpr double route_length = 160000;  // m

// Curves take points 2 to 121, since points 1 and 122 are the route's ends. Starts lie 1300 m
// apart and a curve spans 600 m, so 700 m of straight separates neighbours. The last curve starts
// at 120 * 1300 = 156000 and ends at 156600, inside the 160000 m route.
void long_alignment(alignment_table& a) {
  const int curves = 120;
  a.jd_count = curves + 2;
  a.jd_chain(1) = 0;
  a.jd_chain(a.jd_count) = route_length;
  for (int i = 2; i <= curves + 1; ++i) {
    const double zh = (i - 1) * 1300.0;
    a.zh_chain(i) = zh;
    a.hy_chain(i) = zh + 100;
    a.qz_chain(i) = a.jd_chain(i) = zh + 300;
    a.yh_chain(i) = zh + 500;
    a.hz_chain(i) = zh + 600;
    a.jd_radius(i) = 800 + i;
    a.turn_side(i) = i % 2;
  }
}

// The 201 points run from 0 to 200 * 800 = 160000 m, so the last one falls exactly on
// route_length. Odd points are raised by 12 m, which makes the grades alternate: 12.2 m up over
// 800 m, then 11.8 m down. The two end points get radius 0, having no grade on their far side.
void long_profile(profile_table& p) {
  for (int k = 0; k <= 200; ++k) {
    const int i = p.add_row();
    p.vip_chain(i) = k * 800.0;
    p.vip_elevation(i) = 100 + (k % 2 ? 12 : 0) + k * 0.2;
    p.vip_radius_read(i) = p.vip_radius(i) = (k == 0 || k == 200) ? 0 : 8000;
  }
  // Called once the rows are filled in, as the refused route below does too.
  prepare_profile(p);
}

// Fills in results directly instead of running the speed calculation. The 401 boundaries enclose
// 400 segments of 400 m, and the 801 plot points stand 200 m apart; both series end at 160000 m,
// in step with the alignment and profile. Car speeds cycle through 95 to 103 and the others
// through 65 to 73.
void long_results(run_results& r) {
  segment_table& s = r.segments;
  s.seg_boundary_count = 401;
  for (int k = 1; k <= 401; ++k) s.seg_boundary(k) = (k - 1) * 400.0;
  for (int k = 1; k <= 400; ++k) s.seg_type_name(k) = k % 2 ? "平直" : "弯坡";
  for (speed_case c : all_speed_cases) {
    speed_plot_list& list = r.plots.list(c);
    list.plot_count = 801;
    for (int k = 1; k <= 801; ++k) {
      list.plot_x(k) = (k - 1) * 200.0;
      list.plot_speed(k) = (is_car(c) ? 95 : 65) + (k % 5) * 2;
    }
  }
}

// A program and documents folder of the benchmark's own.
std::filesystem::path bench_folder(const char* name) {
  const auto folder = std::filesystem::temp_directory_path() / name;
  std::filesystem::create_directories(folder);
  set_program_folder(folder.string());
  set_documents_folder(folder.string());
  return folder;
}

void BM_sheet_layout_160_km(benchmark::State& state) {
  const auto folder = bench_folder("yxsd-drawing-bench");
  settings options;
  route_geometry geometry;
  long_alignment(geometry.alignment);
  geometry.breaks.zone_start(1) = 0;
  geometry.breaks.zone_end(1) = route_length;
  long_profile(geometry.profile);
  run_results results;
  long_results(results);
  quiet_desktop shell;
  for (auto _ : state) {
    // A new drawing_state for each pass, so that no pass starts from what the one before left in
    // it.
    drawing_state drawing;
    xpcmdbutton7_click(options, shell, geometry, results, drawing);
    if (!shell.last_message.empty()) state.SkipWithError(shell.last_message.c_str());
    // Deleting the written file is kept out of the measured time.
    state.PauseTiming();
    std::filesystem::remove(shell.last_opened);
    state.ResumeTiming();
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_sheet_layout_160_km)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_strip_refused_on_a_route_of_1e9_m(benchmark::State& state) {
  constexpr double length = 1e9;  // m
  const auto folder = bench_folder("yxsd-drawing-bench-refused");
  settings options;
  route_geometry geometry;
  geometry.alignment.jd_count = 2;
  // Point 1 is not given a chainage here; only the far end is set.
  geometry.alignment.jd_chain(2) = length;
  geometry.breaks.zone_start(1) = 0;
  geometry.breaks.zone_end(1) = length;
  for (double chain : {0.0, length}) {
    const int i = geometry.profile.add_row();
    geometry.profile.vip_chain(i) = chain;
    geometry.profile.vip_elevation(i) = 100;
  }
  prepare_profile(geometry.profile);
  run_results results;
  results.segments.seg_boundary_count = 2;
  results.segments.seg_boundary(2) = length;
  results.segments.seg_type_name(1) = "平直";
  for (speed_case c : all_speed_cases) {
    speed_plot_list& list = results.plots.list(c);
    list.plot_count = 2;
    list.plot_x(2) = length;
    list.plot_speed(1) = list.plot_speed(2) = is_car(c) ? 100 : 75;
  }
  quiet_desktop shell;
  for (auto _ : state) {
    drawing_state drawing;
    // Cleared before the command, so that a refusal from an earlier pass cannot stand in for one
    // in this pass.
    shell.last_message.clear();
    xpcmdbutton6_click(options, shell, geometry, results, drawing);
    // A refusal must leave a message and open no file; either sign missing fails the benchmark.
    if (shell.last_message.empty() || !shell.last_opened.empty()) state.SkipWithError("the route was drawn");
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_strip_refused_on_a_route_of_1e9_m)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace yxsd
