/*
 * Works out where a side window docks and where each tick of the auto-hide sends it, without
 * touching a window itself. No state is kept between ticks: whether a window is hidden or out is
 * read off its position, so the caller must apply a step before it asks for the next.
 */
#include "app/side_window_rules.h"

#include <cmath>

#include "app/twips.h"

namespace yxsd {
namespace {

constexpr float strip = 40;   // twips left on screen by a hidden window
constexpr float beyond = 10;  // twips a brought-back window stands beyond the edge
constexpr int edge_margin_pixels = 4;
constexpr float edge_margin_twips = 4;

// As a whole number of twips, a half to the even neighbour.
long whole_twips(float twips) { return static_cast<long>(std::nearbyint(twips)); }

slide_step move_to(float left, float top, bool show) { return {true, left, top, show}; }

}  // namespace

side_window_place dock_place(screen_edge edge, float screen_width, float screen_height, float outer_width,
                             float outer_height) {
  // On a screen 1080 pixels high, (16200 - 9135) / 3 gives 2355 twips, pixel 157.
  const float top = (screen_height - outer_height) / 3.0f;
  const float left = edge == screen_edge::right ? screen_width - outer_width : 0.0f;
  return {left, top, outer_width, outer_height};
}

pixel_rect topmost_pixels(const side_window_place& place) {
  // Left and top round differently: 100 twips become pixel 7 as left but pixel 6 as top.
  const int left = static_cast<int>(std::nearbyint(place.left / twips_per_pixel));
  const int top = static_cast<int>(whole_twips(place.top) / twips_per_pixel);
  const int width = static_cast<int>(whole_twips(place.width) / twips_per_pixel);
  const int height = static_cast<int>(whole_twips(place.height) / twips_per_pixel);
  return {left, top, left + width, top + height};
}

slide_step auto_hide_tick(const side_window_place& place, const pixel_rect& rect, pixel_point pointer,
                          float screen_width, bool minimised) {
  if (minimised) return {};
  const bool inside = rect.left < pointer.x && pointer.x < rect.right && rect.top < pointer.y && pointer.y < rect.bottom;
  const float right_end = place.left + place.width;
  // The bounds are strict, so a pointer on the outermost left column or top row counts as outside.
  if (inside) {
    if (place.top < 0) return move_to(place.left, -beyond, true);
    if (place.left < 0) return move_to(-beyond, place.top, true);
    if (right_end >= screen_width) return move_to(screen_width - place.width + beyond, place.top, true);
    return {};
  }
  if (rect.top <= edge_margin_pixels) return move_to(place.left, strip - place.height, false);
  // A window 1965 twips wide goes to -1925, pixel -128, which leaves three pixel columns for the
  // pointer to touch.
  if (rect.left <= edge_margin_pixels) return move_to(strip - place.width, place.top, false);
  if (right_end >= screen_width - edge_margin_twips) return move_to(screen_width - strip, place.top, false);
  return {};
}

}  // namespace yxsd
