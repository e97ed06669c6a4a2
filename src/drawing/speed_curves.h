#pragma once
// The lower part of the diagram on layer "速度图": speed grid and frame, design-speed line,
// axis numbers, range stations, kilometre posts, the car and truck curves of the direction
// drawn with their node circles, title and legend, and the speed-axis title.
#include "drawing/diagram_context.h"

namespace yxsd {

void draw_speed_diagram(const diagram_context& c);

// Title and legend of the stretch bzqdzh..bzzdzh (continuous chainage).
void bzyx(const diagram_context& c, double bzqdzh, double bzzdzh);

// The diagram's title for the settings: direction and vehicles.
const char* speed_diagram_title(const settings& options);

}  // namespace yxsd
