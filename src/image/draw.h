// Outline drawing on an image: one-pixel lines, shapes not filled, clipped.
#pragma once

#include "image/image.h"

namespace quibra {

// The outline of the rectangle with corners (x1, y1) and (x2, y2), both included.
void DrawRectOutline(Image& image, int x1, int y1, int x2, int y2, Colour colour);

// The outline of a circle of the given radius around (cx, cy), rasterised by the
// integer midpoint algorithm (eight-way symmetric, one pixel per step).
void DrawCircleOutline(Image& image, int cx, int cy, int radius, Colour colour);

// The outline of a diamond (a square on its corner): the pixels at
// |x - cx| + |y - cy| = radius.
void DrawDiamondOutline(Image& image, int cx, int cy, int radius, Colour colour);

}  // namespace quibra
