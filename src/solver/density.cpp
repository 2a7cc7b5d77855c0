#include "solver/density.h"

#include <algorithm>
#include <cmath>

namespace quibra {
namespace {

// Whether the even share is a probability the cells may be given. After an
// enumeration it lies in 0..1 whenever the total fits the board (0 or 1 then
// means every valid arrangement agrees); for a skipped list nothing is
// certain, so only values strictly between 0 and 1 are. A total that is not
// given (0, negative or not a number) has no share to spread.
bool ShareIsProbability(double total, double share, bool enumerated) {
  if (!(total > 0) || !std::isfinite(share)) return false;
  return enumerated ? share >= 0 && share <= 1 : share > 0 && share < 1;
}

}  // namespace

void FillDensity(BoardState& b, SolveRun& run, bool enumerated) {
  float frontierSum = 0.0f;
  std::int16_t outside = 0;
  int closed = 0, markedMines = 0;
  for (int c = 1; c <= b.Cols(); ++c)
    for (int r = 1; r <= b.Rows(); ++r) {
      if (!b.frontier(c, r) && !b.revealed(c, r)) ++outside;
      if (b.mineProb(c, r) > 0 && b.frontier(c, r)) frontierSum += b.mineProb(c, r);
      closed += !b.revealed(c, r);
      markedMines += b.mark(c, r) == kMarkMine;
    }
  if (outside == 0) return;

  const double total = run.settings.mineTotal;
  double remaining = total - frontierSum;
  // The frontier sum adds up to hundreds of single-precision values: when
  // every mine left must lie on the frontier (or off it), the mines left come
  // out a few thousandths off 0 (or the outside count). Such a value is that
  // bound, not a total that does not fit.
  constexpr double kSumSlack = 1e-3;
  if (enumerated && remaining < 0 && remaining > -kSumSlack) remaining = 0;
  if (enumerated && remaining > outside && remaining < outside + kSumSlack) remaining = outside;
  // A total that may be up to `slack` more leaves the mines off the frontier
  // anywhere from `remaining` to that many more: the share is the middle of
  // what the cells can hold of that range, so that it is 0 or 1 only where
  // every total of it agrees.
  if (const int slack = run.settings.mineTotalSlack; slack > 0 && std::isfinite(remaining)) {
    const double least = std::max(remaining, 0.0);
    const double most = std::min(remaining + slack, static_cast<double>(outside));
    if (least <= most) remaining = (least + most) / 2;
  }
  const double share = remaining / outside;
  // A share outside 0..1 is no probability: those cells get none, and the
  // findings say that the total does not fit.
  const bool fits = ShareIsProbability(total, share, enumerated);
  // Why not: the total itself (not given, absurd, or beyond what the board can
  // hold), or, for a skipped list, the mines its cells must hold.
  const bool totalPossible =
      total > 0 && std::isfinite(share) && total >= markedMines && total <= closed;
  b.findings.totalMisfit = !fits && (enumerated || !totalPossible);
  b.findings.needsDeepAnalysis = !fits && !enumerated && totalPossible;
  const float value = fits ? static_cast<float>(share) : kNoProb;
  for (int c = 1; c <= b.Cols(); ++c)
    for (int r = 1; r <= b.Rows(); ++r) {
      if (b.revealed(c, r)) {
        b.mineProb(c, r) = kNoProb;
        continue;
      }
      if (!b.frontier(c, r) && b.mark(c, r) == kMarkUnknown) b.mineProb(c, r) = value;
      if (b.frontier(c, r) != enumerated && b.mark(c, r) == kMarkUnknown) b.mineProb(c, r) = value;
    }
}

}  // namespace quibra
