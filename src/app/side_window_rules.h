#pragma once
// Where a side window stands: docked at a screen edge at start, slid out of sight while the
// pointer is elsewhere, brought back when the pointer touches the strip left on screen.
namespace yxsd {

enum class screen_edge { left, right };

struct pixel_point {
  int x, y;  // screen pixels
};

struct pixel_rect {
  int left, top, right, bottom;  // screen pixels; right and bottom just outside the window
};

struct side_window_place {
  float left, top, width, height;  // twips
};

// Top one third of the free height down; Left at the window's edge. Twips, single precision.
side_window_place dock_place(screen_edge edge, float screen_width, float screen_height, float outer_width,
                             float outer_height);

// The position and size of the topmost call at load, in pixels: the left edge rounded, the
// top, width and height taken as whole twips with the remainder of the division dropped.
pixel_rect topmost_pixels(const side_window_place& place);

struct slide_step {
  bool move = false;  // set left and top (twips)
  float left = 0, top = 0;
  bool show = false;  // bring to the front and activate
};

// One tick of the auto-hide. The pointer, the window rectangle and the screen width feed in
// from the window system; the result says what to do with the window.
slide_step auto_hide_tick(const side_window_place& place, const pixel_rect& rect, pixel_point pointer,
                          float screen_width, bool minimised);

}  // namespace yxsd
