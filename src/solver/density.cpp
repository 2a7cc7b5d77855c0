#include "solver/density.h"

#include "solver/mine_total.h"

namespace quibra {

void FillDensity(BoardState& b, SolverWindow& window, bool enumerated) {
  float frontierSum = 0.0f;
  std::int16_t outside = 0;
  for (int c = 1; c <= b.boardCols; ++c)
    for (int r = 1; r <= b.boardRows; ++r) {
      if (!b.frontier(c, r) && !b.revealed(c, r)) ++outside;
      if (b.mineProb(c, r) > 0 && b.frontier(c, r)) frontierSum += b.mineProb(c, r);
    }
  if (outside == 0) return;

  const double share = (MineTotal(window.MineTotalText()) - frontierSum) / outside;
  for (int c = 1; c <= b.boardCols; ++c)
    for (int r = 1; r <= b.boardRows; ++r) {
      if (b.revealed(c, r)) {
        b.mineProb(c, r) = kNoProb;
        continue;
      }
      if (!b.frontier(c, r) && b.mark(c, r) == kMarkUnknown)
        b.mineProb(c, r) = static_cast<float>(share);
      if (b.frontier(c, r) != enumerated && b.mark(c, r) == kMarkUnknown)
        b.mineProb(c, r) = static_cast<float>(share);
    }
}

}  // namespace quibra
