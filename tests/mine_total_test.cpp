// The mine total a solve counts with when none is typed.
#include "control/mine_total.h"

#include <gtest/gtest.h>

namespace quibra {
namespace {

ReadResult ReadWith(int counter, int flags, int unrecognised) {
  ReadResult read;
  read.mineCounter = counter;
  read.flags = flags;
  read.unrecognised = unrecognised;
  return read;
}

// The counter plus the flags seen; where cells were not read (they may hold
// flags), the level's total when those cells can make up the difference.
TEST(MineTotal, ComesFromTheCounterOrTheLevelThatTheUnreadCellsReach) {
  const struct {
    const char* name;
    ReadResult read;
    int cols, rows;
    double total;
    MineTotalFrom from;
  } cases[] = {
      {"every cell read", ReadWith(0, 93, 0), 30, 16, 93, MineTotalFrom::Counter},
      {"six flags unread", ReadWith(0, 93, 12), 30, 16, 99, MineTotalFrom::Level},
      {"too few unread to reach the level", ReadWith(0, 93, 5), 30, 16, 93, MineTotalFrom::Counter},
      {"a custom total above the level's", ReadWith(20, 100, 4), 30, 16, 120,
       MineTotalFrom::Counter},
      {"no level of that size", ReadWith(3, 30, 9), 20, 12, 33, MineTotalFrom::Counter},
      {"beginner", ReadWith(2, 5, 3), 9, 9, 10, MineTotalFrom::Level},
      {"no counter", ReadResult{}, 16, 16, 40, MineTotalFrom::Level},
  };
  for (const auto& c : cases) {
    const MineTotalChoice choice = ChooseMineTotal("", c.read, c.cols, c.rows);
    EXPECT_EQ(choice.total, c.total) << c.name;
    EXPECT_EQ(choice.from, c.from) << c.name;
  }
  EXPECT_EQ(ChooseMineTotal("50", ReadWith(0, 93, 12), 30, 16).total, 50) << "typed";
}

}  // namespace
}  // namespace quibra
