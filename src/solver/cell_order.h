// The order in which a sweep over cells meets them, chosen so that few
// numbers are cut at once: the counting and the consistency check keep one
// partial state per combination of the cut numbers' partial counts, so the
// narrowest order is the cheapest.
#pragma once

#include <vector>

#include "board/geometry.h"

namespace quibra {

// Cells by index, each with its place on the board, and the constraints (the
// numbers) as lists of cell indices.
struct OrderShape {
  std::vector<CellPos> where;
  std::vector<std::vector<int>> constraintCells;
};

// `cells` (given in board order, by columns) and the `constraints` that join
// them, ordered for a sweep: the narrowest of a sweep by columns, one by rows,
// a breadth-first walk through shared numbers, and greedy walks from the ends
// of the sweeps that always take the cell leaving the fewest numbers cut.
std::vector<int> NarrowOrder(const OrderShape& shape, const std::vector<int>& cells,
                             const std::vector<int>& constraints);

}  // namespace quibra
