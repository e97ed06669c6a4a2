#pragma once
// The "  生成速度文件" command: one text file per ticked and enabled speed case, listing the
// points of its speed plot list (station text and speed, one point a line).
#include <string>

#include "platform/desktop.h"
#include "settings/settings.h"
#include "speed/run_results.h"
#include "speed/speed_case.h"

namespace yxsd {

struct route_geometry;

// The file name the speed-file dialog last reported, kept between commands by the main
// window: a cancelled dialog reports the name chosen before.
struct speed_file_dialog {
  std::string file_name;  // empty until a file has been chosen
};

inline constexpr const char* speed_file_dialog_title =
    "获取速度文件的保存路径，任意选择一个文件或给定一个文件名即可！";

// The dialog that names the folder of the speed files: no filter, a new file name allowed.
inline open_dialog_request speed_file_dialog_request() { return {speed_file_dialog_title, "", true}; }

// "_小客车-正向.txt", "_大货车-正向.txt", "_小客车-返向.txt", "_大货车-返向.txt".
const char* speed_file_suffix(speed_case c);

// The folder part of a chosen file name, up to and including its last "/"; empty when none.
std::string speed_file_folder(const std::string& chosen_file);

// Folder, trimmed prefix and suffix, with nothing between them.
std::string speed_file_path(const std::string& folder, const std::string& prefix, speed_case c);

// One line of a speed file without its line end: the station text padded with blanks so that
// the speed starts at column 15 (at least one blank), then the speed with three decimals.
std::string speed_file_line(const std::string& station_text, double speed);

// The whole content of one speed file: one CR LF terminated line per plot point.
std::string speed_file_content(const route_geometry& geometry, const speed_plot_list& list);

// The click handler of "  生成速度文件". Never throws: failures end the command with a message.
void xpcmdbutton2_click(const settings& options, desktop& screen, const route_geometry& geometry,
                        const run_results& results, speed_file_dialog& dialog);

}  // namespace yxsd
