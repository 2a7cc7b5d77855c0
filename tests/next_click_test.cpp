// The recommended click, the endgame search, the first-click rule, and the
// two ways of counting that exact mode uses.
#include "solver/next_click.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "solver/box_count.h"
#include "solver/component_count.h"
#include "solver/endgame_search.h"
#include "solver/enumerate_common.h"
#include "solver/exact_probability.h"
#include "solver/first_click_rule.h"
#include "support/board_builder.h"
#include "support/random_position.h"

namespace quibra {
namespace {

RecommendedClick Recommend(const BoardState& b, double total) {
  return RecommendClick(b, ComputeExactProbabilities(b, total), total);
}

TEST(NextClick, FirstClickSafeCellsAndGuesses) {
  // Nothing open: the game's first click, which never hits a mine.
  const RecommendedClick first = Recommend(test::BoardFromRows({"....", "...."}), 3);
  EXPECT_EQ(first, (RecommendedClick{4, 2, true, 0}));

  // A 0 in the corner makes its three neighbours safe. (2, 2) touches all
  // five cells that may hold the mine, (2, 1) and (1, 2) two each: those
  // show a 0 more often, and of the two the first by columns is taken.
  const RecommendedClick safe = Recommend(test::BoardFromRows({"0..", "...", "..."}), 1);
  EXPECT_EQ(safe, (RecommendedClick{1, 2, true, 0}));

  // No safe cell: a guess with its probability, never a certain mine.
  BoardState b = test::BoardFromRows({"1.....", "......", "......", "......"});
  const ExactProbabilities e = ComputeExactProbabilities(b, 4);
  const RecommendedClick guess = RecommendClick(b, e, 4);
  ASSERT_TRUE(guess.Any());
  EXPECT_FALSE(guess.safe);
  EXPECT_GT(guess.mineProb, 0);
  EXPECT_LT(guess.mineProb, 1);
  EXPECT_FALSE(b.revealed(guess.col, guess.row));

  // No probabilities, no click.
  EXPECT_FALSE(Recommend(b, 500).Any());
}

TEST(EndgameSearch, WinChancesOfFiftyFifties) {
  // One mine between two cells that nothing can tell apart.
  const BoardState one = test::BoardFromRows({"1.", "1."});
  const auto single = SearchEndgame(one, ComputeExactProbabilities(one, 1), 1);
  ASSERT_TRUE(single);
  EXPECT_DOUBLE_EQ(single->winChance, 0.5);
  // Two such pairs, apart: both guesses must go right.
  const BoardState two = test::BoardFromRows({"1.11.1", "1.11.1"});
  const auto pairs = SearchEndgame(two, ComputeExactProbabilities(two, 2), 2);
  ASSERT_TRUE(pairs);
  EXPECT_NEAR(pairs->winChance, 0.25, 1e-12);
  // Too many undecided cells for the search.
  const BoardState open = test::BoardFromRows(std::vector<std::string>(8, "........"));
  EXPECT_FALSE(SearchEndgame(open, ComputeExactProbabilities(open, 10), 10));
}

// Placements weighed as the game's first-click rule makes them: 1 + the
// number of mines in a row from the top-left corner in reading order.
TEST(FirstClickRule, EqualsAWeightedCountOfEveryPlacement) {
  std::mt19937 rng(12);
  int compared = 0;
  while (compared < 60) {
    const int cols = 3 + static_cast<int>(rng() % 4), rows = 2 + static_cast<int>(rng() % 3);
    const int mines = 1 + static_cast<int>(rng() % (cols * rows / 3));
    test::RandomPosition p = test::MakeRandomPosition(rng, cols, rows, mines, 1);
    const BoardState b = test::BoardOfPosition(p);
    std::vector<CellPos> closed;
    for (int r = 1; r <= rows; ++r)
      for (int c = 1; c <= cols; ++c)
        if (!b.revealed(c, r)) closed.push_back({c, r});
    if (closed.size() > 16 || b.revealed(1, 1)) continue;
    ++compared;
    // Every subset of the closed cells with `mines` mines that fits the numbers.
    double all = 0;
    Grid<double> withMine(cols, rows, 0.0);
    for (std::uint32_t set = 0; set < (1u << closed.size()); ++set) {
      if (std::popcount(set) != mines) continue;
      Grid<int> mine(cols, rows, 0);
      for (std::size_t i = 0; i < closed.size(); ++i)
        if (set >> i & 1) mine(closed[i].col, closed[i].row) = 1;
      bool fits = true;
      for (int c = 1; c <= cols && fits; ++c)
        for (int r = 1; r <= rows && fits; ++r) {
          if (!b.revealed(c, r)) continue;
          int n = 0;
          for (int x = c - 1; x <= c + 1; ++x)
            for (int y = r - 1; y <= r + 1; ++y) n += b.OnBoard(x, y) && mine(x, y);
          fits = n == b.clue(c, r);
        }
      if (!fits) continue;
      int run = 0;
      for (int r = 1, going = 1; r <= rows && going; ++r)
        for (int c = 1; c <= cols && going; ++c) going = mine(c, r) ? ++run : 0;
      all += 1 + run;
      for (const CellPos& cell : closed)
        if (mine(cell.col, cell.row)) withMine(cell.col, cell.row) += 1 + run;
    }
    const ExactProbabilities plain = ComputeExactProbabilities(b, mines);
    ASSERT_EQ(plain.outcome, ExactProbabilities::Outcome::Done);
    const ExactProbabilities ruled = WithFirstClickRule(b, plain, mines);
    // Runs that weigh less than a millionth of all are left out.
    for (const CellPos& cell : closed)
      EXPECT_NEAR(ruled.mine(cell.col, cell.row), withMine(cell.col, cell.row) / all, 1e-5)
          << cols << "x" << rows << " at (" << cell.col << ", " << cell.row << ")";
    EXPECT_NEAR(ruled.logPlacements, std::log(all), 1e-5);
  }
}

// Counting by boxes and by the component counting agree on every count.
TEST(BoxCount, AgreesWithTheComponentCounting) {
  std::mt19937 rng(5);
  for (int round = 0; round < 200; ++round) {
    const int cols = 4 + static_cast<int>(rng() % 12), rows = 3 + static_cast<int>(rng() % 8);
    const int mines = 1 + static_cast<int>(rng() % (cols * rows / 4));
    const test::RandomPosition p = round % 2
                                       ? test::MakeRandomPosition(rng, cols, rows, mines, 3)
                                       : test::MakeScatteredPosition(rng, cols, rows, mines, 6);
    BoardState b = test::BoardOfPosition(p);
    const std::vector<ListedCell> list = FrontierList(b);
    const Problem problem = BuildProblem(b, list);
    if (problem.infeasible) continue;
    std::vector<double> weight(list.size() + 1);
    for (double& w : weight) w = rng() % 4 == 0 ? 0.0 : 1.0 + static_cast<double>(rng() % 1000);
    FloatArith arith;
    EventPacer pacer(nullptr);
    const Counts<FloatArith> byComponents = CountAll(problem, weight, arith, pacer, 1u << 24);
    const auto byBoxes = CountByBoxes(problem, weight, 1u << 24);
    ASSERT_TRUE(byBoxes);
    const auto same = [](double x, double y) {
      return std::abs(x - y) <= 1e-9 * std::max(1.0, std::abs(x));
    };
    EXPECT_TRUE(same(byBoxes->valid, byComponents.valid)) << round;
    for (std::size_t j = 0; j < list.size(); ++j) {
      EXPECT_TRUE(same(byBoxes->mine[j], byComponents.mine[j])) << round << " cell " << j;
      EXPECT_TRUE(same(byBoxes->safe[j], byComponents.safe[j])) << round << " cell " << j;
      // A side with no arrangement is exactly 0 on both.
      EXPECT_EQ(byBoxes->mine[j] == 0, byComponents.mine[j] == 0);
      EXPECT_EQ(byBoxes->safe[j] == 0, byComponents.safe[j] == 0);
    }
  }
}

}  // namespace
}  // namespace quibra
