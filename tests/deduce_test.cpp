#include "solver/deduce.h"

#include <gtest/gtest.h>

#include <random>

#include "board/geometry.h"
#include "painter/game_painter.h"
#include "reader/read_board.h"
#include "support/board_builder.h"
#include "support/random_position.h"
#include "support/recording_hook.h"

namespace quibra {
namespace {

using test::BoardFromRows;
using test::RecordingHook;

// A board read from a random position of a real game.
BoardState ReadRandomBoard(std::mt19937& rng, int cols, int rows, int mines, int clicks,
                           test::RandomPosition* position = nullptr) {
  test::RandomPosition p = test::MakeRandomPosition(rng, cols, rows, mines, clicks);
  BoardState b;
  b.geometry = BoardGeometry::Fixed(kLayout98, cols, rows);
  ReaderMemory memory;
  ResetBoard(b, memory);
  ReadBoard(b, memory, PaintGame(p.Picture(false), 98));
  if (position) *position = p;
  return b;
}

TEST(Deduce, OneTwoOnePatternIsSolvedByHypothesis) {
  BoardState b = BoardFromRows({"121", "..."});
  RecordingHook w;
  w.SetMineTotal("2");
  Deduce(b, w);
  EXPECT_EQ(b.mark(1, 2), kMarkMine);
  EXPECT_EQ(b.mark(2, 2), kMarkSafe);
  EXPECT_EQ(b.mark(3, 2), kMarkMine);
  EXPECT_EQ(b.mineProb(1, 2), 1.0f);
  EXPECT_EQ(b.mineProb(2, 2), 0.0f);
  for (int c = 1; c <= 3; ++c) {
    EXPECT_EQ(b.mineProb(c, 1), -1.0f);
    EXPECT_FALSE(b.pending(c, 1));
  }
  EXPECT_EQ(w.busyHistory, (std::vector<bool>{true, false}));
  EXPECT_FALSE(w.deepOffered);
}

TEST(Deduce, BoardWithoutOpenCellsChangesNothing) {
  BoardState b = BoardFromRows({"...", "..."});
  RecordingHook w;
  Deduce(b, w);
  for (int c = 1; c <= 3; ++c)
    for (int r = 1; r <= 2; ++r) {
      EXPECT_EQ(b.mark(c, r), 0);
      EXPECT_EQ(b.mineProb(c, r), -1.0f);
    }
  EXPECT_FALSE(w.busy);
}

TEST(Deduce, AZeroIsSettledWithoutMarkingItsNeighbours) {
  BoardState b = BoardFromRows({"0."});
  RecordingHook w;
  w.SetMineTotal("0");
  Deduce(b, w);
  EXPECT_FALSE(b.pending(1, 1));
  // Neither assumption contradicts anything, so only the enumeration speaks:
  // with (1, 1) settled, both values of (2, 1) are valid.
  EXPECT_EQ(b.mark(2, 1), 0);
  EXPECT_EQ(b.mineProb(2, 1), 0.5f);
}

// Numbers that cannot all hold mark nothing certain, give no probability,
// and are named: a smallest set of them that cannot hold together.
TEST(Deduce, ContradictoryNumbersAreNamedAndDecideNothing) {
  struct Case {
    std::vector<std::string> rows;
    std::vector<CellPos> conflicting;
  } cases[] = {
      {{"3."}, {{1, 1}}},                                 // a 3 with one closed neighbour
      {{".1..", "..1.", "...5"}, {{4, 3}}},               // a 5 among 1s
      {{".1.0"}, {}},                                     // holds: (1, 1) is the mine
      {{".1.1."}, {}},                                    // holds: one mine, shared or not
      {{"..2..", "1...1", ".0.0."}, {}},                  // holds
      {{".3.", "...", "0.0"}, {{1, 3}, {2, 1}, {3, 3}}},  // the 0s leave the 3 two cells
      {{".1.0.1.0"}, {{4, 1}, {6, 1}, {8, 1}}},           // the first 1 plays no part
  };
  for (const Case& c : cases) {
    BoardState b = BoardFromRows(c.rows);
    RecordingHook w;
    Deduce(b, w);
    const bool holds = c.conflicting.empty();
    EXPECT_EQ(b.findings.contradiction, !holds) << c.rows[0];
    EXPECT_EQ(b.findings.conflictingNumbers, c.conflicting) << c.rows[0];
    if (holds) continue;
    for (int col = 1; col <= b.Cols(); ++col)
      for (int row = 1; row <= b.Rows(); ++row) {
        EXPECT_EQ(b.mark(col, row), kMarkUnknown) << c.rows[0];
        EXPECT_EQ(b.mineProb(col, row), kNoProb) << c.rows[0];
      }
    EXPECT_TRUE(w.undecidedShares.empty());
    EXPECT_FALSE(w.deepOffered);
  }
}

TEST(Deduce, SettledCellsTakeNoPartInTheRules) {
  BoardState b = BoardFromRows({"1..", "..."});
  b.pending(1, 1) = false;
  RecordingHook w;
  w.settings.threshold = 1;  // skip the enumeration
  Deduce(b, w);
  for (int c = 1; c <= 3; ++c)
    for (int r = 1; r <= 2; ++r) EXPECT_EQ(b.mark(c, r), 0);
  EXPECT_TRUE(w.deepOffered) << "the skipped enumeration offers the deep analysis";
}

TEST(TestHypothesis, LeavesMarksUnchangedWhateverItFinds) {
  std::mt19937 rng(7);
  int contradictions = 0;
  for (int round = 0; round < 20; ++round) {
    BoardState b = ReadRandomBoard(rng, 16, 16, 40, 3);
    const Grid<std::int16_t> before = b.mark;
    for (int c = 1; c <= b.Cols(); ++c)
      for (int r = 1; r <= b.Rows(); ++r)
        if (b.frontier(c, r))
          for (std::int16_t v : {kMarkSafe, kMarkMine}) {
            contradictions += TestHypothesis(b, c, r, v);
            ASSERT_EQ(b.mark, before);
          }
  }
  EXPECT_GT(contradictions, 0);
}

TEST(Deduce, EndsAtAFixpointOfTheHypothesisTest) {
  // The sweep restarts at (1, 1) after every fix, so no frontier cell left
  // unknown can still be fixed by a hypothesis.
  std::mt19937 rng(11);
  for (int round = 0; round < 40; ++round) {
    test::RandomPosition p;
    BoardState b = ReadRandomBoard(rng, 30, 16, 99, 2 + round % 4, &p);
    RecordingHook w;
    w.settings.threshold = 1;  // the enumeration is skipped and leaves the marks alone
    Deduce(b, w);
    for (int c = 1; c <= b.Cols(); ++c)
      for (int r = 1; r <= b.Rows(); ++r) {
        if (b.frontier(c, r) && b.mark(c, r) == 0) {
          EXPECT_FALSE(TestHypothesis(b, c, r, kMarkSafe)) << c << "," << r;
          EXPECT_FALSE(TestHypothesis(b, c, r, kMarkMine)) << c << "," << r;
        }
        // And every verdict is right for the real game.
        if (b.mark(c, r) == kMarkMine) {
          EXPECT_TRUE(p.IsMine(c, r)) << c << "," << r;
        }
        if (b.mark(c, r) == kMarkSafe) {
          EXPECT_FALSE(p.IsMine(c, r)) << c << "," << r;
        }
        if (b.revealed(c, r)) {
          EXPECT_EQ(b.mineProb(c, r), -1.0f);
        }
      }
  }
}

}  // namespace
}  // namespace quibra

