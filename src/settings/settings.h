#pragma once
// The forty option values of the main window, in the line order of the settings file,
// with the enabled states the commands consult ("ticked and enabled").
#include <array>
#include <optional>
#include <string>

namespace yxsd {

struct settings {
  // Lines 1 to 20: the texts of Text1 to Text20.
  std::string design_speed = "100";           // Text1, km/h
  std::string car_initial_speed = "110";      // Text2, km/h
  std::string truck_initial_speed = "75";     // Text3, km/h
  std::string car_desired_speed = "120";      // Text4, km/h
  std::string truck_desired_speed = "75";     // Text5, km/h
  std::string car_acceleration = "0.325";     // Text6, m/s²
  std::string truck_acceleration = "0.225";   // Text7, m/s²
  std::string start_joined_radius = "0";      // Text8, m; 0 = none
  std::string end_joined_radius = "0";        // Text9, m; 0 = none
  std::string range_start_station;            // Text10, station text
  std::string range_end_station;              // Text11, station text
  std::string speed_file_prefix = "速度";     // Text12
  std::string common_tangent_limit = "0.1";   // Text13, m
  std::string lane_width = "3.75";            // Text14, m
  std::string shoulder_width = "3";           // Text15, m
  std::string kerb_strip_width = "0.75";      // Text16, m
  std::string horizontal_scale = "50000";     // Text17, denominator
  std::string profile_vertical_scale = "10000";  // Text18, denominator
  std::string speed_vertical_scale = "1000";  // Text19, denominator
  std::string sheet_length = "17000";         // Text20, m

  // Lines 21 to 36: check states 0, 1 or 2 (grey) of Check1 to Check16.
  int radius_1000_small = 1;        // Check1
  int grade_3pct_steep = 1;         // Check2
  int short_grade_as_long = 1;      // Check3
  int grade_length_300_long = 1;    // Check4
  int tangent_200_long = 1;         // Check5
  int use_station_range = 0;        // Check6
  int out_car_fwd = 1;              // Check7
  int out_truck_fwd = 1;            // Check8
  int out_car_rev = 1;              // Check9
  int out_truck_rev = 1;            // Check10
  int prescribed_table_format = 1;  // Check11
  int curve_grade_limit_3pct = 0;   // Check12
  int grade_2pct_steep = 1;         // Check13
  int truck_grade_2pct_all = 0;     // Check14
  int mixed_radius_as_curve = 1;    // Check15
  int use_vertical_curves = 1;      // Check16

  // Lines 37 to 40: option buttons Option1 to Option4.
  bool draw_forward = true;           // Option1
  bool draw_reverse = false;          // Option2
  bool curve_one_segment = true;      // Option3
  bool combined_segmentation = false;  // Option4

  // Enabled states (not saved): Check7, Check9 and Check12 are disabled while Check14 is ticked.
  bool out_car_fwd_enabled = true;
  bool out_car_rev_enabled = true;
  bool curve_grade_limit_3pct_enabled = true;

  // Access in file order, for the settings file and for tests.
  static constexpr int text_count = 20;
  static constexpr int check_count = 16;
  static constexpr int option_count = 4;
  std::string& text(int n);  // n = 1 to 20
  const std::string& text(int n) const;
  int& check(int n);  // n = 1 to 16
  int check(int n) const;
  bool& option(int n);  // n = 1 to 4
  bool option(int n) const;
};

// The label of each text box, as the main window shows it and the messages name it; indexed by
// the number of the box minus one.
inline constexpr std::array<const char*, settings::text_count> text_labels = {
    "设计速度", "初始运行速度（小客车）", "初始运行速度（大货车）", "期望运行速度（小客车）",  // Text1 to Text4
    "期望运行速度（大货车）", "推荐加速度值（小客车）", "推荐加速度值（大货车）", "平面起点所接曲线半径",  // Text5 to Text8
    "平面终点所接曲线半径", "起点桩号", "终点桩号", "文件前缀",  // Text9 to Text12
    "直线长视为公切的临界值", "车道宽度", "路肩宽度", "路缘宽度",  // Text13 to Text16
    "横向比例", "纵断面图纵向比例", "运行速度图纵向比例", "分图页长",  // Text17 to Text20
};
inline const char* text_label(int box) { return text_labels.at(static_cast<std::size_t>(box - 1)); }

// A check box counts as ticked only in state 1 (not unticked, not grey).
inline bool ticked(int check_state) { return check_state == 1; }

// A number typed in a text box: its leading numeric part, 0 when there is none.
double text_number(const std::string& text);

// The numbers of the text boxes for one command run. Each box is read (text_number) the first
// time the run asks for it, so that a text that cannot be read fails where it always did, and is
// kept for the rest of the run. The settings must outlive the record.
class setting_numbers {
 public:
  explicit setting_numbers(const settings& s) : s_(s) {}
  explicit setting_numbers(settings&&) = delete;

  double design_speed() const { return number(1); }           // km/h
  double car_initial_speed() const { return number(2); }      // km/h
  double truck_initial_speed() const { return number(3); }    // km/h
  double car_desired_speed() const { return number(4); }      // km/h
  double truck_desired_speed() const { return number(5); }    // km/h
  double car_acceleration() const { return number(6); }       // m/s²
  double truck_acceleration() const { return number(7); }     // m/s²
  double start_joined_radius() const { return number(8); }    // m; 0 = none
  double end_joined_radius() const { return number(9); }      // m; 0 = none
  double common_tangent_limit() const { return number(13); }  // m
  double horizontal_scale() const { return number(17); }      // denominator
  double profile_vertical_scale() const { return number(18); }  // denominator
  double speed_vertical_scale() const { return number(19); }  // denominator
  double sheet_length() const { return number(20); }          // m

 private:
  double number(int box) const;

  const settings& s_;
  mutable std::array<std::optional<double>, settings::text_count + 1> read_{};  // by box number
};

}  // namespace yxsd
