#include "solver/enumerate.h"

#include <gtest/gtest.h>

#include <random>

#include "solver/combo_bits.h"
#include "solver/enumerate_common.h"
#include "support/board_builder.h"
#include "support/recording_hook.h"

namespace quibra {
namespace {

using test::BoardFromRows;
using test::RecordingHook;

TEST(ComboBits, BinaryPaddedToTheListLength) {
  EXPECT_EQ(ComboBits(6, 5), "00110");
  EXPECT_EQ(ComboBits(7, 3), "111");
  EXPECT_EQ(ComboBits(0, 3), "000");
  EXPECT_EQ(ComboBits(1, 25), std::string(24, '0') + "1");
  EXPECT_EQ(ComboBits((1u << 25) - 1, 25), std::string(25, '1'));
  EXPECT_EQ(ComboBits(0, 0), "");
  EXPECT_EQ(CountZeros("00110"), 3);
  EXPECT_EQ(CountZeros(""), 0);
}

TEST(EnumerateLiteral, TwoCellsBesideAOneAreEachHalfAMine) {
  BoardState b = BoardFromRows({".1."});
  RecordingHook w;
  w.SetMineTotal("1");
  EnumerateLiteral(b, w, 10);
  for (int c : {1, 3}) {
    EXPECT_EQ(b.mark(c, 1), 0);
    EXPECT_EQ(b.mineProb(c, 1), 0.5f);
  }
  ASSERT_EQ(w.undecidedShares.size(), 2u);
  EXPECT_EQ(w.undecidedShares[0], (UndecidedShare{1, 1, 0.5f}));
  EXPECT_EQ(w.undecidedShares[1], (UndecidedShare{3, 1, 0.5f}));
  EXPECT_FALSE(w.counting);
  // Every combination, 0 included, is tried and lets events run once.
  EXPECT_EQ(w.doEventsCalls, 4);
}

TEST(EnumerateLiteral, TheAllMineCombinationIsTriedToo) {
  // Both cells beside a 2 must be mines: only combination 0 is valid.
  BoardState b = BoardFromRows({".2."});
  RecordingHook w;
  w.SetMineTotal("0");
  EnumerateLiteral(b, w, 10);
  EXPECT_EQ(b.mark(1, 1), kMarkMine);
  EXPECT_EQ(b.mark(3, 1), kMarkMine);
  EXPECT_EQ(b.mineProb(1, 1), 1.0f);
  EXPECT_TRUE(w.undecidedShares.empty());
}

TEST(EnumerateLiteral, OneCellListTriesMineAndSafe) {
  BoardState mine = BoardFromRows({"1."});
  RecordingHook w;
  w.SetMineTotal("0");
  EnumerateLiteral(mine, w, 10);
  EXPECT_EQ(mine.mark(2, 1), kMarkMine);
  BoardState safe = BoardFromRows({"0."});
  EnumerateLiteral(safe, w, 10);
  EXPECT_EQ(safe.mark(2, 1), kMarkSafe);
  EXPECT_EQ(safe.mineProb(2, 1), 0.0f);
}

TEST(EnumerateLiteral, EmptyListWhoseNumbersHoldRunsTheDensityFill) {
  BoardState b = BoardFromRows({"1M.."});
  b.mineProb(2, 1) = 1.0f;  // as the deduction leaves a cell marked mine
  RecordingHook w;
  w.SetMineTotal("2");
  EnumerateLiteral(b, w, 10);
  EXPECT_FLOAT_EQ(b.mineProb(3, 1), 0.5f);
  EXPECT_FLOAT_EQ(b.mineProb(4, 1), 0.5f);
  EXPECT_EQ(w.doEventsCalls, 1);
}

TEST(EnumerateLiteral, NoValidCombinationLeavesTheBoardAsItWas) {
  // 99 mines cannot fit on a board of four closed cells.
  BoardState b = BoardFromRows({".1.", "..."});
  b.mineProb(1, 1) = 0.3f;
  RecordingHook w;
  EnumerateLiteral(b, w, 10);
  for (int c = 1; c <= 3; ++c)
    for (int r = 1; r <= 2; ++r) EXPECT_EQ(b.mark(c, r), 0);
  EXPECT_EQ(b.mineProb(1, 1), 0.3f);
  EXPECT_EQ(b.mineProb(2, 1), -1.0f);
  EXPECT_TRUE(w.undecidedShares.empty());
  EXPECT_FALSE(w.counting);
}

TEST(EnumerateLiteral, NegativeOrNonNumericTotalsSkipTheMineCountTest) {
  for (const char* total : {"-5", "0", "many"}) {
    BoardState b = BoardFromRows({".1.", "..."});
    RecordingHook w;
    w.SetMineTotal(total);
    EnumerateLiteral(b, w, 10);
    // Five listed cells, the 1 sees cells (1,1), (3,1), (1,2), (2,2), (3,2):
    // exactly one of them is a mine in each of the 5 valid combinations.
    EXPECT_FLOAT_EQ(b.mineProb(1, 1), 0.2f) << total;
    EXPECT_EQ(w.undecidedShares.size(), 5u) << total;
  }
}

TEST(EnumerateLiteral, BusyIsSetWhileCombinationsAreTried) {
  BoardState b = BoardFromRows({".1."});
  RecordingHook w;
  w.SetMineTotal("1");
  std::vector<bool> seen;
  w.onDoEvents = [&] { seen.push_back(w.counting); };
  EnumerateLiteral(b, w, 10);
  // Combination 0 fails the mine count before busy is set; 1 and 2 pass it.
  EXPECT_EQ(seen, (std::vector<bool>{false, true, true, true}));
  EXPECT_FALSE(w.counting);
}

TEST(EnumerateLiteral, ListLongerThanThePositiveLimitIsSkipped) {
  BoardState b = BoardFromRows({"11111111111", "..........."});
  RecordingHook w;
  w.deepOffered = false;
  EnumerateLiteral(b, w, 10);
  EXPECT_TRUE(w.deepOffered);
  EXPECT_TRUE(w.messages.empty());
  for (int c = 1; c <= 11; ++c) {
    EXPECT_EQ(b.mark(c, 2), 0);
    EXPECT_FLOAT_EQ(b.mineProb(c, 2), -1.0f);  // no cell off the frontier: fill does nothing
  }
  EXPECT_EQ(w.doEventsCalls, 0);
}

// A board with n listed cells: a row of open 1s above n closed cells.
BoardState RowOfCells(int n) {
  return BoardFromRows({std::string(static_cast<std::size_t>(n), '1'),
                        std::string(static_cast<std::size_t>(n), '.')});
}

TEST(EnumerateLiteral, TimeWarningsByListLengthAgainstThreshold) {
  struct Case {
    int n;
    const char* text;
  } cases[] = {{20, "死ぬほど時間かかるよ ; 20"},
               {17, "すげー時間かかるよ ; 17"},
               {14, "時間かかるよ ; 14"},
               {13, nullptr}};
  for (const Case& c : cases) {
    BoardState b = RowOfCells(c.n);
    RecordingHook w;
    w.settings.threshold = 10;
    w.answers = {false};  // Cancel
    const SolveOutcome outcome = EnumerateLiteral(b, w, 0);
    if (c.text) {
      ASSERT_EQ(w.messages.size(), 1u) << c.n;
      EXPECT_EQ(w.messages[0], c.text);
      EXPECT_EQ(outcome, SolveOutcome::Cancelled);
      EXPECT_EQ(w.doEventsCalls, 0) << "no combination tried";
      EXPECT_EQ(b.mineProb(1, 2), -1.0f);
    } else {
      EXPECT_TRUE(w.messages.empty());
      EXPECT_EQ(outcome, SolveOutcome::Done);
      EXPECT_EQ(w.doEventsCalls, 1 << c.n);
    }
  }
}

TEST(EnumerateLiteral, WarningsFollowTheThresholdNotTheLimit) {
  BoardState b = RowOfCells(5);
  RecordingHook w;
  w.settings.threshold = 1;  // 5 > 1 + 3
  EnumerateLiteral(b, w, 0);
  ASSERT_EQ(w.messages.size(), 1u);
  EXPECT_EQ(w.messages[0], "時間かかるよ ; 5");
  EXPECT_EQ(w.doEventsCalls, 32) << "OK goes on";
}

TEST(EnumerateLiteral, ListsLongerThanThirtyAreRefusedAfterTheWarning) {
  std::vector<std::string> rows = {std::string(30, '.'), std::string(30, '1'),
                                   std::string(30, '.')};
  BoardState b = BoardFromRows(rows);
  RecordingHook w;
  w.settings.threshold = 10;
  w.deepOffered = false;
  EnumerateLiteral(b, w, 0);
  ASSERT_EQ(w.messages.size(), 1u);
  EXPECT_EQ(w.messages[0], "死ぬほど時間かかるよ ; 60");
  EXPECT_TRUE(w.deepOffered);
  EXPECT_EQ(w.doEventsCalls, 0);
}

TEST(EnumerateLiteral, CellsAreListedColumnByColumn) {
  // Three cells beside the 1, each a mine in one of three combinations.
  BoardState b = BoardFromRows({"1..", "..."});
  RecordingHook w;
  w.SetMineTotal("0");
  EnumerateLiteral(b, w, 10);
  ASSERT_EQ(w.undecidedShares.size(), 3u);
  EXPECT_EQ(w.undecidedShares[0].col, 1);
  EXPECT_EQ(w.undecidedShares[0].row, 2);
  EXPECT_EQ(w.undecidedShares[1].col, 2);
  EXPECT_EQ(w.undecidedShares[1].row, 1);
  EXPECT_EQ(w.undecidedShares[2].col, 2);
  EXPECT_EQ(w.undecidedShares[2].row, 2);
  EXPECT_FLOAT_EQ(w.undecidedShares[0].safeShare, 2.0f / 3.0f);
}

}  // namespace
}  // namespace quibra

