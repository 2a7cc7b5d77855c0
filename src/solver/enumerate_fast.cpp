// The fast enumeration: the same counts as trying every combination, found by
// counting the arrangements of the listed cells component by component
// (component_count.h), with the mine total as a window on their number of mines.
//
// Counts are exact 128-bit integers; when a count would overflow, the whole
// computation is done in double, where a count is zero exactly when no
// assignment exists (only additions and products of non-negative whole
// values, none above 2^720), so the safe/mine verdicts stay exact and the
// shares keep ~16 digits.
#include <cstdint>
#include <vector>

#include "solver/component_count.h"
#include "solver/enumerate.h"
#include "solver/enumerate_common.h"

namespace quibra {
namespace {

// What the counting found: whether any combination fits, and for each listed
// cell whether it is safe (or a mine) in all of them and its safe share.
struct Outcome {
  bool anyValid = false;
  std::vector<char> allSafe, allMine;
  std::vector<double> share;
};

template <typename Arith>
Outcome ToOutcome(const Counts<Arith>& counts) {
  using Num = typename Arith::Num;
  Outcome o;
  o.anyValid = counts.valid != Num(0);
  const std::size_t n = counts.safe.size();
  o.allSafe.resize(n);
  o.allMine.resize(n);
  o.share.resize(n);
  for (std::size_t j = 0; j < n; ++j) {
    o.allSafe[j] = counts.mine[j] == Num(0);
    o.allMine[j] = counts.safe[j] == Num(0);
  }
  return o;
}

// The verdicts and shares: exact counts, or double ones when 128 bits
// overflow. Every count is one of assignments of the n listed cells, at most
// 2^n: below 128 cells the exact count cannot overflow; from 128 on it almost
// always does, so those lists are counted in double at once rather than twice.
Outcome CountOutcome(const Problem& problem, const std::vector<bool>& allowed, EventPacer& pacer,
                     std::size_t budget) {
  Outcome outcome;
  const std::size_t n = static_cast<std::size_t>(problem.n);
  if (n < 128) {
    ExactArith exact;
    const std::vector<ExactArith::Num> weight(allowed.begin(), allowed.end());
    Counts<ExactArith> counts = CountAll(problem, weight, exact, pacer, budget);
    if (!exact.overflow) {
      outcome = ToOutcome(counts);
      for (std::size_t j = 0; j < n && outcome.anyValid; ++j)
        outcome.share[j] =
            ExactArith::ToDouble(counts.safe[j]) / ExactArith::ToDouble(counts.valid);
      return outcome;
    }
  }
  FloatArith floating;
  const std::vector<double> weight(allowed.begin(), allowed.end());
  Counts<FloatArith> approx = CountAll(problem, weight, floating, pacer, budget);
  outcome = ToOutcome(approx);
  for (std::size_t j = 0; j < n && outcome.anyValid; ++j)
    outcome.share[j] = static_cast<double>(approx.safe[j] / approx.valid);
  return outcome;
}

}  // namespace

SolveOutcome EnumerateFast(BoardState& b, SolveRun& run, int limit) {
  return EnumerateFastWithin(b, run, limit, kDefaultStoredCounts);
}

SolveOutcome EnumerateFastWithin(BoardState& b, SolveRun& run, int limit, std::size_t budget) {
  std::vector<ListedCell> list = FrontierList(b);
  const int n = static_cast<int>(list.size());
  if (const auto stop = EnumerationStopsHere(b, run, limit, n)) return *stop;

  const EnumerationTotals totals = CountKnownAndOutside(b);
  const double total = run.settings.mineTotal;
  std::vector<bool> allowed(static_cast<std::size_t>(n) + 1);
  bool anyAllowed = false;
  for (int z = 0; z <= n; ++z) {
    allowed[z] = total > 0 ? MineCountFits(totals, z, total, run.settings.mineTotalSlack) : true;
    anyAllowed = anyAllowed || allowed[z];
  }
  // As seen from outside, the count is under way once a combination passes
  // the mine count.
  run.hook.Progress(anyAllowed ? SolveProgress::Counting : SolveProgress::Counted);

  EventPacer pacer(&run.hook);
  const Problem problem = BuildProblem(b, list);
  Outcome outcome;
  try {
    if (!problem.infeasible && anyAllowed) outcome = CountOutcome(problem, allowed, pacer, budget);
  } catch (const TooComplex&) {
    return RefuseList(b, run);
  }
  pacer.Run();
  if (!outcome.anyValid) return ForgetListed(b, run, list);
  std::vector<CellVerdict> verdicts(list.size());
  for (std::size_t j = 0; j < list.size(); ++j) {
    // A certain cell has the share the exact counts give it: 1 or 0.
    const bool allSafe = outcome.allSafe[j], allMine = outcome.allMine[j];
    verdicts[j] = {allSafe, allMine, allSafe ? 1.0 : allMine ? 0.0 : outcome.share[j]};
  }
  return ApplyVerdicts(b, run, list, verdicts);
}

}  // namespace quibra
