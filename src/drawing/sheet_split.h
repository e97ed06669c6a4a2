#pragma once
// "  生成速度分图": the diagram cut into numbered A3 sheets laid side by side, each a clipped
// insert of the block "Kestro" with cut lines, the end circles of the speed curves, and with
// "tk.dwg" present a title block and a page box; and the page box itself.
#include <string>

#include "platform/cad/cad.h"

namespace yxsd {

class desktop;
struct settings;
struct route_geometry;
struct run_results;
struct drawing_state;
struct chainage_break_table;

// Name of the selection set and of the block that hold the whole diagram.
inline constexpr const char* diagram_block_name = "Kestro";

// Messages when the sheet length in Text20 cannot cut the range.
inline constexpr const char* bad_sheet_length_message = "分图长度无效，请修改！";
inline constexpr const char* too_many_sheets_message = "分图超过99张，请加大分图长度！";
inline constexpr const char* sheet_data_title = "数据有误";

// The page box of sheet ii of szymzs at frame corner (deltax, deltay), for the stretch
// zhqz..zhzz (continuous chainage); bv drawing units per paper millimetre.
void tjym(cad::block& space, const chainage_break_table& breaks, double deltax, double deltay, double zhqz, double zhzz,
          double szymzs, double bv, double ii);

void xpcmdbutton7_click(const settings& options, desktop& shell, const route_geometry& geometry,
                        const run_results& results, drawing_state& state);

}  // namespace yxsd
