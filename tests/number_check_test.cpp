// The consistency check on boards whose numbers are tangled across the whole
// board: it decides what it can, and what it cannot decide is never the
// ground of a certain mark.
#include "solver/number_check.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "solver/deduce.h"
#include "support/board_builder.h"
#include "support/parity_lattice.h"
#include "support/random_position.h"
#include "support/recording_hook.h"

namespace quibra {
namespace {

using test::Lattice;
using test::RecordingHook;

bool AnyMarkOrProbability(const BoardState& b) {
  for (int c = 1; c <= b.Cols(); ++c)
    for (int r = 1; r <= b.Rows(); ++r)
      if (b.mark(c, r) != kMarkUnknown || b.mineProb(c, r) != kNoProb) return true;
  return false;
}

std::string Describe(Lattice lattice, int cols, int rows, int seed) {
  return "lattice " + std::to_string(static_cast<int>(lattice)) + " " + std::to_string(cols) + "x" +
         std::to_string(rows) + " seed " + std::to_string(seed);
}

// Every lattice with a number off by one is named contradictory in both
// modes, and nothing on it is certain; the true numbers of the same lattices
// hold.
TEST(NumberCheck, LatticesWhoseSumIsOffByOneAreContradictory) {
  const int sizes[][2] = {{16, 16}, {22, 22}, {30, 24}};
  for (Lattice lattice : {Lattice::kPoints, Lattice::kStripes, Lattice::kChecker})
    for (const auto& size : sizes)
      for (int seed = 0; seed < 1; ++seed) {
        const std::string what = Describe(lattice, size[0], size[1], seed);
        std::mt19937 rng(static_cast<unsigned>(seed));
        const BoardState wrong = test::MakeParityLattice(rng, lattice, size[0], size[1], 0.3, true);
        for (bool exact : {false, true}) {
          BoardState b = wrong;
          RecordingHook run;
          run.SetMineTotal("");
          exact ? DeduceExact(b, run) : Deduce(b, run);
          EXPECT_TRUE(b.findings.contradiction) << what << (exact ? " exact" : "");
          EXPECT_FALSE(b.findings.conflictingNumbers.empty()) << what;
          EXPECT_FALSE(b.findings.totalMisfit) << what;
          EXPECT_FALSE(AnyMarkOrProbability(b)) << what;
          EXPECT_FALSE(b.findings.next.Any()) << what;
        }
        rng.seed(static_cast<unsigned>(seed));
        const BoardState right =
            test::MakeParityLattice(rng, lattice, size[0], size[1], 0.3, false);
        const NumberCheck check =
            CheckNumbers(right, NumbersToUse(right), false, SolveSettings{}.checkSteps);
        EXPECT_TRUE(check.holds && check.decided) << what;
      }
}

// The numbers of real games, however tangled (hundreds of scattered clicks on
// an expert-sized board), are always checked and found to hold.
TEST(NumberCheck, TangledNumbersOfRealGamesAreCheckedAndHold) {
  for (int clicks : {100, 200, 300})
    for (int seed = 0; seed < 8; ++seed) {
      std::mt19937 rng(static_cast<unsigned>(seed));
      const BoardState b =
          test::BoardOfPosition(test::MakeScatteredPosition(rng, 30, 24, 150, clicks));
      const NumberCheck check = CheckNumbers(b, NumbersToUse(b), false, SolveSettings{}.checkSteps);
      EXPECT_TRUE(check.holds) << clicks << " clicks, seed " << seed;
      EXPECT_TRUE(check.decided) << clicks << " clicks, seed " << seed;
    }
}

// A board whose numbers the check cannot decide within its budget (here none
// at all, on a real game's board) shows nothing certain, blames neither a
// number nor the mine total, and says why; with the usual budget the same
// board is solved.
TEST(NumberCheck, BoardsTooTangledToCheckShowNothingCertain) {
  std::mt19937 rng(4);
  const BoardState position = test::BoardOfPosition(test::MakeRandomPosition(rng, 30, 16, 99, 4));
  BoardState b = position;
  RecordingHook run;
  run.SetMineTotal("99");
  run.settings.checkSteps = 0;
  Deduce(b, run);
  EXPECT_TRUE(b.findings.unchecked);
  EXPECT_FALSE(b.findings.contradiction);
  EXPECT_TRUE(b.findings.conflictingNumbers.empty());
  EXPECT_FALSE(b.findings.totalMisfit);
  EXPECT_FALSE(AnyMarkOrProbability(b));
  EXPECT_TRUE(run.undecidedShares.empty());
  EXPECT_FALSE(run.deepOffered);
  EXPECT_EQ(FindingsText(b.findings), kUncheckedText);

  b = position;
  run.settings.checkSteps = SolveSettings{}.checkSteps;
  Deduce(b, run);
  EXPECT_FALSE(b.findings.unchecked);
  EXPECT_TRUE(AnyMarkOrProbability(b));
}

// Exact mode checks the numbers only when it cannot count them: a mine total
// that fits no arrangement is blamed only on numbers known to hold.
TEST(NumberCheck, ExactModeBlamesTheMineTotalOnlyOnNumbersThatHold) {
  std::mt19937 rng(4);
  const BoardState position = test::BoardOfPosition(test::MakeRandomPosition(rng, 30, 16, 99, 4));
  for (std::size_t steps : {std::size_t{0}, SolveSettings{}.checkSteps}) {
    BoardState b = position;
    RecordingHook run;
    run.SetMineTotal("5");  // fewer mines than the numbers need
    run.settings.checkSteps = steps;
    DeduceExact(b, run);
    EXPECT_EQ(b.findings.totalMisfit, steps > 0) << steps;
    EXPECT_EQ(b.findings.unchecked, steps == 0) << steps;
    EXPECT_FALSE(b.findings.contradiction) << steps;
  }
}

}  // namespace
}  // namespace quibra
