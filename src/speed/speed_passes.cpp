/*
 * Turns the initial speeds, desired speeds and accelerations of the settings into a speed at both
 * ends of every segment, once per vehicle and direction. The parameters are read first, because
 * each pass copies its own on construction. A pass then walks the segment table in its direction
 * and hands the exit speed of one segment to the next as entry speed, with the segment type
 * choosing the rule. Curve middle speeds, notes and reach points are stored on the way.
 */
#include "speed/speed_passes.h"

#include <algorithm>
#include <cassert>
#include <functional>
#include <string>

#include "geometry/chainage_breaks.h"
#include "geometry/route_geometry.h"
#include "platform/checked_math.h"
#include "platform/number_text.h"
#include "speed/speed_case.h"
#include "speed/speed_models.h"

namespace yxsd {

namespace {

// The station text of a note, from a continuous chainage.
using station_text_fn = std::function<std::string(double chain)>;

// One speed case walking the segments in its direction.
class speed_pass {
 public:
  speed_pass(speed_case c, const settings& s, const station_text_fn& station_text, run_results& r)
      : c_(c),
        s_(s),
        station_text_(station_text),
        r_(r),
        t_(r.segments),
        veh_(is_car(c) ? vehicle::car : vehicle::truck),
        fwd_(is_forward(c)),
        v0_(r.params.v0(c)),
        vdes_(r.params.v_desired(c)),
        a_(r.params.accel(c)) {}

  // With n boundaries there are n - 1 segments. Neighbours share a boundary, so each exit speed is
  // stored twice: the forward walk ends by writing low(n), the reverse walk by writing high(0),
  // and both slots are needed.
  void run() {
    int n = t_.seg_boundary_count;
    auto& low = t_.low_speed(c_);
    auto& high = t_.high_speed(c_);
    if (fwd_) {
      low(1) = v0_;
      for (int i = 1; i <= n - 1; ++i) {
        high(i) = exit_speed(i, low(i));
        low(i + 1) = high(i);
      }
    } else {
      high(n - 1) = v0_;
      for (int i = n - 1; i >= 1; --i) {
        low(i) = exit_speed(i, high(i));
        high(i - 1) = low(i);
      }
    }
  }

 private:
  double exit_speed(int i, double vin) {
    switch (t_.seg_type(i)) {
      case type_tangent: return tangent(i, vin);
      case type_short_tangent: return vin;  // carried through uncapped
      case type_grade:
      case type_short_grade: return grade(i, vin);
      case type_curve:
      case type_curve_grade:
      case type_curve_then_grade:
      case type_grade_then_curve: return curve(i, vin);
    }
    // With NDEBUG the assert is gone and an unlisted type carries the entry speed through
    // unchanged.
    assert(!"the classification gives every segment a type");
    return vin;
  }

  // Uniform acceleration: 60 km/h with a_ = 6.48 over 200 m gives sqrt(3600 + 2592) = 78.7 km/h.
  // The reach test needs the uncapped speed, so the cap comes last.
  double tangent(int i, double vin) {
    double vout = checked_sqrt(finite(vin * vin + 2 * a_ * t_.seg_length(i)));
    if (vin < vdes_ && vout > vdes_) record_reach(i, uniform_reach_distance(vin));
    return capped(vout);
  }

  // Every stored speed: at most the desired speed, and never below standing still (the grade
  // rules and the curve models run below 0 on long climbs and at low entry speeds, and a
  // negative speed squared would "accelerate" on the next tangent).
  double capped(double v) const { return std::max(std::min(v, vdes_), 0.0); }

  // Where v² = vin² + 2 a d reaches the desired speed.
  double uniform_reach_distance(double vin) const {
    // From 60 to 80 km/h with a_ = 6.48: (6400 - 3600) / 2 / 6.48 = 216 m.
    return checked_div(checked_div(finite(vdes_ * vdes_ - vin * vin), 2), a_);
  }

