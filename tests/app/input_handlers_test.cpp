// The change and click handlers: design-speed presets, invalidation of the results, enabled
// states of dependent controls, the option pairs, the grey state and the focus highlight.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "app/form1.h"
#include "qt_test_support.h"
#include "support/scripted_desktop.h"

namespace yxsd {
namespace {

class input_handlers : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::ensure_application();
    // Each test starts from the default settings, which the expected values below, such as 110 and
    // 75, rely on.
    form.apply_default_settings();
  }
  // True only if all four output buttons are on. It is not the opposite of outputs_disabled: with
  // some on and some off both return false, so a partial change fails either check.
  bool outputs_enabled() const {
    return form.xpcmdbutton1->isEnabled() && form.xpcmdbutton2->isEnabled() && form.xpcmdbutton6->isEnabled() &&
           form.xpcmdbutton7->isEnabled();
  }
  bool outputs_disabled() const {
    return !form.xpcmdbutton1->isEnabled() && !form.xpcmdbutton2->isEnabled() && !form.xpcmdbutton6->isEnabled() &&
           !form.xpcmdbutton7->isEnabled();
  }
  // Goes through the change handler for the emptied box and again for the typed keys, as a user's
  // retyping would.
  void type_into(int n, const QString& text) {
    form.Text(n)->clear();
    testing::type_text(*form.Text(n), text);
  }

  testing::scripted_desktop screen;
  // Declared after the desktop it refers to, so the desktop is built first and destroyed last.
  Form1 form{screen};
};

TEST_F(input_handlers, typing_one_hundred_key_by_key_sets_the_presets_on_the_third_key) {
  // 999 and 888 belong to no preset, so they show whether a key press has overwritten the two
  // speeds.
  form.set_text(2, "999");
  form.set_text(3, "888");
  type_into(1, "1");
  EXPECT_EQ(form.Text(2)->text(), "999");
  testing::type_text(*form.Text(1), "0");
  EXPECT_EQ(form.Text(2)->text(), "999");
  testing::type_text(*form.Text(1), "0");
  EXPECT_EQ(form.Text(1)->text(), "100");
  EXPECT_EQ(form.Text(2)->text(), "110");
  EXPECT_EQ(form.Text(3)->text(), "75");
  // A new mark after the preset has struck: typing on to 1000 matches no preset and must leave 105
  // standing.
  form.set_text(2, "105");
  testing::type_text(*form.Text(1), "0");
  EXPECT_EQ(form.Text(1)->text(), "1000");
  EXPECT_EQ(form.Text(2)->text(), "105");
}

TEST_F(input_handlers, design_speed_presets) {
  struct row {
    const char* name;
    const char* design;
    const char* car;
    const char* truck;
  };
  // The text has to match exactly. A decimal form or a blank on either side is not recognised,
  // although the number is the same, and the marks 1 and 2 stay.
  const row rows[] = {
      {"sixty", "60", "80", "55"},         {"eighty", "80", "95", "65"},
      {"hundred", "100", "110", "75"},     {"hundred_twenty", "120", "120", "75"},
      {"decimal_form", "100.0", "1", "2"}, {"leading_blank", " 100", "1", "2"},
      {"trailing_blank", "100 ", "1", "2"}, {"other", "90", "1", "2"},
  };
  for (const row& r : rows) {
    // The design speed is emptied before the marks are set, so nothing its handler does can touch
    // them; the next write to it is then a real change from the empty text.
    form.set_text(1, "");
    form.set_text(2, "1");
    form.set_text(3, "2");
    form.set_text(1, r.design);
    EXPECT_EQ(form.Text(2)->text(), r.car) << r.name;
    EXPECT_EQ(form.Text(3)->text(), r.truck) << r.name;
  }
}

