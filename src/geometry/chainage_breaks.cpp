#include "geometry/chainage_breaks.h"

#include <cmath>

#include "platform/checked_math.h"
#include "platform/desktop.h"
#include "platform/number_text.h"
#include "platform/text.h"

namespace yxsd {
namespace {

bool starts_with_capital(const std::string& s) { return !s.empty() && s[0] >= 'A' && s[0] <= 'Z'; }

// Only breaks 1 to break_count move a station: the elements after them (the route end, or the
// lines of a file that declares no breaks) move nothing. Reading the element keeps a zone beyond
// the table a failure.
bool shifts(const chainage_break_table& b, int k) {
  static_cast<void>(b.break_back(k));
  return k <= b.break_count;
}

enum class station_check { clear, in_gap, in_overlap };

struct checked_station {
  station_check result = station_check::clear;
  int gap_break = 0;  // the break whose gap holds the station
  std::string zoned;  // the text with its zone letter when clear
};

// The gap and overlap tests on a typed number (the text has no zone letter, the route has breaks).
checked_station check_typed_station(const chainage_break_table& b, const std::string& zhstr) {
  checked_station out;
  const double v = leading_number(zhstr);
  for (int k = 1; k <= b.break_count; ++k) {
    if (b.break_back(k) < v && v < b.break_ahead(k)) {
      out.result = station_check::in_gap;
      out.gap_break = k;
      return out;
    }
  }
  for (int k = 1; k <= b.break_count; ++k) {
    if (b.break_ahead(k) <= v && v <= b.break_back(k) && b.break_back(k) > b.break_ahead(k)) {
      out.result = station_check::in_overlap;
      return out;
    }
  }
  int zone = 1;
  for (int k = 1; k <= b.break_count; ++k)
    if (v > b.break_back(k)) ++zone;
  out.zoned = zone_letter(zone) + trim_blanks(zhstr);
  return out;
}

}  // namespace

void chainage_break_table::clear() {
  break_count = 0;
  break_back.clear();
  break_ahead.clear();
  zone_start.clear();
  zone_end.clear();
}

zoned_station chain_to_zoned_station(const chainage_break_table& b, double chain) {
  zoned_station s{chain, 1};
  // Each test sees the station already shifted by the earlier breaks.
  for (int k = 1; k <= b.break_count; ++k) {
    if (s.station > b.break_back(k)) {
      s.station = finite(s.station + b.break_ahead(k) - b.break_back(k));
      ++s.zone;
    }
  }
  return s;
}

std::string zone_letter(int zone) {
  if (zone < 1 || zone > 26) throw index_error("zone " + std::to_string(zone) + " has no letter");
  return std::string(1, static_cast<char>('A' + zone - 1));
}

double chain_to_station(const chainage_break_table& b, double chain) {
  return chain_to_zoned_station(b, chain).station;
}

std::string chain_to_plus_text(const chainage_break_table& b, double chain) {
  const double v = chain_to_station(b, chain);
  const double m = v - 1000 * std::floor(v / 1000);
  return format_plus_station(m, fraction_below(m, 0.001) ? 0 : 3);
}

std::string chain_to_k_text(const chainage_break_table& b, double chain) {
  const double v = chain_to_station(b, chain);
  return format_k_station(v, is_whole_number(v) ? 0 : 3);
}

std::string chain_to_zone_text(const chainage_break_table& b, double chain) {
  const zoned_station s = chain_to_zoned_station(b, chain);
  const std::string number = format_decimals(s.station, 3);
  return b.break_count != 0 ? zone_letter(s.zone) + number : number;
}

double station_to_chain(const chainage_break_table& b, int zone, double station) {
  double c = station;
  for (int k = zone - 1; k >= 1; --k)
    if (shifts(b, k)) c = c - b.break_ahead(k) + b.break_back(k);
  return finite(c);
}

typed_station zh_dlstr(const chainage_break_table& b, const std::string& zhstr) {
  const std::string text = trim_blanks(zhstr);
  if (text.empty() || starts_with_capital(text) || b.break_count == 0) return {true, zhstr, {}};
  const checked_station s = check_typed_station(b, zhstr);
  if (s.result == station_check::clear) return {true, s.zoned, {}};
  if (s.result == station_check::in_gap) {
    return {false, {},
            "桩号" + zhstr + "不应存在" + format_general(b.break_back(s.gap_break)) + "和" +
                format_general(b.break_ahead(s.gap_break)) + "之间，请修改！"};
  }
  return {false, {}, "程序不能判断桩号" + zhstr + "所属的断链区间，需添加断链标识A、B、C..."};
}

int zh_dlstr_2(const chainage_break_table& b, desktop& d, const std::string& zhstr, std::string& zhdlstr) {
  if (starts_with_capital(trim_blanks(zhstr)) || b.break_count == 0) {
    zhdlstr = zhstr;
    return 1;
  }
  const checked_station s = check_typed_station(b, zhstr);
  if (s.result != station_check::clear) {
    d.activate_window(main_window_caption);
    return 0;
  }
  zhdlstr = s.zoned;
  return 1;
}

double dlstr_sj(const chainage_break_table& b, const std::string& dlzhstr) {
  const std::string text = trim_blanks(dlzhstr);
  if (!starts_with_capital(text)) return leading_number(text);
  const int zone = text[0] - 'A' + 1;
  double c = leading_number(std::string_view(text).substr(1));
  for (int k = zone - 1; k >= 1; --k)
    if (shifts(b, k)) c += b.break_back(k) - b.break_ahead(k);
  return finite(c);
}

std::string sj_dlstr_3(const chainage_break_table& b, double sjzh) { return chain_to_k_text(b, sjzh); }

// The same text: a zone check would leave a text starting with "K" as it is, and would only put
// a stray letter before a negative station.
std::string sj_dlstr_6(const chainage_break_table& b, double sjzh) { return chain_to_k_text(b, sjzh); }

}  // namespace yxsd
