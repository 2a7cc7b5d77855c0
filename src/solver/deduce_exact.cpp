#include "solver/deduce.h"
#include "solver/deduce_steps.h"
#include "solver/enumerate_common.h"
#include "solver/exact_probability.h"
#include "solver/mine_total.h"
#include "solver/next_click.h"
#include "solver/number_check.h"

namespace quibra {
namespace {

// Each closed cell's exact probability, a mark for each certain one and a
// circle for each undecided frontier cell.
void ApplyExact(BoardState& b, SolverWindow& window, const ExactProbabilities& e) {
  for (int c = 1; c <= b.boardCols; ++c)
    for (int r = 1; r <= b.boardRows; ++r) {
      if (b.revealed(c, r) || b.mark(c, r) != kMarkUnknown) continue;
      const double p = e.mine(c, r);
      b.mineProb(c, r) = static_cast<float>(p);
      if (p == 0)
        b.mark(c, r) = kMarkSafe;
      else if (p == 1)
        b.mark(c, r) = kMarkMine;
      else if (b.frontier(c, r))
        window.ShowUndecidedShare(c, r, static_cast<float>(1 - p));
    }
}

}  // namespace

SolveOutcome DeduceExact(BoardState& b, SolverWindow& window, bool recommend) {
  window.ShowBusy(true);
  window.OfferDeepAnalysis(false);
  // The numbers the reader left to use (a settled 0 among them still says
  // that its closed neighbours are safe).
  const std::vector<CellPos> numbers = NumbersToUse(b);
  RuleLoop(b);
  GiveMarksTheirProbabilities(b);
  const double total = MineTotal(window.MineTotalText());
  const std::uint32_t generation = b.generation;
  window.ShowCounting(true);
  const ExactProbabilities e = ComputeExactProbabilities(b, total, &numbers, &window);
  window.ShowCounting(false);
  if (BoardReplaced(b, generation)) {
    // A nested pass read a new board while events ran; its verdicts stand.
    window.ShowBusy(false);
    return SolveOutcome::Skipped;
  }
  if (e.outcome == ExactProbabilities::Outcome::Done) {
    ApplyExact(b, window, e);
    // A lost game has no next click (its board is read as fresh).
    if (recommend && !b.gameOver) b.findings.next = RecommendClick(b, e, total);
    window.ShowBusy(false);
    return SolveOutcome::Done;
  }
  // No count: what the numbers alone make certain, or the numbers at fault.
  while (HypothesisSweep(b, false)) RuleLoop(b);
  if (!CheckNumbers(b, numbers, true).holds) {
    NameContradiction(b, window, CheckNumbers(b, numbers, false));
  } else {
    GiveMarksTheirProbabilities(b);
    b.findings.totalMisfit = e.outcome != ExactProbabilities::Outcome::Refused;
    b.findings.enumerationRefused = e.outcome == ExactProbabilities::Outcome::Refused;
  }
  window.ShowBusy(false);
  return SolveOutcome::Skipped;
}

}  // namespace quibra
