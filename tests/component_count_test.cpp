// The component count on problems whose counts are known by hand.
#include "solver/component_count.h"

#include <gtest/gtest.h>

#include <string>

namespace quibra {
namespace {

// Seventeen numbers, each over two shared cells (the hubs, 0 and 1) and a
// cell of its own (2 to 18), all needing `need`. Every number is open between
// the hubs in any order of the cells, so a cut holds all seventeen: a key of
// more than one word. (The count of the own cells on the far side of the hubs
// doubles with each, so more numbers only take longer.)
constexpr int kOwnCells = 17;

Problem HubProblem(int need) {
  Problem p;
  p.n = 2 + kOwnCells;
  // The hubs in the first column, the own cells in a row after them.
  p.shape.where = {{1, 1}, {1, 2}};
  for (int j = 2; j < p.n; ++j) p.shape.where.push_back({j, 1});
  for (int k = 0; k < kOwnCells; ++k) {
    p.need.push_back(need);
    p.shape.constraintCells.push_back({0, 1, 2 + k});
  }
  return p;
}

struct HubCase {
  int need;
  int mostMines;  // weight 1 up to this many mines, 0 beyond
  int valid, hubMine, hubSafe, ownMine, ownSafe;
  std::string why;
};

template <typename Arith>
void ExpectHubCounts(const HubCase& t) {
  const Problem p = HubProblem(t.need);
  std::vector<typename Arith::Num> weight(static_cast<std::size_t>(p.n) + 1);
  for (int z = 0; z <= p.n; ++z) weight[z] = z <= t.mostMines ? 1 : 0;
  Arith arith;
  EventPacer pacer(nullptr);
  const Counts<Arith> c = CountAll(p, weight, arith, pacer, kDefaultStoredCounts);
  EXPECT_FALSE(arith.overflow);
  EXPECT_EQ(Arith::ToDouble(c.valid), t.valid) << t.why;
  for (int hub : {0, 1}) {
    EXPECT_EQ(Arith::ToDouble(c.mine[hub]), t.hubMine) << t.why << ", hub " << hub;
    EXPECT_EQ(Arith::ToDouble(c.safe[hub]), t.hubSafe) << t.why << ", hub " << hub;
  }
  for (int own = 2; own < p.n; ++own) {
    EXPECT_EQ(Arith::ToDouble(c.mine[own]), t.ownMine) << t.why << ", cell " << own;
    EXPECT_EQ(Arith::ToDouble(c.safe[own]), t.ownSafe) << t.why << ", cell " << own;
  }
}

TEST(ComponentCount, CountsACutOfSeventeenOpenNumbers) {
  const int all = 2 + kOwnCells;
  const HubCase cases[] = {
      // One hub a mine and no other, or neither hub and every own cell.
      {1, all, 3, 1, 2, 1, 2, "need 1"},
      // The own cells' mines weigh nothing: only the two arrangements of one.
      {1, 5, 2, 1, 1, 0, 2, "need 1, at most 5 mines"},
      // Both hubs, or one hub and every own cell.
      {2, all, 3, 2, 1, 2, 1, "need 2"},
      {2, 2, 1, 1, 0, 0, 1, "need 2, at most 2 mines"},
      {3, all, 1, 1, 0, 1, 0, "need 3: every cell a mine"},
  };
  for (const HubCase& t : cases) {
    ExpectHubCounts<ExactArith>(t);
    ExpectHubCounts<FloatArith>(t);
  }
}

TEST(ComponentCount, ABudgetTooSmallForTheStatesIsRefused) {
  const Problem p = HubProblem(1);
  const std::vector<ExactArith::Num> weight(static_cast<std::size_t>(p.n) + 1, 1);
  ExactArith arith;
  EventPacer pacer(nullptr);
  EXPECT_THROW(CountAll(p, weight, arith, pacer, 4), TooComplex);
}

}  // namespace
}  // namespace quibra
