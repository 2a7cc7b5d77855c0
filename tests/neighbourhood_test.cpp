/*
 * Checks counting, marking and testing around a cell on small boards drawn as text. A digit is an
 * open cell with its number, M a closed cell marked as a mine, S one marked safe and a dot one
 * without a mark. Cells are addressed column first, counting from 1.
 */
#include "solver/neighbourhood.h"

#include <gtest/gtest.h>

#include "support/board_builder.h"

namespace quibra {
namespace {

using test::BoardFromRows;

TEST(Neighbourhood, CountsStayOnTheBoardAtEdgesAndCorners) {
  // A corner has three neighbours on the board; with the ring counted too it would have 8.
  BoardState b = BoardFromRows({"1..", "...", "..2"});
  // The ring around the board holds closed cells too; they must not count.
  EXPECT_EQ(CountCandidates(b, 1, 1), 3);
  EXPECT_EQ(CountCandidates(b, 3, 3), 3);
  EXPECT_EQ(CountCandidates(b, 2, 2), -1);  // closed centre
  b.mark(0, 0) = kMarkMine;                 // the ring is never read
  EXPECT_EQ(CountMarkedMines(b, 1, 1), 0);
}

TEST(Neighbourhood, CandidatesIncludeMinesButNotSafeCells) {
  BoardState b = BoardFromRows({"MMS", "M3S", "SSS"});
  EXPECT_EQ(CountCandidates(b, 2, 2), 3);
  EXPECT_EQ(CountMarkedMines(b, 2, 2), 3);
  BoardState allSafe = BoardFromRows({"SSS", "S1S", "SSS"});
  EXPECT_EQ(CountCandidates(allSafe, 2, 2), 0);
}

TEST(Neighbourhood, MarkedMinesCountTheCentreWithoutTest) {
  BoardState b = BoardFromRows({"M.", ".."});
  EXPECT_EQ(CountMarkedMines(b, 1, 1), 1);
}

TEST(Neighbourhood, MarkingNeverOverwritesMarksOrOpenCells) {
  BoardState b = BoardFromRows({"S..", ".2.", "..M"});
  MarkNeighboursMine(b, 2, 2);
  EXPECT_EQ(b.mark(1, 1), kMarkSafe);
  EXPECT_EQ(b.mark(2, 1), kMarkMine);
  EXPECT_EQ(b.mark(2, 2), 0);  // the open centre
  BoardState s = BoardFromRows({"M..", ".2.", "..S"});
  MarkNeighboursSafe(s, 2, 2);
  EXPECT_EQ(s.mark(1, 1), kMarkMine);
  EXPECT_EQ(s.mark(3, 1), kMarkSafe);
  EXPECT_EQ(s.mark(2, 2), 0);
}

TEST(Neighbourhood, MarkSafeAroundAZeroChangesNothing) {
  BoardState b = BoardFromRows({"...", ".0.", "..."});
  // The neighbours of a 0 keep mark 0, unlike those of the 2 above.
  MarkNeighboursSafe(b, 2, 2);
  for (int c = 1; c <= 3; ++c)
    for (int r = 1; r <= 3; ++r) EXPECT_EQ(b.mark(c, r), 0);
}

TEST(Neighbourhood, CheckAssignmentTestsOnlyPendingOpenCells) {
  BoardState b = BoardFromRows({"1M", "SS"});
  EXPECT_TRUE(CheckAssignment(b));
  // With (2, 1) now safe too, the 1 has no neighbour left that could hold its mine.
  b.mark(2, 1) = kMarkSafe;
  EXPECT_FALSE(CheckAssignment(b));
  b.pending(1, 1) = false;  // settled cells are not tested
  EXPECT_TRUE(CheckAssignment(b));
  // Without an open cell there is no number to contradict.
  EXPECT_TRUE(CheckAssignment(BoardFromRows({"..", ".."})));
}

}  // namespace
}  // namespace quibra
