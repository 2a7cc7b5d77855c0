/*
 * Draws a whole game window into an image from a GamePicture, back to front: frame and title bar,
 * client area with counters and face, then the board's border and its cells. PaintGame does the
 * layout. The helpers take a top-left corner and overwrite what lies there, so a ground has to be
 * painted before the mine, flag, digit or segment that goes on it. Cells are read through At, and
 * their places in the image come from BoardGeometry::CellCorner.
 */
#include "painter/game_painter.h"

#include <algorithm>
#include <cstdlib>

#include "board/game_colours.h"
#include "board/geometry.h"
#include "painter/digit_glyphs.h"

namespace quibra {

using namespace game_colour;

// The count is held at 0 or above because a negative one cast to size_t would ask for a huge
// vector; cols and rows keep the values given.
GamePicture::GamePicture(int c, int r)
    : cols(c), rows(r), cells(static_cast<std::size_t>(std::max(c * r, 0))) {}

// Columns and rows count from 1 and are not range-checked. On a board of 9 rows, cell (2, 3) is
// entry 1 * 9 + 2 = 11.
PaintedCell& GamePicture::At(int col, int row) {
  return cells[static_cast<std::size_t>((col - 1) * rows + (row - 1))];
}
const PaintedCell& GamePicture::At(int col, int row) const {
  return cells[static_cast<std::size_t>((col - 1) * rows + (row - 1))];
}

namespace {

constexpr Colour kYellow = Rgb(255, 255, 0);

// A bevelled rectangle: `light` on the top and left edges, `dark` on the
// bottom and right, `width` pixels deep; the inside is left alone.
void Bevel(Image& img, int x, int y, int w, int h, int width, Colour light, Colour dark) {
  for (int i = 0; i < width; ++i) {
    for (int xx = x + i; xx < x + w - i; ++xx) {
      img.Set(xx, y + i, light);
      img.Set(xx + 1, y + h - 1 - i, dark);  // dark wins the shared corner pixels
    }
    for (int yy = y + i; yy < y + h - i; ++yy) {
      img.Set(x + i, yy, light);
      img.Set(x + w - 1 - i, yy + 1, dark);
    }
  }
}

void PaintMine(Image& img, int x, int y) {
  for (int dy = 0; dy < 16; ++dy)
    for (int dx = 0; dx < 16; ++dx) {
      // The centre of 16 pixels falls between 7 and 8, so doubling keeps the offsets whole. The
      // limit 81 is 9 squared, a radius of 4.5 pixels: column 4 (ox = -7) is in the disc at oy = 5
      // (74), column 3 (ox = -9) is out even at oy = 1 (82).
      const int ox = 2 * dx - 15, oy = 2 * dy - 15;  // doubled offsets from the centre
      if (ox * ox + oy * oy <= 81) img.Set(x + dx, y + dy, kBlack);
    }
  for (int i = 2; i <= 13; ++i) {
    img.Set(x + 7, y + i, kBlack);
    img.Set(x + i, y + 7, kBlack);
  }
  for (int d : {3, 12}) {
    img.Set(x + d, y + 3, kBlack);
    img.Set(x + d, y + 12, kBlack);
  }
  // The gleam goes on last, since its pixels lie within the disc and would be blackened by it.
  img.FillRect(x + 5, y + 5, 2, 2, kWhite);
}

// The flag as the game draws it: a red pennant on a black pole and base.
void PaintFlag(Image& img, int x, int y) {
  img.FillRect(x + 7, y + 3, 2, 1, kRed);
  img.FillRect(x + 5, y + 4, 4, 1, kRed);
  img.FillRect(x + 4, y + 5, 5, 1, kRed);
  img.FillRect(x + 5, y + 6, 4, 1, kRed);
  img.FillRect(x + 7, y + 7, 2, 1, kRed);
  img.FillRect(x + 8, y + 8, 1, 2, kBlack);
  img.FillRect(x + 6, y + 10, 4, 1, kBlack);
  img.FillRect(x + 4, y + 11, 8, 2, kBlack);
}

// `number` indexes the table directly, so it must be 0 to 8; PaintCell asks only once DigitGlyph
// has given a glyph. With light corners 7 is purple instead of black, and 8 black instead of gray.
Colour DigitColour(int number, bool lightCorners) {
  static constexpr Colour kColours[9] = {kLightGray, kBlue, kGreen, kRed, kNavy,
                                         kMaroon,    kTeal, kBlack, kGray};
  if (lightCorners && number == 7) return kPurple;
  if (lightCorners && number == 8) return kBlack;
  return kColours[number];
}

// The grid line is one pixel wide on two sides. The usual art has it on top and left, so pixel (0,
// 0) is gray; with light corners it runs along the right and bottom and leaves (0, 0) light gray.
void PaintOpenGround(Image& img, int x, int y, bool lightCorners) {
  img.FillRect(x, y, 16, 16, kLightGray);
  if (lightCorners) {
    img.FillRect(x + 15, y, 1, 16, kGray);
    img.FillRect(x, y + 15, 16, 1, kGray);
  } else {
    img.FillRect(x, y, 16, 1, kGray);
    img.FillRect(x, y, 1, 16, kGray);
  }
}

void PaintCell(Image& img, int x, int y, const PaintedCell& cell, bool lightCorners) {
  switch (cell.look) {
    case CellLook::Closed:
    case CellLook::Flagged:
      img.FillRect(x, y, 16, 16, kLightGray);
      Bevel(img, x, y, 16, 16, 2, kWhite, kGray);
      img.Set(x, y, kWhite);
      if (cell.look == CellLook::Flagged) PaintFlag(img, x, y);
      break;
    case CellLook::Open: {
      PaintOpenGround(img, x, y, lightCorners);
      const char* const* glyph = DigitGlyph(cell.number);
      // Without a glyph the cell is finished with just its ground painted.
      if (!glyph) break;
      const Colour colour = DigitColour(cell.number, lightCorners);
      for (int gy = 0; gy < kGlyphSize; ++gy)
        for (int gx = 0; gx < kGlyphSize; ++gx)
          if (glyph[gy][gx] == '#') img.Set(x + kGlyphLeft + gx, y + kGlyphTop + gy, colour);
      break;
    }
    case CellLook::Exploded:
      img.FillRect(x, y, 16, 16, kRed);
      PaintMine(img, x, y);
      break;
    case CellLook::Mine:
      PaintOpenGround(img, x, y, lightCorners);
      PaintMine(img, x, y);
      break;
  }
}

// Seven-segment digits of the counters, 13 x 23 pixels each, as the game
// draws them: bevelled red segments; a dark segment is dark red and black in
// a checkerboard. Each row of a segment: its first column and its width.
struct SegmentRow {
  int y, x, width;
};
constexpr SegmentRow kTop[] = {{1, 2, 9}, {2, 3, 7}, {3, 4, 5}};
constexpr SegmentRow kBottom[] = {{21, 2, 9}, {20, 3, 7}, {19, 4, 5}};
constexpr SegmentRow kMiddle[] = {{10, 3, 7}, {11, 2, 9}, {12, 3, 7}};
constexpr SegmentRow kUpperLeft[] = {{2, 1, 1}, {3, 1, 2}, {4, 1, 3}, {5, 1, 3}, {6, 1, 3},
                                     {7, 1, 3}, {8, 1, 3}, {9, 1, 2}, {10, 1, 1}};
constexpr SegmentRow kUpperRight[] = {{2, 11, 1}, {3, 10, 2}, {4, 9, 3},  {5, 9, 3},  {6, 9, 3},
                                      {7, 9, 3},  {8, 9, 3},  {9, 10, 2}, {10, 11, 1}};
constexpr SegmentRow kLowerLeft[] = {{12, 1, 1}, {13, 1, 2}, {14, 1, 3}, {15, 1, 3}, {16, 1, 3},
                                     {17, 1, 3}, {18, 1, 3}, {19, 1, 2}, {20, 1, 1}};
constexpr SegmentRow kLowerRight[] = {{12, 11, 1}, {13, 10, 2}, {14, 9, 3},  {15, 9, 3}, {16, 9, 3},
                                      {17, 9, 3},  {18, 9, 3},  {19, 10, 2}, {20, 11, 1}};

// Needs a ground that is already black: an unlit segment sets just the pixels whose column and row
// add up to an even number. In the first row of kTop (y = 1, columns 2 to 10) those are columns 3,
// 5, 7 and 9.
template <std::size_t N>
void PaintSegment(Image& img, int x, int y, const SegmentRow (&rows)[N], bool lit) {
  for (const SegmentRow& row : rows)
    for (int dx = row.x; dx < row.x + row.width; ++dx) {
      if (lit)
        img.Set(x + dx, y + row.y, kRed);
      else if ((dx + row.y) % 2 == 0)
        img.Set(x + dx, y + row.y, Rgb(128, 0, 0));
    }
}

// One digit (or the minus sign, -1) on the counter's black.
void PaintLedDigit(Image& img, int x, int y, int digit) {
  static constexpr unsigned char kSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66,
                                                  0x6D, 0x7D, 0x07, 0x7F, 0x6F};
  // Each of bits 0 to 6 switches one segment; 0x40 is the middle bar alone, which makes the minus.
  // `digit` may not exceed 9, the table's last index.
  const unsigned bits = digit < 0 ? 0x40 : kSegments[digit];
  PaintSegment(img, x, y, kTop, bits & 0x01);
  PaintSegment(img, x, y, kUpperRight, bits & 0x02);
  PaintSegment(img, x, y, kLowerRight, bits & 0x04);
  PaintSegment(img, x, y, kBottom, bits & 0x08);
  PaintSegment(img, x, y, kLowerLeft, bits & 0x10);
  PaintSegment(img, x, y, kUpperLeft, bits & 0x20);
  PaintSegment(img, x, y, kMiddle, bits & 0x40);
}

// A counter of three digits: a black box of 39 x 23 in a 1-pixel sunken
// frame at (x, y); a negative value shows a minus first.
void PaintCounter(Image& img, int x, int y, int value) {
  Bevel(img, x, y, 41, 25, 1, kGray, kWhite);
  img.FillRect(x + 1, y + 1, 39, 23, kBlack);
  // Three places hold 999 at most, or 99 after a minus. So 1234 shows as 999, and -5 gives the
  // digits -1, 0, 5: a minus followed by 05.
  value = std::clamp(value, -99, 999);
  const int magnitude = std::abs(value);
  const int digits[3] = {value < 0 ? -1 : magnitude / 100 % 10, magnitude / 10 % 10,
                         magnitude % 10};
  for (int i = 0; i < 3; ++i) PaintLedDigit(img, x + 1 + 13 * i, y + 1, digits[i]);
}

void PaintFace(Image& img, int x, int y, Face face) {
  img.FillRect(x, y, 26, 26, kLightGray);
  Bevel(img, x, y, 26, 26, 2, kWhite, kGray);
  const int cx = x + 13, cy = y + 13;
  for (int dy = -8; dy <= 8; ++dy)
    for (int dx = -8; dx <= 8; ++dx) {
      // Squared distance parts the disc from its rim: (7, 0) gives 49 and is yellow, (5, 5) gives
      // 50 and is black, and beyond 64 the button shows.
      const int d2 = dx * dx + dy * dy;
      if (d2 <= 64) img.Set(cx + dx, cy + dy, d2 >= 50 ? kBlack : kYellow);
    }
  switch (face) {
    case Face::Smile:
      img.FillRect(cx - 4, cy - 3, 2, 2, kBlack);
      img.FillRect(cx + 2, cy - 3, 2, 2, kBlack);
      break;
    case Face::Won:
      img.FillRect(cx - 6, cy - 4, 13, 1, kBlack);
      img.FillRect(cx - 5, cy - 3, 4, 2, kBlack);
      img.FillRect(cx + 1, cy - 3, 4, 2, kBlack);
      break;
    case Face::Lost:
      for (int i = -1; i <= 1; ++i) {
        img.Set(cx - 3 + i, cy - 3 + i, kBlack);
        img.Set(cx - 3 + i, cy - 3 - i, kBlack);
        img.Set(cx + 3 + i, cy - 3 + i, kBlack);
        img.Set(cx + 3 + i, cy - 3 - i, kBlack);
      }
      break;
  }
  // The mouth is a 7-pixel bar with one more pixel at each end, a row below the bar for a lost
  // game and a row above it otherwise.
  if (face == Face::Lost) {
    img.FillRect(cx - 3, cy + 4, 7, 1, kBlack);
    img.Set(cx - 4, cy + 5, kBlack);
    img.Set(cx + 4, cy + 5, kBlack);
  } else {
    img.FillRect(cx - 3, cy + 5, 7, 1, kBlack);
    img.Set(cx - 4, cy + 4, kBlack);
    img.Set(cx + 4, cy + 4, kBlack);
  }
}

}  // namespace

