#include "ui/overlay.h"

#include "board/geometry.h"
#include "common/number_text.h"

namespace quibra {

constexpr Colour kMineBoxColour = Rgb(255, 0, 0);
constexpr Colour kSafeBoxColour = Rgb(0, 0, 255);
constexpr int kCircleRadius = 3;

std::string StatusLineText(int mines, int remaining) {
  return "確定地雷:" + SignedText(mines) + "のこり" + SignedText(remaining) + "ます";
}

void DrawBox(Canvas& canvas, int layoutVer, int col, int row, int mark) {
  const Point corner = CellCorner(col, row, layoutVer);
  canvas.DrawRect(corner.x, corner.y, corner.x + 15, corner.y + 15,
                  mark == kMarkMine ? kMineBoxColour : kSafeBoxColour);
}

void DrawCircleMark(Canvas& canvas, int layoutVer, int col, int row, Colour colour) {
  const Point corner = CellCorner(col, row, layoutVer);
  canvas.DrawCircle(corner.x + 7, corner.y + 7, kCircleRadius, colour);
}

std::string DrawMarks(BoardState& b, Canvas& canvas) {
  std::int16_t mines = 0, open = 0, safe = 0;
  bool noSafe = true;
  for (int r = 1; r <= b.boardRows; ++r)
    for (int c = 1; c <= b.boardCols; ++c) {
      if (b.revealed(c, r)) {
        ++open;
        continue;
      }
      if (b.mark(c, r) == kMarkSafe) {
        DrawBox(canvas, b.layoutVer, c, r, kMarkSafe);
        ++safe;
        noSafe = false;
      }
      if (b.mark(c, r) == kMarkMine) {
        DrawBox(canvas, b.layoutVer, c, r, kMarkMine);
        ++mines;
      }
    }
  const int remaining = b.boardCols * b.boardRows - mines - open - safe;
  std::string status = StatusLineText(mines, remaining);
  if (remaining == 0 && noSafe) ResetBoard(b);
  return status;
}

std::vector<DrawnBox> DrawnBoxes(const Canvas& canvas, int layoutVer) {
  std::vector<DrawnBox> boxes;
  for (const DrawnShape& s : canvas.Shapes())
    if (s.kind == DrawnShape::Rectangle) {
      const CellPos cell = PixelToCell(s.x1, s.y1, layoutVer);
      boxes.push_back({cell.col, cell.row, s.colour == kMineBoxColour ? kMarkMine : kMarkSafe});
    }
  return boxes;
}

std::vector<DrawnCircle> DrawnCircles(const Canvas& canvas, int layoutVer) {
  std::vector<DrawnCircle> circles;
  for (const DrawnShape& s : canvas.Shapes())
    if (s.kind == DrawnShape::Circle) {
      const CellPos cell = PixelToCell(s.x1, s.y1, layoutVer);
      circles.push_back({cell.col, cell.row, s.colour});
    }
  return circles;
}

}  // namespace quibra
