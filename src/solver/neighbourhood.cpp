#include "solver/neighbourhood.h"

namespace quibra {
namespace {

// Calls visit(k, l) for every on-board cell of the block of (col, row),
// columns outside and rows inside.
template <typename Visit>
void ForBlock(const BoardState& b, int col, int row, Visit visit) {
  for (int k = col - 1; k <= col + 1; ++k)
    for (int l = row - 1; l <= row + 1; ++l)
      if (b.OnBoard(k, l)) visit(k, l);
}

}  // namespace

std::int16_t CountCandidates(const BoardState& b, int col, int row) {
  if (!b.revealed(col, row)) return -1;
  std::int16_t count = 0;
  ForBlock(b, col, row, [&](int k, int l) {
    if (!b.revealed(k, l) && b.mark(k, l) != kMarkSafe) ++count;
  });
  return count;
}

std::int16_t CountMarkedMines(const BoardState& b, int col, int row) {
  std::int16_t count = 0;
  ForBlock(b, col, row, [&](int k, int l) {
    if (b.mark(k, l) == kMarkMine) ++count;
  });
  return count;
}

void MarkNeighboursMine(BoardState& b, int col, int row) {
  ForBlock(b, col, row, [&](int k, int l) {
    if (b.mark(k, l) == kMarkUnknown && !b.revealed(k, l)) b.mark(k, l) = kMarkMine;
  });
}

void MarkNeighboursSafe(BoardState& b, int col, int row) {
  if (b.clue(col, row) == 0) return;
  ForBlock(b, col, row, [&](int k, int l) {
    if (b.mark(k, l) == kMarkUnknown && !b.revealed(k, l)) b.mark(k, l) = kMarkSafe;
  });
}

bool CheckAssignment(const BoardState& b) {
  for (int c = 1; c <= b.boardCols; ++c)
    for (int r = 1; r <= b.boardRows; ++r)
      if (b.pending(c, r) && b.revealed(c, r) && CountCandidates(b, c, r) != b.clue(c, r))
        return false;
  return true;
}

}  // namespace quibra
