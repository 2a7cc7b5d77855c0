#include "board/geometry.h"

#include <cmath>

#include "board/board_state.h"
#include "common/number_text.h"

namespace quibra {

int LayoutOffset(int layoutVer) {
  return layoutVer == kLayout2000 ? 8 : 0;
}

Point CellCorner(int col, int row, int layoutVer) {
  return {16 * col - 1, 16 * row + 80 + LayoutOffset(layoutVer)};
}

namespace {
int FloorDiv(int value, int divisor) {
  int q = value / divisor;
  return (value % divisor != 0 && value < 0) ? q - 1 : q;
}
}  // namespace

CellPos PixelToCell(int x, int y, int layoutVer) {
  return {FloorDiv(x + 1, 16), FloorDiv(y - 80 - LayoutOffset(layoutVer), 16)};
}

BoardSize BoardSizeFromImage(int imageWidth, int imageHeight) {
  // The picture box's outer size is the image plus its 2-pixel border each side.
  const double outerW = imageWidth + 4.0, outerH = imageHeight + 4.0;
  return {static_cast<int>(RoundHalfEven((outerW - 34.0) / 16.0)),
          static_cast<int>(RoundHalfEven((outerH - 115.0) / 16.0))};
}

bool WidthFitsLayout98(int imageWidth) {
  return ((imageWidth + 4 - 34) % 16) == 0;
}

bool BoardSizeSupported(BoardSize size) {
  return size.cols >= 1 && size.cols <= kMaxCols && size.rows >= 1 && size.rows <= kMaxRows;
}

int ImageWidthForCols(int cols) {
  return 16 * cols + 30;
}
int ImageHeightForRows(int rows) {
  return 16 * rows + 111;
}

}  // namespace quibra
