#pragma once
// Chainage breaks and the conversions between continuous chainage, nominal station, zone and
// station text. Zone 1 ("A") runs from the route start to the first break, zone z + 1 from
// break z on.
#include <string>

#include "platform/checked_table.h"

namespace yxsd {

class desktop;

struct chainage_break_table {
  int break_count = 0;                   // 0 to 19; 0 = no breaks, the table is ignored
  checked_table<double> break_back{0, 20};   // m, station before break k; element 0 is 0
  checked_table<double> break_ahead{0, 20};  // m, station after break k; element break_count+1 = route end
  checked_table<double> zone_start{0, 20};   // m, nominal station where zone z starts
  checked_table<double> zone_end{0, 20};     // m, nominal station where zone z ends

  // Every element to 0, break_count to 0.
  void clear();
};

// A continuous chainage as nominal station and zone (1 = "A").
struct zoned_station {
  double station = 0;  // m, nominal
  int zone = 1;
};

zoned_station chain_to_zoned_station(const chainage_break_table& b, double chain);

// "A" for zone 1, "B" for zone 2 ...
std::string zone_letter(int zone);

// Nominal station of a continuous chainage.
double chain_to_station(const chainage_break_table& b, double chain);
// "+000" / "+000.000": metres within the kilometre, no zone letter.
std::string chain_to_plus_text(const chainage_break_table& b, double chain);
// "K0+000" for whole metres, else "K0+000.000"; no zone letter.
std::string chain_to_k_text(const chainage_break_table& b, double chain);
// "0.000", with the zone letter in front when the route has breaks.
std::string chain_to_zone_text(const chainage_break_table& b, double chain);
// Continuous chainage of nominal station v in the given zone; a zone beyond the table throws index_error.
double station_to_chain(const chainage_break_table& b, int zone, double station);

// A typed station text checked against the breaks.
struct typed_station {
  bool accepted = true;  // station_ok
  std::string zoned;     // accepted: the text with its zone letter (or the text unchanged when it
                         // already has a letter, is empty, or the route has no breaks)
  std::string refusal;   // refused (the station lies in a gap or an overlap): the message to show,
                         // title station_refused_title, after bringing the main window to the front
};
inline constexpr const char* station_refused_title = "数据有误";

typed_station zh_dlstr(const chainage_break_table& b, const std::string& zhstr);

// The same tests without a message. Returns errle: 1 = clear (zhdlstr set), 0 = in a gap or an
// overlap (only the main window is brought to the front; zhdlstr left as it was).
int zh_dlstr_2(const chainage_break_table& b, desktop& d, const std::string& zhstr, std::string& zhdlstr);

// Continuous chainage of a station text with optional zone letter; only the route's breaks move it
// (a letter past the last zone adds nothing), and "V" to "Z" throw index_error.
double dlstr_sj(const chainage_break_table& b, const std::string& dlzhstr);

// Station text ("K0+000" patterns) of the point where the desired speed is reached.
std::string sj_dlstr_6(const chainage_break_table& b, double sjzh);
// Station text ("K0+000" patterns) of a sheet's range end in the page box.
std::string sj_dlstr_3(const chainage_break_table& b, double sjzh);

}  // namespace yxsd
