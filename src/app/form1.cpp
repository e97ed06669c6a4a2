/*
 * Builds the main window's controls from the layout tables, connects them to their handlers and
 * carries values between them and a settings object. Qt signals pass through run_guarded to
 * text_changed, check_clicked and option_selected, which keep dependent controls in step and
 * switch the four output buttons off when a changed input makes the results stale. Values set by
 * code take the same signal path as a user's edit, so their order matters. The work behind the
 * command buttons comes from outside through set_commands, and set_side_window_step has to be
 * called before Form_Load to have an effect. The constructor shows the defaults; Form_Load then
 * applies the settings file, if there is one.
 */
#include "app/form1.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>

#include "app/aboutfrm.h"
#include "app/center_form.h"
#include "app/command_button.h"
#include "app/form1_layout.h"
#include "app/frame_box.h"
#include "app/input_controls.h"
#include "app/program_look.h"
#include "build_info.h"
#include "platform/failures.h"
#include "platform/file_exists.h"
#include "platform/program_folder.h"
#include "settings/settings_file.h"
#include "speed/input_files.h"
#include "tables/speed_files.h"

namespace yxsd {
namespace {

namespace layout = form1_layout;

const QColor frame_caption_colour(255, 0, 0);
const QColor caption_colour(0, 0, 255);

QString qt_text(const char* utf8) { return QString::fromUtf8(utf8); }

// Turns a control number counted from 1 into an array index: with 20 controls, 20 gives 19, while
// 0 and 21 throw index_error. The test for n < 1 comes first because the cast would turn a
// negative number into a huge one.
std::size_t slot(int n, std::size_t count) {
  if (n < 1 || static_cast<std::size_t>(n) > count) throw index_error("no control " + std::to_string(n));
  return static_cast<std::size_t>(n - 1);
}

// Accepts 0, 1 and 2 only. Any other number, such as 3 from a settings file, throws
// conversion_error before the check box is touched.
Qt::CheckState check_state(int state) {
  switch (state) {
    case 0: return Qt::Unchecked;
    case 1: return Qt::Checked;
    case 2: return Qt::PartiallyChecked;
  }
  throw conversion_error("check state " + std::to_string(state));
}

int check_value(Qt::CheckState state) {
  switch (state) {
    case Qt::Unchecked: return 0;
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
  }
  return 0;
}

bool box_ticked(const QCheckBox& box) { return ticked(check_value(box.checkState())); }

// The system's colour of a role in every colour group, set on the palette so that a frame's
// red does not reach the control.
void use_system_colour(QPalette& p, QPalette::ColorRole role) {
  const QPalette system = QApplication::palette();
  for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    p.setColor(group, role, system.color(group, role));
  }
}

// Blue captions of labels, check boxes and option buttons; the text roles stay the system's.
void paint_caption(QWidget& w) {
  QPalette p = w.palette();
  use_system_colour(p, QPalette::Text);
  use_system_colour(p, QPalette::Base);
  use_system_colour(p, QPalette::WindowText);  // a disabled caption greys, as the system's do
  // Has to follow the call for WindowText above, which writes all three colour groups and would
  // overwrite the blue. Disabled is left out here on purpose.
  p.setColor(QPalette::Active, QPalette::WindowText, caption_colour);
  p.setColor(QPalette::Inactive, QPalette::WindowText, caption_colour);
  w.setPalette(p);
}

// Starts from the system's colours on every call, so a call with focused false is enough to take
// the green away again.
void paint_text_box(QLineEdit& box, bool focused) {
  QPalette p = box.palette();
  use_system_colour(p, QPalette::Text);
  use_system_colour(p, QPalette::Base);
  // Equal to focus_colour_rgb in the header, so a change to one needs the same change to the
  // other.
  if (focused) p.setColor(QPalette::Base, QColor(0xC0, 0xFF, 0xC0));
  box.setPalette(p);
}

}  // namespace

