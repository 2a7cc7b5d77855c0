/*
 * Counts and sets marks in the block around one cell, and tests a whole board's marks against its
 * clues. The marking steps change only closed cells still unknown, so they never overwrite an
 * earlier mark.
 */
#include "solver/neighbourhood.h"

#include "board/block_walk.h"

namespace quibra {

std::int16_t CountCandidates(const BoardState& b, int col, int row) {
  if (!b.revealed(col, row)) return -1;
  std::int16_t count = 0;
  ForEachInBlock(b, col, row, [&](int k, int l) {
    if (!b.revealed(k, l) && b.mark(k, l) != kMarkSafe) ++count;
  });
  return count;
}

std::int16_t CountMarkedMines(const BoardState& b, int col, int row) {
  std::int16_t count = 0;
  ForEachInBlock(b, col, row, [&](int k, int l) {
    if (b.mark(k, l) == kMarkMine) ++count;
  });
  return count;
}

void MarkNeighboursMine(BoardState& b, int col, int row) {
  ForEachInBlock(b, col, row, [&](int k, int l) {
    if (b.mark(k, l) == kMarkUnknown && !b.revealed(k, l)) b.mark(k, l) = kMarkMine;
  });
}

void MarkNeighboursSafe(BoardState& b, int col, int row) {
  if (b.clue(col, row) == 0) return;
  ForEachInBlock(b, col, row, [&](int k, int l) {
    if (b.mark(k, l) == kMarkUnknown && !b.revealed(k, l)) b.mark(k, l) = kMarkSafe;
  });
}

// Unknown cells count as mines here, so a partly marked board can fail. A clue of 2 with three
// closed neighbours holds when exactly one is marked safe.
bool CheckAssignment(const BoardState& b) {
  for (int c = 1; c <= b.Cols(); ++c)
    for (int r = 1; r <= b.Rows(); ++r)
      if (b.pending(c, r) && b.revealed(c, r) && CountCandidates(b, c, r) != b.clue(c, r))
        return false;
  return true;
}

}  // namespace quibra
