// Pixel geometry of the game picture: where each cell lies and the board size.
#pragma once

#include <cstdint>

namespace quibra {

struct Point {
  int x = 0;
  int y = 0;
  bool operator==(const Point&) const = default;
};

struct CellPos {
  int col = 0;
  int row = 0;
  bool operator==(const CellPos&) const = default;
};

// 8 pixels lower for layout 2000, else 0.
int LayoutOffset(int layoutVer);

// Top-left pixel of cell (col, row): (16col - 1, 16row + 80 + offset).
Point CellCorner(int col, int row, int layoutVer);

// The cell that covers pixel (x, y), by floor division; may lie off the board.
CellPos PixelToCell(int x, int y, int layoutVer);

// Board columns and rows from the size of the capture image (w x h pixels):
// (w - 30) / 16 and (h - 111) / 16, each rounded halves-to-even. Wide enough
// for any picture; callers check the result against the board bounds.
struct BoardSize {
  int cols = 0;
  int rows = 0;
  bool operator==(const BoardSize&) const = default;
};
BoardSize BoardSizeFromImage(int imageWidth, int imageHeight);

// Whether a capture of this width fits a board in layout 98: the outer width of
// the picture box (image width + 4) minus 34 is a multiple of 16.
bool WidthFitsLayout98(int imageWidth);

// Whether a board size lies within 1..30 columns by 1..24 rows.
bool BoardSizeSupported(BoardSize size);

// Size of the capture image that a board of this size gives (its inverse).
int ImageWidthForCols(int cols);
int ImageHeightForRows(int rows);

}  // namespace quibra
