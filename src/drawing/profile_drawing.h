#pragma once
// The longitudinal profile on top of the band table, layer "纵断面图": elevation ruler, scale
// notes, grade line, design line with its vertical curves, and the vertical-curve symbols.
#include "drawing/diagram_context.h"

namespace yxsd {

struct profile_table;

// The elevation band of the profile: elevations e are drawn at origin_y + (e - base)·H/P.
struct profile_frame {
  double origin_y = 0;        // drawing units: yP, the top edge of the band table
  double elevation_step = 0;  // m per 10 mm of paper
  double base = 0;            // m, profile_base
  double top = 0;             // m, profile_top
  int cells = 0;              // ruler cells of 10 mm
};

// Base and top around emin..emax for an elevation step; a step that is not positive fails.
profile_frame profile_band(double emin, double emax, double elevation_step);

// Fails as drawing the profile over x0..xN would, when its design line or its grade line would
// hold more points than they can. Asked before anything is drawn: on a route far too long to
// draw, drawing first would take minutes and leave a document of hundreds of megabytes.
void refuse_undrawable_profile(const profile_table& p, double x0, double xN);

// Draws the profile and returns its frame, from which the run takes diagram_top.
profile_frame draw_profile(const diagram_context& c);

// Most ruler cells drawn: a profile band of 100 m of paper is far beyond any sheet.
inline constexpr int max_ruler_cells = 10000;
// Most design-line vertices (a 16-bit count of points).
inline constexpr int max_design_line_points = 16383;

}  // namespace yxsd