namespace quibra {
namespace {

// The blanks settled, as the rule loop leaves them.
void SettleBlanks(BoardState& b) {
  for (int c = 1; c <= b.Cols(); ++c)
    for (int r = 1; r <= b.Rows(); ++r)
      if (b.revealed(c, r) && b.clue(c, r) == 0) b.pending(c, r) = false;
}

TEST(EnumerateFast, ListsLongerThanThirtyAreEnumerated) {
  // Rows of pairs ".1." parted by blanks, with rows of settled blanks between:
  // 21 pairs, one mine in each, and the lone cell before each row's last 1.
  const std::string pairs = ".1.0.1.0.1.0.1.0.1.0.1.0.1.0.1";
  const std::string blank(30, '0');
  BoardState b = test::BoardFromRows({pairs, blank, pairs, blank, pairs});
  SettleBlanks(b);
  RecordingHook w;
  w.SetMineTotal("0");
  EnumerateFast(b, w, 0);
  ASSERT_EQ(w.messages.size(), 1u);
  EXPECT_EQ(w.messages[0], "死ぬほど時間かかるよ ; 45");
  EXPECT_EQ(w.undecidedShares.size(), 42u);
  for (int r : {1, 3, 5}) {
    EXPECT_EQ(b.mineProb(1, r), 0.5f);
    EXPECT_EQ(b.mark(29, r), kMarkMine);
  }
  EXPECT_GE(w.doEventsCalls, 1);
}

TEST(EnumerateFast, CountsBeyond128BitsStayExactInTheirVerdicts) {
  // 360 cells under settled blanks only, 100 mines among them: C(360, 100)
  // combinations, far beyond 128 bits. Each cell is a mine in 100/360 of them.
  std::vector<std::string> rows;
  for (int r = 0; r < 24; ++r) rows.push_back(std::string(30, r % 2 ? '.' : '0'));
  BoardState b = test::BoardFromRows(rows);
  SettleBlanks(b);
  RecordingHook w;
  w.settings.threshold = 1000;  // no warning
  w.SetMineTotal("100");
  EnumerateFast(b, w, 0);
  EXPECT_EQ(w.undecidedShares.size(), 360u);
  EXPECT_FLOAT_EQ(b.mineProb(1, 2), static_cast<float>(1.0 - 260.0 / 360.0));
  EXPECT_NEAR(w.undecidedShares[0].safeShare, 260.0 / 360.0, 1e-6);
  EXPECT_EQ(b.mark(30, 24), 0);
  // One mine too many for the board's closed cells: no valid combination.
  BoardState full = test::BoardFromRows(rows);
  SettleBlanks(full);
  RecordingHook w2;
  w2.settings.threshold = 1000;
  w2.SetMineTotal("361");
  EnumerateFast(full, w2, 0);
  EXPECT_TRUE(w2.undecidedShares.empty());
  EXPECT_EQ(full.mineProb(1, 2), -1.0f);
}

}  // namespace
}  // namespace quibra

