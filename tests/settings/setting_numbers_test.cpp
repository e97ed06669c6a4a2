/*
 * Checks how setting_numbers turns the texts of a settings object into doubles. A box gives the
 * number its text starts with, or 0 if there is none; it is converted at the first request and the
 * result is kept.
 */
#include <gtest/gtest.h>

#include "platform/failures.h"
#include "settings/settings.h"

namespace yxsd {
namespace {

TEST(setting_numbers, each_box_reads_as_its_leading_number) {
  settings s;
  s.design_speed = "80km/h";
  s.car_acceleration = " 0.5m/s2";
  s.start_joined_radius = "R600";  // no leading number
  s.common_tangent_limit = "1e-2";
  s.sheet_length = "";
  const setting_numbers n(s);
  struct row {
    const char* box;
    double value;
    double expected;
  };
  const row rows[] = {
      {"Text1", n.design_speed(), 80},          {"Text2", n.car_initial_speed(), 110},
      {"Text3", n.truck_initial_speed(), 75},   {"Text4", n.car_desired_speed(), 120},
      {"Text5", n.truck_desired_speed(), 75},   {"Text6", n.car_acceleration(), 0.5},
      {"Text7", n.truck_acceleration(), 0.225}, {"Text8", n.start_joined_radius(), 0},
      {"Text9", n.end_joined_radius(), 0},      {"Text13", n.common_tangent_limit(), 0.01},
      {"Text17", n.horizontal_scale(), 50000},  {"Text18", n.profile_vertical_scale(), 10000},
      {"Text19", n.speed_vertical_scale(), 1000}, {"Text20", n.sheet_length(), 0},
  };
  for (const row& r : rows) EXPECT_EQ(r.value, r.expected) << r.box;
}

TEST(setting_numbers, a_box_is_read_when_first_asked_for_and_kept_for_the_run) {
  settings s;
  // Constructing setting_numbers must not throw for this text; the conversion error appears only
  // when the value is requested.
  s.common_tangent_limit = "1e999";  // beyond the double range
  const setting_numbers n(s);
  // The other boxes read as ever; the bad one fails only where it is asked for.
  EXPECT_EQ(n.design_speed(), 100);
  EXPECT_THROW(n.common_tangent_limit(), conversion_error);
  // The changed text is ignored here because 100 was already read. The new scale below is seen, so
  // the object reads from s itself, and s must outlive it.
  s.design_speed = "60";
  EXPECT_EQ(n.design_speed(), 100);
  s.horizontal_scale = "2000";
  EXPECT_EQ(n.horizontal_scale(), 2000);  // not asked for before
}

}  // namespace
}  // namespace yxsd
