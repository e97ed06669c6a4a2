/*
 * Turns the plan, chainage-break and profile files into the geometry tables and refuses input the
 * later steps could not use. read_input_file makes lines of a chosen path, and the three readers
 * split these and store the numbers row by row. Order matters: the break reader needs the solved
 * route length, and the profile reader converts its stations through the finished break table.
 * Failures leave as exceptions whose type decides the message the user sees; rows stored before
 * one stay in the tables.
 */
#include "speed/input_files.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "geometry/route_geometry.h"
#include "platform/code_page.h"
#include "platform/number_text.h"

namespace yxsd {
namespace {

bool holds_ht(const std::string& name) {
  for (std::size_t i = 0; i + 1 < name.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(name[i])) == 'H' &&
        std::toupper(static_cast<unsigned char>(name[i + 1])) == 'T')
      return true;
  return false;
}

// jd_switchback from "HT" in the name; the two direction flags only for such a name.
void set_name_flags(alignment_table& a, int i) {
  const std::string& name = a.jd_name(i);
  if (!holds_ht(name)) return;
  a.jd_switchback(i) = 1;
  // Characters are counted, not bytes, so a multi-byte character fills one place. "HT10" sets only
  // the back flag, "HT1" only the ahead flag, "HT11" both.
  const std::vector<utf8_char> chars = utf8_char_list(name);
  const std::size_t n = chars.size();
  if (n >= 2 && chars[n - 2].bytes == "1") a.jd_back_forward(i) = 1;
  if (n >= 1 && chars[n - 1].bytes == "1") a.jd_ahead_forward(i) = 1;
}

void store_data_fields(alignment_table& a, int i, const std::vector<std::string>& f) {
  // Any other count leaves the point without coordinates; better refused than solved wrong.
  if (f.size() != 5 && f.size() != 7)
    throw data_format_error("plan data line " + std::to_string(i) + " holds " + std::to_string(f.size()) +
                           " fields");
  a.jd_x(i) = strict_number(f[0]);
  a.jd_y(i) = strict_number(f[1]);
  a.jd_radius(i) = strict_number(f[2]);
  a.jd_ls1(i) = strict_number(f[3]);
  a.jd_ls2(i) = strict_number(f[4]);
  // With five fields, jd_r1, jd_r2 and jd_seven_fields keep the zeros read_plan_file put there, so
  // the row has to be reset first.
  if (f.size() == 7) {
    a.jd_r1(i) = strict_number(f[5]);
    a.jd_r2(i) = strict_number(f[6]);
    a.jd_seven_fields(i) = 1;
  }
}

// "title,start station": exactly two items, the second a number. A title in double quotes may
// hold commas of its own; the quotes are not part of it.
void read_plan_header(const std::string& line, alignment_table& a, std::string& route_title) {
  const std::string_view text = line;
  std::size_t title_end = 0;  // where the search for the separating comma starts
  const std::size_t first = text.find_first_not_of(' ');
  if (first != std::string_view::npos && text[first] == '"') {
    const auto closing = text.find('"', first + 1);
    if (closing == std::string_view::npos) throw data_format_error("plan header title without its closing quote");
    title_end = closing + 1;
  }
  // In "A,B",100 the closing quote is at byte 4, so the search starts at 5 and passes over the
  // title's own comma. Unquoted, A,B,100 is refused for its second comma.
  const auto comma = text.find(',', title_end);
  if (comma == std::string_view::npos || text.find(',', comma + 1) != std::string_view::npos)
    throw data_format_error("plan header is not \"title,start station\"");
  std::string title = trim_blanks(text.substr(0, comma));
  if (title.size() >= 2 && title.front() == '"' && title.back() == '"') title = title.substr(1, title.size() - 2);
  else if (title_end != 0) throw data_format_error("plan header has text after the quoted title");
  a.start_station = strict_number(trim_blanks(text.substr(comma + 1)));
  route_title = title;
}

// Each break closes one zone at its back station and opens the next at its ahead station, so n
// breaks give n + 1 zones. With start 0 and one break from 1000 to 1050, zone 1 runs 0 to 1000 and
// zone 2 starts at 1050.
void set_zones(const alignment_table& a, chainage_break_table& b) {
  const double route_end = a.jd_chain(a.jd_count);
  b.zone_start(1) = a.start_station;
  if (b.break_count == 0) {
    b.zone_end(1) = route_end;
    return;
  }
  for (int z = 1; z <= b.break_count; ++z) {
    b.zone_end(z) = b.break_back(z);
    b.zone_start(z + 1) = b.break_ahead(z);
  }
  b.zone_end(b.break_count + 1) = chain_to_station(b, route_end);
}

}  // namespace

open_dialog_request plan_file_dialog() {
  return {"读取平面资料", "文本文件(*.txt;*.jdx)|*.txt;*.jdx|所有文件（*.*)|*.*", false};
}

open_dialog_request break_file_dialog() {
  return {"读取断链资料", "文本文件(*.txt;*.dl)|*.txt;*.dl|所有文件（*.*)|*.*", false};
}

open_dialog_request profile_file_dialog() {
  return {"读取纵断面设计资料", "文本文件(*.txt;*.zdm)|*.txt;*.zdm|所有文件(*.*)|*.*", false};
}

