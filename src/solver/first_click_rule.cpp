#include "solver/first_click_rule.h"

#include <cmath>

namespace quibra {
namespace {

// Further runs are left out once their placements weigh this little beside
// all of them: each is about a fifth of the one before on a full board.
constexpr double kNegligible = 1e-6;

}  // namespace

ExactProbabilities WithFirstClickRule(const BoardState& b, const ExactProbabilities& e,
                                      double total) {
  if (e.outcome != ExactProbabilities::Outcome::Done) return e;
  BoardState forced = b;
  Grid<double> mines = e.mine;  // weighted placements with each cell a mine, over all
  double extra = 0;             // weighted placements added, over all placements
  bool more = true;
  for (int r = 1; r <= b.Rows() && more; ++r)
    for (int c = 1; c <= b.Cols() && more; ++c) {
      // A run of mines cannot go past an open or a certainly safe cell.
      if (b.revealed(c, r) || e.mine(c, r) == 0) {
        more = false;
        break;
      }
      forced.mark(c, r) = kMarkMine;
      const ExactProbabilities run = ComputeExactProbabilities(forced, total);
      if (run.outcome != ExactProbabilities::Outcome::Done) {
        more = false;
        break;
      }
      const double weight = std::exp(run.logPlacements - e.logPlacements);
      extra += weight;
      for (int x = 1; x <= b.Cols(); ++x)
        for (int y = 1; y <= b.Rows(); ++y)
          if (!b.revealed(x, y)) mines(x, y) += weight * run.mine(x, y);
      more = weight > kNegligible;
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
