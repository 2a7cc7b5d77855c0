// The steps of the deduction, for the two ways of deducing (deduce.h).
#pragma once

#include <vector>

#include "board/board_state.h"
#include "solver/solve_run.h"

namespace quibra {

// One run of the two counting rules until nothing changes.
void RuleLoop(BoardState& board);

// Marks the first frontier cell, in scan order, that a hypothesis fixes;
// false when none does. `literal`: every test by TestHypothesis's sweeps.
bool HypothesisSweep(BoardState& board, bool literal);

// Whether the `numbers` are known to hold with the marks the deduction made
// (which are sound if they do). When they are not, no cell is certain and none
// has a probability, and the findings say why: the numbers at fault when they
// cannot all hold (a misread, usually), or that the board is unchecked when
// they were too tangled to tell.
bool NumbersKnownToHold(BoardState& board, SolveRun& run, const std::vector<CellPos>& numbers);

// mineProb 0 for cells marked safe, 1 for mines, -1 for open cells.
void GiveMarksTheirProbabilities(BoardState& board);

}  // namespace quibra
