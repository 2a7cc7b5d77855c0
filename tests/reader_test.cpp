#include <gtest/gtest.h>

#include <optional>

#include "board/game_colours.h"
#include "board/geometry.h"
#include "reader/read_board.h"
#include "support/recording_window.h"

namespace quibra {
namespace {

using namespace game_colour;

constexpr Colour kUnknown = Rgb(1, 2, 3);  // a colour no table knows

// A capture of a board where only the reader's sample points are painted.
struct Capture {
  int cols, rows, layout;
  Image img;
  Capture(int c, int r, int layout = 98)
      : cols(c),
        rows(r),
        layout(layout),
        img(ImageWidthForCols(c), ImageHeightForRows(r) + LayoutOffset(layout), kWhite) {}
  void Cell(int c, int r, Colour corner, Colour digit = kUnknown, Colour side = kUnknown,
            Colour upper = kUnknown) {
    Point p = CellCorner(c, r, layout);
    img.Set(p.x, p.y, corner);
    img.Set(p.x + 6, p.y + 11, digit);
    img.Set(p.x + 9, p.y + 11, side);
    img.Set(p.x + 6, p.y + 4, upper);
  }
};

BoardState FreshBoard(int cols, int rows, int layout = 98) {
  BoardState b;
  b.boardCols = static_cast<std::int16_t>(cols);
  b.boardRows = static_cast<std::int16_t>(rows);
  b.layoutVer = static_cast<std::int16_t>(layout);
  ResetBoard(b);
  return b;
}

// One open cell at (2, 2) of a 3 x 3 board read with the given samples.
struct CellCase {
  const char* name;
  Colour corner, digit, side, upper;
  int clue;  // -1: clue untouched (stays at its old value 5)
  bool pending;
  std::optional<std::string> message;
};

TEST(ReadBoard, ColourTablesOfOpenCells) {
  const Colour LG = kLightGray;
  const CellCase cases[] = {
      {"light 1", LG, kBlue, kUnknown, kUnknown, 1, true, {}},
      {"light 2", LG, kGreen, kUnknown, kUnknown, 2, true, {}},
      {"light 3", LG, kRed, kUnknown, kUnknown, 3, true, {}},
      {"light 4", LG, LG, kNavy, kUnknown, 4, true, {}},
      {"light blank", LG, LG, LG, kUnknown, -1, false, {}},
      {"light 5", LG, kMaroon, kUnknown, kUnknown, 5, true, {}},
      {"light 6", LG, kTeal, kUnknown, kUnknown, 6, true, {}},
      {"light 7", LG, kPurple, kUnknown, kUnknown, 7, true, {}},
      {"light 8 is black", LG, kBlack, kUnknown, kUnknown, 8, true, {}},
      {"light shade of green unknown", LG, kGreen3, kUnknown, kUnknown, -1, true, {}},
      {"light gray digit unknown", LG, kGray, kUnknown, kUnknown, -1, true, {}},
      {"dark 1", kGray, kBlue, kUnknown, kUnknown, 1, true, {}},
      {"dark 2", kGray, kGreen, kUnknown, kUnknown, 2, true, {}},
      {"dark 2 shade", kGray2, kGreen2, kUnknown, kUnknown, 2, true, {}},
      {"dark 2 third shade", kGray, kGreen3, kUnknown, kUnknown, 2, true, {}},
      {"dark 3", kGray, kRed, kUnknown, kUnknown, 3, true, {}},
      {"dark 4", kGray, LG, kUnknown, kNavy, 4, true, {}},
      {"dark 5", kGray, kMaroon, kUnknown, kUnknown, 5, true, {}},
      {"dark 5 shade", kGray, kMaroon2, kUnknown, kUnknown, 5, true, {}},
      {"dark 5 third shade", kGray2, kMaroon3, kUnknown, kUnknown, 5, true, {}},
      {"dark 6", kGray, kTeal, kUnknown, kUnknown, 6, true, {}},
      {"dark 7 is black", kGray, kBlack, kUnknown, kUnknown, 7, true, {}},
      {"dark 7 by upper", kGray, LG, kUnknown, kBlack, 7, true, {}},
      {"dark 8 is gray", kGray, kGray, kUnknown, kUnknown, 8, true, {}},
      {"dark 8 gray shade", kGray, kGray2, kUnknown, kUnknown, 8, true, {}},
      {"dark blank writes 0, stays pending", kGray, LG, kUnknown, LG, 0, true, {}},
      {"dark purple unknown", kGray, kPurple, kUnknown, kUnknown, -1, true, "8388736"},
      {"dark upper unknown", kGray, LG, kUnknown, kUnknown, -1, true, "197121"},
  };
  for (const CellCase& c : cases) {
    Capture cap(3, 3);
    cap.Cell(2, 2, c.corner, c.digit, c.side, c.upper);
    BoardState b = FreshBoard(3, 3);
    b.clue(2, 2) = 5;
    b.prevClue(2, 2) = 5;
    test::RecordingWindow w;
    ReadBoard(b, cap.img, w);
    EXPECT_TRUE(b.revealed(2, 2)) << c.name;
    EXPECT_EQ(b.clue(2, 2), c.clue < 0 ? 5 : c.clue) << c.name;
    EXPECT_EQ(b.pending(2, 2), c.pending) << c.name;
    if (c.message) {
      ASSERT_EQ(w.messages.size(), 1u) << c.name;
      EXPECT_EQ(w.messages[0], *c.message) << c.name;
    } else {
      EXPECT_TRUE(w.messages.empty()) << c.name;
    }
  }
}

TEST(ReadBoard, DarkDigitSampleOutsideThePictureShowsMinusOne) {
  // Cell (1, 1) of a picture cut just below its corner.
  Image img(40, 100, kWhite);
  img.Set(15, 96, kGray);
  BoardState b = FreshBoard(1, 1);
  test::RecordingWindow w;
  ReadBoard(b, img, w);
  ASSERT_EQ(w.messages.size(), 1u);
  EXPECT_EQ(w.messages[0], "-1");
}

TEST(ReadBoard, FreshGameReportsNoChangeAndNoFrontier) {
  Capture cap(9, 9);
  BoardState b = FreshBoard(9, 9);
  test::RecordingWindow w;
  EXPECT_FALSE(ReadBoard(b, cap.img, w));
  for (int c = 1; c <= 9; ++c)
    for (int r = 1; r <= 9; ++r) {
      EXPECT_FALSE(b.revealed(c, r));
      EXPECT_FALSE(b.pending(c, r));
      EXPECT_FALSE(b.frontier(c, r));
    }
  EXPECT_EQ(w.backgroundsShown, 0);
}

TEST(ReadBoard, OneOpenNumberChangesTheBoardAndMakesItsNeighboursFrontier) {
  Capture cap(4, 3);
  cap.Cell(1, 1, kLightGray, kBlue);
  BoardState b = FreshBoard(4, 3);
  test::RecordingWindow w;
  EXPECT_TRUE(ReadBoard(b, cap.img, w));
  EXPECT_EQ(w.backgroundsShown, 1);
  EXPECT_EQ(w.background, cap.img);
  EXPECT_EQ(b.prevClue(1, 1), 1);
  EXPECT_TRUE(b.frontier(2, 1));
  EXPECT_TRUE(b.frontier(1, 2));
  EXPECT_TRUE(b.frontier(2, 2));
  EXPECT_FALSE(b.frontier(1, 1));
  EXPECT_FALSE(b.frontier(3, 1));
  // The same picture again: no change, frontier cleared.
  ResetMarks(b);
  EXPECT_FALSE(ReadBoard(b, cap.img, w));
  EXPECT_FALSE(b.frontier(2, 1));
  EXPECT_EQ(w.backgroundsShown, 1);
}

TEST(ReadBoard, ClosedCellsKeepTheirOldCluesSoANewGameIsNoChange) {
  Capture cap(3, 3);
  cap.Cell(1, 1, kGray, kGreen);
  BoardState b = FreshBoard(3, 3);
  test::RecordingWindow w;
  ASSERT_TRUE(ReadBoard(b, cap.img, w));
  ResetMarks(b);
  Capture fresh(3, 3);  // a new game: every cell closed
  EXPECT_FALSE(ReadBoard(b, fresh.img, w));
  EXPECT_EQ(b.clue(1, 1), 2);
}

TEST(ReadBoard, ExplodedMineEndsTheReadAndResetsTheBoard) {
  Capture cap(5, 2);
  cap.Cell(1, 1, kGray, kBlue);
  cap.Cell(2, 1, kGray, kBlue);
  cap.Cell(3, 1, kRed);
  cap.Cell(4, 1, kGray, kPurple);  // would show a message if it were visited
  BoardState b = FreshBoard(5, 2);
  test::RecordingWindow w;
  EXPECT_FALSE(ReadBoard(b, cap.img, w));
  EXPECT_TRUE(b.gameOver);
  EXPECT_EQ(w.hoverCaption, "死んだでしょ");
  EXPECT_TRUE(w.messages.empty());
  EXPECT_EQ(w.backgroundsShown, 0);
  for (int c = 1; c <= 5; ++c)
    for (int r = 1; r <= 2; ++r) {
      EXPECT_FALSE(b.revealed(c, r));
      EXPECT_EQ(b.clue(c, r), 0);
      EXPECT_FALSE(b.pending(c, r));
    }
  // The next read clears gameOver.
  ReadBoard(b, Capture(5, 2).img, w);
  EXPECT_FALSE(b.gameOver);
}

TEST(ReadBoard, UnknownCornerIsAClosedPendingCellThatCanBeFrontier) {
  Capture cap(3, 1);
  cap.Cell(1, 1, kBlack);
  cap.Cell(2, 1, kGray, kBlue);
  BoardState b = FreshBoard(3, 1);
  test::RecordingWindow w;
  ReadBoard(b, cap.img, w);
  EXPECT_FALSE(b.revealed(1, 1));
  EXPECT_TRUE(b.pending(1, 1));
  EXPECT_TRUE(b.frontier(1, 1));
}

TEST(ReadBoard, Layout2000SamplesEightPixelsLower) {
  Capture cap(2, 2, 2000);
  cap.Cell(2, 2, kGray, kTeal);
  BoardState b = FreshBoard(2, 2, 2000);
  test::RecordingWindow w;
  EXPECT_TRUE(ReadBoard(b, cap.img, w));
  EXPECT_EQ(b.clue(2, 2), 6);
  BoardState as98 = FreshBoard(2, 2, 98);
  EXPECT_FALSE(ReadBoard(as98, cap.img, w));
}

TEST(FindFrontier, StopsAtTheBoardEdge) {
  // Open cells only in the spare ring must never count.
  BoardState b = FreshBoard(3, 3);
  b.revealed(0, 1) = true;
  b.revealed(4, 3) = true;
  b.revealed(2, 0) = true;
  b.revealed(3, 2) = true;
  FindFrontier(b);
  EXPECT_FALSE(b.frontier(1, 1));
  EXPECT_FALSE(b.frontier(1, 2));
  EXPECT_TRUE(b.frontier(2, 1));
  EXPECT_TRUE(b.frontier(3, 3));
  EXPECT_FALSE(b.frontier(3, 2));  // open itself
  EXPECT_FALSE(b.frontier(0, 1));
}

}  // namespace
}  // namespace quibra
