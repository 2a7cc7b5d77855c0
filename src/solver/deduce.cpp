#include "solver/deduce.h"

#include <algorithm>
#include <array>
#include <vector>

#include "board/block_walk.h"
#include "solver/deduce_steps.h"
#include "solver/neighbourhood.h"
#include "solver/number_check.h"

namespace quibra {

void RuleLoop(BoardState& b) {
  bool changed = true;
  while (changed) {
    changed = false;
    for (int c = 1; c <= b.Cols(); ++c)
      for (int r = 1; r <= b.Rows(); ++r)
        if (b.pending(c, r) && b.revealed(c, r) && b.clue(c, r) == CountCandidates(b, c, r)) {
          MarkNeighboursMine(b, c, r);
          changed = true;
          b.pending(c, r) = false;
        }
    for (int c = 1; c <= b.Cols(); ++c)
      for (int r = 1; r <= b.Rows(); ++r)
        if (b.pending(c, r) && b.revealed(c, r) && b.clue(c, r) == CountMarkedMines(b, c, r)) {
          MarkNeighboursSafe(b, c, r);
          changed = true;
          b.pending(c, r) = false;
        }
  }
}

namespace {

// What the pending open cells say before any hypothesis, after the rule loop.
enum class Base {
  Settled,     // each sees more candidates and fewer marked mines than its number
  Impossible,  // some number can no longer hold (fewer candidates or more mines)
  RuleDue,     // some rule would still fire (not after a full rule loop)
};
Base BaseState(const BoardState& b) {
  Base base = Base::Settled;
  for (int c = 1; c <= b.Cols(); ++c)
    for (int r = 1; r <= b.Rows(); ++r) {
      if (!b.pending(c, r) || !b.revealed(c, r)) continue;
      const int candidates = CountCandidates(b, c, r), mines = CountMarkedMines(b, c, r);
      if (candidates == b.clue(c, r) || mines == b.clue(c, r)) return Base::RuleDue;
      if (candidates < b.clue(c, r) || mines > b.clue(c, r)) base = Base::Impossible;
    }
  return base;
}

// TestHypothesis for a settled board, with the same result. The sweeps visit, in the same scan
// order, only the cells whose count can have changed since their last visit: the candidate count of
// a cell changes only when a neighbour is marked safe, and its count of marked mines only when a
// neighbour is marked mine; every other cell would neither fire nor contradict. Marks are undone
// from a list of the cells changed.
class LocalHypothesis {
 public:
  explicit LocalHypothesis(BoardState& b) : b_(b) {}

  bool Test(int col, int row, std::int16_t value) {
    ++stamp_;  // a new stamp clears every flag of the last test at once
    changed_.clear();
    mineDirty_.clear();
    safeDirty_.clear();
    const std::int16_t saved = b_.mark(col, row);
    b_.mark(col, row) = value;
    Dirty(col, row, value);
    bool contradiction = false;
    bool any = true;
    while (any && !contradiction) {
      any = false;
      contradiction = Sweep(mineDirty_, mineQueued_, kMarkMine, any);
      if (!contradiction) contradiction = Sweep(safeDirty_, safeQueued_, kMarkSafe, any);
    }
    for (const Cell& cell : changed_) b_.mark(cell.col, cell.row) = kMarkUnknown;
    b_.mark(col, row) = saved;
    return contradiction;
  }

 private:
  static constexpr int kRows = kMaxRows;
  static constexpr int kCells = kMaxCols * kMaxRows;
  struct Cell {
    int col, row;
  };

