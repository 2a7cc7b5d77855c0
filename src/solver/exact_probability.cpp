#include "solver/exact_probability.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "solver/box_count.h"
#include "solver/component_count.h"
#include "solver/enumerate_common.h"

namespace quibra {
namespace {

// Steps of the walk over boxes before the component counting takes over: a
// few milliseconds of work.
constexpr std::size_t kBoxCountValues = std::size_t{1} << 22;

constexpr double kNone = -std::numeric_limits<double>::infinity();

// ln C(n, k), or -infinity when there is no way (k outside 0..n).
double LogChoose(int n, int k) {
  if (k < 0 || k > n || n < 0) return kNone;
  return std::lgamma(n + 1.0) - std::lgamma(k + 1.0) - std::lgamma(n - k + 1.0);
}

// exp(logValue - offset), 0 for no way.
double Scaled(double logValue, double offset) {
  return logValue == kNone ? 0.0 : std::exp(logValue - offset);
}

}  // namespace

ExactProbabilities ComputeExactProbabilities(const BoardState& b, MineTotalRange total,
                                             const std::vector<CellPos>* numbers, SolveHook* hook) {
  return ComputeExactProbabilitiesWithin(b, total, numbers, hook, kDefaultStoredCounts);
}

ExactProbabilities ComputeExactProbabilitiesWithin(const BoardState& b, MineTotalRange range,
                                                   const std::vector<CellPos>* numbers,
                                                   SolveHook* hook, std::size_t budget) {
  using Outcome = ExactProbabilities::Outcome;
  ExactProbabilities e;
  e.mine = Grid<double>(b.Cols(), b.Rows(), kNoProb);
  int knownMines = 0, pool = 0;  // pool: unmarked closed cells off the frontier
  for (int c = 1; c <= b.Cols(); ++c)
    for (int r = 1; r <= b.Rows(); ++r) {
      if (b.revealed(c, r)) continue;
      if (b.mark(c, r) == kMarkMine) {
        e.mine(c, r) = 1;
        ++knownMines;
      } else if (b.mark(c, r) == kMarkSafe) {
        e.mine(c, r) = 0;
      } else if (!b.frontier(c, r)) {
        ++pool;
      }
    }
  if (b.findings.contradiction) {
    e.outcome = Outcome::Contradiction;
    return e;
  }
  const std::vector<ListedCell> list = FrontierList(b);
  const int n = static_cast<int>(list.size());
  // The mines left must be a whole number that the unmarked cells can hold,
  // for at least one total of the range: from `fewest` to `mines` of them.
  const double total = range.least;
  if (!(total > 0) || !std::isfinite(total) || total != std::floor(total) ||
      total > knownMines + n + pool) {
    e.outcome = Outcome::TotalMisfit;
    return e;
  }
  const int fewest = std::max(static_cast<int>(total) - knownMines, 0);
  const int mines =
      std::min(static_cast<int>(total) + std::max(range.slack, 0) - knownMines, n + pool);
  if (fewest > mines) {
    e.outcome = Outcome::TotalMisfit;
    return e;
  }
  std::vector<CellPos> everyNumber;
  if (!numbers) {
    for (int c = 1; c <= b.Cols(); ++c)
      for (int r = 1; r <= b.Rows(); ++r)
        if (b.revealed(c, r)) everyNumber.push_back({c, r});
    numbers = &everyNumber;
  }
  const Problem problem = BuildProblem(b, list, numbers);
  if (problem.infeasible) {
    e.outcome = Outcome::Contradiction;
    return e;
  }

  // weight[z]: the ways to place the other mines off the list when it holds
  // z, C(pool, m - z) summed over the mines left m that the totals allow,
  // scaled by the largest term so that nothing overflows (the scale comes
  // back in logPlacements). The smallest scaled weight, 1 / C(720, 360) on
  // the largest board, is far above the least double, so a count is zero
  // exactly when no placement exists.
  double offset = kNone;
  for (int z = 0; z <= n; ++z)
    for (int m = fewest; m <= mines; ++m) offset = std::max(offset, LogChoose(pool, m - z));
  // The ways to place the mines left beyond `placed` on `cells` cells.
  const auto ways = [&](int cells, int placed) {
    double sum = 0;
    for (int m = fewest; m <= mines; ++m) sum += Scaled(LogChoose(cells, m - placed), offset);
    return sum;
  };
  std::vector<double> weight(static_cast<std::size_t>(n) + 1);
  for (int z = 0; z <= n; ++z) weight[z] = ways(pool, z);

  // The walk over boxes first; the component counting for boards whose
  // numbers leave it too many arrangements to walk through.
  std::optional<Counts<FloatArith>> byBoxes = CountByBoxes(problem, weight, kBoxCountValues);
  Counts<FloatArith> counts;
  if (byBoxes) {
    counts = std::move(*byBoxes);
  } else {
    FloatArith arith;
    EventPacer pacer(hook);
    try {
      counts = CountAll(problem, weight, arith, pacer, budget);
    } catch (const TooComplex&) {
      e.outcome = Outcome::Refused;
      return e;
    }
  }
  if (!(counts.valid > 0)) {
    e.outcome = Outcome::TotalMisfit;
    return e;
  }
  e.outcome = Outcome::Done;
  e.logPlacements = std::log(counts.valid) + offset;
  // A mine share from its two sides, so that a side with no placement gives
  // exactly 0 or 1.
  const auto share = [](double mineSide, double safeSide) {
    return mineSide == 0 ? 0.0 : safeSide == 0 ? 1.0 : mineSide / (mineSide + safeSide);
  };
  for (int j = 0; j < n; ++j)
    e.mine(list[j].col, list[j].row) = share(counts.mine[j], counts.safe[j]);
  if (pool > 0) {
    // One pool cell: a mine with C(pool - 1, m - z - 1) placements of the
    // rest, safe with C(pool - 1, m - z).
    double mineSide = 0, safeSide = 0;
    for (std::size_t z = 0; z < counts.byMines.size(); ++z) {
      const int placed = static_cast<int>(z);
      mineSide += counts.byMines[z] * ways(pool - 1, placed + 1);
      safeSide += counts.byMines[z] * ways(pool - 1, placed);
    }
    const double p = share(mineSide, safeSide);
    for (int c = 1; c <= b.Cols(); ++c)
      for (int r = 1; r <= b.Rows(); ++r)
        if (!b.revealed(c, r) && !b.frontier(c, r) && b.mark(c, r) == kMarkUnknown)
          e.mine(c, r) = p;
  }
  return e;
}

}  // namespace quibra
