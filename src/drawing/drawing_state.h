#pragma once
// What the drawing commands keep between runs: the connection to the CAD program and the
// layout of the last run (the sheet split reads diagram_top and the scales right after its run).
#include "drawing/drawing_layout.h"
#include "platform/cad/cad.h"

namespace yxsd {

struct drawing_state {
  cad::connection connection;  // the CAD program (none before the first run) and the drawing being made
  drawing_layout layout;
  sheet_plan sheets;  // of the last sheet split
};

}  // namespace yxsd
