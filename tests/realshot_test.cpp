// The reader against a real capture of the game (Windows 10, classic art).
#include <gtest/gtest.h>

#include "board/geometry.h"
#include "image/image_file.h"
#include "reader/read_board.h"
#include "solver/deduce.h"
#include "support/recording_window.h"
#include "ui/overlay.h"

namespace quibra {
namespace {

// A won expert game, cropped to the game window: 510 x 367 from (0, 5).
Image WonExpertCapture() {
  Image screen;
  std::string error;
  EXPECT_TRUE(ReadImageFile(QUIBRA_TEST_DATA "/expert-won-win10.png", screen, error)) << error;
  Image window(510, 367);
  window.Blit(screen, 0, -5);
  return window;
}

TEST(RealCapture, WonExpertBoardReadsCompletely) {
  const Image capture = WonExpertCapture();
  const BoardSize size = BoardSizeFromImage(capture.Width(), capture.Height());
  ASSERT_EQ(size, (BoardSize{30, 16}));
  ASSERT_TRUE(WidthFitsLayout98(capture.Width()));
  BoardState b;
  b.slHold = 10;
  b.boardCols = 30;
  b.boardRows = 16;
  ResetBoard(b);
  test::RecordingWindow w;
  EXPECT_TRUE(ReadBoard(b, capture, w));
  EXPECT_TRUE(w.messages.empty());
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
  BoardState b;
  b.slHold = 10;
  b.boardCols = 30;
  b.boardRows = 16;
  ResetBoard(b);
  test::RecordingWindow w;
  ReadBoard(b, capture, w);
  Deduce(b, w);
  Canvas canvas(capture.Width(), capture.Height());
  canvas.SetBackground(capture);
  EXPECT_EQ(DrawMarks(b, canvas), "確定地雷: 99のこり 0ます");
  EXPECT_EQ(DrawnBoxes(canvas, 98).size(), 99u);
  EXPECT_FALSE(b.revealed(1, 1)) << "a finished board is reset";
}

}  // namespace
}  // namespace quibra
