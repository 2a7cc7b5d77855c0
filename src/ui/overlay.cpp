#include "ui/overlay.h"

#include "common/number_text.h"

namespace quibra {

std::string StatusLineText(int mines, int remaining) {
  return "確定地雷:" + SignedText(mines) + "のこり" + SignedText(remaining) + "ます";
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
        canvas.DrawBox(c, r, kMarkSafe, b.layoutVer);
        ++safe;
        noSafe = false;
      }
      if (b.mark(c, r) == kMarkMine) {
        canvas.DrawBox(c, r, kMarkMine, b.layoutVer);
        ++mines;
      }
    }
  const int remaining = b.boardCols * b.boardRows - mines - open - safe;
  std::string status = StatusLineText(mines, remaining);
  if (remaining == 0 && noSafe) ResetBoard(b);
  return status;
}

void DrawCircleMark(Canvas& canvas, int layoutVer, int col, int row, Colour colour) {
  canvas.DrawCircle(col, row, colour, layoutVer);
}

}  // namespace quibra