  // One sweep of the mine rule (kMarkMine) or the safe rule (kMarkSafe) over
  // the queued cells in scan order. True on a contradiction.
  bool Sweep(std::vector<int>& queue, std::array<unsigned, kCells>& queued, std::int16_t rule,
             bool& any) {
    std::vector<int> cells;
    cells.swap(queue);
    std::sort(cells.begin(), cells.end());
    for (int index : cells) {
      queued[index] = 0;
      const int c = index / kRows + 1, r = index % kRows + 1;
      if (done_[index] == stamp_ || !b_.pending(c, r) || !b_.revealed(c, r)) continue;
      const int clue = b_.clue(c, r);
      if (rule == kMarkMine) {
        if (CountCandidates(b_, c, r) == clue) {
          MarkBlock(c, r, kMarkMine);
          done_[index] = stamp_;
          any = true;
        }
        if (CountCandidates(b_, c, r) < clue) return true;
      } else {
        if (CountMarkedMines(b_, c, r) == clue) {
          if (clue != 0) MarkBlock(c, r, kMarkSafe);
          done_[index] = stamp_;
          any = true;
        }
        if (CountMarkedMines(b_, c, r) > clue) return true;
      }
    }
    return false;
  }

  // Queues the open cells around a newly marked cell for the sweep whose
  // count the mark changes.
  void Dirty(int col, int row, std::int16_t value) {
    auto& queue = value == kMarkSafe ? mineDirty_ : safeDirty_;
    auto& queued = value == kMarkSafe ? mineQueued_ : safeQueued_;
    ForEachInBlock(b_, col, row, [&](int k, int l) {
      if (!b_.revealed(k, l)) return;
      const int index = (k - 1) * kRows + (l - 1);
      if (queued[index] == stamp_) return;
      queued[index] = stamp_;
      queue.push_back(index);
    });
  }
  // MarkNeighboursMine / MarkNeighboursSafe, remembering what they changed.
  void MarkBlock(int col, int row, std::int16_t value) {
    ForEachInBlock(b_, col, row, [&](int k, int l) {
      if (b_.mark(k, l) != kMarkUnknown || b_.revealed(k, l)) return;
      b_.mark(k, l) = value;
      changed_.push_back({k, l});
      Dirty(k, l, value);
    });
  }

