#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "board/game_colours.h"
#include "board/geometry.h"
#include "control/board_analysis.h"
#include "image/scale.h"
#include "painter/game_painter.h"
#include "reader/read_board.h"
#include "support/picture_read.h"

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
    Point p = BoardGeometry::Fixed(layout, 0, 0).CellCorner(c, r);
    img.Set(p.x, p.y, corner);
    img.Set(p.x + 6, p.y + 11, digit);
    img.Set(p.x + 9, p.y + 11, side);
    img.Set(p.x + 6, p.y + 4, upper);
  }
};

// A fresh board with the reader's memory, at the fixed place of the layout.
struct Reading {
  BoardState board;
  ReaderMemory memory;
  Reading(int cols, int rows, int layout = 98) {
    board.geometry = BoardGeometry::Fixed(layout, cols, rows);
    ResetBoard(board, memory);
  }
  ReadResult Read(const Image& capture) { return ReadBoard(board, memory, capture); }
};

// One open cell at (2, 2) of a 3 x 3 board read with the given samples.
struct CellCase {
  const char* name;
  Colour corner, digit, side, upper;
  int clue;  // -1: clue untouched (a light blank; or not read, with a message)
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
      {"light shade of green unknown", LG, kGreen3, kUnknown, kUnknown, -1, true, "33792"},
      {"light gray digit unknown", LG, kGray, kUnknown, kUnknown, -1, true, "8421504"},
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
  // The last read had the cell open with a 5, or closed: a number not read
  // keeps the 5, or leaves the cell closed and unknown (never a number not
  // seen, such as the 0 of a fresh board).
  for (const CellCase& c : cases)
    for (bool openBefore : {true, false}) {
      Capture cap(3, 3);
      cap.Cell(2, 2, c.corner, c.digit, c.side, c.upper);
      Reading bReading(3, 3);
      BoardState& b = bReading.board;
      b.clue(2, 2) = openBefore ? 5 : 0;
      b.revealed(2, 2) = openBefore;
      bReading.memory.prevClue(2, 2) = b.clue(2, 2);
      bReading.memory.prevRevealed(2, 2) = openBefore;
      const std::vector<std::string> messages = ReadMessages(bReading.Read(cap.img));
      const std::string what = std::string(c.name) + (openBefore ? ", open before" : "");
      const bool read = !c.message;
      EXPECT_EQ(b.revealed(2, 2), read || openBefore) << what;
      if (read || openBefore) {
        EXPECT_EQ(b.clue(2, 2), c.clue < 0 ? (openBefore ? 5 : 0) : c.clue) << what;
        EXPECT_EQ(b.pending(2, 2), c.pending) << what;
      }
      if (c.message) {
        ASSERT_EQ(messages.size(), 1u) << what;
        EXPECT_EQ(messages[0], *c.message) << what;
      } else {
        EXPECT_TRUE(messages.empty()) << what;
      }
    }
}

TEST(ReadBoard, DarkDigitSampleOutsideThePictureShowsMinusOne) {
  // Cell (1, 1) of a picture cut just below its corner.
  Image img(40, 100, kWhite);
  img.Set(15, 96, kGray);
  Reading bReading(1, 1);
  const std::vector<std::string> messages = ReadMessages(bReading.Read(img));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "-1");
}

TEST(ReadBoard, FreshGameReportsNoChangeAndNoFrontier) {
  Capture cap(9, 9);
  Reading bReading(9, 9);
  BoardState& b = bReading.board;
  EXPECT_FALSE(bReading.Read(cap.img).changed);
  for (int c = 1; c <= 9; ++c)
    for (int r = 1; r <= 9; ++r) {
      EXPECT_FALSE(b.revealed(c, r));
      EXPECT_FALSE(b.pending(c, r));
      EXPECT_FALSE(b.frontier(c, r));
    }
}

TEST(ReadBoard, OneOpenNumberChangesTheBoardAndMakesItsNeighboursFrontier) {
  Capture cap(4, 3);
  cap.Cell(1, 1, kLightGray, kBlue);
  Reading bReading(4, 3);
  BoardState& b = bReading.board;
  EXPECT_TRUE(bReading.Read(cap.img).changed);
  EXPECT_EQ(bReading.memory.prevClue(1, 1), 1);
  EXPECT_TRUE(b.frontier(2, 1));
  EXPECT_TRUE(b.frontier(1, 2));
  EXPECT_TRUE(b.frontier(2, 2));
  EXPECT_FALSE(b.frontier(1, 1));
  EXPECT_FALSE(b.frontier(3, 1));
  // The same picture again: no change, frontier cleared.
  ResetMarks(b, bReading.memory);
  EXPECT_FALSE(bReading.Read(cap.img).changed);
  EXPECT_FALSE(b.frontier(2, 1));
}

// A new game closes every cell again: the reader says so, and the pass starts
// afresh, so that no number of the old game is kept.
TEST(ReadBoard, ANewGameIsAChangeAndKeepsNothingOfTheOldOne) {
  Capture cap(3, 3);
  cap.Cell(1, 1, kGray, kGreen);
  Reading bReading(3, 3);
  BoardState& b = bReading.board;
  ASSERT_TRUE(bReading.Read(cap.img).changed);
  ResetMarks(b, bReading.memory);
  const ReadResult same = bReading.Read(cap.img);
  EXPECT_FALSE(same.changed);
  EXPECT_FALSE(same.newGame);
  ResetMarks(b, bReading.memory);
  Capture fresh(3, 3);  // a new game: every cell closed
  const PictureRead read = ReadPicture(b, bReading.memory, fresh.img);
  EXPECT_TRUE(read.read.newGame);
  EXPECT_TRUE(read.read.changed) << "the fresh board is drawn";
  EXPECT_EQ(b.clue(1, 1), 0) << "the old game's number is gone";
}