std::vector<std::string> read_input_file(const std::optional<std::string>& chosen) {
  if (!chosen || chosen->empty()) throw input_cancelled("no file chosen");
  std::error_code ec;
  const auto status = std::filesystem::status(*chosen, ec);
  // Tested before ec, which may also be set for a missing path. A missing file is reported as bad
  // data, the refusals below as a cancelled reading.
  if (status.type() == std::filesystem::file_type::not_found)
    throw data_format_error("input file does not exist: " + *chosen);
  // A folder, a device or a pipe cannot be read as a file (a pipe or a device may never end).
  if (ec || status.type() != std::filesystem::file_type::regular)
    throw input_cancelled("input file cannot be opened: " + *chosen);
  try {
    return read_text_lines(*chosen);
  } catch (const file_error& e) {
    throw input_cancelled(e.what());
  }
}

// Tabs become blanks and each run shrinks to one: tab, 12, two blanks, 5, tab gives "12 5".
// trim_blanks leaves tabs alone, so an edge tab is dropped by the empty test in front and by
// pop_back behind.
std::string clean_line(std::string_view line) {
  std::string out;
  out.reserve(line.size());
  for (char c : trim_blanks(line)) {
    if (c == '\t') c = ' ';
    if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
    out += c;
  }
  if (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// Expects clean_line's result; two blanks in a row would yield an empty field.
std::vector<std::string> split_fields(const std::string& cleaned) {
  std::vector<std::string> fields;
  if (cleaned.empty()) return fields;
  std::size_t start = 0;
  for (;;) {
    const auto blank = cleaned.find(' ', start);
    fields.push_back(cleaned.substr(start, blank == std::string::npos ? std::string::npos : blank - start));
    if (blank == std::string::npos) break;
    start = blank + 1;
  }
  return fields;
}

void read_plan_file(const std::vector<std::string>& lines, alignment_table& a, std::string& route_title) {
  if (lines.empty()) throw data_format_error("plan file is empty");
  read_plan_header(lines[0], a, route_title);
  a.jd_count = 0;
  std::size_t next = 1;
  // Name and data lines alternate until an empty name or the end of the file; lines after the
  // empty name are not read.
  for (int i = 1; next < lines.size(); ++i) {
    // Stored before the test so that a 1001st name line, even an empty one, overflows the table.
    a.jd_name(i) = trim_blanks(lines[next++]);
    if (a.jd_name(i).empty()) break;
    if (next >= lines.size()) throw data_format_error("plan file ends after a name line");
    a.jd_data_line(i) = clean_line(lines[next++]);
    // The setters below write these only for seven fields or an HT name, so values from an earlier
    // run would otherwise survive.
    a.jd_r1(i) = a.jd_r2(i) = 0;
    a.jd_switchback(i) = a.jd_back_forward(i) = a.jd_ahead_forward(i) = a.jd_seven_fields(i) = 0;
    store_data_fields(a, i, split_fields(a.jd_data_line(i)));
    // Twin points leave a leg without a direction.
    if (i >= 2 && a.jd_x(i) == a.jd_x(i - 1) && a.jd_y(i) == a.jd_y(i - 1))
      throw data_format_error("plan point " + std::to_string(i) + " lies on the point before it");
    set_name_flags(a, i);
    a.jd_count = i;
  }
}

// Needs jd_chain of the last plan point, which the plan reader does not fill; load_route solves
// the alignment in between. Fields after the second are ignored.
void read_break_file(const std::vector<std::string>& lines, const alignment_table& a, chainage_break_table& b) {
  int count = 0;
  for (const auto& raw : lines) {
    const std::string line = clean_line(raw);
    if (line.empty()) break;
    const auto f = split_fields(line);
    if (f.size() < 2) throw data_format_error("break line with a single field");
    const int k = count + 1;
    b.break_back(k) = strict_number(f[0]);
    b.break_ahead(k) = strict_number(f[1]);
    count = k;
  }
  // The element after the last line holds the route end; at most 19 breaks leave room for it.
  const double route_end = a.jd_chain(a.jd_count);
  b.break_back(count + 1) = b.break_ahead(count + 1) = route_end;
  b.break_count = count;
  b.break_back(0) = b.break_ahead(0) = 0;
  // A first field of -1 means a route without breaks. The line still needs a second field, and the
  // count has to drop to 0 before set_zones uses it.
  if (b.break_back(1) == -1) b.break_count = 0;
  set_zones(a, b);
}

std::string accepted_station(const chainage_break_table& b, const std::string& typed) {
  typed_station station = zh_dlstr(b, typed);
  if (!station.accepted) throw station_refused(station.refusal);
  return station.zoned;
}

void read_profile_file(const std::vector<std::string>& lines, const settings& s, route_geometry& g) {
  profile_table& p = g.profile;
  p.clear();
  for (const auto& raw : lines) {
    const std::string line = clean_line(raw);
    if (line.empty()) break;
    const auto f = split_fields(line);
    const int i = p.add_row();
    p.vip_station_text(i) = f[0];
    p.vip_chain(i) = dlstr_sj(g.breaks, accepted_station(g.breaks, f[0]));
    // The negated comparison refuses a NaN too, besides an equal or smaller chainage.
    if (i >= 2 && !(p.vip_chain(i) > p.vip_chain(i - 1)))
      throw data_format_error("profile point " + std::to_string(i) + " does not lie after the point before it");
    if (f.size() < 3) throw data_format_error("profile line with fewer than three fields");
    p.vip_elevation(i) = leading_number(f[1]);
    p.vip_radius_read(i) = leading_number(f[2]);
    // The grey state counts as unticked and also gives 0; vip_radius_read keeps the value read
    // either way.
    p.vip_radius(i) = ticked(s.use_vertical_curves) ? p.vip_radius_read(i) : 0;
  }
}

}  // namespace yxsd