// Which edits make the results out of date, after a successful run enabled the output buttons.
TEST_F(input_handlers, edits_of_the_initialisation_options_disable_the_output_buttons) {
  struct row {
    const char* name;
    // Brings about the change under test, including any state it needs first.
    // Option3_after_Option4 selects the other option and turns the buttons on again, so that only
    // the final click is judged.
    std::function<void(Form1&)> edit;
    bool disables;
  };
  const row rows[] = {
      {"Text1", [](Form1& f) { f.set_text(1, "90"); }, true},
      {"Text3", [](Form1& f) { f.set_text(3, "70"); }, true},
      {"Text10", [](Form1& f) { f.set_text(10, "K1"); }, true},
      {"Text11", [](Form1& f) { f.set_text(11, "K2"); }, true},
      {"Text13", [](Form1& f) { f.set_text(13, "0.2"); }, true},
      {"Check1", [](Form1& f) { f.Check(1)->click(); }, true},
      {"Check6", [](Form1& f) { f.Check(6)->click(); }, true},
      {"Check13", [](Form1& f) { f.Check(13)->click(); }, true},
      {"Check14", [](Form1& f) { f.Check(14)->click(); }, true},
      {"Check16", [](Form1& f) { f.Check(16)->click(); }, true},
      {"Option4", [](Form1& f) { f.Option(4)->click(); }, true},
      {"Option3_after_Option4", [](Form1& f) { f.set_option(4, true); f.set_output_buttons_enabled(true); f.Option(3)->click(); }, true},
      {"Text12", [](Form1& f) { f.set_text(12, "前缀"); }, false},
      {"Text14", [](Form1& f) { f.set_text(14, "3.5"); }, false},
      {"Text17", [](Form1& f) { f.set_text(17, "20000"); }, false},
      {"Text18", [](Form1& f) { f.set_text18("2000", true); }, false},
      {"Text19", [](Form1& f) { f.set_text(19, "500"); }, false},
      {"Text20", [](Form1& f) { f.set_text20("8000", true); }, false},
      {"Check7", [](Form1& f) { f.Check(7)->click(); }, false},
      {"Check10", [](Form1& f) { f.Check(10)->click(); }, false},
      {"Check11", [](Form1& f) { f.Check(11)->click(); }, false},
      {"Option2", [](Form1& f) { f.Option(2)->click(); }, false},
      {"Option1_after_Option2", [](Form1& f) { f.set_option(2, true); f.Option(1)->click(); }, false},
      {"clicking_selected_Option3", [](Form1& f) { f.Option(3)->click(); }, false},
  };
  for (const row& r : rows) {
    // A window of its own for every row keeps one edit from influencing the next.
    testing::scripted_desktop desk;
    Form1 f(desk);
    f.apply_default_settings();
    // Stands in for a successful run, without needing any route data.
    f.set_output_buttons_enabled(true);
    r.edit(f);
    bool disabled = !f.xpcmdbutton1->isEnabled() && !f.xpcmdbutton2->isEnabled() && !f.xpcmdbutton6->isEnabled() &&
                    !f.xpcmdbutton7->isEnabled();
    // Determined separately from the disabled state, so a row that switches only some of the four
    // buttons fails.
    bool enabled = f.xpcmdbutton1->isEnabled() && f.xpcmdbutton2->isEnabled() && f.xpcmdbutton6->isEnabled() &&
                   f.xpcmdbutton7->isEnabled();
    EXPECT_EQ(disabled, r.disables) << r.name;
    EXPECT_EQ(enabled, !r.disables) << r.name;
    // Initialisation must stay available in each case, as it is the way to get valid results
    // again.
    EXPECT_TRUE(f.Command1->isEnabled()) << r.name;
  }
}

TEST_F(input_handlers, retyping_an_unchanged_value_still_disables) {
  form.set_output_buttons_enabled(true);
  // The box passes through the empty text on its way back to 75. The results count as out of date
  // from the first change, and arriving at the old value does not bring them back.
  type_into(5, "75");
  EXPECT_EQ(form.Text(5)->text(), "75");
  EXPECT_TRUE(outputs_disabled());
}

