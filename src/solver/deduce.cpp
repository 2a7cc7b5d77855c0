#include "solver/deduce.h"

#include <array>

#include "solver/neighbourhood.h"

namespace quibra {
namespace {

// One run of the two counting rules until nothing changes.
void RuleLoop(BoardState& b) {
  bool changed = true;
  while (changed) {
    changed = false;
    for (int c = 1; c <= b.boardCols; ++c)
      for (int r = 1; r <= b.boardRows; ++r)
        if (b.pending(c, r) && b.revealed(c, r) && b.clue(c, r) == CountCandidates(b, c, r)) {
          MarkNeighboursMine(b, c, r);
          changed = true;
          b.pending(c, r) = false;
        }
    for (int c = 1; c <= b.boardCols; ++c)
      for (int r = 1; r <= b.boardRows; ++r)
        if (b.pending(c, r) && b.revealed(c, r) && b.clue(c, r) == CountMarkedMines(b, c, r)) {
          MarkNeighboursSafe(b, c, r);
          changed = true;
          b.pending(c, r) = false;
        }
  }
}

// The first frontier cell, in scan order, that a hypothesis fixes; false when
// none does.
bool HypothesisSweep(BoardState& b) {
  for (int c = 1; c <= b.boardCols; ++c)
    for (int r = 1; r <= b.boardRows; ++r) {
      if (!b.frontier(c, r) || b.mark(c, r) != kMarkUnknown) continue;
      if (TestHypothesis(b, c, r, kMarkSafe)) {
        b.mark(c, r) = kMarkMine;
        return true;
      }
      if (TestHypothesis(b, c, r, kMarkMine)) {
        b.mark(c, r) = kMarkSafe;
        return true;
      }
    }
  return false;
}

}  // namespace

void Deduce(BoardState& b, SolverWindow& window, const EnumerateEngine& enumerate) {
  window.SetPointer(kPointerBusy);
  do {
    RuleLoop(b);
  } while (HypothesisSweep(b));

  for (int c = 1; c <= b.boardCols; ++c)
    for (int r = 1; r <= b.boardRows; ++r) {
      if (b.mark(c, r) == kMarkSafe) b.mineProb(c, r) = 0.0f;
      if (b.mark(c, r) == kMarkMine) b.mineProb(c, r) = 1.0f;
      if (b.revealed(c, r)) b.mineProb(c, r) = kNoProb;
    }
  window.SetCommand1Enabled(false);
  enumerate(b, window, b.slHold);
  window.SetPointer(kPointerDefault);
}

bool TestHypothesis(BoardState& b, int col, int row, std::int16_t value) {
  // Boards beyond the scratch grids never reach here (captures of such sizes
  // are refused); should one, nothing is concluded rather than overrun.
  if (b.boardCols > kMaxCols || b.boardRows > kMaxRows) return false;
  // Scratch grids of fixed bounds, sized for the largest board.
  std::array<std::array<std::int16_t, kMaxRows + 1>, kMaxCols + 1> savedMark{};
  std::array<std::array<bool, kMaxRows + 1>, kMaxCols + 1> done{};
  for (int r = 1; r <= b.boardRows; ++r)
    for (int c = 1; c <= b.boardCols; ++c) savedMark[c][r] = b.mark(c, r);
  b.mark(col, row) = value;

  bool contradiction = false;
  bool changed = true;
  while (changed && !contradiction) {
    changed = false;
    for (int c = 1; c <= b.boardCols && !contradiction; ++c)
      for (int r = 1; r <= b.boardRows && !contradiction; ++r) {
        if (!b.pending(c, r) || done[c][r] || !b.revealed(c, r)) continue;
        if (CountCandidates(b, c, r) == b.clue(c, r)) {
          MarkNeighboursMine(b, c, r);
          done[c][r] = true;
          changed = true;
        }
        if (CountCandidates(b, c, r) < b.clue(c, r)) contradiction = true;
      }
    for (int c = 1; c <= b.boardCols && !contradiction; ++c)
      for (int r = 1; r <= b.boardRows && !contradiction; ++r) {
        if (!b.pending(c, r) || done[c][r] || !b.revealed(c, r)) continue;
        if (CountMarkedMines(b, c, r) == b.clue(c, r)) {
          MarkNeighboursSafe(b, c, r);
          done[c][r] = true;
          changed = true;
        }
        if (CountMarkedMines(b, c, r) > b.clue(c, r)) contradiction = true;
      }
  }

  for (int r = 1; r <= b.boardRows; ++r)
    for (int c = 1; c <= b.boardCols; ++c) b.mark(c, r) = savedMark[c][r];
  return contradiction;
}

}  // namespace quibra
