/*
 * Keeps a pixel image and a list of the outlines drawn on it, and changes both together.
 * Installing a background empties the list and replaces the image, while each outline is painted
 * straight into the pixels and then recorded. Resizing carries the pixels over and leaves the list
 * alone.
 */
#include "toolkit/canvas.h"

#include <algorithm>

#include "image/draw.h"

namespace quibra {

Canvas::Canvas(int width, int height) : image_(width, height, kWindowColour) {}

bool Canvas::Covers(const Image& picture) const {
  return image_.Empty() ||
         (image_.Width() == picture.Width() && image_.Height() == picture.Height());
}

void Canvas::SetBackground(const Image& picture) {
  shapes_.clear();
  if (Covers(picture)) {
    image_ = picture;
    return;
  }
  Image next = image_.Empty() ? Image(picture.Width(), picture.Height(), kWindowColour)
                              : Image(image_.Width(), image_.Height(), kWindowColour);
  next.Blit(picture, 0, 0);
  image_ = std::move(next);
}

void Canvas::SetBackground(Image&& picture) {
  // The size test comes before the move because only a covering picture can become the image
  // itself; another is copied onto window colour by the other overload, which also clears the
  // shapes.
  if (!Covers(picture)) return SetBackground(static_cast<const Image&>(picture));
  shapes_.clear();
  image_ = std::move(picture);
}

void Canvas::Resize(int width, int height) {
  // Never smaller: a window shrunk or minimised shows less of its drawing
  // but keeps it, and shows it whole again when it grows back.
  width = std::max(width, image_.Width());
  // Each dimension grows by itself: a 300 x 200 canvas asked for 200 x 250 becomes 300 x 250.
  height = std::max(height, image_.Height());
  if (width == image_.Width() && height == image_.Height()) return;
  Image next(width, height, kWindowColour);
  next.Blit(image_, 0, 0);
  image_ = std::move(next);
}

void Canvas::DrawRect(int x1, int y1, int x2, int y2, Colour colour) {
  DrawRectOutline(image_, x1, y1, x2, y2, colour);
  shapes_.push_back({DrawnShape::Rectangle, x1, y1, x2, y2, colour});
}

void Canvas::DrawCircle(int cx, int cy, int radius, Colour colour) {
  DrawCircleOutline(image_, cx, cy, radius, colour);
  // The unused y2 is 0, so equal circles compare equal.
  shapes_.push_back({DrawnShape::Circle, cx, cy, radius, 0, colour});
}

void Canvas::DrawDiamond(int cx, int cy, int radius, Colour colour) {
  DrawDiamondOutline(image_, cx, cy, radius, colour);
  shapes_.push_back({DrawnShape::Diamond, cx, cy, radius, 0, colour});
}

}  // namespace quibra
