// The board locator on painted positions: every display scaling Windows
// offers (nearest or smoothed), each window frame, embedded at random places
// in desktop-sized pictures among other windows.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "board/game_colours.h"
#include "image/scale.h"
#include "locator/board_locator.h"
#include "painter/game_painter.h"
#include "support/close_copy_art.h"
#include "support/data_files.h"
#include "support/picture_read.h"
#include "support/random_position.h"

namespace quibra {
namespace {

using namespace game_colour;

enum class Frame { kClassic, kLuna, kWindows10 };

// The painted game window at the given scale, its classic frame replaced by
// another style's: Luna's blue title bar and borders, or Windows 10's white
// title bar and thin border.
Image GameWindow(const GamePicture& pic, double scale, ScaleFilter filter, Frame frame) {
  const Image painted = PaintGame(pic, 98);
  if (frame == Frame::kClassic) return ScaleImage(painted, scale, filter);
  // The client area and the menu bar under the classic title bar.
  Image client(painted.Width() - 6, painted.Height() - 24);
  client.Blit(painted, -3, -21);
  const Image scaled = ScaleImage(client, scale, filter);
  const int border = frame == Frame::kLuna ? 4 : 1;
  const int title = static_cast<int>(30 * scale);
  const Colour edge = frame == Frame::kLuna ? Rgb(0, 84, 227) : Rgb(170, 170, 170);
  Image window(scaled.Width() + 2 * border, scaled.Height() + title + border, edge);
  window.FillRect(border, border, scaled.Width(), title - border,
                  frame == Frame::kLuna ? Rgb(0, 88, 238) : kWhite);
  window.FillRect(border + 8, title / 3, 60, title / 3, frame == Frame::kLuna ? kWhite : kBlack);
  window.Blit(scaled, border, title);
  return window;
}

// A desktop of the given size with a few other windows on it: grey dialogs
// with raised and sunken panels and lines of text.
Image Desktop(std::mt19937& rng, int w, int h) {
  Image desk(w, h, Rgb(0, 120, 215));
  std::uniform_int_distribution<int> x(0, w - 300), y(0, h - 200);
  for (int i = 0; i < 4; ++i) {
    const int wx = x(rng), wy = y(rng);
    desk.FillRect(wx, wy, 300, 200, kLightGray);
    desk.FillRect(wx, wy, 300, 2, kWhite);
    desk.FillRect(wx, wy + 198, 300, 2, kGray);
    desk.FillRect(wx + 20, wy + 40, 200, 100, kWhite);
    desk.FillRect(wx + 20, wy + 40, 200, 2, kGray);
    desk.FillRect(wx + 20, wy + 40, 2, 100, kGray);
    for (int line = 0; line < 6; ++line)
      desk.FillRect(wx + 30, wy + 50 + 14 * line, 150, 2, kBlack);
  }
  return desk;
}

struct Scaling {
  double scale;
  ScaleFilter filter;
};

TEST(BoardLocator, PaintedPositionsReadBackAtEveryScalingAndFrame) {
  const Scaling scalings[] = {
      {1.0, ScaleFilter::kNearest}, {1.25, ScaleFilter::kSmooth}, {1.25, ScaleFilter::kNearest},
      {1.5, ScaleFilter::kNearest}, {1.5, ScaleFilter::kSmooth},  {1.75, ScaleFilter::kSmooth},
      {2.0, ScaleFilter::kNearest}, {2.0, ScaleFilter::kSmooth},
  };
  std::mt19937 rng(2026);
  int seed = 0;
  for (const Scaling& s : scalings)
    for (Frame frame : {Frame::kClassic, Frame::kLuna, Frame::kWindows10}) {
      ++seed;
      SCOPED_TRACE("scale " + std::to_string(s.scale) + " smooth " +
                   std::to_string(s.filter == ScaleFilter::kSmooth) + " frame " +
                   std::to_string(static_cast<int>(frame)));
      const int cols = seed % 2 ? 30 : 16, rows = 16;
      const test::RandomPosition position = test::MakeRandomPosition(rng, cols, rows, 60, 6);
      const Image window = GameWindow(position.Picture(false), s.scale, s.filter, frame);
      Image desk = Desktop(rng, 1920, 1080);
      const int wx = std::uniform_int_distribution<int>(0, 1920 - window.Width())(rng);
      const int wy = std::uniform_int_distribution<int>(0, 1080 - window.Height())(rng);
      desk.Blit(window, wx, wy);

      const std::optional<test::PictureRead> read = test::ReadPicture(desk);
      if (!read) {
        ADD_FAILURE() << "no board found";
        continue;
      }
      const BoardGeometry& g = read->geometry;
      EXPECT_EQ(g.cols, cols);
      EXPECT_EQ(g.rows, rows);
      EXPECT_NEAR(g.pitch, 16 * s.scale, 0.05);
      if (g.cols != cols || g.rows != rows) continue;  // reported above
      const BoardState& b = read->board;
      EXPECT_TRUE(read->messages.empty()) << read->messages.front();
      int wrong = 0;
      for (int c = 1; c <= cols; ++c)
        for (int r = 1; r <= rows; ++r) {
          const bool open = position.IsOpen(c, r);
          if (b.revealed(c, r) != open || (open && b.clue(c, r) != position.Number(c, r))) ++wrong;
        }
      EXPECT_EQ(wrong, 0);
    }
}

TEST(BoardLocator, PicturesWithoutABoardFindNone) {
  std::mt19937 rng(5);
  const Image pictures[] = {Image(640, 480, kLightGray), Image(640, 480, kGray),
                            Desktop(rng, 1366, 768)};
  for (const Image& picture : pictures) EXPECT_FALSE(FindBoard(picture, {98, 2000}).geometry);
}

// A game window that reaches under the taskbar (a face-grey strip with a
// one-pixel white top edge, scaled with the display) shows only its upper rows:
// the board is seen, but nothing is read; uncovered, it reads.
TEST(BoardLocator, ABoardWhoseLowerRowsAreCoveredIsSeenButNotRead) {
  std::mt19937 rng(11);
  const test::RandomPosition position = test::MakeRandomPosition(rng, 9, 9, 10, 2);
  for (const double scale : {1.0, 2.0}) {
    SCOPED_TRACE(scale);
    const Image window =
        ScaleImage(PaintGame(position.Picture(false), 98), scale, ScaleFilter::kNearest);
    Image desk(static_cast<int>(400 * scale), static_cast<int>(300 * scale), Rgb(58, 110, 165));
    desk.Blit(window, static_cast<int>(20 * scale), static_cast<int>(10 * scale));
    ASSERT_TRUE(FindBoard(desk, {}).geometry);
    EXPECT_EQ(FindBoard(desk, {}).unread.hiddenBelow, 0);
    // The taskbar over the last two rows.
    const int taskbarTop = static_cast<int>((10 + 96 + 16 * 7 + 4) * scale);
    desk.FillRect(0, taskbarTop, desk.Width(), desk.Height(), Rgb(212, 208, 200));
    desk.FillRect(0, taskbarTop + static_cast<int>(scale), desk.Width(), static_cast<int>(scale),
                  kWhite);
    const BoardSearch covered = FindBoard(desk, {});
    EXPECT_FALSE(covered.geometry);
    EXPECT_EQ(covered.unread.hiddenBelow, 1);
  }
}

// A dialog (a light gray body under a navy title bar) over the cells from
// (c0, r0) to (c1, r1), with a few pixels to spare each way; cells outside the
// board put its edges past the board's border.
void PaintDialogOverCells(Image& desk, const BoardGeometry& g, int c0, int r0, int c1, int r1,
                          int s) {
  const Point from = g.CellCorner(c0, r0), to = g.CellCorner(c1 + 1, r1 + 1);
  desk.FillRect(from.x + 3 * s, from.y + 2 * s, to.x - from.x - 6 * s, to.y - from.y - 4 * s,
                kLightGray);
  desk.FillRect(from.x + 3 * s, from.y + 2 * s, to.x - from.x - 6 * s, 18 * s, Rgb(0, 0, 128));
}

// A game window on a desktop, with `margin` pixels of the desktop's blue around it.
Image OnDesktop(const Image& window, int margin) {
  Image desk(window.Width() + 2 * margin, window.Height() + 2 * margin, Rgb(58, 110, 165));
  desk.Blit(window, margin, margin);
  return desk;
}

// A dialog over the middle of the board (its own light gray body, a title
// bar, a button), or a small window over four cells by three: the board is
// seen, its covered cells are named as a rectangle, and nothing is read; at
// 100 % and at 200 %, and in a picture of the game window itself, where the
// board lies at the layout's fixed place (the window's flat face there would
// read as open blank cells).
TEST(BoardLocator, ADialogOverTheBoardIsSeenWithTheCellsItHides) {
  std::mt19937 rng(12);
  const test::RandomPosition position = test::MakeRandomPosition(rng, 30, 16, 99, 4);
  const struct {
    int c0, r0, c1, r1;
    bool button;
  } windows[] = {{8, 5, 20, 11, true}, {10, 6, 13, 8, false}};
  for (const double scale : {1.0, 2.0})
    for (const auto& w : windows)
      for (const int layout : {0, 98}) {
        if (layout && scale != 1) continue;
        SCOPED_TRACE(std::to_string(scale) + "x, cells (" + std::to_string(w.c0) + ", " +
                     std::to_string(w.r0) + ")" + (layout ? ", the fixed layout" : ""));
        Image desk =
            ScaleImage(PaintGame(position.Picture(false), 98), scale, ScaleFilter::kNearest);
        const std::initializer_list<int> fixed = {98, 2000}, located = {};
        const std::initializer_list<int> layouts = layout ? fixed : located;
        const std::optional<BoardGeometry> whole = FindBoard(desk, layouts).geometry;
        ASSERT_TRUE(whole);
        EXPECT_EQ(whole->found, layout ? GeometryFound::kFixed98 : GeometryFound::kLocated);
        const int s = static_cast<int>(scale);
        PaintDialogOverCells(desk, *whole, w.c0, w.r0, w.c1, w.r1, s);
        if (w.button) {
          const Point from = whole->CellCorner(w.c0, w.r0),
                      to = whole->CellCorner(w.c1 + 1, w.r1 + 1);
          desk.FillRect(from.x + 60 * s, to.y - 30 * s, 75 * s, 23 * s, kWhite);
        }
        const BoardSearch search = FindBoard(desk, layouts);
        EXPECT_FALSE(search.geometry);
        ASSERT_EQ(search.unread.coveredBoards, 1);
        EXPECT_EQ(search.unread.covered, (std::vector<CellPos>{{w.c0, w.r0}, {w.c1, w.r1}}));
      }
}

// A window over a side or any corner of the board, across its border, or one
// of a few cells over a board whose other cells are nearly all read: the
// board is seen, the cells it hides are named, and nothing is read. (Over
// the top-left corner, the box is measured from its other three sides; over
// the top side, the part beside the window is no close copy's board.)
TEST(BoardLocator, AWindowOverASideOrACornerOfTheBoardIsSeenWithTheCellsItHides) {
  std::mt19937 rng(12);
  const test::RandomPosition position = test::MakeRandomPosition(rng, 30, 16, 99, 4);
  const struct {
    const char* where;
    int c0, r0, c1, r1;
    CellPos low, high;  // the cells named
  } windows[] = {
      {"over the right side", 22, 5, 33, 11, {22, 5}, {30, 11}},
      {"over the bottom side", 8, 12, 20, 20, {8, 12}, {20, 16}},
      {"over the bottom-left corner", -3, 12, 8, 20, {1, 12}, {8, 16}},
      {"over the bottom-right corner", 24, 12, 33, 20, {24, 12}, {30, 16}},
      {"over the top-left corner", -3, -3, 6, 5, {1, 1}, {6, 5}},
      {"over the top-right corner", 24, -3, 33, 5, {24, 1}, {30, 5}},
      {"over the top side", 8, -3, 20, 5, {8, 1}, {20, 5}},
      {"over the left side", -3, 5, 6, 11, {1, 5}, {6, 11}},
      {"of four cells by three", 10, 6, 13, 8, {10, 6}, {13, 8}},
  };
  for (const double scale : {1.0, 2.0}) {
    const int s = static_cast<int>(scale);
    const Image desk = OnDesktop(
        ScaleImage(PaintGame(position.Picture(false), 98), scale, ScaleFilter::kNearest), 100 * s);
    const std::optional<BoardGeometry> whole = FindBoard(desk, {}).geometry;
    ASSERT_TRUE(whole);
    for (const auto& w : windows) {
      SCOPED_TRACE(std::string(w.where) + " at " + std::to_string(s) + "x");
      Image covered = desk;
      PaintDialogOverCells(covered, *whole, w.c0, w.r0, w.c1, w.r1, s);
      const BoardSearch search = FindBoard(covered, {});
      EXPECT_FALSE(search.geometry);
      ASSERT_EQ(search.unread.coveredBoards, 1);
      EXPECT_EQ(search.unread.covered, (std::vector<CellPos>{w.low, w.high}));
    }
  }
}

// A window wider than the board over its lower rows, its top just under the
// white top edges of a row of raised cells: that white line is no border
// band (it breaks at every cell's corner and where a cell is open), so the
// board is seen with its lower rows hidden, never read as a board of the
// rows above.
TEST(BoardLocator, AWindowUnderARowsWhiteEdgesHidesTheRowsBelow) {
  std::mt19937 rng(12);
  const test::RandomPosition position = test::MakeRandomPosition(rng, 30, 16, 99, 4);
  for (const double scale : {1.0, 2.0}) {
    SCOPED_TRACE(scale);
    const int s = static_cast<int>(scale);
    Image desk = OnDesktop(
        ScaleImage(PaintGame(position.Picture(false), 98), scale, ScaleFilter::kNearest), 100 * s);
    const std::optional<BoardGeometry> whole = FindBoard(desk, {}).geometry;
    ASSERT_TRUE(whole);
    PaintDialogOverCells(desk, *whole, -3, 13, 33, 20, s);
    const BoardSearch search = FindBoard(desk, {});
    EXPECT_FALSE(search.geometry);
    EXPECT_EQ(search.unread.hiddenBelow, 1);
  }
}

// A window of two cells each way, as small as the pointer of a recording:
// the board is read around it, and no cell it covers in part is read as open
// (a raised cell whose white edges it hides keeps its two-pixel dark edges,
// no open cell's one-pixel grid line, and the navy of the title bar no 4).
TEST(BoardLocator, ASmallWindowIsReadAroundAndNoCellUnderItReadsOpen) {
  std::mt19937 rng(12);
  const test::RandomPosition position = test::MakeRandomPosition(rng, 30, 16, 99, 4);
  const Image window = PaintGame(position.Picture(false), 98);
  for (Image picture : {window, OnDesktop(window, 100)}) {
    SCOPED_TRACE(picture.Width());
    const std::optional<BoardGeometry> whole = FindBoard(picture, {}).geometry;
    ASSERT_TRUE(whole);
    PaintDialogOverCells(picture, *whole, 10, 6, 11, 7, 1);
    const std::optional<test::PictureRead> read = test::ReadPicture(picture);
    ASSERT_TRUE(read);
    for (int c = 9; c <= 12; ++c)
      for (int r = 5; r <= 8; ++r) {
        ASSERT_FALSE(position.IsOpen(c, r));
        EXPECT_FALSE(read->board.revealed(c, r)) << c << "," << r;
      }
  }
}

Image CloseCopyArt(const test::RandomPosition& position) {
  return test::CloseCopyArt(position.Picture(false));
}

// The close copy's board measured by the game's border lies a pixel off its
// cells: raised cells read the same, but an open number among them does not.
// At 100 % and smoothed to 110 % and 150 %, every cell of an expert board
// with three lone open cells is read, at the copy's measure.
TEST(BoardLocator, ACloseCopysLoneOpenCellsAreReadAtItsOwnMeasure) {
  std::mt19937 rng(1);
  const test::RandomPosition position = test::MakeRandomPosition(rng, 30, 16, 99, 3);
  const Image art = CloseCopyArt(position);
  for (const double scale : {1.0, 1.1, 1.5}) {
    SCOPED_TRACE(scale);
    const Image picture = scale == 1 ? art : ScaleImage(art, scale, ScaleFilter::kSmooth);
    const std::optional<test::PictureRead> read = test::ReadPicture(picture);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->geometry.closeCopy);
    for (int c = 1; c <= 30; ++c)
      for (int r = 1; r <= 16; ++r) {
        ASSERT_EQ(read->board.revealed(c, r), position.IsOpen(c, r)) << c << "," << r;
        if (position.IsOpen(c, r)) {
          EXPECT_EQ(read->board.clue(c, r), position.Number(c, r)) << c << "," << r;
        }
      }
  }
}

// The same board shrunk to 90 % with smoothing and saved as JPEG by another
// tool (data/scaled/SOURCES.md): its border's outer column, a blend, is too
// light for gray below the first row, and the board is no single row.
TEST(BoardLocator, ACloseCopysBlendedBorderLeadsDownTheWholeBoard) {
  const std::vector<Image> picture =
      test::DataFrames("scaled/close-copy-expert.s90.bilinear.q70.jpg");
  ASSERT_FALSE(picture.empty());
  const BoardSearch search = FindBoard(picture.front(), {});
  ASSERT_TRUE(search.geometry);
  EXPECT_EQ(search.geometry->cols, 30);
  EXPECT_EQ(search.geometry->rows, 16);
}

// The close copy scaled and saved as JPEG by another tool (data/scaled/
// SOURCES.md): its thin border's gray broken by blends and noise, and runs
// of open cells' grid lines inside it or a block of them in its corner, the
// board is found at its whole size and no part of it is taken for a board of
// its own.
TEST(BoardLocator, ACloseCopyScaledByAnotherToolIsFoundWhole) {
  const struct {
    const char* file;
    int cols, rows;
  } cases[] = {
      {"close-copy-custom.s90.catrom.q85.jpg", 24, 20},
      {"close-copy-custom.s90.lanczos.q80.jpg", 24, 20},
      {"close-copy-flags.s300.bilinear.q90.jpg", 30, 16},
      {"close-copy-open.s54.catrom.q95.jpg", 30, 16},
      {"close-copy-custom.s67.bilinear.png", 24, 20},
      {"close-copy-corner.s90.lanczos.q70.jpg", 20, 12},
  };
  for (const auto& c : cases) {
    const std::vector<Image> picture = test::DataFrames(std::string("scaled/") + c.file);
    ASSERT_FALSE(picture.empty()) << c.file;
    const std::vector<LocatedBoard> boards = LocateBoards(picture.front());
    ASSERT_EQ(boards.size(), 1u) << c.file;
    EXPECT_EQ(boards[0].geometry.cols, c.cols) << c.file;
    EXPECT_EQ(boards[0].geometry.rows, c.rows) << c.file;
    EXPECT_GE(10 * boards[0].recognised, 9 * boards[0].Cells()) << c.file;
  }
}

// Shrunk to 54 % without smoothing and saved as JPEG 80 by another tool, the
// close copy's beginner board is measured a pixel inside a raised cell
// (3, 3): its white edges lie just outside the samples, and its dark ones
// pass for a light-corner blank's grid line. No cell reads other than in the
// picture it was shrunk from.
TEST(BoardLocator, ARaisedCellMeasuredAPixelInsideIsNoOpenCell) {
  const std::vector<Image> original = test::DataFrames("scaled/close-copy-beginner.png");
  const std::vector<Image> copy = test::DataFrames("scaled/close-copy-beginner.s54.point.q80.jpg");
  ASSERT_FALSE(original.empty());
  ASSERT_FALSE(copy.empty());
  const std::optional<test::PictureRead> png = test::ReadPicture(original.front());
  const std::optional<test::PictureRead> read = test::ReadPicture(copy.front());
  ASSERT_TRUE(png);
  ASSERT_TRUE(read);
  for (int c = 1; c <= 9; ++c)
    for (int r = 1; r <= 9; ++r) {
      if (!read->board.revealed(c, r)) continue;
      ASSERT_TRUE(png->board.revealed(c, r)) << c << "," << r;
      EXPECT_EQ(read->board.clue(c, r), png->board.clue(c, r)) << c << "," << r;
    }
}

// Every board the locator finds in a close copy of an expert board (in
// tests/data/scaled) is the whole 30 x 16, however many cells a part of it
// reads.
void ExpectNoPartOfTheExpertBoard(const std::string& file) {
  SCOPED_TRACE(file);
  const std::vector<Image> picture = test::DataFrames("scaled/" + file);
  ASSERT_FALSE(picture.empty());
  for (const LocatedBoard& board : LocateBoards(picture.front())) {
    EXPECT_EQ(board.geometry.cols, 30);
    EXPECT_EQ(board.geometry.rows, 16);
  }
}

// Halved with smoothing through JPEG 85, the close copy's one-pixel border
// takes the colour of a green 2 below it, and its top run breaks 24 cells
// along: the box measured from there ends inside the board, where the cells
// go on past its right side, and its 24 x 15 cells are no board.
TEST(BoardLocator, ABoxThatEndsInsideTheBoardIsNoBoard) {
  ExpectNoPartOfTheExpertBoard("close-copy-digits.s50.triangle.q85.jpg");
}

// At 90 % without smoothing through JPEG 70, a grid line of the close copy's
// cells inside the board leads, a corner pixel in, down to the board's bottom
// band: with its right band that bounds a box of the board's last 26 x 15
// cells, past whose top and left the cells go on. It is no board.
TEST(BoardLocator, ABoxFromAGridLineInsideTheBoardIsNoBoard) {
  ExpectNoPartOfTheExpertBoard("close-copy-green.s90.point.q70.jpg");
}

// A box measured from runs inside a board, under the counter's panel a few
// cells wider than it, is no board, however many of its cells it reads (a
// lost close copy at 54 % through JPEG 70: a board of 27 x 14 of its 30 x 16
// was read).
TEST(BoardLocator, ABoxNarrowerThanThePanelAboveItIsNoBoard) {
  ExpectNoPartOfTheExpertBoard("close-copy-lost.s54.triangle.q70.jpg");
}

// The close copy at 100 % and smoothed to 175 %: the board is found and read
// (with the game's border a pixel off, which reads the same).
TEST(BoardLocator, ACloseCopyOfTheGamesArtIsRead) {
  std::mt19937 rng(13);
  const test::RandomPosition position = test::MakeRandomPosition(rng, 16, 16, 40, 3);
  const Image art = CloseCopyArt(position);
  for (const double scale : {1.0, 1.75}) {
    SCOPED_TRACE(scale);
    const Image picture = scale == 1 ? art : ScaleImage(art, scale, ScaleFilter::kSmooth);
    const std::optional<test::PictureRead> read = test::ReadPicture(picture);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->geometry.cols, 16);
    ASSERT_EQ(read->geometry.rows, 16);
    for (int c = 1; c <= 16; ++c)
      for (int r = 1; r <= 16; ++r) {
        const BoardState& b = read->board;
        if (!b.revealed(c, r) && b.pending(c, r) && position.IsOpen(c, r)) continue;  // unread
        ASSERT_EQ(b.revealed(c, r), position.IsOpen(c, r)) << c << "," << r;
        if (b.revealed(c, r)) {
          EXPECT_EQ(b.clue(c, r), position.Number(c, r)) << c << "," << r;
        }
      }
  }
}

