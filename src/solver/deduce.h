// The deduction: counting rules, hypothesis tests, then the enumeration.
#pragma once

#include "board/board_state.h"
#include "solver/enumerate.h"
#include "solver/solve_run.h"

namespace quibra {

// Marks certain mines and safe cells, writes their mineProb, withdraws the
// deep analysis's offer and runs the enumeration with the window's threshold as its limit: its
// outcome (Skipped when the numbers contradict each other). Shows the busy
// pointer meanwhile.
SolveOutcome Deduce(BoardState& board, SolveRun& run, const EnumerateEngine& enumerate = Enumerate);

// The same, with every hypothesis tested by TestHypothesis's whole-board
// sweeps; Deduce gets the same marks in the same order faster. Kept as the
// reference for tests and benchmarks.
SolveOutcome DeduceLiteral(BoardState& board, SolveRun& run,
                           const EnumerateEngine& enumerate = Enumerate);

// Exact mode: the counting rules, then the exact mine probability of every
// closed cell for the mine total, which makes every cell certain that can be
// (so the hypothesis tests are not needed), each certain cell marked, a
// circle for each undecided frontier cell, and the recommended click in the
// findings. When the total fits no arrangement (or the numbers are too
// tangled to count), the hypotheses mark what the numbers alone make certain,
// as Deduce does, and no cell has a probability (Skipped; Done when counted).
// `recommend`: false leaves the recommended click out (for timing the rest).
SolveOutcome DeduceExact(BoardState& board, SolveRun& run, bool recommend = true);

// Whether assuming `value` (1 safe, -1 mine) for closed cell (col, row) leads
// by the counting rules to a number that cannot hold. Leaves mark as it was.
bool TestHypothesis(BoardState& board, int col, int row, std::int16_t value);

}  // namespace quibra
