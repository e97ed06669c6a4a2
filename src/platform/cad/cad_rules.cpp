#include "platform/cad/cad_rules.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/code_page.h"
#include "platform/failures.h"
#include "platform/text.h"

namespace yxsd::cad {

bool same_name(std::string_view a, std::string_view b) { return equals_ignoring_ascii_case(a, b); }

namespace {

// The file holds a name in GBK: a character outside it could only go in the \U+XXXX form, which
// readers refuse in names, and the euro sign (the single GBK byte 0x80) many readers drop.
bool in_drawing_code_page(const std::string& name) {
  if (name.find("\xE2\x82\xAC") != std::string::npos) return false;
  try {
    utf8_to_gbk(name);
    return true;
  } catch (const conversion_error&) {
    return false;
  }
}

}  // namespace

void check_name(const std::string& name) {
  // The characters CAD refuses in symbol names.
  static constexpr std::string_view refused = "<>/\\\":;?*|,=`";
  bool bad = name.empty() || name.size() > 255 || name.front() == ' ' || name.back() == ' ';
  for (char c : name)
    if (refused.find(c) != std::string_view::npos || static_cast<unsigned char>(c) < 0x20) bad = true;
  if (bad || !is_valid_utf8(name) || !in_drawing_code_page(name)) throw automation_error("无效的名称：" + name);
}

void check_finite(double value) {
  if (!std::isfinite(value)) throw automation_error("数值无效（不是有限数）");
  if (std::abs(value) > largest_value) throw automation_error("数值超出图形的范围");
}

void check_point(const point& p) {
  check_finite(p.x);
  check_finite(p.y);
  check_finite(p.z);
}

void check_color(int color_number) {
  if (color_number < 0 || color_number > 256)
    throw automation_error("无效的颜色号：" + std::to_string(color_number));
}

void check_line_weight(int weight) {
  static constexpr std::array<int, 27> known = {-3, -2, -1, 0,  5,  9,   13,  15,  18,  20,  25,  30,  35, 40,
                                                50, 53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};
  if (std::find(known.begin(), known.end(), weight) == known.end())
    throw automation_error("无效的线宽：" + std::to_string(weight));
}

}  // namespace yxsd::cad
