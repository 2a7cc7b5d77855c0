// The reader against a real capture of the game (Windows 10, classic art).
#include <gtest/gtest.h>

#include "board/geometry.h"
#include "image/image_file.h"
#include "reader/read_board.h"
#include "solver/deduce.h"
#include "support/board_builder.h"
#include "support/recording_hook.h"
#include "ui/overlay.h"

namespace quibra {
namespace {

// A screenshot cropped to the game window of `cols` x `rows` cells, whose
// frame starts 5 pixels down the screen.
Image WindowCapture(const char* file, int cols, int rows) {
  Image screen;
  std::string error;
  EXPECT_TRUE(ReadImageFile(std::string(QUIBRA_TEST_DATA "/") + file, screen, error)) << error;
  Image window(ImageWidthForCols(cols), ImageHeightForRows(rows));
  window.Blit(screen, 0, -5);
  return window;
}

// A won expert game: 510 x 367 from (0, 5).
Image WonExpertCapture() {
  return WindowCapture("expert-won-win10.png", 30, 16);
}

TEST(RealCapture, WonExpertBoardReadsCompletely) {
  const Image capture = WonExpertCapture();
  const BoardSize size = BoardSizeFromImage(capture.Width(), capture.Height());
  ASSERT_EQ(size, (BoardSize{30, 16}));
  ASSERT_TRUE(WidthFitsLayout98(capture.Width()));
  BoardState b = test::BoardForPicture(capture);
  test::RecordingHook w;
  const ReadResult read = test::ReadInto(b, capture);
  EXPECT_TRUE(read.changed);
  EXPECT_TRUE(ReadMessages(read).empty());
  int closed = 0;
  for (int c = 1; c <= 30; ++c)
    for (int r = 1; r <= 16; ++r) closed += !b.revealed(c, r);
  EXPECT_EQ(closed, 99);
  // Top-left corner of the real board: 1, closed, 1, 1, closed, 1, blank.
  const int firstRow[7] = {1, -1, 1, 1, -1, 1, 0};
  for (int c = 1; c <= 7; ++c) {
    EXPECT_EQ(b.revealed(c, 1), firstRow[c - 1] >= 0) << c;
    if (firstRow[c - 1] >= 0) {
      EXPECT_EQ(b.clue(c, 1), firstRow[c - 1]) << c;
    }
  }
  // Every closed cell of a won game is a mine, so every number counts them.
  for (int c = 1; c <= 30; ++c)
    for (int r = 1; r <= 16; ++r) {
      if (!b.revealed(c, r)) continue;
      int around = 0;
      for (int k = c - 1; k <= c + 1; ++k)
        for (int l = r - 1; l <= r + 1; ++l) around += b.OnBoard(k, l) && !b.revealed(k, l);
      EXPECT_EQ(b.clue(c, r), around) << c << "," << r;
    }
}

TEST(RealCapture, WonExpertBoardIsAllMinesAndThenFinished) {
  const Image capture = WonExpertCapture();
  BoardState b = test::BoardForPicture(capture);
  test::RecordingHook w;
  test::ReadInto(b, capture);
  Deduce(b, w);
  Canvas canvas(capture.Width(), capture.Height());
  canvas.SetBackground(capture);
  EXPECT_EQ(DrawMarks(b, canvas), "確定地雷: 99のこり 0ます");
  EXPECT_EQ(DrawnBoxes(canvas, BoardGeometry::Fixed(98, 0, 0)).size(), 99u);
  EXPECT_TRUE(BoardFinished(b)) << "the program starts afresh after drawing it";
}

TEST(RealCapture, WonIntermediateBoardIsAllMines) {
  const Image capture = WindowCapture("intermediate-won-win10.png", 16, 16);
  BoardState b = test::BoardForPicture(capture);
  ASSERT_EQ(b.Cols(), 16);
  test::RecordingHook w;
  const ReadResult read = test::ReadInto(b, capture);
  EXPECT_TRUE(read.changed);
  EXPECT_TRUE(ReadMessages(read).empty());
  Deduce(b, w);
  Canvas canvas(capture.Width(), capture.Height());
  EXPECT_EQ(DrawMarks(b, canvas), "確定地雷: 40のこり 0ます");
}

TEST(RealCapture, TheXpGamesExplodedMineWithItsGrayCornerEndsTheRead) {
  // The XP game's exploded cell (27, 2) keeps the gray grid line at its
  // top-left pixel and is red from (1, 1) inward: the game is lost.
  const Image capture = WindowCapture("expert-lost-win10.png", 30, 16);
  EXPECT_EQ(capture.Sample(16 * 27 - 1, 16 * 2 + 80), Rgb(128, 128, 128));
  EXPECT_EQ(capture.Sample(16 * 27, 16 * 2 + 81), Rgb(255, 0, 0));
  BoardState b = test::BoardForPicture(capture);
  test::RecordingHook w;
  const ReadResult read = test::ReadInto(b, capture);
  EXPECT_FALSE(read.changed);
  EXPECT_TRUE(read.lost);
  EXPECT_TRUE(b.gameOver);
  EXPECT_FALSE(b.revealed(27, 2));
  EXPECT_EQ(b.clue(26, 1), 0) << "the board was reset";
}

}  // namespace
}  // namespace quibra
