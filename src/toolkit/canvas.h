// A window's persistent drawing: a background picture with the outlines drawn
// over it since it was installed, kept as our own image so that it looks the
// same on every platform.
#pragma once

#include <vector>

#include "image/image.h"

namespace quibra {

// The system's button-face grey: a window's colour where it has no picture,
// and the face of its controls.
inline constexpr Colour kWindowColour = Rgb(212, 208, 200);

struct DrawnShape {
  enum Kind { Rectangle, Circle, Diamond } kind;
  int x1, y1, x2, y2;  // rectangle corners, or centre and radius in x2
  Colour colour;
  bool operator==(const DrawnShape&) const = default;
};

class Canvas {
 public:
  Canvas() = default;
  // A canvas of the given client size with no background (the window colour).
  Canvas(int width, int height);

  // Installs a new background at the top-left; earlier drawing goes with it.
  void SetBackground(const Image& picture);
  // The same, taking the picture's pixels over where it covers the whole
  // canvas (or the canvas has none yet) instead of copying them.
  void SetBackground(Image&& picture);
  // A new client size: the drawing is kept, extended with window colour when
  // the client grows; a smaller client shows only part of it.
  void Resize(int width, int height);

  // One-pixel outline of the rectangle with corners (x1, y1) and (x2, y2).
  void DrawRect(int x1, int y1, int x2, int y2, Colour colour);
  // Circle outline of the given radius around (cx, cy).
  void DrawCircle(int cx, int cy, int radius, Colour colour);
  // Diamond outline (a square on its corner) of the given radius around (cx, cy).
  void DrawDiamond(int cx, int cy, int radius, Colour colour);

  const Image& Pixels() const { return image_; }
  // What was drawn since the background was installed, in order.
  const std::vector<DrawnShape>& Shapes() const { return shapes_; }

 private:
  // Whether `picture` becomes the whole drawing as it stands (the canvas has
  // none yet, or is of its size).
  bool Covers(const Image& picture) const;

  Image image_;
  std::vector<DrawnShape> shapes_;
};

}  // namespace quibra
