// The whole initialisation run, files included, on a large route: 300 curves, 500 profile points
// and a chainage break, read from files as a user's run reads them.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "geometry/route_geometry.h"
#include "platform/desktop.h"
#include "platform/number_text.h"
#include "speed/initialisation_run.h"

namespace yxsd {
namespace {

// Answers the three open dialogs with the route files; keeps the last message.
class answering_desktop : public desktop {
 public:
  std::vector<std::string> files;
  std::string last_message;
  std::size_t next = 0;

  std::optional<std::string> open_dialog(const open_dialog_request&) override { return files[next++ % files.size()]; }
  void message_box(const std::string& text, const std::string&, message_icon) override { last_message = text; }
  bool activate_window(const std::string&) override { return true; }
  bool open_with_default_program(const std::string&) override { return false; }
  bool show_help(const std::string&) override { return false; }
};

void write_lines(const std::filesystem::path& p, const std::vector<std::string>& lines) {
  std::ofstream out(p, std::ios::binary);
  for (const auto& l : lines) out << l << "\r\n";
}

std::string num(double v) { return format_plain(v); }

// Intersection points zigzagging 100 m either side of a straight line, 600 m apart, with radii
// from 300 m to 2000 m and spirals of every kind.
std::vector<std::string> plan_lines(int curves) {
  std::vector<std::string> lines{"benchmark route,0", "QD", "0 0 0 0 0"};
  for (int i = 1; i <= curves; ++i) {
    double x = 600.0 * i, y = i % 2 == 0 ? 100 : -100;
    double r = 300 + (i * 173) % 1700;
    double ls1 = 40 + (i * 7) % 60, ls2 = i % 5 == 0 ? ls1 + 20 : ls1;
    lines.push_back("JD" + std::to_string(i));
    std::string data = num(x) + " " + num(y) + " " + num(r) + " " + num(ls1) + " " + num(ls2);
    if (i % 11 == 0) data += " 0 " + num(2 * r);  // an incomplete exit spiral
    lines.push_back(data);
  }
  lines.push_back("ZD");
  lines.push_back(num(600.0 * (curves + 1)) + " 0 0 0 0");
  return lines;
}

constexpr double break_back = 30000, break_ahead = 30100;  // m

// Grades between -5 % and +5 % every 350 m, vertical curves of 3000 m radius.
std::vector<std::string> profile_lines(int points) {
  std::vector<std::string> lines;
  double z = 500;
  for (int i = 0; i < points; ++i) {
    double chain = 350.0 * i;
    std::string station = chain <= break_back ? "A" + num(chain) : "B" + num(chain + break_ahead - break_back);
    double radius = i == 0 || i == points - 1 ? 0 : 3000;
    lines.push_back(station + " " + num(std::round(z * 1000) / 1000) + " " + num(radius));
    double grade = ((i * 37) % 11 - 5) / 100.0;
    z += grade * 350;
  }
  return lines;
}

struct route_files {
  std::filesystem::path folder;
  route_files() {
    folder = std::filesystem::temp_directory_path() / ("yxsd_bench_run_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    write_lines(folder / "route.jdx", plan_lines(300));
    write_lines(folder / "route.dl", {num(break_back) + " " + num(break_ahead)});
    write_lines(folder / "route.zdm", profile_lines(500));
  }
  ~route_files() {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
};

void initialisation_run_large_route(benchmark::State& state) {
  route_files files;
  answering_desktop d;
  for (const char* name : {"route.jdx", "route.dl", "route.zdm"}) d.files.push_back((files.folder / name).string());
  settings s;
  auto geometry = std::make_unique<route_geometry>();
  auto results = std::make_unique<run_results>();
  auto save = [] {};
  run_outcome first = Command1_click(s, d, *geometry, *results, save);
  if (!first.success) {
    state.SkipWithError(("the run failed: " + d.last_message).c_str());
    return;
  }
  state.counters["segments"] = results->segments.seg_boundary_count - 1;
  state.counters["plot_points"] = results->plots.car_fwd.plot_count;
  for (auto _ : state) {
    run_outcome out = Command1_click(s, d, *geometry, *results, save);
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(initialisation_run_large_route)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace yxsd
