// The walk over the 3 x 3 block of a cell that the reader and the solver share.
#pragma once

#include "board/board_state.h"

namespace quibra {

// Calls visit(c, r) for every on-board cell of the block around (col, row),
// the centre included, columns outside and rows inside (the order the rules
// rely on).
template <typename Visit>
void ForEachInBlock(const BoardRead& board, int col, int row, Visit&& visit) {
  for (int c = col - 1; c <= col + 1; ++c)
    for (int r = row - 1; r <= row + 1; ++r)
      if (board.OnBoard(c, r)) visit(c, r);
}

// Whether test(c, r) holds for some on-board cell of the block around
// (col, row), the centre included; the walk stops at the first that does.
template <typename Test>
bool AnyInBlock(const BoardRead& board, int col, int row, Test&& test) {
  for (int c = col - 1; c <= col + 1; ++c)
    for (int r = row - 1; r <= row + 1; ++r)
      if (board.OnBoard(c, r) && test(c, r)) return true;
  return false;
}

}  // namespace quibra
