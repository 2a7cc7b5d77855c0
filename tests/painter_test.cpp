/*
 * Paints game pictures from known positions and checks that the reader and the solver recover
 * them. A random position is painted, read into a board and compared cell by cell, then deduced
 * and its marks held against the real mines. Fixed pictures cover the size and the looks that
 * carry no number.
 */
#include <gtest/gtest.h>

#include <random>

#include "board/game_colours.h"
#include "board/geometry.h"
#include "painter/game_painter.h"
#include "reader/read_board.h"
#include "solver/deduce.h"
#include "support/board_builder.h"
#include "support/random_position.h"
#include "support/recording_hook.h"

namespace quibra {
namespace {

TEST(GamePainter, PictureSizeGivesTheBoardSizeInBothLayouts) {
  for (int layout : {98, 2000})
    for (auto [cols, rows] : {std::pair{9, 9}, {16, 16}, {30, 16}, {1, 1}, {30, 24}}) {
      // The frame adds 30 pixels across and 111 down to the 16-pixel cells, so 9 by 9 gives 174 by
      // 255 in either layout.
      Image img = PaintGame(GamePicture(cols, rows), layout);
      EXPECT_EQ(img.Width(), 16 * cols + 30);
      EXPECT_EQ(img.Height(), 16 * rows + 111);
      EXPECT_EQ(BoardSizeFromImage(img.Width(), img.Height()), (BoardSize{cols, rows}));
      EXPECT_TRUE(WidthFitsLayout98(img.Width()));
    }
}

TEST(GamePainter, RandomPositionsReadBackAsPaintedAndAreNeverMisjudged) {
  std::mt19937 rng(2024);
  struct Level {
    int cols, rows, mines;
  } levels[] = {{9, 9, 10}, {16, 16, 40}, {30, 16, 99}, {12, 24, 50}};
  int decided = 0;
  for (int round = 0; round < 48; ++round) {
    const Level level = levels[round % 4];
    // Level and layout both follow the round, so 9x9 and 30x16 are painted in layout 98, the other
    // two in 2000.
    const int layout = round % 2 ? 2000 : 98;
    const bool light = (round / 2) % 2;
    test::RandomPosition p =
        test::MakeRandomPosition(rng, level.cols, level.rows, level.mines, 1 + round % 5);
    const Image picture = PaintGame(p.Picture(light), layout);
    BoardState b = test::BoardForPicture(picture, layout);
    test::RecordingHook w;
    w.SetMineTotal(std::to_string(level.mines));
    EXPECT_TRUE(ReadMessages(test::ReadInto(b, picture)).empty());
    for (int c = 1; c <= level.cols; ++c)
      for (int r = 1; r <= level.rows; ++r) {
        // Stops at the first misread cell, since marks deduced from a wrongly read board would
        // prove nothing.
        ASSERT_EQ(b.revealed(c, r), p.IsOpen(c, r)) << c << "," << r << " round " << round;
        if (p.IsOpen(c, r)) {
          ASSERT_EQ(b.clue(c, r), p.Number(c, r)) << c << "," << r;
        }
      }
    Deduce(b, w);
    for (int c = 1; c <= level.cols; ++c)
      for (int r = 1; r <= level.rows; ++r) {
        if (b.mark(c, r) != 0) ++decided;
        // Only a wrong mark fails here. An undecided cell passes, so the count of marks after the
        // rounds keeps a solver that marks nothing from passing.
        if (p.IsMine(c, r)) {
          EXPECT_NE(b.mark(c, r), kMarkSafe) << c << "," << r;
        } else {
          EXPECT_NE(b.mark(c, r), kMarkMine) << c << "," << r;
        }
      }
  }
  EXPECT_GT(decided, 100);
}

TEST(GamePainter, ExplodedMineIsSeenAndFlagsAndShownMinesAreNotNumbers) {
  GamePicture pic(5, 5);
  pic.At(1, 1) = {CellLook::Flagged, 0};
  pic.At(2, 1) = {CellLook::Open, 0};
  pic.At(4, 4) = {CellLook::Exploded, 0};
  const Image img = PaintGame(pic, 98);
  EXPECT_EQ(img.Sample(15, 96), game_colour::kWhite);  // a flag sits on a closed cell
  BoardState b = test::BoardForPicture(img, 98);
  test::RecordingHook w;
  const ReadResult read = test::ReadInto(b, img);
  EXPECT_FALSE(read.changed);
  EXPECT_TRUE(read.lost);
  EXPECT_TRUE(b.gameOver);
}

}  // namespace
}  // namespace quibra
