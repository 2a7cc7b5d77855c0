// The main window's persistent drawing: a background picture with the boxes
// and circles drawn over it since it was installed.
#pragma once

#include <vector>

#include "image/image.h"

namespace quibra {

struct DrawnBox {
  int col, row, mark;
  bool operator==(const DrawnBox&) const = default;
};
struct DrawnCircle {
  int col, row;
  Colour colour;
  bool operator==(const DrawnCircle&) const = default;
};

class Canvas {
 public:
  Canvas() = default;
  // A canvas of the given client size with no background (the window colour).
  Canvas(int width, int height);

  // Installs a new background; the marks drawn over the old one go with it.
  void SetBackground(const Image& picture);

  // The box around cell (col, row): red for a mine mark, blue for a safe one.
  void DrawBox(int col, int row, int mark, int layoutVer);
  // The circle mark of cell (col, row).
  void DrawCircle(int col, int row, Colour colour, int layoutVer);

  const Image& Pixels() const { return image_; }
  const std::vector<DrawnBox>& Boxes() const { return boxes_; }
  const std::vector<DrawnCircle>& Circles() const { return circles_; }

 private:
  Image image_;
  std::vector<DrawnBox> boxes_;
  std::vector<DrawnCircle> circles_;
};

}  // namespace quibra
