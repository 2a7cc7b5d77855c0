// The game's first-click rule in the probabilities: the first click never
// hits a mine, because a mine under it moves to the first free cell in
// reading order (from the top-left corner, row by row). After a first click
// away from the top of that order, a placement whose first j cells in reading
// order are all mines arose in 1 + j ways (the mine moved to any one of them,
// or there was none to move), so those cells are more likely mines than the
// numbers alone say.
#pragma once

#include <vector>

#include "board/board_state.h"
#include "solver/exact_probability.h"

namespace quibra {

// The closed cells from the top-left in reading order, up to the first open
// one: where a run of mines that a moved first-click mine joined can lie. A
// placement whose first j of them are mines arose in 1 + j ways.
std::vector<CellPos> FirstClickRunCells(const BoardRead& board);

// `exact` (ComputeExactProbabilities of `board` for `mineTotal`) reweighed by
// the rule: the placements with the first j closed cells in reading order all
// mines counted once more for each j (up to the first open or certainly safe
// cell). Only the undecided cells' values change (certain ones stay 0 or 1),
// and logPlacements counts the placements with their weights.
ExactProbabilities WithFirstClickRule(const BoardState& board, const ExactProbabilities& exact,
                                      double mineTotal);

}  // namespace quibra