TEST_F(input_handlers, cshnew_leaves_the_other_controls_alone) {
  // Text18 and Text20 are disabled by default, so they are enabled first to show that cshnew does
  // not turn them off along with the output buttons.
  form.set_text18("12000", true);
  form.set_text20("9000", true);
  form.set_output_buttons_enabled(true);
  form.cshnew();
  EXPECT_TRUE(outputs_disabled());
  EXPECT_TRUE(form.Text(18)->isEnabled());
  EXPECT_TRUE(form.Text(20)->isEnabled());
  EXPECT_EQ(form.Text(18)->text(), "12000");
  EXPECT_TRUE(form.Command1->isEnabled());
}

TEST_F(input_handlers, check14_disables_check7_check9_check12_and_keeps_their_ticks) {
  // Check12 is clear by default and gets a tick, so that keeping the tick can be checked for all
  // three boxes.
  form.set_check(12, 1);
  form.Check(14)->click();
  for (int n : {7, 9, 12}) {
    EXPECT_FALSE(form.Check(n)->isEnabled()) << n;
    EXPECT_EQ(form.Check(n)->checkState(), Qt::Checked) << n;
  }
  settings values = form.read_settings();
  // The settings carry the enabled state apart from the tick. Both matter to the output: a case
  // that is ticked but disabled gets no table and no speed file.
  EXPECT_FALSE(values.out_car_fwd_enabled);
  EXPECT_FALSE(values.out_car_rev_enabled);
  EXPECT_FALSE(values.curve_grade_limit_3pct_enabled);
  // The second click clears Check14 and must give the three boxes back.
  form.Check(14)->click();
  for (int n : {7, 9, 12}) EXPECT_TRUE(form.Check(n)->isEnabled()) << n;
  EXPECT_TRUE(form.read_settings().out_car_fwd_enabled);
}

TEST_F(input_handlers, check6_and_check11_enable_their_boxes_only_when_ticked) {
  form.set_check(6, 1);
  EXPECT_TRUE(form.Text(10)->isEnabled());
  EXPECT_TRUE(form.Text(11)->isEnabled());
  // 2 is the grey state. It does not count as ticked here: only the value 1 enables the dependent
  // boxes.
  form.set_check(6, 2);
  EXPECT_FALSE(form.Text(10)->isEnabled());
  form.set_check(11, 0);
  for (int n : {14, 15, 16}) EXPECT_FALSE(form.Text(n)->isEnabled()) << n;
  // Grey follows clear, so the boxes have to stay disabled through a change of state and not just
  // keep what they had.
  form.set_check(11, 2);
  for (int n : {14, 15, 16}) EXPECT_FALSE(form.Text(n)->isEnabled()) << n;
  form.set_check(11, 1);
  for (int n : {14, 15, 16}) EXPECT_TRUE(form.Text(n)->isEnabled()) << n;
}

TEST_F(input_handlers, a_click_never_makes_a_box_grey) {
  // Code can still set a box grey, and read_settings returns that as 2; only a user's click may
  // not lead there.
  form.set_check(3, 2);
  EXPECT_EQ(form.read_settings().short_grade_as_long, 2);
  form.Check(3)->click();
  EXPECT_EQ(form.Check(3)->checkState(), Qt::Checked);
  form.Check(3)->click();
  EXPECT_EQ(form.Check(3)->checkState(), Qt::Unchecked);
  // The decisive click: once a Qt check box has been set partly checked it goes through three
  // states, and from clear it would turn grey next. Here it must go straight to ticked.
  form.Check(3)->click();
  EXPECT_EQ(form.Check(3)->checkState(), Qt::Checked);
}

