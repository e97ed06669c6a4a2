#pragma once
// The drawing run: connection to the CAD program, a new drawing with the diagram's text style,
// the layout, layers, the strip's title block and page box, the zoom, and the run's messages.
#include <exception>
#include <string>

#include "drawing/drawing_state.h"

namespace yxsd {

class desktop;
struct settings;
class setting_numbers;
struct route_geometry;
struct run_results;
struct diagram_context;

inline constexpr const char* missing_member_message = "程序仅支持R2000以上版本！";
inline constexpr const char* unknown_drawing_error_message = "操作不当或其它未知错误！";
inline constexpr const char* drawing_error_title = "错误";

// The layers, in the order the run makes them current.
inline constexpr const char* speed_layer = "速度图";
inline constexpr const char* profile_layer = "纵断面图";
inline constexpr const char* segment_type_layer = "分段类型";
inline constexpr const char* page_layer = "页码";

// The CAD program's own template: its executable path without the last nine characters,
// then "\TEMPLATE\acad.dwt"; a shorter path fails.
std::string cad_template_path(const std::string& full_name);

// The title block "tk.dwg" beside the program, and whether it is there.
std::string title_block_path();
bool title_block_present();

// The title block at a frame corner, scaled to paper millimetres in x and y.
void insert_title_block(const diagram_context& c, drawing_point at, double z_scale);

// Draws the diagram of the calculation range into a new drawing: xxx 1 the strip, any other
// value the sheet layout (sheet boundaries already in state.layout). Reports its own failure
// and then returns false; true when the run completed.
bool yxsdt(int xxx, const settings& options, const setting_numbers& numbers, desktop& shell,
           const route_geometry& geometry, const run_results& results, drawing_state& state);

// "  生成速度图": the strip, then the drawing is written and opened.
void xpcmdbutton6_click(const settings& options, desktop& shell, const route_geometry& geometry,
                        const run_results& results, drawing_state& state);

// The message of a drawing failure: the missing-member text or the unknown-error text.
void report_drawing_failure(desktop& shell, std::exception_ptr failure) noexcept;

// The end of a drawing command: the active drawing written and opened; a failure of the
// writer is reported like a drawing failure.
void finish_drawing_command(desktop& shell);

}  // namespace yxsd