namespace quibra {
namespace {

TEST(EnumerateFast, ACountBeyondItsMemoryBudgetIsRefusedAsTheLimitDoes) {
  // The 45-cell rows of pairs need a few hundred stored counts; with a budget
  // of 50 the engine gives up and ends as for a list beyond the limit.
  const std::string pairs = ".1.0.1.0.1.0.1.0.1.0.1.0.1.0.1";
  const std::string blank(30, '0');
  BoardState b = test::BoardFromRows({pairs, blank, pairs, blank, pairs});
  SettleBlanks(b);
  RecordingHook w;
  w.deepOffered = false;
  w.SetMineTotal("30");
  EnumerateFastWithin(b, w, 0, 50);
  EXPECT_TRUE(b.findings.enumerationRefused) << "the refusal is told, not silent";
  EXPECT_EQ(FindingsText(b.findings), kEnumerationRefusedText);
  EXPECT_TRUE(w.deepOffered);
  EXPECT_TRUE(w.undecidedShares.empty());
  EXPECT_FALSE(w.counting);
  for (int c = 1; c <= 30; ++c) ASSERT_EQ(b.mark(c, 1), 0);
  // The same board within the normal budget is counted.
  BoardState again = test::BoardFromRows({pairs, blank, pairs, blank, pairs});
  SettleBlanks(again);
  RecordingHook w2;
  w2.SetMineTotal("0");
  EnumerateFast(again, w2, 0);
  EXPECT_EQ(w2.undecidedShares.size(), 42u);
  EXPECT_FALSE(again.findings.enumerationRefused);
}

}  // namespace
}  // namespace quibra

