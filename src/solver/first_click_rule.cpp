#include "solver/first_click_rule.h"

#include <cmath>

namespace quibra {
namespace {

// Further runs are left out once their placements weigh this little beside
// all of them: each is about a fifth of the one before on a full board.
constexpr double kNegligible = 1e-6;

}  // namespace

std::vector<CellPos> FirstClickRunCells(const BoardRead& b) {
  std::vector<CellPos> cells;
  for (int r = 1; r <= b.Rows(); ++r)
    for (int c = 1; c <= b.Cols(); ++c) {
      if (b.revealed(c, r)) return cells;
      cells.push_back({c, r});
    }
  return cells;
}

ExactProbabilities WithFirstClickRule(const BoardState& b, const ExactProbabilities& e,
                                      double total) {
  if (e.outcome != ExactProbabilities::Outcome::Done) return e;
  BoardState forced = b;
  Grid<double> mines = e.mine;  // weighted placements with each cell a mine, over all
  double extra = 0;             // weighted placements added, over all placements
  for (const CellPos& cell : FirstClickRunCells(b)) {
    // A run of mines cannot go past a certainly safe cell either.
    if (e.mine(cell.col, cell.row) == 0) break;
    forced.mark(cell.col, cell.row) = kMarkMine;
    const ExactProbabilities run = ComputeExactProbabilities(forced, total);
    if (run.outcome != ExactProbabilities::Outcome::Done) break;
    const double weight = std::exp(run.logPlacements - e.logPlacements);
    extra += weight;
    for (int x = 1; x <= b.Cols(); ++x)
      for (int y = 1; y <= b.Rows(); ++y)
        if (!b.revealed(x, y)) mines(x, y) += weight * run.mine(x, y);
    if (weight <= kNegligible) break;
  }
  if (extra == 0) return e;
  ExactProbabilities out = e;
  for (int x = 1; x <= b.Cols(); ++x)
    for (int y = 1; y <= b.Rows(); ++y)
      if (!b.revealed(x, y) && e.mine(x, y) > 0 && e.mine(x, y) < 1)
        out.mine(x, y) = mines(x, y) / (1 + extra);
  out.logPlacements = e.logPlacements + std::log1p(extra);
  return out;
}

}  // namespace quibra
