/*
 * Maps one-based setting numbers to the named fields through tables of member pointers, and turns
 * box texts into numbers on demand. The text, check and option accessors share one range-checked
 * lookup, so the tables fix the order in which the settings file is written and read. The numeric
 * getters go through text as well and keep each value after its first reading.
 */
#include "settings/settings.h"

#include "platform/failures.h"
#include "platform/number_text.h"

namespace yxsd {
namespace {

// Entry n - 1 belongs to box n, so text(13) reaches common_tangent_limit. Moving an entry changes
// the meaning of saved files and of the box numbers used in setting_numbers.
constexpr std::array<std::string settings::*, settings::text_count> text_members = {
    &settings::design_speed,        &settings::car_initial_speed,  &settings::truck_initial_speed,
    &settings::car_desired_speed,   &settings::truck_desired_speed, &settings::car_acceleration,
    &settings::truck_acceleration,  &settings::start_joined_radius, &settings::end_joined_radius,
    &settings::range_start_station, &settings::range_end_station,  &settings::speed_file_prefix,
    &settings::common_tangent_limit, &settings::lane_width,        &settings::shoulder_width,
    &settings::kerb_strip_width,    &settings::horizontal_scale,   &settings::profile_vertical_scale,
    &settings::speed_vertical_scale, &settings::sheet_length};

constexpr std::array<int settings::*, settings::check_count> check_members = {
    &settings::radius_1000_small,      &settings::grade_3pct_steep,       &settings::short_grade_as_long,
    &settings::grade_length_300_long,  &settings::tangent_200_long,       &settings::use_station_range,
    &settings::out_car_fwd,            &settings::out_truck_fwd,          &settings::out_car_rev,
    &settings::out_truck_rev,          &settings::prescribed_table_format, &settings::curve_grade_limit_3pct,
    &settings::grade_2pct_steep,       &settings::truck_grade_2pct_all,   &settings::mixed_radius_as_curve,
    &settings::use_vertical_curves};

constexpr std::array<bool settings::*, settings::option_count> option_members = {
    &settings::draw_forward, &settings::draw_reverse, &settings::curve_one_segment,
    &settings::combined_segmentation};

template <class Array>
auto member(const Array& members, int n) {
  // Checked before the shift to a zero-based index: 0 would otherwise wrap to a huge position.
  if (n < 1 || n > static_cast<int>(members.size())) throw index_error("no setting " + std::to_string(n));
  return members[static_cast<std::size_t>(n - 1)];
}

}  // namespace

std::string& settings::text(int n) { return this->*member(text_members, n); }
const std::string& settings::text(int n) const { return this->*member(text_members, n); }
int& settings::check(int n) { return this->*member(check_members, n); }
int settings::check(int n) const { return this->*member(check_members, n); }
bool& settings::option(int n) { return this->*member(option_members, n); }
bool settings::option(int n) const { return this->*member(option_members, n); }

double text_number(const std::string& text) { return leading_number(text); }

double setting_numbers::number(int box) const {
  std::optional<double>& v = read_.at(static_cast<std::size_t>(box));
  // If the reading throws, the slot stays empty and the next call tries again.
  if (!v) v = text_number(s_.text(box));
  return *v;
}

}  // namespace yxsd
