// Exact mine probabilities of every closed cell, given the open numbers, the
// marks and the mine total: every placement of the mines left over the
// unmarked closed cells that fits the pending numbers counts once, so a
// combination of m mines on the frontier list weighs as the C(F, M - m) ways
// to place the other mines on the F cells off it.
#pragma once

#include <cstddef>
#include <vector>

#include "board/board_state.h"
#include "board/grid.h"
#include "solver/solve_run.h"

namespace quibra {

struct ExactProbabilities {
  enum class Outcome {
    Done,
    TotalMisfit,    // no placement fits the mine total (or it is not a whole number)
    Contradiction,  // the numbers cannot hold with the marks
    Refused,        // too many open states to count
  };
  Outcome outcome = Outcome::TotalMisfit;
  // The mine probability of each cell (columns and rows from 1): open cells
  // -1, marked cells 0 or 1, the others their exact value (exactly 0 or 1 when
  // certain) when the outcome is Done, else -1.
  Grid<double> mine;
  // The natural logarithm of the number of fitting placements (Done only).
  double logPlacements = 0;
};

// The mine total a count takes: `least`, or any whole number up to `slack`
// more, when flags may lie unseen. Every placement of each of those totals
// counts once, so a cell is certain only where it is under all of them.
struct MineTotalRange {
  MineTotalRange(double least, int slack = 0) : least(least), slack(slack) {}
  double least;
  int slack;
};

// `numbers`: the open cells whose numbers hold (null: every open cell; a
// settled 0 leaves its closed neighbours unmarked and still says they are
// safe). `hook` (may be null) lets events run during a long count.
ExactProbabilities ComputeExactProbabilities(const BoardState& board, MineTotalRange mineTotal,
                                             const std::vector<CellPos>* numbers = nullptr,
                                             SolveHook* hook = nullptr);

// The same within a budget of partial counts (Refused beyond it).
ExactProbabilities ComputeExactProbabilitiesWithin(const BoardState& board,
                                                   MineTotalRange mineTotal,
                                                   const std::vector<CellPos>* numbers,
                                                   SolveHook* hook, std::size_t budget);

}  // namespace quibra