  double grade(int i, double vin) {
    double length = t_.seg_length(i);
    // The sign flips in reverse, where a climb of the table is driven as a descent.
    double g = fwd_ ? t_.seg_grade(i) : -t_.seg_grade(i);
    grade_rule rule = grade_rule_for(length, s_);
    grade_speed out = grade_segment_speed(veh_, rule, g, length, vin, a_);
    double vout = out.exit_speed;
    if (out.has_loss) t_.note(c_)(i) = "速度折减" + format_decimals(out.loss, 3) + "Km/h";
    // Loss notes belong to up-grades, so the reach note written here does not replace one.
    if (g <= 0 && vin < vdes_ && vout > vdes_) {
      if (rule == grade_rule::short_grade) {
        record_reach(i, uniform_reach_distance(vin));
      } else {
        // The long rules gain speed in proportion to length: from 75 to 80 km/h at 10 km/h per 500
        // m takes 250 m.
        record_reach(i, (vdes_ - vin) * 500 / down_grade_gain(veh_, g));
      }
    }
    return capped(vout);
  }

  double curve(int i, double vin) {
    curve_family family = curve_family_of(t_.seg_type(i));
    double r = t_.seg_radius(i);
    double r_entry = fwd_ ? t_.seg_low_radius(i) : t_.seg_high_radius(i);
    double r_exit = fwd_ ? t_.seg_high_radius(i) : t_.seg_low_radius(i);
    // Reverse travel meets the second half first: halves of +2 % and -3 % give i1 = 3 and i2 = -2.
    double i1 = fwd_ ? 100 * t_.seg_half1_grade(i) : -100 * t_.seg_half2_grade(i);  // percent
    double i2 = fwd_ ? 100 * t_.seg_half2_grade(i) : -100 * t_.seg_half1_grade(i);
    double vmid = capped(curve_entry_speed(veh_, family, vin, r, r_entry, i1));
    t_.mid_speed(c_)(i) = vmid;
    travel_direction dir = fwd_ ? travel_direction::forward : travel_direction::reverse;
    return capped(curve_exit_speed(veh_, family, vmid, r, r_exit, i2, dir));
  }

  // d: distance from the segment's entry end, m.
  void record_reach(int i, double d) {
    // The slot is filled before the count grows, so the count covers only filled slots.
    int& count = r_.reaches.count(c_);
    double x = fwd_ ? t_.seg_low_chain(i) + d : t_.seg_high_chain(i) - d;
    r_.reaches.reach_x(c_)(count + 1) = x;
    ++count;
    t_.note(c_)(i) = station_text_(x) + "达到期望运行车速";
  }

  speed_case c_;
  const settings& s_;
  const station_text_fn& station_text_;
  run_results& r_;
  segment_table& t_;
  vehicle veh_;
  bool fwd_;
  double v0_, vdes_, a_;  // km/h, km/h, (km/h)² per m
};

void read_speed_params(const setting_numbers& numbers, speed_params& params, reach_list& reaches) {
  params.car_v0 = numbers.car_initial_speed();
  params.truck_v0 = numbers.truck_initial_speed();
  params.car_v_desired = numbers.car_desired_speed();
  params.truck_v_desired = numbers.truck_desired_speed();
  // 12.96 is 3.6 squared, which takes m/s² to the (km/h)² per m of a_: 0.5 becomes 6.48.
  params.car_accel = checked_mul(numbers.car_acceleration(), 12.96);
  params.truck_accel = checked_mul(numbers.truck_acceleration(), 12.96);
  // Without this reset a second run would append its reach points to those of the first.
  for (speed_case c : all_speed_cases) reaches.count(c) = 0;
}

}  // namespace

void run_speed_passes(const settings& s, const setting_numbers& numbers, const route_geometry& geometry,
                      run_results& results) {
  read_speed_params(numbers, results.params, results.reaches);
  const station_text_fn station_text = [&](double chain) { return sj_dlstr_6(geometry.breaks, chain); };
  for (speed_case c : all_speed_cases) speed_pass(c, s, station_text, results).run();
}

}  // namespace yxsd
