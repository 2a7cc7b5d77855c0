// The even share of the remaining mines for the cells off the frontier.
#pragma once

#include "board/board_state.h"
#include "solver/solve_run.h"

namespace quibra {

// `enumerated`: the enumeration ran over the frontier (its probabilities stay)
// or was skipped (the unmarked frontier cells get the even share too).
void FillDensity(BoardState& board, SolveRun& run, bool enumerated);

}  // namespace quibra