Form1::Form1(desktop& screen, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      CommonDialog1{plan_file_dialog()},
      CommonDialog2{speed_file_dialog_request()},
      CommonDialog3{break_file_dialog()},
      CommonDialog4{profile_file_dialog()},
      desktop_(screen),
      end_program_([] { QCoreApplication::exit(0); }) {
  setObjectName("Form1");
  setWindowTitle(qt_text(main_window_caption));
  setWindowIcon(program_icon());
  setFixedSize(twips_to_pixels(layout::client_width), twips_to_pixels(layout::client_height));
  // The frames come first because the texts, checks and options take their parents from frames_.
  // The handlers are connected only after the controls hold their defaults, so filling them runs
  // no handler. The tab order comes after the controls because it finds them by object name.
  build_frames();
  build_texts();
  build_checks();
  build_options();
  build_commands();
  connect_handlers();
  set_tab_order();
  auto* help_key = new QShortcut(QKeySequence(Qt::Key_F1), this);
  help_key->setContext(Qt::ApplicationShortcut);
  connect(help_key, &QShortcut::activated, this, [this] { run_guarded([this] { show_registered_help(); }); });
}

// The control pointers are not owning: the controls are child widgets, and QWidget's destructor
// deletes them.
Form1::~Form1() = default;

void Form1::build_frames() {
  for (std::size_t i = 0; i < frames_.size(); ++i) {
    auto* frame = new frame_box(qt_text(layout::frames[i].caption), this);
    frame->setObjectName(QString("Frame%1").arg(i + 1));
    frame->setGeometry(to_pixels(layout::frames[i].place));
    QPalette p = frame->palette();
    p.setColor(QPalette::WindowText, frame_caption_colour);
    p.setColor(QPalette::Text, frame_caption_colour);  // the style draws the title in this role
    frame->setPalette(p);
    frames_[i] = frame;
  }
}

// The window's initial contents: the defaults, Check11 unticked, the dependent boxes disabled.
void Form1::build_texts() {
  const settings defaults;
  for (std::size_t i = 0; i < texts_.size(); ++i) {
    const layout::text_place& place = layout::texts[i];
    // The layout counts frames from 1, the array from 0.
    QGroupBox* frame = frames_[static_cast<std::size_t>(place.frame - 1)];
    auto* box = new QLineEdit(QString::fromStdString(defaults.text(static_cast<int>(i) + 1)), frame);
    box->setObjectName(QString("Text%1").arg(i + 1));
    box->setGeometry(to_pixels(place.box));
    paint_text_box(*box, false);
    box->installEventFilter(this);
    texts_[i] = box;

    auto* label = new QLabel(qt_text(text_label(static_cast<int>(i) + 1)), frame);
    label->setObjectName(QString("Label%1").arg(place.label));
    // The label's text stands centred beside its box, but the label is as tall as the box, so
    // that the taller glyphs of the fonts here are not cut at the top or bottom.
    const int drop = place.box.top + layout::label_drop - (layout::text_box_height - layout::label_height) / 2;
    label->setGeometry(to_pixels({place.label_left, drop, place.label_width, layout::text_box_height}));
    paint_caption(*label);
    // The label's number comes from the layout and need not equal the text box's, so labels_ is
    // filled by label number and not in loop order.
    labels_[static_cast<std::size_t>(place.label - 1)] = label;
  }
  // No handler is connected yet, so the disabled state is set by hand. Later Check6 governs 10 and
  // 11, Check11 governs 14 to 16, and set_text18 and set_text20 govern the last two.
  for (int n : {10, 11, 14, 15, 16, 18, 20}) Text(n)->setEnabled(false);
}

void Form1::build_checks() {
  const settings defaults;
  for (std::size_t i = 0; i < checks_.size(); ++i) {
    const layout::button_place& place = layout::checks[i];
    auto* box = new check_box(qt_text(place.caption), frames_[static_cast<std::size_t>(place.frame - 1)]);
    box->setObjectName(QString("Check%1").arg(i + 1));
    box->setGeometry(to_pixels(place.place));
    // Clicks switch between ticked and unticked; the grey state comes only from code, through
    // setCheckState.
    box->setTristate(false);
    box->setCheckState(check_state(defaults.check(static_cast<int>(i) + 1)));
    paint_caption(*box);
    checks_[i] = box;
  }
  // Matches the disabled Text14 to Text16. Because the box starts unticked, applying a ticked
  // value later is a real change, so stateChanged fires and check_clicked enables the three boxes.
  Check(11)->setCheckState(Qt::Unchecked);
  for (int n : {3, 15, 16}) Check(n)->setToolTip(qt_text(layout::straight_tooltip));
}

void Form1::build_options() {
  const settings defaults;
  for (std::size_t i = 0; i < options_.size(); ++i) {
    const layout::button_place& place = layout::options[i];
    auto* button = new option_button(qt_text(place.caption), frames_[static_cast<std::size_t>(place.frame - 1)]);
    button->setObjectName(QString("Option%1").arg(i + 1));
    button->setGeometry(to_pixels(place.place));
    button->setChecked(defaults.option(static_cast<int>(i) + 1));
    paint_caption(*button);
    options_[i] = button;
  }
}

void Form1::build_commands() {
  // Targets and handlers run parallel to layout::commands and are matched by index, not by the
  // number in the name: index 3 is xpcmdbutton6 in both. A new or moved command has to change in
  // all three places.
  QPushButton** targets[] = {&Command1,     &xpcmdbutton1, &xpcmdbutton2, &xpcmdbutton6,
                             &xpcmdbutton7, &xpcmdbutton4, &xpcmdbutton3, &xpcmdbutton5};
  void (Form1::*handlers[])() = {&Form1::Command1_click,     &Form1::xpcmdbutton1_click, &Form1::xpcmdbutton2_click,
                                 &Form1::xpcmdbutton6_click, &Form1::xpcmdbutton7_click, &Form1::xpcmdbutton4_click,
                                 &Form1::xpcmdbutton3_click, &Form1::xpcmdbutton5_click};
  for (std::size_t i = 0; i < layout::commands.size(); ++i) {
    const layout::command_place& place = layout::commands[i];
    auto* button = new command_button(qt_text(place.caption), this);
    button->setObjectName(place.name);
    button->setGeometry(to_pixels(place.place));
    button->setEnabled(place.enabled_at_start);
    button->setAutoDefault(false);
    // The lambda needs its own copy of the member pointer, since the handlers array is gone when
    // this function returns.
    auto handler = handlers[i];
    connect(button, &QPushButton::clicked, this, [this, handler] { run_guarded([this, handler] { (this->*handler)(); }); });
    *targets[i] = button;
  }
}

// A name without a control is skipped and the chain closes over the gap: for A, missing, C the
// order becomes A, C.
void Form1::set_tab_order() {
  QWidget* previous = nullptr;
  for (const char* name : layout::tab_order) {
    auto* control = findChild<QWidget*>(name);
    if (previous && control) setTabOrder(previous, control);
    if (control) previous = control;
  }
}

void Form1::connect_handlers() {
  for (int n = 1; n <= 20; ++n) {
    // textChanged, unlike textEdited, also fires for setText, which is how applied values reach
    // text_changed. Setting the text a box already holds fires nothing.
    connect(Text(n), &QLineEdit::textChanged, this, [this, n] { run_guarded([this, n] { text_changed(n); }); });
  }
  for (int n = 1; n <= 16; ++n) {
    connect(Check(n), &QCheckBox::stateChanged, this, [this, n] { run_guarded([this, n] { check_clicked(n); }); });
  }
  for (int n = 1; n <= 4; ++n) {
    connect(Option(n), &QRadioButton::toggled, this, [this, n](bool on) {
      // Clearing a button also fires toggled. Ignoring that case stops option_selected from being
      // called back when it clears the partner.
      if (on) run_guarded([this, n] { option_selected(n); });
    });
  }
}

QLineEdit* Form1::Text(int n) const { return texts_[slot(n, texts_.size())]; }
QLabel* Form1::Label(int n) const { return labels_[slot(n, labels_.size())]; }
QCheckBox* Form1::Check(int n) const { return checks_[slot(n, checks_.size())]; }
QRadioButton* Form1::Option(int n) const { return options_[slot(n, options_.size())]; }
QGroupBox* Form1::Frame(int n) const { return frames_[slot(n, frames_.size())]; }

// ---- values ----

settings Form1::read_settings() const {
  settings values;
  for (int n = 1; n <= settings::text_count; ++n) values.text(n) = Text(n)->text().toStdString();
  for (int n = 1; n <= settings::check_count; ++n) values.check(n) = check_value(Check(n)->checkState());
  for (int n = 1; n <= settings::option_count; ++n) values.option(n) = Option(n)->isChecked();
  // Check14 disables these three boxes without changing their ticks, so the tick alone would not
  // show whether the choice is in force.
  values.out_car_fwd_enabled = Check(7)->isEnabled();
  values.out_car_rev_enabled = Check(9)->isEnabled();
  values.curve_grade_limit_3pct_enabled = Check(12)->isEnabled();
  return values;
}

void Form1::apply_settings(const settings& values) {
  // Ascending order matters: setting Text1 to "80" makes the presets write "95" and "65" into
  // Text2 and Text3, and the next two steps replace them with the given values. In the reverse
  // order the presets would win.
  for (int n = 1; n <= settings::text_count; ++n) set_text(n, values.text(n));
  for (int n = 1; n <= settings::check_count; ++n) set_check(n, values.check(n));
  for (int n = 1; n <= settings::option_count; ++n) set_option(n, values.option(n));
}

void Form1::apply_default_settings() { apply_settings(default_settings()); }

void Form1::set_text(int n, const std::string& text) { Text(n)->setText(QString::fromStdString(text)); }

void Form1::set_check(int n, int state) { Check(n)->setCheckState(check_state(state)); }

// Clearing a button selects nothing; selecting one clears its partner through its handler.
void Form1::set_option(int n, bool selected) { Option(n)->setChecked(selected); }

void Form1::cshnew() { set_output_buttons_enabled(false); }

void Form1::set_output_buttons_enabled(bool enabled) {
  xpcmdbutton1->setEnabled(enabled);
  xpcmdbutton2->setEnabled(enabled);
  xpcmdbutton6->setEnabled(enabled);
  xpcmdbutton7->setEnabled(enabled);
}

void Form1::set_text18(const std::string& text, bool enabled) {
  // Text18 and Text20 are not among the inputs for which text_changed calls cshnew, so writing a
  // result here leaves the output buttons as they are.
  set_text(18, text);
  Text(18)->setEnabled(enabled);
}

void Form1::set_text20(const std::string& text, bool enabled) {
  set_text(20, text);
  Text(20)->setEnabled(enabled);
}

void Form1::focus_text(int n) { Text(n)->setFocus(Qt::OtherFocusReason); }

// ---- input handlers ----

void Form1::text_changed(int n) {
  // The presets write Text2 and Text3, which re-enters this method with n 2 and 3; neither reaches
  // this branch, so the nesting ends there.
  if (n == 1) design_speed_presets();
  if (n <= 11 || n == 13) cshnew();
}

// The initial speeds that go with the common design speeds; only an exact match counts.
void Form1::design_speed_presets() {
  struct preset {
    const char* design, *car, *truck;
  };
  static constexpr preset presets[] = {{"60", "80", "55"}, {"80", "95", "65"}, {"100", "110", "75"}, {"120", "120", "75"}};
  // Runs at each keystroke, so typing "800" passes through "80" and leaves 95 and 65 in place.
  // "80.0" at once matches nothing and keeps the speeds.
  const QString design = Text(1)->text();
  for (const preset& p : presets) {
    if (design == QLatin1String(p.design)) {
      set_text(2, p.car);
      set_text(3, p.truck);
      return;
    }
  }
}

void Form1::check_clicked(int n) {
  // Check11 and Check7 to Check10 return before cshnew, so changing them keeps the output buttons
  // enabled.
  if (n == 11) {
    const bool on = box_ticked(*Check(11));
    for (int t : {14, 15, 16}) Text(t)->setEnabled(on);
    return;
  }
  if (n >= 7 && n <= 10) return;
  cshnew();
  if (n == 6) {
    const bool on = box_ticked(*Check(6));
    Text(10)->setEnabled(on);
    Text(11)->setEnabled(on);
  } else if (n == 14) {
    const bool on = box_ticked(*Check(14));
    for (int c : {7, 9, 12}) Check(c)->setEnabled(!on);
  }
}

void Form1::option_selected(int n) {
  // The pairs are 1 with 2 and 3 with 4: n = 3 gives 4, n = 4 gives 3. Only the second pair makes
  // the results stale.
  const int partner = n % 2 == 1 ? n + 1 : n - 1;
  Option(partner)->setChecked(false);
  if (n >= 3) cshnew();
}

bool Form1::eventFilter(QObject* watched, QEvent* event) {
  auto* box = qobject_cast<QLineEdit*>(watched);
  if (box && event->type() == QEvent::FocusIn) {
    box->selectAll();
    paint_text_box(*box, true);
    // A mouse press moves the cursor after the focus arrives; select again once it has.
    if (static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason) {
      // The zero delay runs this after the pending mouse press. With box as context the call is
      // dropped if the box is destroyed, and the focus may have moved on by then.
      QTimer::singleShot(0, box, [box] {
        if (box->hasFocus()) box->selectAll();
      });
    }
  } else if (box && event->type() == QEvent::FocusOut) {
    paint_text_box(*box, false);
  }
  return QWidget::eventFilter(watched, event);
}

// ---- start-up ----

void Form1::set_side_window_step(std::function<void()> show_side_windows) {
  show_side_windows_ = std::move(show_side_windows);
}

// Any failure abandons the rest and leaves every control at its default, never a mixture.
void Form1::Form_Load() {
  try {
    // Runs first, so a throw here also skips the help path, the centring and the settings file. F1
    // then does nothing, because help_file_ stays empty.
    if (show_side_windows_) show_side_windows_();
    help_file_ = program_file_path("kestro.chm");
    CenterForm(*this);
    const std::string ini = settings_file_path();
    if (file_exists(ini)) {
      std::optional<settings> loaded = load_settings_file(ini);
      // A missing file is the ordinary case and gives the defaults directly; an existing one that
      // yields no settings takes the failure path.
      if (!loaded) throw file_error("the settings file cannot be read: " + ini);
      // Can throw halfway, for instance on a check state of 3 after the texts are already set. The
      // catch block therefore rewrites all the values.
      apply_settings(*loaded);
    } else {
      apply_default_settings();
    }
  } catch (...) {
    try {
      apply_default_settings();
    } catch (...) {
    }
  }
}

// ---- commands ----

void Form1::set_commands(form1_commands commands) { commands_ = std::move(commands); }

void Form1::set_end_program(std::function<void()> end_program) { end_program_ = std::move(end_program); }

// Failures inside a signal handler end here, so set_text or apply_settings does not learn of one
// raised in text_changed.
void Form1::run_guarded(const std::function<void()>& command) {
  try {
    command();
  } catch (...) {
    // A handler never lets a failure into the event loop; the commands report their own.
  }
}

void Form1::Command1_click() {
  // Calling an empty std::function throws, so each command tests its slot first and does nothing
  // when it is empty.
  if (commands_.initialise) commands_.initialise();
}

void Form1::xpcmdbutton1_click() {
  if (commands_.make_tables) commands_.make_tables();
}

void Form1::xpcmdbutton2_click() {
  if (commands_.make_speed_files) commands_.make_speed_files();
}

void Form1::xpcmdbutton6_click() {
  if (commands_.draw_diagram) commands_.draw_diagram();
}

void Form1::xpcmdbutton7_click() {
  if (commands_.draw_sheets) commands_.draw_sheets();
}

// "  更多软件": the home page first, then the about box, modal to this window.
void Form1::xpcmdbutton3_click() {
  try {
    // The result is ignored, so the box opens after a false return as well as after an exception.
    desktop_.open_with_default_program(build_info::web_site);
  } catch (...) {
    // The box comes also when the page cannot be opened.
  }
  aboutfrm box(desktop_, this);
  box.exec();
}

// "  帮  助": the viewer reports a missing file itself, if at all.
void Form1::xpcmdbutton4_click() { desktop_.show_help(program_file_path("kestro.chm")); }

void Form1::show_registered_help() {
  // Uses the path stored by Form_Load, whereas the help button works it out at each click.
  if (!help_file_.empty()) desktop_.show_help(help_file_);
}

// "  退  出": everything ends at once; nothing is asked and nothing is saved.
void Form1::xpcmdbutton5_click() {
  if (end_program_) end_program_();
}

}  // namespace yxsd
