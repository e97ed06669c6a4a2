#pragma once
// The main window's commands connected to the core: the results of the last initialisation run,
// the spreadsheet and CAD connections and the speed-file dialog live here for the whole process.
#include "drawing/drawing_state.h"
#include "geometry/route_geometry.h"
#include "platform/desktop.h"
#include "platform/spreadsheet/spreadsheet.h"
#include "speed/run_results.h"
#include "tables/speed_files.h"

namespace yxsd {

class Form1;

class program_commands {
 public:
  program_commands(Form1& form, desktop& screen);

  // Hands the five commands to the window.
  void connect();

  void initialise();        // "  初始化"
  void make_tables();       // "  计算出表"
  void make_speed_files();  // "  生成速度文件"
  void draw_diagram();      // "  生成速度图"
  void draw_sheets();       // "  生成速度分图"

  const route_geometry& geometry() const { return geometry_; }
  const run_results& results() const { return results_; }

 private:
  Form1& form_;
  desktop& screen_;
  route_geometry geometry_;
  run_results results_;
  spreadsheet_connection spreadsheet_;
  speed_file_dialog speed_file_dialog_;
  drawing_state drawing_;
};

}  // namespace yxsd
