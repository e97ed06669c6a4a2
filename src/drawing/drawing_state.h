#pragma once
// What the drawing commands keep between runs: the connection to the CAD program and the
// layout of the last run (the sheet split reads diagram_top and the scales right after its run).
#include "drawing/drawing_layout.h"
#include "platform/cad/cad.h"

namespace yxsd {

// The drawing commands hold the CAD program (nothing before the first run) and the drawing being made.
using cad_connection = cad::connection;

struct drawing_state {
  cad_connection connection;
  drawing_layout layout;
  sheet_plan sheets;  // of the last sheet split
};

}  // namespace yxsd
