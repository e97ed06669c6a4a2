#pragma once
// The main window: the forty input controls in three frames, the eight command buttons and
// the four open dialogs. Every change of an input value runs the same handler, whoever makes it.
#include <QWidget>
#include <array>
#include <functional>
#include <string>

#include "platform/desktop.h"
#include "settings/settings.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace yxsd {

class check_box;
class option_button;

// The commands that the computational core carries out; an empty slot does nothing.
struct form1_commands {
  std::function<void()> initialise;        // "  初始化"
  std::function<void()> make_tables;       // "  计算出表"
  std::function<void()> make_speed_files;  // "  生成速度文件"
  std::function<void()> draw_diagram;      // "  生成速度图"
  std::function<void()> draw_sheets;       // "  生成速度分图"
};

class Form1 : public QWidget {
  Q_OBJECT

 public:
  explicit Form1(desktop& screen, QWidget* parent = nullptr);
  ~Form1() override;

  // Controls by their numbers (Text1 to Text20, Label1 to Label20, Check1 to Check16,
  // Option1 to Option4, Frame1 to Frame3).
  QLineEdit* Text(int n) const;
  QLabel* Label(int n) const;
  QCheckBox* Check(int n) const;
  QRadioButton* Option(int n) const;
  QGroupBox* Frame(int n) const;
  QPushButton* Command1;
  QPushButton* xpcmdbutton1;  // "  计算出表"
  QPushButton* xpcmdbutton2;  // "  生成速度文件"
  QPushButton* xpcmdbutton6;  // "  生成速度图"
  QPushButton* xpcmdbutton7;  // "  生成速度分图"
  QPushButton* xpcmdbutton4;  // "  帮  助"
  QPushButton* xpcmdbutton3;  // "  更多软件"
  QPushButton* xpcmdbutton5;  // "  退  出"

  // The open dialogs of the initialisation run and of the speed files.
  const open_dialog_request CommonDialog1;  // plan point file
  const open_dialog_request CommonDialog2;  // folder of the speed files
  const open_dialog_request CommonDialog3;  // chainage-break file
  const open_dialog_request CommonDialog4;  // profile file

  // The forty values and the enabled states the commands consult.
  settings read_settings() const;

  // Applying values runs the change and click handlers, as a user's edit does.
  void apply_settings(const settings& values);  // in file order
  void apply_default_settings();
  void set_text(int n, const std::string& text);
  void set_check(int n, int state);  // 0, 1 or 2 (grey)
  void set_option(int n, bool selected);

  // What the core hands back after a command.
  void cshnew();  // the results are out of date: the four output buttons off
  void set_output_buttons_enabled(bool enabled);
  void set_text18(const std::string& text, bool enabled);
  void set_text20(const std::string& text, bool enabled);
  void focus_text(int n);

  void set_commands(form1_commands commands);

  // The start-up: side windows (a step that may throw), help file, centring, settings.
  void set_side_window_step(std::function<void()> show_side_windows);
  void Form_Load();
  const std::string& help_file() const { return help_file_; }

  // How "  退  出" ends the program; tests replace it.
  void set_end_program(std::function<void()> end_program);

  // The button handlers.
  void Command1_click();
  void xpcmdbutton1_click();
  void xpcmdbutton2_click();
  void xpcmdbutton3_click();
  void xpcmdbutton4_click();
  void xpcmdbutton5_click();
  void xpcmdbutton6_click();
  void xpcmdbutton7_click();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build_frames();
  void build_texts();
  void build_checks();
  void build_options();
  void build_commands();
  void connect_handlers();
  void set_tab_order();
  void text_changed(int n);
  void check_clicked(int n);
  void option_selected(int n);
  void design_speed_presets();
  void show_registered_help();
  void run_guarded(const std::function<void()>& command);

  desktop& desktop_;
  std::array<QGroupBox*, 3> frames_{};
  std::array<QLineEdit*, 20> texts_{};
  std::array<QLabel*, 20> labels_{};
  std::array<check_box*, 16> checks_{};
  std::array<option_button*, 4> options_{};
  form1_commands commands_;
  std::function<void()> show_side_windows_;
  std::function<void()> end_program_;
  std::string help_file_;
};

// The light green of a text box that holds the focus.
inline constexpr unsigned focus_colour_rgb = 0xC0FFC0;

}  // namespace yxsd
