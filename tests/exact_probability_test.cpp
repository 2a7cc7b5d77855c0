// Exact mine probabilities against a count of every mine placement, one by one.
#include "solver/exact_probability.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "solver/component_count.h"
#include "solver/deduce.h"
#include "support/board_builder.h"
#include "support/random_position.h"
#include "support/recording_hook.h"

namespace quibra {
namespace {

using Outcome = ExactProbabilities::Outcome;

// Every placement of `total` mines on the closed cells that fits every open
// number, found by a depth-first walk over the closed cells; marks are not
// looked at. For each closed cell, the placements with a mine on it.
struct Placements {
  long long all = 0;
  std::map<std::pair<int, int>, long long> withMine;
};

Placements CountPlacements(const BoardState& b, int total) {
  struct Cell {
    int col, row;
  };
  std::vector<Cell> closed;
  for (int c = 1; c <= b.Cols(); ++c)
    for (int r = 1; r <= b.Rows(); ++r)
      if (!b.revealed(c, r)) closed.push_back({c, r});
  // For each open number: mines placed and closed neighbours still to place.
  Grid<int> placed(b.Cols() + 1, b.Rows() + 1, 0), open(b.Cols() + 1, b.Rows() + 1, 0);
  for (const Cell& cell : closed)
    for (int x = cell.col - 1; x <= cell.col + 1; ++x)
      for (int y = cell.row - 1; y <= cell.row + 1; ++y)
        if (b.OnBoard(x, y) && b.revealed(x, y)) ++open(x, y);
  Placements out;
  std::vector<char> mine(closed.size(), 0);
  const auto walk = [&](const auto& self, std::size_t i, int mines) -> void {
    if (mines > total || mines + static_cast<int>(closed.size() - i) < total) return;
    if (i == closed.size()) {
      for (int c = 1; c <= b.Cols(); ++c)
        for (int r = 1; r <= b.Rows(); ++r)
          if (b.revealed(c, r) && placed(c, r) != b.clue(c, r)) return;
      ++out.all;
      for (std::size_t j = 0; j < closed.size(); ++j)
        if (mine[j]) ++out.withMine[{closed[j].col, closed[j].row}];
      return;
    }
    const Cell cell = closed[i];
    for (int x = 0; x <= 1; ++x) {
      bool fits = true;
      for (int k = cell.col - 1; k <= cell.col + 1; ++k)
        for (int l = cell.row - 1; l <= cell.row + 1; ++l)
          if (b.OnBoard(k, l) && b.revealed(k, l)) {
            placed(k, l) += x;
            --open(k, l);
            fits =
                fits && placed(k, l) <= b.clue(k, l) && placed(k, l) + open(k, l) >= b.clue(k, l);
          }
      mine[i] = static_cast<char>(x);
      if (fits) self(self, i + 1, mines + x);
      for (int k = cell.col - 1; k <= cell.col + 1; ++k)
        for (int l = cell.row - 1; l <= cell.row + 1; ++l)
          if (b.OnBoard(k, l) && b.revealed(k, l)) {
            placed(k, l) -= x;
            ++open(k, l);
          }
    }
    mine[i] = 0;
  };
  walk(walk, 0, 0);
  return out;
}

std::string Dump(const BoardState& b) {
  std::string s;
  for (int r = 1; r <= b.Rows(); ++r) {
    for (int c = 1; c <= b.Cols(); ++c)
      s += b.revealed(c, r) ? char('0' + b.clue(c, r)) + std::string(b.pending(c, r) ? "p" : " ")
           : b.mark(c, r) == kMarkMine ? "M "
           : b.mark(c, r) == kMarkSafe ? "S "
           : b.frontier(c, r)          ? "f "
                                       : ". ";
    s += "\n";
  }
  return s;
}

// The exact values of `b` against the placements: no value anywhere when none
// fits, else every closed cell within 1e-9, and exactly 0 or 1 when certain.
void ExpectMatches(const BoardState& b, const ExactProbabilities& e, const Placements& truth,
                   const std::string& what) {
  if (truth.all == 0) {
    EXPECT_NE(e.outcome, Outcome::Done) << what << "\n" << Dump(b);
    for (int c = 1; c <= b.Cols(); ++c)
      for (int r = 1; r <= b.Rows(); ++r)
        if (b.mark(c, r) == kMarkUnknown) {
          EXPECT_EQ(e.mine(c, r), kNoProb) << what;
        }
    return;
  }
  ASSERT_EQ(e.outcome, Outcome::Done) << what;
  EXPECT_NEAR(e.logPlacements, std::log(static_cast<double>(truth.all)), 1e-9) << what;
  for (int c = 1; c <= b.Cols(); ++c)
    for (int r = 1; r <= b.Rows(); ++r) {
      if (b.revealed(c, r)) {
        EXPECT_EQ(e.mine(c, r), kNoProb) << what;
        continue;
      }
      const auto it = truth.withMine.find({c, r});
      const long long mines = it == truth.withMine.end() ? 0 : it->second;
      const std::string where = what + " at (" + std::to_string(c) + ", " + std::to_string(r) + ")";
      if (mines == 0 || mines == truth.all)
        EXPECT_EQ(e.mine(c, r), mines == 0 ? 0.0 : 1.0) << where;
      else
        EXPECT_NEAR(e.mine(c, r), static_cast<double>(mines) / truth.all, 1e-9) << where;
    }
}

TEST(ExactProbability, EqualsACountOfEveryPlacementOnGeneratedPositions) {
  std::mt19937 rng(20261220);
  auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  int compared = 0, withMarks = 0;
  while (compared < 300) {
    const int cols = uniform(2, 9), rows = uniform(1, 7);
    const int mines = uniform(1, std::max(1, cols * rows / 3));
    const test::RandomPosition p = test::MakeRandomPosition(rng, cols, rows, mines, uniform(1, 4));
    BoardState b = test::BoardOfPosition(p);
    int closed = 0;
    for (int c = 1; c <= cols; ++c)
      for (int r = 1; r <= rows; ++r) closed += !b.revealed(c, r);
    if (closed > 20) continue;
    // The true total, or one that may not fit; numbers changed now and then.
    const int total = uniform(0, 3) == 0 ? uniform(1, closed + 1) : mines;
    if (uniform(0, 5) == 0)
      for (int c = 1; c <= cols; ++c)
        for (int r = 1; r <= rows; ++r)
          if (b.revealed(c, r) && uniform(0, 3) == 0)
            b.clue(c, r) = static_cast<std::int16_t>(uniform(0, 8));
    const std::string what = std::to_string(cols) + "x" + std::to_string(rows) + ", " +
                             std::to_string(total) + " mines, case " + std::to_string(compared);
    const Placements truth = CountPlacements(b, total);
    ExpectMatches(b, ComputeExactProbabilities(b, total), truth, what + " (no marks)");
    // The deduction's marks are sound: they change nothing.
    test::RecordingHook window;
    window.SetMineTotal(std::to_string(total));
    BoardState deduced = b;
    Deduce(deduced, window);
    if (!deduced.findings.contradiction) {
      ExpectMatches(deduced, ComputeExactProbabilities(deduced, total), truth, what + " (marks)");
      ++withMarks;
    }
    ++compared;
  }
  EXPECT_GT(withMarks, 200);
}

// A total that may be up to `slack` more: every placement of each of those
// totals counts once, and a cell is certain only where it is under all of
// them. Totals that the board cannot hold add nothing.
TEST(ExactProbability, EqualsACountOfEveryPlacementOverARangeOfTotals) {
  std::mt19937 rng(20270104);
  auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  int compared = 0, certainInOneTotalOnly = 0;
  while (compared < 200) {
    const int cols = uniform(2, 8), rows = uniform(1, 6);
    const int mines = uniform(1, std::max(1, cols * rows / 3));
    const test::RandomPosition p = test::MakeRandomPosition(rng, cols, rows, mines, uniform(1, 4));
    const BoardState b = test::BoardOfPosition(p);
    int closed = 0;
    for (int c = 1; c <= cols; ++c)
      for (int r = 1; r <= rows; ++r) closed += !b.revealed(c, r);
    if (closed > 18) continue;
    const int least = std::max(1, mines - uniform(0, 3)), slack = uniform(1, 4);
    Placements truth;
    for (int total = least; total <= least + slack; ++total) {
      const Placements one = CountPlacements(b, total);
      truth.all += one.all;
      for (const auto& [cell, count] : one.withMine) truth.withMine[cell] += count;
    }
    const Placements atLeast = CountPlacements(b, least);
    for (const auto& [cell, count] : truth.withMine)
      certainInOneTotalOnly += atLeast.all > 0 && !atLeast.withMine.contains(cell);
    const std::string what = std::to_string(cols) + "x" + std::to_string(rows) + ", " +
                             std::to_string(least) + " to " + std::to_string(least + slack) +
                             " mines, case " + std::to_string(compared);
    ExpectMatches(b, ComputeExactProbabilities(b, {static_cast<double>(least), slack}), truth,
                  what);
    ++compared;
  }
  // The range matters: cells safe under the least total are not under all.
  EXPECT_GT(certainInOneTotalOnly, 50);
}

TEST(ExactProbability, EqualsACountOfEveryPlacementOnExpertBoardsNearTheirEnd) {
  // Every cell open but the mines and a few others: the numbers leave few
  // placements to walk through, on the largest board the game has.
  std::mt19937 rng(99);
  for (int round = 0; round < 20; ++round) {
    test::RandomPosition p = test::MakeRandomPosition(rng, 30, 16, 99, 1);
    for (std::size_t i = 0; i < p.open.size(); ++i) p.open[i] = !p.mine[i];
    for (int k = 0; k < 6 + round % 8; ++k) p.open[rng() % p.open.size()] = false;
    const BoardState b = test::BoardOfPosition(p);
    for (const int total : {99, 100, 98}) {
      const std::string what = "round " + std::to_string(round) + ", " + std::to_string(total);
      ExpectMatches(b, ComputeExactProbabilities(b, total), CountPlacements(b, total), what);
    }
  }
}

TEST(ExactProbability, WeighsEachCombinationByThePlacementsOffTheList) {
  // The 1 takes one mine of (3, 2), (4, 2) and (3, 3): with the mine on (3, 3)
  // the 2 needs two more of its five, else one more, and the placements of
  // the mines left over the four free cells differ between the two.
  BoardState b = test::BoardFromRows({"..2.", "....", "...1"});
  const ExactProbabilities e = ComputeExactProbabilities(b, 3);
  ExpectMatches(b, e, CountPlacements(b, 3), "three mines");
  EXPECT_NEAR(e.mine(3, 3), 1.0 / 9, 1e-12);
  test::RecordingHook window;
  window.SetMineTotal("3");
  Deduce(b, window);
  EXPECT_FLOAT_EQ(b.mineProb(3, 3), 1.0f / 3);  // each combination once
}

TEST(ExactProbability, RefusesATotalTheBoardCannotHold) {
  BoardState b = test::BoardFromRows({"1M.", "..."});
  struct Total {
    double value;
    const char* why;
  };
  for (const Total& t :
       {Total{0, "not given"}, Total{-3, "negative"}, Total{2.5, "not whole"},
        Total{0.5, "fewer than the marked mine"}, Total{6, "more than the closed cells"}}) {
    const ExactProbabilities e = ComputeExactProbabilities(b, t.value);
    EXPECT_EQ(e.outcome, Outcome::TotalMisfit) << t.why;
    EXPECT_EQ(e.mine(3, 1), kNoProb) << t.why;
    EXPECT_EQ(e.mine(2, 1), 1.0) << t.why;  // the mark stays
  }
  EXPECT_EQ(ComputeExactProbabilities(b, 3).outcome, Outcome::Done);
  EXPECT_EQ(ComputeExactProbabilities(b, 4).outcome, Outcome::TotalMisfit);  // two cells are safe
}

TEST(ExactProbability, RefusesWhatItCannotCount) {
  std::mt19937 rng(7);
  const test::RandomPosition p = test::MakeScatteredPosition(rng, 30, 16, 99, 120);
  const BoardState b = test::BoardOfPosition(p);
  const ExactProbabilities e = ComputeExactProbabilitiesWithin(b, 99, nullptr, nullptr, 16);
  EXPECT_EQ(e.outcome, Outcome::Refused);
  EXPECT_EQ(ComputeExactProbabilities(b, 99).outcome, Outcome::Done);
}

// Scattered numbers tie hundreds of cells together: exact mode makes certain
// what the numbers alone can before it counts such a board, and its
// probabilities are still those of the board's own count, its certain cells
// those of the standard count.
TEST(ExactProbability, ExactModeUntiesATangledBoardBeforeItCounts) {
  std::mt19937 rng(7);
  const BoardState position =
      test::BoardOfPosition(test::MakeScatteredPosition(rng, 30, 16, 99, 120));
  ASSERT_EQ(
      ComputeExactProbabilitiesWithin(position, 99, nullptr, nullptr, kUntangledCounts).outcome,
      Outcome::Refused);
  const ExactProbabilities counted = ComputeExactProbabilities(position, 99);
  ASSERT_EQ(counted.outcome, Outcome::Done);
  BoardState exact = position, standard = position;
  test::RecordingHook exactRun, standardRun;
  standardRun.settings.threshold = 0;  // no limit on the count
  ASSERT_EQ(DeduceExact(exact, exactRun, false), SolveOutcome::Done);
  ASSERT_EQ(Deduce(standard, standardRun), SolveOutcome::Done);
  int undecided = 0;
  for (int c = 1; c <= 30; ++c)
    for (int r = 1; r <= 16; ++r) {
      if (position.revealed(c, r)) continue;
      EXPECT_NEAR(exact.mineProb(c, r), counted.mine(c, r), 1e-6) << c << "," << r;
      if (position.frontier(c, r)) {
        EXPECT_EQ(exact.mark(c, r), standard.mark(c, r)) << c << "," << r;
      }
      undecided += exact.mark(c, r) == kMarkUnknown;
    }
  EXPECT_GT(undecided, 50);
}

}  // namespace
}  // namespace quibra