// A cell opened without any number changing (a 0 among open cells) is a change.
TEST(ReadBoard, AnOpenedBlankIsAChange) {
  Capture cap(3, 1);
  cap.Cell(1, 1, kGray, kGreen);
  Reading bReading(3, 1);
  ASSERT_TRUE(bReading.Read(cap.img).changed);
  ResetMarks(bReading.board, bReading.memory);
  cap.Cell(3, 1, kGray, kLightGray, kUnknown, kLightGray);  // a 0
  const ReadResult read = bReading.Read(cap.img);
  EXPECT_TRUE(read.changed);
  EXPECT_FALSE(read.newGame);
}

// The mines a lost game shows, read by the colour tables with the exploded
// one out of the picture (cut off, or under another window): the game is
// lost, and no mine is taken for a black 7.
TEST(ReadBoard, ShownMinesAreALostGameWithoutTheExplodedOne) {
  for (bool lightCorners : {false, true}) {
    GamePicture pic(9, 9);
    pic.lightCorners = lightCorners;
    for (int c = 1; c <= 9; ++c) pic.At(c, 1) = {CellLook::Open, c % 3 == 0 ? 7 : 1};
    pic.At(4, 5) = {CellLook::Mine, 0};
    pic.At(6, 7) = {CellLook::Mine, 0};
    const Image img = PaintGame(pic, 98);
    Reading bReading(9, 9);
    const PictureRead read = ReadPicture(bReading.board, bReading.memory, img);
    EXPECT_TRUE(read.read.lost) << lightCorners;
    EXPECT_TRUE(bReading.board.gameOver) << lightCorners;
    // The same board with no mine shown reads its 7s.
    pic.At(4, 5) = pic.At(6, 7) = {CellLook::Closed, 0};
    Reading fresh(9, 9);
    EXPECT_FALSE(ReadPicture(fresh.board, fresh.memory, PaintGame(pic, 98)).read.lost);
    EXPECT_EQ(fresh.board.clue(3, 1), 7) << lightCorners;
  }
}

TEST(ReadBoard, ExplodedMineEndsTheReadAndLeavesAFreshBoard) {
  Capture cap(5, 2);
  cap.Cell(1, 1, kGray, kBlue);
  cap.Cell(2, 1, kGray, kBlue);
  cap.Cell(3, 1, kRed);
  cap.Cell(4, 1, kGray, kPurple);  // would show a message if it were visited
  Reading bReading(5, 2);
  BoardState& b = bReading.board;
  const PictureRead read = ReadPicture(b, bReading.memory, cap.img);
  EXPECT_TRUE(read.read.lost);
  EXPECT_FALSE(read.read.changed);
  EXPECT_TRUE(read.isBoard);
  EXPECT_TRUE(b.gameOver);
  EXPECT_TRUE(ReadMessages(read.read).empty());
  for (int c = 1; c <= 5; ++c)
    for (int r = 1; r <= 2; ++r) {
      EXPECT_FALSE(b.revealed(c, r));
      EXPECT_EQ(b.clue(c, r), 0);
      EXPECT_FALSE(b.pending(c, r));
    }
  // The next read clears gameOver.
  bReading.Read(Capture(5, 2).img);
  EXPECT_FALSE(b.gameOver);
}

TEST(ReadBoard, UnknownCornerIsAClosedPendingCellThatCanBeFrontier) {
  Capture cap(3, 1);
  cap.Cell(1, 1, kBlack);
  cap.Cell(2, 1, kGray, kBlue);
  Reading bReading(3, 1);
  BoardState& b = bReading.board;
  bReading.Read(cap.img);
  EXPECT_FALSE(b.revealed(1, 1));
  EXPECT_TRUE(b.pending(1, 1));
  EXPECT_TRUE(b.frontier(1, 1));
}

TEST(ReadBoard, Layout2000SamplesEightPixelsLower) {
  Capture cap(2, 2, 2000);
  cap.Cell(2, 2, kGray, kTeal);
  Reading bReading(2, 2, 2000);
  BoardState& b = bReading.board;
  EXPECT_TRUE(bReading.Read(cap.img).changed);
  EXPECT_EQ(b.clue(2, 2), 6);
  Reading as98Reading(2, 2, 98);
  EXPECT_FALSE(as98Reading.Read(cap.img).changed);
}

TEST(FindFrontier, StopsAtTheBoardEdge) {
  // Open cells only in the spare ring must never count.
  Reading bReading(3, 3);
  BoardState& b = bReading.board;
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

// A raised cell read inside an open area of blanks (as a misread would leave
// one) makes its neighbours cells held down by the mouse button, and no
// more: a blank taken for a pressed cell is no raised cell beside the next.
TEST(ReadBoard, OneRaisedCellAmongBlanksClosesOnlyItsNeighbours) {
  GamePicture position(9, 9);
  for (int c = 1; c <= 9; ++c)
    for (int r = 1; r <= 9; ++r) position.At(c, r) = {CellLook::Open, 0};
  position.At(5, 5) = {CellLook::Closed, 0};
  // Scaled, the board is read by its art, where blanks are written last.
  const Image picture = ScaleImage(PaintGame(position, 98), 1.5, ScaleFilter::kSmooth);
  const std::optional<test::PictureRead> read = test::ReadPicture(picture);
  ASSERT_TRUE(read);
  for (int c = 1; c <= 9; ++c)
    for (int r = 1; r <= 9; ++r) {
      const bool nextToTheRaisedCell = std::abs(c - 5) <= 1 && std::abs(r - 5) <= 1;
      EXPECT_EQ(read->board.revealed(c, r), !nextToTheRaisedCell) << c << "," << r;
    }
}

}  // namespace
}  // namespace quibra
