#include "solver/next_click.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace quibra {
namespace {

// Guesses this much less safe than the safest are still looked at ahead.
constexpr double kLookAheadMargin = 0.05;
// At most this many cells on the frontier and off it are looked at ahead.
constexpr std::size_t kFrontierCandidates = 6;
constexpr std::size_t kPoolCandidates = 3;

bool Undecided(const BoardState& b, const ExactProbabilities& e, int c, int r) {
  return !b.revealed(c, r) && e.mine(c, r) > 0 && e.mine(c, r) < 1;
}

bool KnownSafe(const BoardState& b, const ExactProbabilities& e, int c, int r) {
  return !b.revealed(c, r) && e.mine(c, r) == 0;
}

int ClosedNeighbours(const BoardState& b, int col, int row) {
  int n = 0;
  for (int c = col - 1; c <= col + 1; ++c)
    for (int r = row - 1; r <= row + 1; ++r)
      n += (c != col || r != row) && b.OnBoard(c, r) && !b.revealed(c, r);
  return n;
}

// How likely a safe cell is to show a 0, its neighbours taken one by one.
double ZeroChance(const BoardState& b, const ExactProbabilities& e, int col, int row) {
  double chance = 1;
  for (int c = col - 1; c <= col + 1; ++c)
    for (int r = row - 1; r <= row + 1; ++r)
      if ((c != col || r != row) && b.OnBoard(c, r) && !b.revealed(c, r))
        chance *= 1 - std::max(0.0, e.mine(c, r));
  return chance;
}

RecommendedClick BestSafeCell(const BoardState& b, const ExactProbabilities& e) {
  RecommendedClick best;
  double bestZero = -1;
  int bestClosed = -1;
  for (int c = 1; c <= b.boardCols; ++c)
    for (int r = 1; r <= b.boardRows; ++r) {
      if (!KnownSafe(b, e, c, r)) continue;
      const double zero = ZeroChance(b, e, c, r);
      const int closed = ClosedNeighbours(b, c, r);
      if (zero > bestZero || (zero == bestZero && closed > bestClosed)) {
        best = {c, r, true, 0};
        bestZero = zero;
        bestClosed = closed;
      }
    }
  return best;
}

// The chance of surviving a guess at (col, row) and the step after it.
double TwoStepSurvival(const BoardState& b, const ExactProbabilities& e, double total, int col,
                       int row) {
  BoardState next = b;
  next.revealed(col, row) = true;
  next.pending(col, row) = true;
  next.mark(col, row) = kMarkUnknown;
  for (int c = col - 1; c <= col + 1; ++c)
    for (int r = row - 1; r <= row + 1; ++r)
      if (next.OnBoard(c, r) && !next.revealed(c, r)) next.frontier(c, r) = true;
  double survival = 0;
  for (int v = 0; v <= 8; ++v) {
    next.clue(col, row) = static_cast<std::int16_t>(v);
    const ExactProbabilities after = ComputeExactProbabilities(next, total);
    if (after.outcome != ExactProbabilities::Outcome::Done) continue;
    const double chance = std::exp(after.logPlacements - e.logPlacements);
    bool progress = false;
    double safest = 0;
    for (int c = 1; c <= b.boardCols && !progress; ++c)
      for (int r = 1; r <= b.boardRows && !progress; ++r) {
        if (next.revealed(c, r)) continue;
        if (after.mine(c, r) == 0 && !KnownSafe(b, e, c, r)) progress = true;
        safest = std::max(safest, 1 - after.mine(c, r));
      }
    survival += chance * (progress ? 1.0 : safest);
  }
  return survival;
}

RecommendedClick BestGuess(const BoardState& b, const ExactProbabilities& e, double total) {
  struct Candidate {
    int col, row;
    double p;
    int closed;
  };
  std::vector<Candidate> frontier, pool;
  for (int c = 1; c <= b.boardCols; ++c)
    for (int r = 1; r <= b.boardRows; ++r)
      if (Undecided(b, e, c, r))
        (b.frontier(c, r) ? frontier : pool)
            .push_back({c, r, e.mine(c, r), ClosedNeighbours(b, c, r)});
  if (frontier.empty() && pool.empty()) return {};
  const auto safer = [](const Candidate& x, const Candidate& y) { return x.p < y.p; };
  std::stable_sort(frontier.begin(), frontier.end(), safer);
  // Off the frontier every cell has the same probability: those with the
  // fewest closed neighbours show a 0 most often.
  std::stable_sort(pool.begin(), pool.end(),
                   [](const Candidate& x, const Candidate& y) { return x.closed < y.closed; });
  double lowest = 1;
  if (!frontier.empty()) lowest = std::min(lowest, frontier.front().p);
  if (!pool.empty()) lowest = std::min(lowest, pool.front().p);

  std::vector<Candidate> looked;
  for (std::size_t i = 0; i < frontier.size() && looked.size() < kFrontierCandidates; ++i)
    if (frontier[i].p <= lowest + kLookAheadMargin) looked.push_back(frontier[i]);
  for (std::size_t i = 0; i < pool.size() && i < kPoolCandidates; ++i)
    if (pool[i].p <= lowest + kLookAheadMargin) looked.push_back(pool[i]);

  RecommendedClick best;
  double bestScore = -1;
  for (const Candidate& cand : looked) {
    const double score = TwoStepSurvival(b, e, total, cand.col, cand.row);
    const bool better = score > bestScore + 1e-12 ||
                        (std::abs(score - bestScore) <= 1e-12 && cand.p < best.mineProb) ||
                        (std::abs(score - bestScore) <= 1e-12 && cand.p == best.mineProb &&
                         (cand.col < best.col || (cand.col == best.col && cand.row < best.row)));
    if (better) {
      best = {cand.col, cand.row, false, cand.p};
      bestScore = score;
    }
  }
  return best;
}

}  // namespace

CellPos FirstClick(int cols, int rows) {
  return {cols, rows};
}

RecommendedClick RecommendClick(const BoardState& b, const ExactProbabilities& e, double total) {
  if (e.outcome != ExactProbabilities::Outcome::Done || b.boardCols < 1 || b.boardRows < 1)
    return {};
  bool anyOpen = false;
  for (int c = 1; c <= b.boardCols && !anyOpen; ++c)
    for (int r = 1; r <= b.boardRows && !anyOpen; ++r) anyOpen = b.revealed(c, r);
  if (!anyOpen) {
    const CellPos first = FirstClick(b.boardCols, b.boardRows);
    return {first.col, first.row, true, 0};
  }
  const RecommendedClick safe = BestSafeCell(b, e);
  if (safe.Any()) return safe;
  return BestGuess(b, e, total);
}

}  // namespace quibra
