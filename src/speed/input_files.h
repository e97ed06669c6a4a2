#pragma once
// The three input files of the initialisation run: the plan point file (*.jdx), the chainage-break
// file (*.dl) and the profile file (*.zdm). Plain text in GBK (valid UTF-8 accepted), CR LF.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/desktop.h"
#include "platform/text.h"
#include "settings/settings.h"
#include "speed/run_failures.h"

namespace yxsd {

struct alignment_table;
struct chainage_break_table;
struct route_geometry;

// The open dialogs of the three files, with their titles and filters.
open_dialog_request plan_file_dialog();
open_dialog_request break_file_dialog();
open_dialog_request profile_file_dialog();

// The lines of the file a dialog answered. Nothing chosen, or a file that cannot be opened or
// read, throws input_cancelled; a file that does not exist throws data_format_error; text that
// is neither UTF-8 nor GBK throws conversion_error.
std::vector<std::string> read_input_file(const std::optional<std::string>& chosen);

// Line cleaning: trimmed, tabs as blanks, every run of blanks reduced to one.
std::string clean_line(std::string_view line);

// The fields of a cleaned line, split at its single blanks; an empty line has none.
std::vector<std::string> split_fields(const std::string& cleaned);

// Plan point file: header "title,start station", then a name line and a data line of five or
// seven numbers per point, up to an empty name line or the end. Fills the plan columns of rows
// 1 to jd_count, start_station and jd_count; the title goes to route_title. A point at the
// coordinates of the point before it throws data_format_error.
void read_plan_file(const std::vector<std::string>& lines, alignment_table& alignment, std::string& route_title);

// Chainage-break file: one break per line (station before, station after) up to the first empty
// line; then the end elements, the -1 rule and the zones. Needs the solved alignment.
void read_break_file(const std::vector<std::string>& lines, const alignment_table& alignment,
                     chainage_break_table& breaks);

// The text of a typed station with its zone letter (zh_dlstr); a station in a break's gap or
// overlap throws station_refused with its message.
std::string accepted_station(const chainage_break_table& breaks, const std::string& typed);

// Profile file: one vertical intersection point per line (station text, elevation, vertical-curve
// radius or negative tangent length) up to the first empty line. The table is rebuilt from the
// file; a station the breaks refuse throws station_refused, one not after the station before it
// data_format_error.
void read_profile_file(const std::vector<std::string>& lines, const settings& s, route_geometry& geometry);

}  // namespace yxsd