// The close copy's board under a dialog (a clone's "game over" box), at
// 100 %, smoothed to 125 % and doubled: seen, with the cells it hides.
TEST(BoardLocator, ACloseCopysBoardUnderADialogIsSeenWithTheCellsItHides) {
  std::mt19937 rng(13);
  const test::RandomPosition position = test::MakeRandomPosition(rng, 16, 16, 40, 3);
  const Image art = CloseCopyArt(position);
  for (const auto& [scale, filter] :
       {std::pair{1.0, ScaleFilter::kNearest}, std::pair{1.25, ScaleFilter::kSmooth},
        std::pair{2.0, ScaleFilter::kNearest}}) {
    SCOPED_TRACE(scale);
    Image picture = scale == 1 ? art : ScaleImage(art, scale, filter);
    const std::optional<BoardGeometry> whole = FindBoard(picture, {}).geometry;
    ASSERT_TRUE(whole);
    PaintDialogOverCells(picture, *whole, 5, 4, 12, 12, static_cast<int>(scale));
    const BoardSearch search = FindBoard(picture, {});
    EXPECT_FALSE(search.geometry);
    ASSERT_EQ(search.unread.coveredBoards, 1);
    EXPECT_EQ(search.unread.covered, (std::vector<CellPos>{{5, 4}, {12, 12}}));
  }
}

