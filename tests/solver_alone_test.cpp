// The solver on its own: linked with nothing but the board, it answers in
// values (marks and probabilities in the board's solution, the circles and
// the deep analysis's offer in the run).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/board_state.h"
#include "solver/deduce.h"
#include "solver/solve_run.h"

namespace quibra {
namespace {

// A board as a read leaves it, from rows of '0'..'8' (open) and '.' (closed).
BoardState Board(const std::vector<std::string>& rows) {
  BoardState b;
  b.geometry = BoardGeometry::Fixed(kLayout98, static_cast<int>(rows[0].size()),
                                    static_cast<int>(rows.size()));
  ReaderMemory memory;
  ResetBoard(b, memory);
  for (int r = 1; r <= b.Rows(); ++r)
    for (int c = 1; c <= b.Cols(); ++c) {
      const char ch = rows[r - 1][c - 1];
      if (ch == '.') continue;
      b.revealed(c, r) = b.pending(c, r) = true;
      b.clue(c, r) = static_cast<std::int16_t>(ch - '0');
    }
  for (int c = 1; c <= b.Cols(); ++c)
    for (int r = 1; r <= b.Rows(); ++r)
      for (int k = c - 1; k <= c + 1; ++k)
        for (int l = r - 1; l <= r + 1; ++l)
          if (!b.revealed(c, r) && b.OnBoard(k, l) && b.revealed(k, l)) b.frontier(c, r) = true;
  return b;
}

TEST(SolverAlone, StandardAndExactModesAnswerInValues) {
  SolveHook quiet;
  // 1-2-1 over three closed cells: the middle is safe, the outer two mines.
  BoardState b = Board({"121", "..."});
  SolveRun run{{2, 10}, quiet, true, {}};
  EXPECT_EQ(Deduce(b, run), SolveOutcome::Done);
  EXPECT_EQ(b.mark(1, 2), kMarkMine);
  EXPECT_EQ(b.mark(2, 2), kMarkSafe);
  EXPECT_EQ(b.mark(3, 2), kMarkMine);
  EXPECT_FALSE(run.deepOffered);
  EXPECT_TRUE(run.undecidedShares.empty());

  // A lone 1 beside two closed cells: each half a mine, a circle each.
  BoardState half = Board({"1.", ".."});
  SolveRun exact{{1, 10}, quiet, true, {}};
  EXPECT_EQ(DeduceExact(half, exact), SolveOutcome::Done);
  ASSERT_EQ(exact.undecidedShares.size(), 3u);
  for (const UndecidedShare& share : exact.undecidedShares)
    EXPECT_NEAR(share.safeShare, 2.0 / 3.0, 1e-6) << share.col << "," << share.row;
  EXPECT_TRUE(half.findings.next.Any());
}

}  // namespace
}  // namespace quibra
