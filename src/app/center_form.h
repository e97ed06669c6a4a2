#pragma once
// Placing a window: horizontally centred, one third of the free height from the top.
class QWidget;

namespace yxsd {

struct window_position {
  float left, top;  // twips; negative when the window is larger than the screen
};

// All values in twips, in single precision, neither rounded nor clamped.
window_position center_position(float screen_width, float screen_height, float outer_width, float outer_height);

// Moves the window there on its screen (or the primary screen), keeping its size. A window
// not yet framed by the window manager is placed again by its outer size once it is.
void CenterForm(QWidget& frm);

}  // namespace yxsd
