#include "solver/density.h"

#include <gtest/gtest.h>

#include "support/board_builder.h"
#include "support/recording_hook.h"

namespace quibra {
namespace {

using test::BoardFromRows;

// A 20 x 20 board with 11 open cells and 4 frontier cells (two marked mine,
// two at 0.25), so the frontier sum is 2.5 and 385 closed cells lie off it.
BoardState DensityExample() {
  BoardState b = BoardFromRows(std::vector<std::string>(20, std::string(20, '.')));
  for (int r = 1; r <= 11; ++r) {
    b.revealed(1, r) = true;
    b.mineProb(1, r) = 0.3f;  // open cells get -1
  }
  const int frontier[4][2] = {{2, 1}, {2, 2}, {2, 3}, {2, 4}};
  for (auto [c, r] : frontier) b.frontier(c, r) = true;
  b.mark(2, 1) = b.mark(2, 2) = kMarkMine;
  b.mineProb(2, 1) = b.mineProb(2, 2) = 1.0f;
  b.mineProb(2, 3) = b.mineProb(2, 4) = 0.25f;
  return b;
}

TEST(FillDensity, SpreadsTheRemainingMinesOverTheCellsOffTheFrontier) {
  BoardState b = DensityExample();
  test::RecordingHook w;
  FillDensity(b, w, true);
  const float share = static_cast<float>((99 - 2.5) / 385);
  EXPECT_FLOAT_EQ(b.mineProb(5, 5), share);
  EXPECT_NEAR(b.mineProb(20, 20), 0.2506, 1e-4);
  EXPECT_EQ(b.mineProb(2, 1), 1.0f);
  EXPECT_EQ(b.mineProb(2, 3), 0.25f);
  EXPECT_EQ(b.mineProb(1, 1), -1.0f);
}

TEST(FillDensity, NotEnumeratedGivesTheUnmarkedFrontierTheShareToo) {
  BoardState b = DensityExample();
  test::RecordingHook w;
  FillDensity(b, w, false);
  const float share = static_cast<float>((99 - 2.5) / 385);
  EXPECT_FLOAT_EQ(b.mineProb(2, 3), share);
  EXPECT_FLOAT_EQ(b.mineProb(2, 4), share);
  EXPECT_EQ(b.mineProb(2, 1), 1.0f);  // marked cells keep theirs
}

TEST(FillDensity, MarkedCellsOffTheFrontierCountButKeepTheirValue) {
  BoardState b = DensityExample();
  b.mark(10, 10) = kMarkSafe;
  b.mineProb(10, 10) = 0.0f;
  test::RecordingHook w;
  FillDensity(b, w, true);
  EXPECT_EQ(b.mineProb(10, 10), 0.0f);
  EXPECT_FLOAT_EQ(b.mineProb(5, 5), static_cast<float>((99 - 2.5) / 385));
}

TEST(FillDensity, NoCellOffTheFrontierLeavesEverythingAsItWas) {
  BoardState b = BoardFromRows({"1."});
  b.mineProb(1, 1) = 0.7f;  // not even the open cell is touched
  b.mineProb(2, 1) = 0.4f;
  test::RecordingHook w;
  FillDensity(b, w, false);
  EXPECT_EQ(b.mineProb(1, 1), 0.7f);
  EXPECT_EQ(b.mineProb(2, 1), 0.4f);
}

// Totals whose even share is no probability (not given, below the frontier's
// mines, beyond the closed cells, absurd) leave the cells that would take it
// without a value and say that the total does not fit; a share within 0..1
// is kept as it is. A skipped list is certain of nothing, so 0 and 1 do not
// count as probabilities there.
TEST(FillDensity, AShareOutsideZeroToOneIsNoProbabilityAndIsNamed) {
  // What the findings say: nothing, the total does not fit, or (for a list
  // skipped by the limit, whose earlier values weigh in the sum) that the
  // detailed analysis gives the probabilities.
  enum Says { kNothing, kTotal, kDeep };
  struct Case {
    const char* text;
    bool enumerated;
    float expected;  // at (5, 5); -1: no value
    Says says;
  } cases[] = {
      {"0", true, -1, kTotal},
      {"-10", true, -1, kTotal},
      {"abc", true, -1, kTotal},
      {"", true, -1, kTotal},
      {"-0", true, -1, kTotal},
      {"1", true, -1, kTotal},
      {"1e300", true, -1, kTotal},
      {"390", true, -1, kTotal},
      {"2.5", true, 0, kNothing},
      {"387.5", true, 1, kNothing},
      {"2.5", false, -1, kDeep},
      {"387.5", false, -1, kDeep},
      {"1e300", false, -1, kTotal},
      {"1", false, -1, kTotal},  // below the two marked mines
      {" 12 ", true, static_cast<float>((12 - 2.5) / 385), kNothing},
      {"99", false, static_cast<float>((99 - 2.5) / 385), kNothing},
  };
  for (const Case& c : cases) {
    BoardState b = DensityExample();
    test::RecordingHook w;
    w.SetMineTotal(c.text);
    FillDensity(b, w, c.enumerated);
    EXPECT_FLOAT_EQ(b.mineProb(5, 5), c.expected) << c.text << " " << c.enumerated;
    EXPECT_EQ(b.findings.totalMisfit, c.says == kTotal) << c.text << " " << c.enumerated;
    EXPECT_EQ(b.findings.needsDeepAnalysis, c.says == kDeep) << c.text << " " << c.enumerated;
    // The frontier keeps the enumeration's values, or shares the verdict.
    EXPECT_EQ(b.mineProb(2, 3), c.enumerated ? 0.25f : c.expected) << c.text;
    EXPECT_EQ(b.mineProb(2, 1), 1.0f);
    EXPECT_EQ(b.mineProb(1, 1), -1.0f);
  }
}

// A sum of many single-precision values that comes out a hair beyond the
// bound (every mine left on the frontier) is the bound, not a misfit.
TEST(FillDensity, ASumAHairPastTheBoundIsTheBound) {
  BoardState b = DensityExample();
  b.mineProb(2, 3) = b.mineProb(2, 4) = 0.2502f;  // the frontier sum 2.5004
  test::RecordingHook w;
  w.SetMineTotal("2.5");
  FillDensity(b, w, true);
  EXPECT_EQ(b.mineProb(5, 5), 0.0f);
  EXPECT_FALSE(b.findings.totalMisfit);
}

}  // namespace
}  // namespace quibra
