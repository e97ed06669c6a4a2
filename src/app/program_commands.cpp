#include "app/program_commands.h"

#include "app/form1.h"
#include "drawing/drawing_run.h"
#include "drawing/sheet_split.h"
#include "settings/settings_file.h"
#include "speed/initialisation_run.h"
#include "tables/table_run.h"

namespace yxsd {

program_commands::program_commands(Form1& form, desktop& screen) : form_(form), screen_(screen) {}

// The slots are filled by position and share one type, so a changed order still compiles but
// miswires the buttons. They capture this, so the object must outlive their use.
void program_commands::connect() {
  form_.set_commands(form1_commands{
      [this] { initialise(); },
      [this] { make_tables(); },
      [this] { make_speed_files(); },
      [this] { draw_diagram(); },
      [this] { draw_sheets(); },
  });
}

void program_commands::initialise() {
  // The results are rebuilt from nothing: the output commands stay off unless the run completes.
  form_.cshnew();
  const settings options = form_.read_settings();
  run_outcome outcome =
      Command1_click(options, screen_, geometry_, results_, [&options] { save_settings_file(options); });
  if (outcome.success) {
    form_.set_output_buttons_enabled(true);
    form_.set_text18(outcome.text18, true);
    form_.set_text20(outcome.text20, true);
    return;
  }
  if (outcome.focus != focus_target::none) form_.focus_text(static_cast<int>(outcome.focus));
}

void program_commands::make_tables() {
  xpcmdbutton1_click(form_.read_settings(), screen_, geometry_, results_, spreadsheet_);
}

void program_commands::make_speed_files() {
  xpcmdbutton2_click(form_.read_settings(), screen_, geometry_, results_, speed_file_dialog_);
}

void program_commands::draw_diagram() {
  xpcmdbutton6_click(form_.read_settings(), screen_, geometry_, results_, drawing_);
}

void program_commands::draw_sheets() {
  xpcmdbutton7_click(form_.read_settings(), screen_, geometry_, results_, drawing_);
}

}  // namespace yxsd
