/*
 * Plots one-pixel outlines through Image::Set alone, which drops points outside the image, so no
 * shape clips for itself and pixels where two sides or mirrored points meet are simply written
 * twice.
 */
#include "image/draw.h"

#include <algorithm>

namespace quibra {

void DrawRectOutline(Image& image, int x1, int y1, int x2, int y2, Colour colour) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  for (int x = x1; x <= x2; ++x) {
    image.Set(x, y1, colour);
    image.Set(x, y2, colour);
  }
  for (int y = y1; y <= y2; ++y) {
    image.Set(x1, y, colour);
    image.Set(x2, y, colour);
  }
}

void DrawCircleOutline(Image& image, int cx, int cy, int radius, Colour colour) {
  if (radius < 0) return;
  int x = radius, y = 0;
  int error = 1 - radius;
  while (x >= y) {
    const int points[8][2] = {{x, y},   {y, x},   {-y, x}, {-x, y},
                              {-x, -y}, {-y, -x}, {y, -x}, {x, -y}};
    for (const auto& p : points) image.Set(cx + p[0], cy + p[1], colour);
    ++y;
    // A negative error means the midpoint lies inside the circle, so x stays. Radius 3 plots (3,
    // 0), (3, 1) and (2, 2), with error -2, 1 and 2.
    if (error < 0) {
      error += 2 * y + 1;
    } else {
      --x;
      error += 2 * (y - x) + 1;
    }
  }
}

void DrawDiamondOutline(Image& image, int cx, int cy, int radius, Colour colour) {
  if (radius < 0) return;
  for (int dx = -radius; dx <= radius; ++dx) {
    const int dy = radius - (dx < 0 ? -dx : dx);
    image.Set(cx + dx, cy + dy, colour);
    image.Set(cx + dx, cy - dy, colour);
  }
}

}  // namespace quibra