TEST_F(input_handlers, option_pairs) {
  form.Option(2)->click();
  EXPECT_TRUE(form.Option(2)->isChecked());
  EXPECT_FALSE(form.Option(1)->isChecked());
  EXPECT_TRUE(form.Option(3)->isChecked());  // the other pair is its own
  form.Option(2)->click();
  EXPECT_TRUE(form.Option(2)->isChecked());  // a click on a selected button changes nothing
  // Clearing the selected option in code does not select its partner, so the settings can hold
  // false for both directions.
  form.set_option(2, false);
  EXPECT_FALSE(form.Option(1)->isChecked());  // a pair may hold none
  EXPECT_FALSE(form.Option(2)->isChecked());
  settings values = form.read_settings();
  EXPECT_FALSE(values.draw_forward);
  EXPECT_FALSE(values.draw_reverse);
}

TEST_F(input_handlers, read_and_apply_all_forty_values) {
  settings values;
  values.design_speed = "60";
  // The design speed 60 has the presets 80 and 55. Reading back 81, and the default 75 for trucks,
  // shows that applying settings does not let the presets overwrite the values given.
  values.car_initial_speed = "81";
  values.range_end_station = "B2000";
  values.sheet_length = "5000";
  values.tangent_200_long = 0;
  // The grey state has to survive the way into the window and back, so a conversion to true or
  // false on the way would fail.
  values.use_vertical_curves = 2;
  values.draw_forward = false;
  values.draw_reverse = true;
  form.apply_settings(values);
  settings shown = form.read_settings();
  // The three loops cover 20 texts, 16 check boxes and 4 options, together the forty values.
  for (int n = 1; n <= 20; ++n) EXPECT_EQ(shown.text(n), values.text(n)) << n;
  for (int n = 1; n <= 16; ++n) EXPECT_EQ(shown.check(n), values.check(n)) << n;
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(shown.option(n), values.option(n)) << n;
}

TEST_F(input_handlers, focus_selects_the_whole_text_and_turns_the_box_light_green) {
  form.show();
  QApplication::setActiveWindow(&form);
  // Qt gives a widget the keyboard focus only in the active window, so the test cannot go on
  // before the window is active.
  ASSERT_TRUE(testing::wait_until([&] { return form.isActiveWindow(); }));
  const QColor green(192, 255, 192);
  // Taken from the application so that the way back can be checked under any theme.
  const QColor system = QApplication::palette().color(QPalette::Active, QPalette::Base);
  form.Text(2)->setFocus(Qt::OtherFocusReason);
  ASSERT_TRUE(testing::wait_until([&] { return form.Text(2)->hasFocus(); }));
  EXPECT_EQ(form.Text(2)->selectedText(), "110");
  EXPECT_EQ(form.Text(2)->palette().color(QPalette::Active, QPalette::Base), green);

  testing::press_key(*form.Text(2), Qt::Key_Tab);
  ASSERT_TRUE(testing::wait_until([&] { return form.Text(3)->hasFocus(); }));
  // Losing the focus must restore the system colour, otherwise every visited box would stay green.
  EXPECT_EQ(form.Text(2)->palette().color(QPalette::Active, QPalette::Base), system);
  EXPECT_EQ(form.Text(3)->palette().color(QPalette::Active, QPalette::Base), green);
  EXPECT_EQ(form.Text(3)->selectedText(), "75");
  testing::type_text(*form.Text(3), "6");
  EXPECT_EQ(form.Text(3)->text(), "6");  // typing replaces the selected text
}

TEST_F(input_handlers, core_hands_back_its_results) {
  form.set_output_buttons_enabled(true);
  EXPECT_TRUE(outputs_enabled());
  // The second argument enables the box, which starts disabled; the text and the state are set
  // together.
  form.set_text18("5000", true);
  form.set_text20("12000", true);
  EXPECT_EQ(form.Text(18)->text(), "5000");
  EXPECT_TRUE(form.Text(18)->isEnabled());
  EXPECT_EQ(form.Text(20)->text(), "12000");
  EXPECT_TRUE(outputs_enabled());  // the run's own writing leaves its results valid
}

}  // namespace
}  // namespace yxsd