namespace quibra {
namespace {

TEST(EnumerateLiteral, AListLongerThanThirtyCellsIsRefusedAndSaysSo) {
  const std::string pairs = ".1.0.1.0.1.0.1.0.1.0.1.0.1.0.1";
  const std::string blank(30, '0');
  BoardState b = test::BoardFromRows({pairs, blank, pairs, blank, pairs});
  SettleBlanks(b);
  ASSERT_EQ(FrontierList(b).size(), 45u);
  RecordingHook w;
  w.deepOffered = false;
  w.SetMineTotal("30");
  EnumerateLiteral(b, w, 0);
  EXPECT_TRUE(b.findings.enumerationRefused);
  EXPECT_TRUE(w.deepOffered);
  EXPECT_TRUE(w.undecidedShares.empty());
}

TEST(EnumerateFast, TheLargestThresholdWarnsAboutNothing) {
  // A threshold of 32767 puts every warning threshold beyond 16 bits; none is shown.
  BoardState b = test::BoardFromRows({std::string(20, '1'), std::string(20, '.')});
  RecordingHook w;
  w.settings.threshold = 32767;
  w.SetMineTotal("0");
  EnumerateFast(b, w, 0);
  EXPECT_TRUE(w.messages.empty());
  EXPECT_FALSE(w.undecidedShares.empty());
}

}  // namespace
}  // namespace quibra
