// Random positions of a real game: mines laid out and some cells opened the
// way a player opens them (blanks flood their neighbours).
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "painter/game_painter.h"

namespace quibra::test {

struct RandomPosition {
  int cols = 0, rows = 0;
  std::vector<bool> mine;  // column-major like GamePicture
  std::vector<bool> open;
  bool IsMine(int c, int r) const { return mine[Index(c, r)]; }
  bool IsOpen(int c, int r) const { return open[Index(c, r)]; }
  int Number(int c, int r) const;  // mines around (c, r)
  std::size_t Index(int c, int r) const {
    return static_cast<std::size_t>((c - 1) * rows + (r - 1));
  }
  // The picture of this position with every open cell showing its number.
  GamePicture Picture(bool lightCorners) const;
};

// `clicks` openings on safe cells, the first at a random cell (never a mine).
RandomPosition MakeRandomPosition(std::mt19937& rng, int cols, int rows, int mines, int clicks);

// `clicks` numbered cells opened one by one, scattered over the board with no
// blank among them (so nothing floods open): a board whose numbers are as
// tangled as a real game's ever are.
RandomPosition MakeScatteredPosition(std::mt19937& rng, int cols, int rows, int mines, int clicks);

}  // namespace quibra::test
