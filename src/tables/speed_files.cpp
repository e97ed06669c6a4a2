/*
 * Exports the plotted speeds of each switched-on case to its own text file. The click handler asks
 * for a file, keeps only its folder, and builds each file name from that folder, the prefix in the
 * settings and a suffix for the case. Each line pairs a station text with a speed. Errors from any
 * step end in a message box.
 */
#include "tables/speed_files.h"

#include <cstdio>
#include <optional>

#include "geometry/route_geometry.h"
#include "platform/failures.h"
#include "platform/number_text.h"
#include "platform/text.h"
#include "tables/failure_detail.h"
#include "tables/output_boxes.h"

namespace yxsd {
namespace {

// Column at which the speed starts (1-based): the print position the files have always had.
constexpr std::size_t speed_column = 15;

// Creates (or replaces) the file and writes the content; file_error when any step fails.
void write_speed_file(const std::string& path, const std::string& content) {
  // Binary mode keeps the "\r\n" line ends as they are; an existing file is emptied.
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) throw file_error(path);
  bool written = std::fwrite(content.data(), 1, content.size(), f) == content.size();
  // Closed even after a short write, and checked too, because buffered data may fail only when it
  // is flushed here.
  bool closed = std::fclose(f) == 0;
  if (!written || !closed) throw file_error(path);
}

// The folder the files go to, or nothing when the user never chose one.
std::optional<std::string> ask_folder(desktop& screen, speed_file_dialog& dialog) {
  // A cancel leaves the earlier file name in place, so the files then go to the folder chosen
  // before.
  auto chosen = screen.open_dialog(speed_file_dialog_request());
  if (chosen) dialog.file_name = *chosen;
  // A cancel before any choice would otherwise write into the process's current folder.
  if (dialog.file_name.empty()) return std::nullopt;
  return speed_file_folder(dialog.file_name);
}

void write_all(const settings& options, const route_geometry& geometry, const run_results& results,
               const std::string& folder) {
  // Each content is built before its file is opened. A failure stops the loop, and files already
  // written stay.
  for (speed_case c : all_speed_cases) {
    if (!output_box_on(options, c)) continue;
    write_speed_file(speed_file_path(folder, options.speed_file_prefix, c),
                     speed_file_content(geometry, results.plots.list(c)));
  }
}

}  // namespace

const char* speed_file_suffix(speed_case c) {
  switch (c) {
    case speed_case::car_fwd: return "_小客车-正向.txt";
    case speed_case::truck_fwd: return "_大货车-正向.txt";
    case speed_case::car_rev: return "_小客车-返向.txt";
    case speed_case::truck_rev: return "_大货车-返向.txt";
  }
  return "";
}

std::string speed_file_folder(const std::string& chosen_file) {
  std::size_t slash = chosen_file.rfind('/');
  if (slash == std::string::npos) return "";
  // The slash is kept so that the file name can be appended directly.
  return chosen_file.substr(0, slash + 1);
}

std::string speed_file_path(const std::string& folder, const std::string& prefix, speed_case c) {
  return folder + trim_blanks(prefix) + speed_file_suffix(c);
}

std::string speed_file_line(const std::string& station_text, double speed) {
  std::string line = station_text;
  // A station of 10 characters gets 4 blanks, so the speed starts at column 15. From 14 characters
  // on a single blank separates them and the speed moves right.
  line.append(line.size() + 1 < speed_column ? speed_column - 1 - line.size() : 1, ' ');
  return line + format_decimals(speed, 3);
}

std::string speed_file_content(const route_geometry& geometry, const speed_plot_list& list) {
  std::string content;
  for (int k = 1; k <= list.plot_count; ++k) {
    const std::string station = chain_to_zone_text(geometry.breaks, list.plot_x(k));
    content += speed_file_line(station, list.plot_speed(k));
    content += "\r\n";
  }
  return content;
}

void xpcmdbutton2_click(const settings& options, desktop& screen, const route_geometry& geometry,
                        const run_results& results, speed_file_dialog& dialog) {
  try {
    auto folder = ask_folder(screen, dialog);
    if (!folder) return;
    write_all(options, geometry, results, *folder);
    return;
  } catch (const file_error& e) {
    // Must precede the std::exception handler, so that this message can show the text of the
    // file_error, which carries the path.
    screen.message_box(std::string("无法写入速度文件：") + e.what(), "错误", message_icon::critical);
  } catch (const std::exception& e) {
    screen.message_box(std::string("生成速度文件时出错：") + failure_detail(e), "错误", message_icon::critical);
  } catch (...) {
    screen.message_box("生成速度文件时出错！", "错误", message_icon::critical);
  }
}

}  // namespace yxsd