Image PaintGame(const GamePicture& pic, int layoutVer) {
  const int w = ImageWidthForCols(pic.cols), h = ImageHeightForRows(pic.rows);
  const int v = LayoutOffset(layoutVer);
  Image img(w, h, kLightGray);

  // Window frame and the title and menu bars.
  Bevel(img, 0, 0, w, h, 1, kLightGray, kBlack);
  Bevel(img, 1, 1, w - 2, h - 2, 1, kWhite, kGray);
  img.FillRect(3, 3, w - 6, 18 + v, kGray);
  const int buttonX = w - 21, buttonY = 5 + v / 2;
  img.FillRect(buttonX, buttonY, 16, 14, kLightGray);
  Bevel(img, buttonX, buttonY, 16, 14, 1, kWhite, kBlack);
  for (int i = 0; i < 6; ++i) {
    img.Set(buttonX + 5 + i, buttonY + 4 + i, kBlack);
    img.Set(buttonX + 10 - i, buttonY + 4 + i, kBlack);
  }

  // The client area starts below the menu bar, 8 pixels lower in layout 2000.
  const int clientX = 3, clientY = 41 + v;
  const int clientW = w - 6, clientH = h - 3 - clientY;
  Bevel(img, clientX, clientY, clientW, clientH, 3, kWhite, kGray);
  // This sunken panel is 37 pixels high. The counters start 6 pixels below its top and are 25
  // high, which leaves 6 below them as well.
  Bevel(img, clientX + 9, clientY + 9, clientW - 18, 37, 2, kGray, kWhite);
  PaintCounter(img, clientX + 16, clientY + 15, pic.mineCounter);
  // 57 is the counter's width of 41 plus a margin of 16, the same margin as the left counter has.
  PaintCounter(img, clientX + clientW - 57, clientY + 15, pic.seconds);
  PaintFace(img, clientX + (clientW - 26) / 2, clientY + 15, pic.face);

  // The board, sunk 3 pixels into the client area.
  const BoardGeometry board = BoardGeometry::Fixed(layoutVer, pic.cols, pic.rows);
  const Point origin = board.CellCorner(1, 1);
  Bevel(img, origin.x - 3, origin.y - 3, 16 * pic.cols + 6, 16 * pic.rows + 6, 3, kGray, kWhite);
  // `cells` must hold cols * rows entries by now; a default-built picture has the size 9 x 9 but
  // an empty vector.
  for (int c = 1; c <= pic.cols; ++c)
    for (int r = 1; r <= pic.rows; ++r) {
      const Point corner = board.CellCorner(c, r);
      PaintCell(img, corner.x, corner.y, pic.At(c, r), pic.lightCorners);
    }
  return img;
}

}  // namespace quibra
