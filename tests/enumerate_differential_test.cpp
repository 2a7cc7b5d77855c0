// The fast enumeration against the literal one, on generated positions.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>

#include "reader/read_board.h"
#include "solver/enumerate.h"
#include "solver/enumerate_common.h"
#include "support/board_builder.h"
#include "support/random_position.h"
#include "support/recording_hook.h"

namespace quibra {
namespace {

#if defined(__SANITIZE_ADDRESS__)
// Builds under the address sanitizer run slower, so they get fewer cases; QUIBRA_DIFF_CASES
// overrides either default.
constexpr int kDefaultCases = 120;
#else
constexpr int kDefaultCases = 400;
#endif

// One generated input. Both engines start from copies of it, so neither can see what the other has
// changed.
struct Case {
  BoardState board;
  std::string mineTotal;
  // A positive limit skips longer lists; 0 sets no limit.
  int limit = 0;
  int threshold = 100;
  std::deque<bool> answers;
  std::string description;
};

// All draws come from the one shared generator, so adding, removing or reordering a draw changes
// this case and those after it. The index itself only picks which cases are inconsistent: 0, 3, 6
// and so on.
Case MakeCase(std::mt19937& rng, int index) {
  auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  // Mostly short lists; one case in six aims at 13 to 20 cells on a larger board.
  const bool longList = uniform(0, 5) == 0;
  const int target = longList ? uniform(13, 20) : uniform(0, 12);
  const int cols = longList ? uniform(8, 11) : uniform(3, 9);
  const int rows = longList ? uniform(8, 11) : uniform(3, 9);
  const int mines =
      longList ? uniform(cols * rows / 8, cols * rows / 5) : uniform(1, cols * rows / 3);
  test::RandomPosition p =
      test::MakeRandomPosition(rng, cols, rows, mines, longList ? uniform(2, 5) : uniform(1, 4));
  Case k;
  k.board = test::BoardOfPosition(p);
  BoardState& b = k.board;
  const bool consistent = index % 3 != 0;
  if (!consistent)  // numbers that need not fit any layout
    for (int c = 1; c <= cols; ++c)
      for (int r = 1; r <= rows; ++r)
        if (b.revealed(c, r) && uniform(0, 2) == 0)
          b.clue(c, r) = static_cast<std::int16_t>(uniform(0, 8));
  // Marks already placed, true or not, and some numbers already settled.
  std::vector<ListedCell> list = FrontierList(b);
  std::shuffle(list.begin(), list.end(), rng);
  // Marking a cell shortens the list. With 15 cells and a target of 12 the first three are marked
  // for certain; from then on each step stops with a chance of four in five, so some lists end
  // below the target.
  for (std::size_t j = 0; j < list.size(); ++j) {
    if (static_cast<int>(list.size() - j) <= target && uniform(0, 4) != 0) break;
    const auto [c, r] = list[j];
    // Even a consistent position gets a coin toss for one mark in four, so a wrong mark can leave
    // its numbers impossible to meet.
    const bool mine = consistent && uniform(0, 3) != 0 ? p.IsMine(c, r) : uniform(0, 1) == 1;
    b.mark(c, r) = mine ? kMarkMine : kMarkSafe;
    b.mineProb(c, r) = mine ? 1.0f : 0.0f;
  }
  for (int c = 1; c <= cols; ++c)
    for (int r = 1; r <= rows; ++r) {
      if (b.revealed(c, r) && uniform(0, 5) == 0) b.pending(c, r) = false;
      if (!b.revealed(c, r) && !b.frontier(c, r) && uniform(0, 8) == 0)
        b.mark(c, r) = uniform(0, 1) ? kMarkMine : kMarkSafe;
      // Stale values on unmarked cells show whether both engines overwrite or keep the same ones.
      if (!b.revealed(c, r) && b.mark(c, r) == 0 && uniform(0, 3) == 0)
        b.mineProb(c, r) = static_cast<float>(uniform(0, 100)) / 100.0f;  // left over
    }
  // Marked cells count as closed too, so closed + 1 below is a total one beyond what the board can
  // hold.
  const int closed = [&] {
    int n = 0;
    for (int c = 1; c <= cols; ++c)
      for (int r = 1; r <= rows; ++r) n += !b.revealed(c, r);
    return n;
  }();
  switch (uniform(0, 7)) {
    case 0:
      k.mineTotal = "0";
      break;
    case 1:
      k.mineTotal = std::to_string(-uniform(1, 5));
      break;
    case 2:
      k.mineTotal = "99";
      break;  // usually more than the board holds
    case 3:
      k.mineTotal = "lots";
      break;
    case 4:
      k.mineTotal = std::to_string(uniform(0, closed)) + ".5";
      break;
    default:
      k.mineTotal = std::to_string(consistent ? mines : uniform(1, closed + 1));
      break;
  }
  // Taken again because the marks above have shortened the list; the limits and thresholds below
  // are set relative to this length.
  const int n = static_cast<int>(FrontierList(b).size());
  switch (uniform(0, 9)) {
    case 0:
      // Kept at 1 or more, since 0 would switch the limit off; a list of one cell or none is
      // therefore not skipped.
      k.limit = std::max(1, n - 1);
      break;  // skipped for its length
    case 1:
      // Warnings start at four cells above the threshold: n = 10 gives 6, which just brings the
      // first one, answered with OK. Lists under four cells stay silent and leave the answer
      // unused.
      k.threshold = std::max(0, n - 4);
      k.answers = {true};
      break;
    case 2:
      // Seven above the threshold reaches the second warning, and here the answer is Cancel, so no
      // combination is tried.
      k.threshold = std::max(0, n - 7);
      k.answers = {false};
      break;
    default:
      k.limit = uniform(0, 1) ? 0 : 30;
      break;
  }
  k.description = "case " + std::to_string(index) + ": " + std::to_string(cols) + "x" +
                  std::to_string(rows) + " n=" + std::to_string(n) + " total=" + k.mineTotal +
                  " limit=" + std::to_string(k.limit) + (consistent ? "" : " inconsistent");
  return k;
}

// The hook set by RunEngine holds a reference to this object, so it is filled in place and must
// not move during the run.
struct EngineRun {
  BoardState board;
  test::RecordingHook window;
  bool lastBusySeen = false;
  SolveOutcome outcome = SolveOutcome::Done;
};

void RunEngine(const Case& k, SolveOutcome (*engine)(BoardState&, SolveRun&, int), EngineRun& run) {
  run.board = k.board;
  run.window.SetMineTotal(k.mineTotal);
  run.window.answers = k.answers;
  run.window.settings.threshold = k.threshold;
  // Each call overwrites the last, because the engines may run events a different number of times
  // and only the final state is comparable.
  run.window.onDoEvents = [&run] { run.lastBusySeen = run.window.counting; };
  run.outcome = engine(run.board, run.window, k.limit);
  run.window.onDoEvents = nullptr;
}

// Stricter than ==: it tells 0.0 from -0.0 and admits no rounding difference between the engines.
bool SameBits(float a, float b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(EnumerateDifferential, FastEqualsLiteralOnGeneratedPositions) {
  const char* env = std::getenv("QUIBRA_DIFF_CASES");
  // Text that atoi can't read gives 0 cases, and the checks after the loop then fail, as 0 is not
  // greater than 0.
  const int cases = env ? std::atoi(env) : kDefaultCases;
  // A fixed seed repeats the same sequence, so the index in a failure's description leads back to
  // its case.
  std::mt19937 rng(20261220);
  int enumerated = 0, withCircles = 0, withoutValid = 0;
  for (int i = 0; i < cases; ++i) {
    const Case k = MakeCase(rng, i);
    EngineRun lit, fast;
    RunEngine(k, EnumerateLiteral, lit);
    RunEngine(k, EnumerateFast, fast);
    SCOPED_TRACE(k.description);
    ASSERT_EQ(fast.board.mark, lit.board.mark);
    // Starts at 0 although cells count from 1, so a stray write to the border is caught too.
    for (int c = 0; c <= k.board.Cols(); ++c)
      for (int r = 0; r <= k.board.Rows(); ++r)
        ASSERT_TRUE(SameBits(fast.board.mineProb(c, r), lit.board.mineProb(c, r)))
            << c << "," << r << ": " << fast.board.mineProb(c, r) << " vs "
            << lit.board.mineProb(c, r);
    ASSERT_EQ(fast.window.counting, lit.window.counting);
    ASSERT_EQ(fast.window.messages, lit.window.messages);
    ASSERT_EQ(fast.outcome, lit.outcome);
    ASSERT_EQ(fast.window.deepOffered, lit.window.deepOffered);
    // Must stop the test on a mismatch, since the loop below indexes both lists by the literal
    // one's size.
    ASSERT_EQ(fast.window.undecidedShares.size(), lit.window.undecidedShares.size());
    for (std::size_t j = 0; j < lit.window.undecidedShares.size(); ++j) {
      ASSERT_EQ(fast.window.undecidedShares[j].col, lit.window.undecidedShares[j].col);
      ASSERT_EQ(fast.window.undecidedShares[j].row, lit.window.undecidedShares[j].row);
      ASSERT_TRUE(SameBits(fast.window.undecidedShares[j].safeShare,
                           lit.window.undecidedShares[j].safeShare));
    }
    // Events run at least once whenever combinations are tried, and busy
    // looks the same from outside at the last of them.
    ASSERT_EQ(fast.window.doEventsCalls > 0, lit.window.doEventsCalls > 0);
    ASSERT_EQ(fast.lastBusySeen, lit.lastBusySeen);
    if (lit.window.doEventsCalls > 0) {
      ++enumerated;
      withCircles += !lit.window.undecidedShares.empty();
      // Judged from the effects: events ran, yet no mark changed and no share was reported.
      withoutValid += lit.board.mark == k.board.mark && lit.window.undecidedShares.empty();
    }
  }
  // The generator reaches every outcome.
  EXPECT_GT(enumerated, cases / 2);
  // With 400 cases the three floors are 200, 40 and 20; a change to the generator that starves one
  // outcome fails here instead of quietly narrowing the comparison.
  EXPECT_GT(withCircles, cases / 10);
  EXPECT_GT(withoutValid, cases / 20);
}

}  // namespace
}  // namespace quibra
