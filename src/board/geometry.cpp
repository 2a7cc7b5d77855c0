/*
 * Converts between picture sizes, board sizes, pixels and cells. The constants of
 * BoardSizeFromImage and of the two ImageSize functions at the end mirror each other, so they must
 * change together.
 */
#include "board/geometry.h"

#include <algorithm>
#include <cmath>

#include "board/board_state.h"
#include "common/number_text.h"

namespace quibra {

int LayoutOffset(int layoutVer) {
  return layoutVer == kLayout2000 ? 8 : 0;
}

BoardSize BoardSizeFromImage(int imageWidth, int imageHeight) {
  // The picture box's outer size is the image plus its 2-pixel border each side.
  const double outerW = imageWidth + 4.0, outerH = imageHeight + 4.0;
  // A 510 x 367 picture gives (514 - 34) / 16 = 30 columns and (371 - 115) / 16 = 16 rows. Tiny
  // pictures can give zero or less, which BoardSizeSupported turns down.
  return {static_cast<int>(RoundHalfEven((outerW - 34.0) / 16.0)),
          static_cast<int>(RoundHalfEven((outerH - 115.0) / 16.0))};
}

bool WidthFitsLayout98(int imageWidth) {
  return ((imageWidth + 4 - 34) % 16) == 0;
}

bool BoardSizeSupported(BoardSize size) {
  return size.cols >= 1 && size.cols <= kMaxCols && size.rows >= 1 && size.rows <= kMaxRows;
}

BoardGeometry BoardGeometry::Fixed(int layoutVer, int cols, int rows) {
  BoardGeometry g;
  g.originX = 15.0;
  g.originY = 96.0 + LayoutOffset(layoutVer);
  g.cols = cols;
  g.rows = rows;
  g.found = layoutVer == kLayout2000 ? GeometryFound::kFixed2000 : GeometryFound::kFixed98;
  return g;
}

// Floor, not a cast, keeps pixels left of the board off it: with origin 15, x = 15 gives column 1
// and x = 14 gives column 0, where truncation would give 1.
CellPos BoardGeometry::PixelToCell(int x, int y) const {
  // Pixel centres, so that a fixed geometry gives floor((x + 1) / 16).
  return {static_cast<int>(std::floor((x + 0.5 - originX) / pitch)) + 1,
          static_cast<int>(std::floor((y + 0.5 - originY) / pitch)) + 1};
}

int BoardGeometry::Scaled(int artPixels) const {
  // At pitch 20 a length of 3 becomes 3.75 and rounds to 4; the minimum keeps thin lines from
  // vanishing at small pitches.
  return std::max(1, static_cast<int>(std::lround(artPixels * pitch / 16.0)));
}

const char* GeometryFoundName(GeometryFound found) {
  switch (found) {
    case GeometryFound::kFixed98:
      return "fixed98";
    case GeometryFound::kFixed2000:
      return "fixed2000";
    case GeometryFound::kLocated:
      return "located";
  }
  // Reached only by a value outside the three enumerators.
  return "located";
}

int ImageWidthForCols(int cols) {
  return 16 * cols + 30;
}
int ImageHeightForRows(int rows) {
  return 16 * rows + 111;
}

}  // namespace quibra
