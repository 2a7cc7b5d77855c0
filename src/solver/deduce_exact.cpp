#include "solver/component_count.h"
#include "solver/deduce.h"
#include "solver/deduce_steps.h"
#include "solver/enumerate_common.h"
#include "solver/exact_probability.h"
#include "solver/next_click.h"
#include "solver/number_check.h"

namespace quibra {
namespace {

// Each closed cell's exact probability, a mark for each certain one and a
// circle for each undecided frontier cell.
void ApplyExact(BoardState& b, SolveRun& run, const ExactProbabilities& e) {
  for (int c = 1; c <= b.Cols(); ++c)
    for (int r = 1; r <= b.Rows(); ++r) {
      if (b.revealed(c, r) || b.mark(c, r) != kMarkUnknown) continue;
      const double p = e.mine(c, r);
      b.mineProb(c, r) = static_cast<float>(p);
      if (p == 0)
        b.mark(c, r) = kMarkSafe;
      else if (p == 1)
        b.mark(c, r) = kMarkMine;
      else if (b.frontier(c, r))
        run.undecidedShares.push_back({c, r, static_cast<float>(1 - p)});
    }
}

}  // namespace

SolveOutcome DeduceExact(BoardState& b, SolveRun& run, bool recommend) {
  run.hook.Progress(SolveProgress::Started);
  run.deepOffered = false;
  // The numbers the reader left to use (a settled 0 among them still says
  // that its closed neighbours are safe).
  const std::vector<CellPos> numbers = NumbersToUse(b);
  RuleLoop(b);
  GiveMarksTheirProbabilities(b);
  const double total = run.settings.mineTotal;
  const MineTotalRange range(total, run.settings.mineTotalSlack);
  run.hook.Progress(SolveProgress::Counting);
  ExactProbabilities e =
      ComputeExactProbabilitiesWithin(b, range, &numbers, &run.hook, kUntangledCounts);
  if (e.outcome == ExactProbabilities::Outcome::Refused) {
    // Too tangled to count at once: the hypotheses make certain what the
    // numbers alone can, which unties the list, and the count goes again
    // with the whole budget. A count that then succeeds shows that the
    // numbers hold, so the marks it rests on are certain and its
    // probabilities exact.
    while (HypothesisSweep(b, false)) RuleLoop(b);
    GiveMarksTheirProbabilities(b);
    e = ComputeExactProbabilities(b, range, &numbers, &run.hook);
  }
  run.hook.Progress(SolveProgress::Counted);
  if (e.outcome == ExactProbabilities::Outcome::Done) {
    ApplyExact(b, run, e);
    // A lost game has no next click (its board is read as fresh).
    if (recommend && !b.gameOver)
      b.findings.next = RecommendClick(b, e, total, run.settings.advice);
    run.hook.Progress(SolveProgress::Ended);
    return SolveOutcome::Done;
  }
  // No count: what the numbers alone make certain, or the numbers at fault.
  while (HypothesisSweep(b, false)) RuleLoop(b);
  // The mine total is blamed only when the numbers are known to hold.
  if (NumbersKnownToHold(b, run, numbers)) {
    GiveMarksTheirProbabilities(b);
    b.findings.totalMisfit = e.outcome != ExactProbabilities::Outcome::Refused;
    b.findings.enumerationRefused = e.outcome == ExactProbabilities::Outcome::Refused;
  }
  run.hook.Progress(SolveProgress::Ended);
  return SolveOutcome::Skipped;
}

}  // namespace quibra