namespace quibra {
namespace {

TEST(Deduce, LocalHypothesesGiveTheLiteralSweepsResults) {
  // Random boards, consistent and not, on which Deduce and DeduceLiteral must
  // agree on every mark, flag and probability.
  std::mt19937 rng(3);
  const EnumerateEngine skip = [](BoardState&, SolveRun&, int) { return SolveOutcome::Skipped; };
  int marked = 0;
  for (int round = 0; round < 300; ++round) {
    const int cols = 4 + round % 27, rows = 4 + (round * 7) % 21;
    BoardState b = ReadRandomBoard(rng, cols, rows, cols * rows / 5, 1 + round % 5);
    if (round % 3 == 0)
      for (int c = 1; c <= cols; ++c)
        for (int r = 1; r <= rows; ++r)
          if (b.revealed(c, r) && rng() % 4 == 0)
            b.clue(c, r) = static_cast<std::int16_t>(rng() % 9);
    BoardState literal = b;
    RecordingHook w;
    Deduce(b, w, skip);
    DeduceLiteral(literal, w, skip);
    ASSERT_EQ(b.mark, literal.mark) << "round " << round;
    ASSERT_EQ(b.pending, literal.pending) << "round " << round;
    ASSERT_EQ(b.mineProb, literal.mineProb) << "round " << round;
    for (int c = 1; c <= cols; ++c)
      for (int r = 1; r <= rows; ++r) marked += b.mark(c, r) != 0;
  }
  EXPECT_GT(marked, 1000);
}

}  // namespace
}  // namespace quibra
