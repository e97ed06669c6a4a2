// The speed passes on a table at its capacity of 999 segments, and the plot lists and scales on
// a table whose lists come near their capacity of 1000 points.
#include <benchmark/benchmark.h>

#include <memory>

#include "geometry/route_geometry.h"
#include "speed/numeric_helpers.h"
#include "speed/plot_scales.h"
#include "speed/speed_passes.h"

namespace yxsd {
namespace {

// A mix of every segment type, with grades both ways and adjoining curves.
void fill_segments(run_results& r, int n) {
  segment_table& t = r.segments;
  t.seg_boundary_count = n;
  double x = 0;
  for (int i = 1; i <= n - 1; ++i) {
    static const int types[] = {type_tangent, type_curve, type_short_tangent, type_curve_grade, type_grade,
                                type_curve_then_grade, type_short_grade, type_grade_then_curve};
    int type = types[i % 8];
    double length = 80 + (i * 37) % 400;
    double grade = (i % 3 == 0 ? -1 : 1) * (0.021 + (i % 5) * 0.01);
    t.seg_boundary(i) = x;
    t.seg_type(i) = type;
    t.seg_length(i) = length;
    t.seg_radius(i) = is_curve_type(type) ? 250 + (i * 13) % 700 : 0;
    t.seg_grade(i) = type == type_tangent || type == type_curve ? 0 : grade;
    t.seg_half1_grade(i) = type == type_curve_then_grade ? 0 : t.seg_grade(i);
    t.seg_half2_grade(i) = type == type_grade_then_curve ? 0 : t.seg_grade(i);
    t.seg_low_radius(i) = i % 4 == 1 ? 400 : 0;
    t.seg_high_radius(i) = i % 4 == 3 ? 600 : 0;
    t.seg_low_chain(i) = x;
    t.seg_high_chain(i) = x + length;
    t.seg_mid_chain(i) = x + length / 2;
    x += length;
  }
  t.seg_boundary(n) = x;
}

void speed_passes_999_segments(benchmark::State& state) {
  settings s;
  s.car_initial_speed = "60";
  s.truck_initial_speed = "50";
  route_geometry g;
  auto r = std::make_unique<run_results>();
  fill_segments(*r, 1000);
  for (auto _ : state) {
    run_speed_passes(s, setting_numbers(s), g, *r);
    benchmark::DoNotOptimize(r->segments.car_fwd_low(1000));
  }
}
BENCHMARK(speed_passes_999_segments);

void plot_lists_and_scales_499_segments(benchmark::State& state) {
  settings s;
  s.car_initial_speed = "60";
  s.truck_initial_speed = "50";
  route_geometry g;
  for (int k = 0; k <= 400; ++k) {
    int i = g.profile.add_row();
    g.profile.vip_chain(i) = k * 600.0;
    g.profile.vip_elevation(i) = 300 + (k * 17) % 90;
  }
  // Boundaries, curve middles and reach points must stay within 1000 points per list.
  auto r = std::make_unique<run_results>();
  fill_segments(*r, 500);
  run_speed_passes(s, setting_numbers(s), g, *r);
  for (auto _ : state) {
    fitted_scales out = build_plot_lists_and_scales(setting_numbers(s), g, *r);
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(plot_lists_and_scales_499_segments);

}  // namespace
}  // namespace yxsd

namespace yxsd {
namespace {

void zhvpx_1000_points(benchmark::State& state) {
  table1000<double> keys, values;
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 1; i <= 1000; ++i) keys(i) = (i * 7919) % 1000, values(i) = i;
    state.ResumeTiming();
    zhvpx(keys, values, 1000);
  }
}
BENCHMARK(zhvpx_1000_points);

}  // namespace
}  // namespace yxsd
