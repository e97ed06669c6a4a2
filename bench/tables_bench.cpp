// The table run on the largest route: 999 segments of mixed types, four sheets, written as .xlsx.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "geometry/route_geometry.h"
#include "platform/desktop.h"
#include "platform/program_folder.h"
#include "quiet_desktop.h"
#include "speed/run_results.h"
#include "tables/table_run.h"

namespace yxsd {
namespace {

// The results are made up in memory, so the benchmark measures the tables without the speed
// passes. The arrays types and names are parallel: entry k of one belongs to entry k of the other,
// and a change to either must keep that pairing.
run_results large_route() {
  run_results r;
  segment_table& s = r.segments;
  const int types[] = {1, 2, 3, 4, 11, 5, 31, 6};
  const char* names[] = {"平直", "曲线", "纵坡", "弯坡", "短直线", "前曲线后弯坡", "短纵坡", "前弯坡后曲线"};
  s.seg_boundary_count = 1000;
  for (int i = 1; i <= 999; ++i) {
    // Cycles through the eight kinds: segments 1 and 9 both get k = 0.
    const int k = (i - 1) % 8;
    s.seg_type(i) = types[k];
    s.seg_type_name(i) = names[k];
    s.seg_half1_name(i) = "曲线";
    s.seg_half2_name(i) = "弯坡组合";
    // Odd k are the kinds whose names include a curve, so those get a radius: segment 2 has k = 1
    // and 602.5.
    s.seg_radius(i) = k % 2 ? 600.5 + i : 0;
    s.seg_grade(i) = s.seg_half1_grade(i) = s.seg_half2_grade(i) = (k % 3) * 0.015;
    s.seg_low_station(i) = 150.0 * i;
    s.seg_high_station(i) = 150.0 * (i + 1);
    s.seg_mid_station(i) = 150.0 * i + 75;
    s.seg_length(i) = 150;
    s.seg_low_end_kind(i) = 1;
    s.seg_high_end_kind(i) = 2;
    for (speed_case c : all_speed_cases) {
      s.low_speed(c)(i) = 80 + i % 7;
      s.high_speed(c)(i) = 80 + (i + 1) % 7;
      s.mid_speed(c)(i) = k % 2 ? 78.5 : 0;
      // Notes fall on segments 50, 100 and so on up to 950, 19 in each speed case.
      s.note(c)(i) = i % 50 == 0 ? "达到期望速度" : "";
    }
  }
  return r;
}

// The argument check11 goes into prescribed_table_format, the one setting in which the two
// benchmarks below differ.
void write_four_sheets(benchmark::State& state, int check11) {
  set_documents_folder((std::filesystem::temp_directory_path() / "yxsd-tables-bench").string());
  settings options;
  options.prescribed_table_format = check11;
  route_geometry geometry;
  geometry.route_title = "基准公路";
  const run_results results = large_route();
  quiet_desktop screen;
  for (auto _ : state) {
    spreadsheet_connection connection;
    xpcmdbutton1_click(options, screen, geometry, results, connection);
    // The message check and the file removal stay outside the measured time.
    state.PauseTiming();
    if (!screen.last_message.empty()) state.SkipWithError(screen.last_message.c_str());
    std::filesystem::remove(screen.last_opened);
    state.ResumeTiming();
  }
}

void BM_prescribed_tables_999_segments(benchmark::State& state) { write_four_sheets(state, 1); }
void BM_detailed_tables_999_segments(benchmark::State& state) { write_four_sheets(state, 0); }

BENCHMARK(BM_prescribed_tables_999_segments)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(BM_detailed_tables_999_segments)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

}  // namespace
}  // namespace yxsd
