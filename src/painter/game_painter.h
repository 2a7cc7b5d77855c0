// Paints pictures of the game window: what Alt+PrintScreen gives of the game.
#pragma once

#include <vector>

#include "image/image.h"

namespace quibra {

enum class CellLook {
  Closed,    // raised, unopened
  Flagged,   // raised, with a flag
  Open,      // sunken, showing `number` (0 for a blank)
  Exploded,  // the mine that was hit, on red
  Mine,      // a mine shown after the game was lost
};

struct PaintedCell {
  CellLook look = CellLook::Closed;
  int number = 0;
  bool operator==(const PaintedCell&) const = default;
};

enum class Face { Smile, Won, Lost };

// A position of the game as it appears on screen.
struct GamePicture {
  int cols = 9;
  int rows = 9;
  // Open cells whose top-left pixel is light gray instead of the usual gray
  // grid line (a variant of the game's art, with purple 7 and black 8).
  bool lightCorners = false;
  int mineCounter = 0;
  int seconds = 0;
  Face face = Face::Smile;
  // Column-major: cell (c, r) at (c - 1) * rows + (r - 1).
  std::vector<PaintedCell> cells;

  GamePicture() = default;
  GamePicture(int cols, int rows);
  PaintedCell& At(int col, int row);
  const PaintedCell& At(int col, int row) const;
};

// The window picture of the game for layout 98 or 2000: window frame, title
// and menu bars in plain greys, the counters and face, and the board. Its size
// is 16 * cols + 30 by 16 * rows + 111 pixels; every pixel the board reader
// samples has the colour the game gives it.
Image PaintGame(const GamePicture& picture, int layoutVer);

}  // namespace quibra
