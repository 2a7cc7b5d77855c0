#include "solver/density.h"

#include <gtest/gtest.h>

#include "support/board_builder.h"
#include "support/recording_window.h"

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
  test::RecordingWindow w;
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
  test::RecordingWindow w;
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
  test::RecordingWindow w;
  FillDensity(b, w, true);
  EXPECT_EQ(b.mineProb(10, 10), 0.0f);
  EXPECT_FLOAT_EQ(b.mineProb(5, 5), static_cast<float>((99 - 2.5) / 385));
}

TEST(FillDensity, NoCellOffTheFrontierLeavesEverythingAsItWas) {
  BoardState b = BoardFromRows({"1."});
  b.mineProb(1, 1) = 0.7f;  // not even the open cell is touched
  b.mineProb(2, 1) = 0.4f;
  test::RecordingWindow w;
  FillDensity(b, w, false);
  EXPECT_EQ(b.mineProb(1, 1), 0.7f);
  EXPECT_EQ(b.mineProb(2, 1), 0.4f);
}

TEST(FillDensity, MineTotalsThatAreZeroNegativeOrNotANumber) {
  struct Case {
    const char* text;
    double total;
  } cases[] = {{"0", 0}, {"-10", -10}, {"abc", 0}, {"", 0}, {" 12 ", 12}};
  for (const Case& c : cases) {
    BoardState b = DensityExample();
    test::RecordingWindow w;
    w.mineTotal = c.text;
    FillDensity(b, w, true);
    EXPECT_FLOAT_EQ(b.mineProb(5, 5), static_cast<float>((c.total - 2.5) / 385)) << c.text;
  }
}

}  // namespace
}  // namespace quibra
