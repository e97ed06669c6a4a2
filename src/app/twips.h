#pragma once
// Window positions and sizes are given in twips; the screen has 15 twips to a pixel.
#include <QRect>
#include <cmath>

namespace yxsd {

inline constexpr int twips_per_pixel = 15;

inline int twips_to_pixels(double twips) { return static_cast<int>(std::lround(twips / twips_per_pixel)); }
inline double pixels_to_twips(int pixels) { return static_cast<double>(pixels) * twips_per_pixel; }

struct twip_rect {
  int left, top, width, height;  // twips
};

inline QRect to_pixels(const twip_rect& r) {
  return QRect(twips_to_pixels(r.left), twips_to_pixels(r.top), twips_to_pixels(r.width), twips_to_pixels(r.height));
}

}  // namespace yxsd
