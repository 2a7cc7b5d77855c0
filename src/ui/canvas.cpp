#include "ui/canvas.h"

#include "board/board_state.h"
#include "board/geometry.h"
#include "image/draw.h"

namespace quibra {

// The system's button-face grey, the colour of a window with no picture.
constexpr Colour kWindowColour = Rgb(212, 208, 200);

Canvas::Canvas(int width, int height) : image_(width, height, kWindowColour) {}

void Canvas::SetBackground(const Image& picture) {
  // The window keeps its size; the picture is drawn at the client's top-left.
  Image next = image_.Empty() ? Image(picture.Width(), picture.Height(), kWindowColour)
                              : Image(image_.Width(), image_.Height(), kWindowColour);
  next.Blit(picture, 0, 0);
  image_ = std::move(next);
  boxes_.clear();
  circles_.clear();
}

void Canvas::DrawBox(int col, int row, int mark, int layoutVer) {
  const Point corner = CellCorner(col, row, layoutVer);
  const Colour colour = mark == kMarkMine ? Rgb(255, 0, 0) : Rgb(0, 0, 255);
  DrawRectOutline(image_, corner.x, corner.y, corner.x + 15, corner.y + 15, colour);
  boxes_.push_back({col, row, mark});
}

void Canvas::DrawCircle(int col, int row, Colour colour, int layoutVer) {
  DrawCircleOutline(image_, 16 * col + 6, 16 * row + 87 + LayoutOffset(layoutVer), 3, colour);
  circles_.push_back({col, row, colour});
}

}  // namespace quibra
