// Pixel geometry of the game picture: where each cell lies and the board size.
#pragma once

#include <cmath>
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

// How a board's geometry was found: the fixed place of one of the two layouts,
// or by the board locator.
enum class GeometryFound { kFixed98, kFixed2000, kLocated };

// Where the board lies in a picture: the top-left edge of cell (1, 1), the
// width and height of a cell in pixels (16 at 100 % display scaling, 20 at
// 125 % ..., fractional where scaling smooths), and the board size.
struct BoardGeometry {
  double originX = 15.0;
  double originY = 96.0;
  double pitch = 16.0;
  int cols = 0;
  int rows = 0;
  GeometryFound found = GeometryFound::kFixed98;
  // Cells 16 pixels wide in the game's exact colours, read by the colour
  // tables; otherwise (scaled or colour-shifted art) by the art classifier.
  bool exactArt = true;
  // The board's border is 2/16 of a cell deep where the game's is 3/16: the
  // art of a close copy of the game (a browser clone), not the game's own.
  bool closeCopy = false;
  // Cells of 16 pixels whose art was scaled twice (a capture made at another
  // display scaling, shown resized): one-pixel grid lines may be dropped, and
  // the cells are read by the rules of scaled art.
  bool resampled = false;

  // The fixed geometry of a layout: cell (c, r) at (16c - 1, 16r + 80 + offset).
  static BoardGeometry Fixed(int layoutVer, int cols, int rows);

  // Top-left pixel of cell (col, row). Every reader asks it for every cell:
  // the floor is taken inline (a call to the library's floor costs more than
  // the sample it places).
  Point CellCorner(int col, int row) const {
    const auto floorOf = [](double v) {
      const int t = static_cast<int>(v);
      return t - (v < t);
    };
    return {floorOf(originX + (col - 1) * pitch + 1e-9),
            floorOf(originY + (row - 1) * pitch + 1e-9)};
  }
  // The pixel that shows the game's pixel (px, py) of cell (col, row), with
  // px and py in 0..15: the game's art measured in its 16-pixel cells.
  Point ArtPixel(int col, int row, int px, int py) const {
    const double unit = pitch / 16.0;
    return {static_cast<int>(std::floor(originX + (col - 1) * pitch + (px + 0.5) * unit)),
            static_cast<int>(std::floor(originY + (row - 1) * pitch + (py + 0.5) * unit))};
  }
  // The cell that covers pixel (x, y); may lie off the board.
  CellPos PixelToCell(int x, int y) const;
  // A length of the game's art (in 16ths of a cell) in pixels, at least 1.
  int Scaled(int artPixels) const;
  bool IsFixed() const { return found != GeometryFound::kLocated; }
  bool operator==(const BoardGeometry&) const = default;
};

// "fixed98", "fixed2000" or "located".
const char* GeometryFoundName(GeometryFound found);

// Whether a board size lies within 1..30 columns by 1..24 rows.
bool BoardSizeSupported(BoardSize size);

// Size of the capture image that a board of this size gives (its inverse).
int ImageWidthForCols(int cols);
int ImageHeightForRows(int rows);

}  // namespace quibra
