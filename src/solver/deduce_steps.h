// The steps of the deduction, for the two ways of deducing (deduce.h).
#pragma once

#include "board/board_state.h"
#include "solver/number_check.h"
#include "solver/solve_run.h"

namespace quibra {

// One run of the two counting rules until nothing changes.
void RuleLoop(BoardState& board);

// Marks the first frontier cell, in scan order, that a hypothesis fixes;
// false when none does. `literal`: every test by TestHypothesis's sweeps.
bool HypothesisSweep(BoardState& board, bool literal);

// Numbers that cannot all hold (a misread, usually): no cell is certain and
// none has a probability; the findings name the numbers at fault.
void NameContradiction(BoardState& board, SolveRun& run, const NumberCheck& check);

// Numbers too tangled to check: no cell is certain and none has a
// probability; the findings say the board is unchecked.
void LeaveUnchecked(BoardState& board, SolveRun& run);

// mineProb 0 for cells marked safe, 1 for mines, -1 for open cells.
void GiveMarksTheirProbabilities(BoardState& board);

}  // namespace quibra