  BoardState& b_;
  unsigned stamp_ = 0;
  std::vector<Cell> changed_;
  std::vector<int> mineDirty_, safeDirty_;
  std::array<unsigned, kCells> done_{}, mineQueued_{}, safeQueued_{};
};

}  // namespace

// On a settled board the local test stands in for TestHypothesis. When a
// number is already impossible, every assumption leads to that contradiction
// (counts only move further the same way: a done cell cannot become
// contradictory and the impossible one is checked in the first sweeps), so
// TestHypothesis is true without running.
bool HypothesisSweep(BoardState& b, bool literal) {
  const bool fits = b.Cols() <= kMaxCols && b.Rows() <= kMaxRows;
  const Base base = literal || !fits ? Base::RuleDue : BaseState(b);
  LocalHypothesis localTest(b);
  auto test = [&](int c, int r, std::int16_t v) {
    switch (base) {
      case Base::Settled:
        return localTest.Test(c, r, v);
      case Base::Impossible:
        return true;
      case Base::RuleDue:
        break;
    }
    return TestHypothesis(b, c, r, v);
  };
  for (int c = 1; c <= b.Cols(); ++c)
    for (int r = 1; r <= b.Rows(); ++r) {
      if (!b.frontier(c, r) || b.mark(c, r) != kMarkUnknown) continue;
      if (test(c, r, kMarkSafe)) {
        b.mark(c, r) = kMarkMine;
        return true;
      }
      if (test(c, r, kMarkMine)) {
        b.mark(c, r) = kMarkSafe;
        return true;
      }
    }
  return false;
}

bool NumbersKnownToHold(BoardState& b, SolveRun& run, const std::vector<CellPos>& numbers) {
  // The numbers hold exactly when some arrangement of the cells left fits
  // them with the marks; only when none does are the numbers at fault looked
  // for without the marks.
  const NumberCheck check = CheckNumbers(b, numbers, true, run.settings.checkSteps);
  if (check.holds && check.decided) return true;
  for (int c = 1; c <= b.Cols(); ++c)
    for (int r = 1; r <= b.Rows(); ++r) {
      b.mark(c, r) = kMarkUnknown;
      b.mineProb(c, r) = kNoProb;
    }
  run.deepOffered = false;
  if (check.holds) {
    b.findings.unchecked = true;
  } else {
    b.findings.contradiction = true;
    b.findings.conflictingNumbers =
        CheckNumbers(b, numbers, false, run.settings.checkSteps).conflicting;
  }
  return false;
}

void GiveMarksTheirProbabilities(BoardState& b) {
  for (int c = 1; c <= b.Cols(); ++c)
    for (int r = 1; r <= b.Rows(); ++r) {
      if (b.mark(c, r) == kMarkSafe) b.mineProb(c, r) = 0.0f;
      if (b.mark(c, r) == kMarkMine) b.mineProb(c, r) = 1.0f;
      if (b.revealed(c, r)) b.mineProb(c, r) = kNoProb;
    }
}

namespace {

SolveOutcome DeduceWith(BoardState& b, SolveRun& run, const EnumerateEngine& enumerate,
                        bool literal) {
  run.hook.Progress(SolveProgress::Started);
  const std::vector<CellPos> numbers = NumbersToUse(b);
  do {
    RuleLoop(b);
  } while (HypothesisSweep(b, literal));
  // Marks on numbers that may not hold are not certain.
  if (!NumbersKnownToHold(b, run, numbers)) {
    run.hook.Progress(SolveProgress::Ended);
    return SolveOutcome::Skipped;
  }

  GiveMarksTheirProbabilities(b);
  run.deepOffered = false;
  const SolveOutcome outcome = enumerate(b, run, run.settings.threshold);
  run.hook.Progress(SolveProgress::Ended);
  return outcome;
}

}  // namespace

SolveOutcome Deduce(BoardState& b, SolveRun& run, const EnumerateEngine& enumerate) {
  return DeduceWith(b, run, enumerate, false);
}

SolveOutcome DeduceLiteral(BoardState& b, SolveRun& run, const EnumerateEngine& enumerate) {
  return DeduceWith(b, run, enumerate, true);
}

bool TestHypothesis(BoardState& b, int col, int row, std::int16_t value) {
  // Boards beyond the scratch grids never reach here (captures of such sizes
  // are refused); should one, nothing is concluded rather than overrun.
  if (b.Cols() > kMaxCols || b.Rows() > kMaxRows) return false;
  // Scratch grids of fixed bounds, sized for the largest board.
  std::array<std::array<std::int16_t, kMaxRows + 1>, kMaxCols + 1> savedMark{};
  std::array<std::array<bool, kMaxRows + 1>, kMaxCols + 1> done{};
  for (int r = 1; r <= b.Rows(); ++r)
    for (int c = 1; c <= b.Cols(); ++c) savedMark[c][r] = b.mark(c, r);
  b.mark(col, row) = value;

  bool contradiction = false;
  bool changed = true;
  while (changed && !contradiction) {
    changed = false;
    for (int c = 1; c <= b.Cols() && !contradiction; ++c)
      for (int r = 1; r <= b.Rows() && !contradiction; ++r) {
        if (!b.pending(c, r) || done[c][r] || !b.revealed(c, r)) continue;
        if (CountCandidates(b, c, r) == b.clue(c, r)) {
          MarkNeighboursMine(b, c, r);
          done[c][r] = true;
          changed = true;
        }
        if (CountCandidates(b, c, r) < b.clue(c, r)) contradiction = true;
      }
    for (int c = 1; c <= b.Cols() && !contradiction; ++c)
      for (int r = 1; r <= b.Rows() && !contradiction; ++r) {
        if (!b.pending(c, r) || done[c][r] || !b.revealed(c, r)) continue;
        if (CountMarkedMines(b, c, r) == b.clue(c, r)) {
          MarkNeighboursSafe(b, c, r);
          done[c][r] = true;
          changed = true;
        }
        if (CountMarkedMines(b, c, r) > b.clue(c, r)) contradiction = true;
      }
  }

  for (int r = 1; r <= b.Rows(); ++r)
    for (int c = 1; c <= b.Cols(); ++c) b.mark(c, r) = savedMark[c][r];
  return contradiction;
}

}  // namespace quibra