// The arrow pointer as a screen recording shows it: '#' outline, 'W' fill,
// its tip at the top left.
constexpr const char* kArrow[] = {
    "#",        "##",       "#W#",       "#WW#",       "#WWW#",       "#WWWW#",
    "#WWWWW#",  "#WWWWWW#", "#WWWWWWW#", "#WWWWWWWW#", "#WWWWW#####", "#WW#WW#",
    "#W# #WW#", "##  #WW#", "#    #WW#", "      #WW#", "       #WW#", "       ##"};

// The arrow drawn with its tip at (x, y), `scale` pixels to one of its own.
void DrawArrow(Image& picture, int x, int y, int scale) {
  for (int row = 0; row < static_cast<int>(std::size(kArrow)); ++row)
    for (int col = 0; kArrow[row][col] != '\0'; ++col) {
      const char ink = kArrow[row][col];
      if (ink != ' ')
        picture.FillRect(x + scale * col, y + scale * row, scale, scale,
                         ink == '#' ? kBlack : kWhite);
    }
}

// A lossless picture with the pointer over the board: the cells around the
// pointer are read from what it leaves in sight, never from its colours; the
// cells it leaves in doubt are named and none is read wrong.
TEST(BoardLocator, APointerOverTheBoardIsReadAround) {
  std::mt19937 rng(5);
  const test::RandomPosition position = test::MakeRandomPosition(rng, 16, 16, 40, 12);
  for (const int scale : {1, 2}) {
    SCOPED_TRACE("scale " + std::to_string(scale));
    Image desk = Desktop(rng, 1000, 900);
    desk.Blit(ScaleImage(PaintGame(position.Picture(false), 98), scale, ScaleFilter::kNearest), 100,
              50);
    const Point origin{100 + 15 * scale, 50 + 96 * scale};
    const int pitch = 16 * scale;
    // The tip over each cell in turn, a new picture each time.
    int read = 0, doubtful = 0;
    for (int c = 1; c <= 16; ++c)
      for (int r = 1; r <= 16; ++r) {
        Image picture = desk;
        DrawArrow(picture, origin.x + pitch * (c - 1) + 6 * scale,
                  origin.y + pitch * (r - 1) + 5 * scale, scale);
        const std::optional<test::PictureRead> shown = test::ReadPicture(picture);
        ASSERT_TRUE(shown);
        ASSERT_EQ(shown->geometry.CellCorner(1, 1), origin);
        const BoardState& b = shown->board;
        const std::string unread = shown->messages.empty() ? "" : shown->messages.front();
        auto named = [&unread](int k, int l) {
          return unread.find("(" + std::to_string(k) + ", " + std::to_string(l) + ")") !=
                 std::string::npos;
        };
        (named(c, r) ? doubtful : read) += 1;
        for (int k = 1; k <= 16; ++k)
          for (int l = 1; l <= 16; ++l) {
            if (named(k, l)) continue;
            const bool open = position.IsOpen(k, l);
            EXPECT_EQ(b.revealed(k, l), open)
                << "tip at " << c << "," << r << ": " << k << "," << l;
            if (open) {
              EXPECT_EQ(b.clue(k, l), position.Number(k, l))
                  << "tip at " << c << "," << r << ": " << k << "," << l;
            }
          }
      }
    // A cell is left in doubt only where the pointer hides what would tell
    // its art (a blank next to a closed cell, or a 7, under the tip).
    EXPECT_GT(read, 10 * doubtful);
  }
}

