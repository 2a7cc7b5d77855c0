// The mine total a solve counts with when none is typed.
#include "control/mine_total.h"

#include <gtest/gtest.h>

#include "control/board_analysis.h"
#include "support/board_builder.h"

namespace quibra {
namespace {

ReadResult ReadWith(int counter, int flags, int unrecognised, int maybeFlags = 0) {
  ReadResult read;
  read.mineCounter = counter;
  read.flags = flags;
  read.unrecognised = unrecognised;
  read.maybeFlags = maybeFlags;
  return read;
}

ReadResult FlagsOnly(int flags) {
  ReadResult read;
  read.flags = flags;
  return read;
}

// The counter plus the flags seen; where cells were not read or may hold a
// flag not told, a range up to those cells more, unless the count is the
// level's own total.
TEST(MineTotal, ComesFromTheCounterWithTheCellsThatMayHideFlags) {
  const struct {
    const char* name;
    ReadResult read;
    int cols, rows;
    double total;
    MineTotalFrom from;
    int slack;
  } cases[] = {
      {"every cell read", ReadWith(0, 93, 0), 30, 16, 93, MineTotalFrom::Counter, 0},
      {"cells unread", ReadWith(0, 93, 12), 30, 16, 93, MineTotalFrom::Counter, 12},
      {"cells unread and flags not told", ReadWith(0, 93, 5, 2), 30, 16, 93, MineTotalFrom::Counter,
       7},
      {"the level's total with cells unread", ReadWith(4, 95, 7), 30, 16, 99,
       MineTotalFrom::Counter, 0},
      {"a custom total above the level's", ReadWith(20, 100, 4), 30, 16, 120,
       MineTotalFrom::Counter, 4},
      {"no level of that size", ReadWith(3, 30, 9), 20, 12, 33, MineTotalFrom::Counter, 9},
      {"beginner", ReadWith(2, 5, 3), 9, 9, 7, MineTotalFrom::Counter, 3},
      {"no counter", ReadResult{}, 16, 16, 40, MineTotalFrom::Level, 0},
      {"no counter, no level", ReadResult{}, 20, 12, 1, MineTotalFrom::Default, 239},
      {"no counter, no level, flags", FlagsOnly(5), 20, 12, 5, MineTotalFrom::Default, 235},
  };
  for (const auto& c : cases) {
    const MineTotalChoice choice = ChooseMineTotal("", c.read, c.cols, c.rows);
    EXPECT_EQ(choice.total, c.total) << c.name;
    EXPECT_EQ(choice.from, c.from) << c.name;
    EXPECT_EQ(choice.slack, c.slack) << c.name;
  }
  EXPECT_EQ(ChooseMineTotal("50", ReadWith(0, 93, 12), 30, 16).total, 50) << "typed";
  EXPECT_EQ(MineTotalNote(ChooseMineTotal("", ReadWith(3, 30, 9), 20, 12)),
            "地雷の数 33〜42 (カウンターから)");
  EXPECT_EQ(MineTotalNote(ChooseMineTotal("", ReadWith(3, 30, 0), 20, 12)),
            "地雷の数 33 (カウンターから)");
  EXPECT_EQ(MineTotalNote(ChooseMineTotal("", ReadResult{}, 20, 12)), "地雷の数 不明");
}

// A custom board of two mines: one beside the 1, the other flagged on a cell
// the read could not read. The counter then says 1 mine left and no flag is
// seen, so the total is 1 or more: the cells away from the 1 are no more
// certain to be safe than the unread one is. Read whole, the same board with
// a total of 1 has them safe.
TEST(MineTotal, FlagsTheReadMissedMakeNoCellCertain) {
  BoardState b = test::BoardFromRows({"1...", "....", "...."});
  b.unread(4, 3) = true;
  ReadResult read = ReadWith(1, 0, 1);
  for (const bool exact : {true, false}) {
    AnalysisSettings settings;
    settings.exact = exact;
    SolveHook quiet;
    const MineTotalChoice choice = ChooseMineTotal("", read, b.Cols(), b.Rows());
    ASSERT_EQ(choice.slack, 1);
    const SolveResult solved = SolveBoard(b, settings, choice, quiet);
    for (const CellPos cell : {CellPos{4, 3}, CellPos{3, 1}, CellPos{1, 3}}) {
      const std::string where = std::string(exact ? "exact" : "standard") + " at (" +
                                std::to_string(cell.col) + ", " + std::to_string(cell.row) + ")";
      EXPECT_EQ(solved.solution.mark(cell.col, cell.row), kMarkUnknown) << where;
      const float p = solved.solution.mineProb(cell.col, cell.row);
      EXPECT_GT(p, 0.0f) << where;
      EXPECT_LT(p, 1.0f) << where;
    }
    EXPECT_FALSE(solved.solution.findings.totalMisfit);
    const SolveResult whole = SolveBoard(b, settings, {1, MineTotalFrom::Counter, 0}, quiet);
    EXPECT_EQ(whole.solution.mineProb(3, 1), 0.0f) << (exact ? "exact" : "standard");
  }
}

}  // namespace
}  // namespace quibra
