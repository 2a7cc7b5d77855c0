#include "solver/enumerate_common.h"

#include "common/number_text.h"
#include "solver/density.h"
#include "solver/enumerate.h"

namespace quibra {
namespace {

// The warning for a list of n cells, or nullptr when none is due.
const char* WarningFor(int n, int threshold) {
  if (n > threshold + 9) return kWarnForever;
  if (n > threshold + 6) return kWarnVeryLong;
  if (n > threshold + 3) return kWarnLong;
  return nullptr;
}

// The way out without counting: the deep analysis offered, and every
// undecided cell its share of the mines left by the density fill.
SolveOutcome GiveUpCounting(BoardState& b, SolveRun& run) {
  run.deepOffered = true;
  FillDensity(b, run, false);
  return SolveOutcome::Skipped;
}

}  // namespace

std::vector<ListedCell> FrontierList(const BoardState& b) {
  std::vector<ListedCell> list;
  for (int c = 1; c <= b.Cols(); ++c)
    for (int r = 1; r <= b.Rows(); ++r)
      if (b.mark(c, r) == kMarkUnknown && b.frontier(c, r)) list.push_back({c, r});
  return list;
}

std::optional<SolveOutcome> EnumerationStopsHere(BoardState& b, SolveRun& run, int limit, int n) {
  // Numbers that contradict each other have no arrangement to count.
  if (b.findings.contradiction) return SolveOutcome::Skipped;
  if (n > limit && limit > 0) return GiveUpCounting(b, run);
  if (const char* warning = WarningFor(n, run.settings.threshold))
    if (!run.hook.ConfirmLongRun(warning + SignedText(n))) return SolveOutcome::Cancelled;
  return std::nullopt;
}

SolveOutcome ApplyVerdicts(BoardState& b, SolveRun& run, const std::vector<ListedCell>& list,
                           const std::vector<CellVerdict>& verdicts) {
  for (std::size_t j = 0; j < list.size(); ++j) {
    const auto [c, r] = list[j];
    const CellVerdict& v = verdicts[j];
    b.mineProb(c, r) = static_cast<float>(1.0 - v.share);
    if (v.allSafe) {
      b.mark(c, r) = kMarkSafe;
    } else if (v.allMine) {
      b.mark(c, r) = kMarkMine;
    } else {
      run.undecidedShares.push_back({c, r, static_cast<float>(v.share)});
      b.mark(c, r) = kMarkUnknown;
    }
  }
  run.hook.Progress(SolveProgress::Counted);
  FillDensity(b, run, true);
  return SolveOutcome::Done;
}

SolveOutcome ForgetListed(BoardState& b, SolveRun& run, const std::vector<ListedCell>& list) {
  for (const ListedCell& cell : list) b.mark(cell.col, cell.row) = kMarkUnknown;
  run.hook.Progress(SolveProgress::Counted);
  // The numbers hold (the deduction checked them), so the mine total is what
  // no arrangement fits.
  if (!b.findings.contradiction) b.findings.totalMisfit = true;
  return SolveOutcome::Done;
}

SolveOutcome RefuseList(BoardState& b, SolveRun& run) {
  run.hook.Progress(SolveProgress::Counted);
  b.findings.enumerationRefused = true;
  return GiveUpCounting(b, run);
}

EnumerationTotals CountKnownAndOutside(const BoardState& b) {
  EnumerationTotals t;
  for (int c = 1; c <= b.Cols(); ++c)
    for (int r = 1; r <= b.Rows(); ++r) {
      if (b.mark(c, r) == kMarkMine) ++t.knownMines;
      if (!b.frontier(c, r) && !b.revealed(c, r)) ++t.outside;
    }
  return t;
}

}  // namespace quibra