// Apart, and side by side with the smaller one's board beside the larger's
// rows (the scan passes over the inside of a board it has found, and must
// go on beyond it).
TEST(BoardLocator, OfTwoGameWindowsTheLargerIsTaken) {
  std::mt19937 rng(8);
  const test::RandomPosition small = test::MakeRandomPosition(rng, 9, 9, 10, 2);
  const test::RandomPosition large = test::MakeRandomPosition(rng, 16, 16, 40, 3);
  const struct { Point small, large; } places[] = {{{20, 20}, {600, 300}}, {{400, 150}, {20, 20}}};
  for (const auto& at : places) {
    Image desk = Desktop(rng, 1366, 768);
    desk.Blit(PaintGame(small.Picture(false), 98), at.small.x, at.small.y);
    desk.Blit(PaintGame(large.Picture(false), 98), at.large.x, at.large.y);
    const BoardSearch search = FindBoard(desk, {98});
    ASSERT_TRUE(search.geometry);
    EXPECT_EQ(search.boardsFound, 2) << at.small.x;
    EXPECT_EQ(search.geometry->cols, 16);
    EXPECT_EQ(search.geometry->CellCorner(1, 1), (Point{at.large.x + 15, at.large.y + 96}));
  }
}

}  // namespace
}  // namespace quibra
