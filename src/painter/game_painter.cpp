#include "painter/game_painter.h"

#include <algorithm>
#include <cstdlib>

#include "board/game_colours.h"
#include "board/geometry.h"
#include "painter/digit_glyphs.h"

namespace quibra {

using namespace game_colour;

GamePicture::GamePicture(int c, int r)
    : cols(c), rows(r), cells(static_cast<std::size_t>(std::max(c * r, 0))) {}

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
  img.FillRect(x + 5, y + 5, 2, 2, kWhite);
}

void PaintFlag(Image& img, int x, int y) {
  img.FillRect(x + 4, y + 3, 4, 4, kRed);
  img.FillRect(x + 6, y + 2, 2, 1, kRed);
  img.FillRect(x + 8, y + 3, 1, 7, kBlack);
  img.FillRect(x + 6, y + 10, 5, 1, kBlack);
  img.FillRect(x + 4, y + 11, 9, 2, kBlack);
}

Colour DigitColour(int number, bool lightCorners) {
  static constexpr Colour kColours[9] = {kLightGray, kBlue, kGreen, kRed, kNavy,
                                         kMaroon,    kTeal, kBlack, kGray};
  if (lightCorners && number == 7) return kPurple;
  if (lightCorners && number == 8) return kBlack;
  return kColours[number];
}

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

// Seven-segment digits of the counters, 13 x 23 pixels each.
void PaintLedDigit(Image& img, int x, int y, int digit) {
  static constexpr unsigned char kSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66,
                                                  0x6D, 0x7D, 0x07, 0x7F, 0x6F};
  const Colour dim = Rgb(128, 0, 0);
  const unsigned bits = kSegments[digit];
  auto seg = [&](int index, int sx, int sy, int w, int h) {
    img.FillRect(x + sx, y + sy, w, h, (bits >> index) & 1 ? kRed : dim);
  };
  seg(0, 2, 1, 9, 2);    // top
  seg(1, 10, 2, 2, 9);   // upper right
  seg(2, 10, 12, 2, 9);  // lower right
  seg(3, 2, 20, 9, 2);   // bottom
  seg(4, 1, 12, 2, 9);   // lower left
  seg(5, 1, 2, 2, 9);    // upper left
  seg(6, 2, 10, 9, 2);   // middle
}

void PaintCounter(Image& img, int x, int y, int value) {
  img.FillRect(x, y, 41, 25, kBlack);
  Bevel(img, x - 1, y - 1, 43, 27, 1, kGray, kWhite);
  value = std::clamp(value, -99, 999);
  const int magnitude = std::abs(value);
  const int digits[3] = {magnitude / 100 % 10, magnitude / 10 % 10, magnitude % 10};
  for (int i = 0; i < 3; ++i) {
    if (i == 0 && value < 0) {
      img.FillRect(x + 1 + 2, y + 1 + 10, 9, 2, kRed);  // minus sign
      continue;
    }
    PaintLedDigit(img, x + 1 + 13 * i, y + 1, digits[i]);
  }
}

void PaintFace(Image& img, int x, int y, Face face) {
  img.FillRect(x, y, 26, 26, kLightGray);
  Bevel(img, x, y, 26, 26, 2, kWhite, kGray);
  const int cx = x + 13, cy = y + 13;
  for (int dy = -8; dy <= 8; ++dy)
    for (int dx = -8; dx <= 8; ++dx) {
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
  Bevel(img, clientX + 9, clientY + 9, clientW - 18, 37, 2, kGray, kWhite);
  PaintCounter(img, clientX + 16, clientY + 15, pic.mineCounter);
  PaintCounter(img, clientX + clientW - 57, clientY + 15, pic.seconds);
  PaintFace(img, clientX + (clientW - 26) / 2, clientY + 15, pic.face);

  // The board, sunk 3 pixels into the client area.
  const BoardGeometry board = BoardGeometry::Fixed(layoutVer, pic.cols, pic.rows);
  const Point origin = board.CellCorner(1, 1);
  Bevel(img, origin.x - 3, origin.y - 3, 16 * pic.cols + 6, 16 * pic.rows + 6, 3, kGray, kWhite);
  for (int c = 1; c <= pic.cols; ++c)
    for (int r = 1; r <= pic.rows; ++r) {
      const Point corner = board.CellCorner(c, r);
      PaintCell(img, corner.x, corner.y, pic.At(c, r), pic.lightCorners);
    }
  return img;
}

}  // namespace quibra
