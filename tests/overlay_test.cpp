#include "ui/overlay.h"

#include <gtest/gtest.h>

#include "support/board_builder.h"
#include "toolkit/canvas.h"
#include "ui/prob_color.h"

namespace quibra {
namespace {

using test::BoardFromRows;

TEST(ProbColor, RampFromMineToSafe) {
  struct Case {
    float share;
    Colour colour;
  } cases[] = {
      {-0.1f, Rgb(125, 125, 125)}, {0.0f, Rgb(255, 0, 0)},      {0.25f, Rgb(255, 128, 0)},
      {0.5f, Rgb(255, 255, 0)},    {0.75f, Rgb(128, 128, 128)}, {0.9f, Rgb(51, 51, 204)},
      {1.0f, Rgb(0, 0, 255)},      {1.1f, Rgb(125, 125, 125)},  {2.0f, Rgb(125, 125, 125)},
  };
  for (const Case& c : cases) EXPECT_EQ(ProbColor(c.share), c.colour) << c.share;
  // Just above one half, step 3 gives the same yellow: the ramp is continuous.
  EXPECT_EQ(ProbColor(0.5000001f), Rgb(255, 255, 0));
}

TEST(StatusLine, CountsWithOneBlankBeforeEachNumber) {
  EXPECT_EQ(StatusLineText(10, 50), "確定地雷: 10のこり 50ます");
  EXPECT_EQ(StatusLineText(0, 81), "確定地雷: 0のこり 81ます");
}

TEST(DrawMarks, BoxesMarkedCellsAndCountsTheRest) {
  BoardState b = BoardFromRows({"1MS.", "...."});
  Canvas canvas(200, 200);
  EXPECT_EQ(DrawMarks(b, canvas), "確定地雷: 1のこり 5ます");
  ASSERT_EQ(DrawnBoxes(canvas, BoardGeometry::Fixed(98, 0, 0)).size(), 2u);
  // Rows outside, columns inside: (2, 1) mine, then (3, 1) safe.
  EXPECT_EQ(DrawnBoxes(canvas, BoardGeometry::Fixed(98, 0, 0))[0], (DrawnBox{2, 1, kMarkMine}));
  EXPECT_EQ(DrawnBoxes(canvas, BoardGeometry::Fixed(98, 0, 0))[1], (DrawnBox{3, 1, kMarkSafe}));
  // Box of (2, 1): corners (31, 96) and (46, 111) in red.
  EXPECT_EQ(canvas.Pixels().Sample(31, 96), Rgb(255, 0, 0));
  EXPECT_EQ(canvas.Pixels().Sample(46, 111), Rgb(255, 0, 0));
  EXPECT_EQ(canvas.Pixels().Sample(47, 96), Rgb(0, 0, 255));
  EXPECT_NE(canvas.Pixels().Sample(38, 103), Rgb(255, 0, 0));  // not filled
}

TEST(DrawMarks, EmptyBoardShowsEveryCellRemaining) {
  BoardState b = BoardFromRows({"...", "..."});
  Canvas canvas(100, 100);
  EXPECT_EQ(DrawMarks(b, canvas), "確定地雷: 0のこり 6ます");
  EXPECT_TRUE(DrawnBoxes(canvas, BoardGeometry::Fixed(98, 0, 0)).empty());
}

TEST(DrawMarks, ABoardIsFinishedWhenEveryCellIsOpenOrAMineButNotWithASafeMarkLeft) {
  BoardState done = BoardFromRows({"1M", "11"});
  Canvas canvas(100, 150);
  EXPECT_EQ(DrawMarks(done, canvas), "確定地雷: 1のこり 0ます");
  EXPECT_TRUE(BoardFinished(done));
  EXPECT_TRUE(done.revealed(1, 1)) << "drawing leaves the board as it was";

  BoardState withSafe = BoardFromRows({"1M", "1S"});
  EXPECT_EQ(DrawMarks(withSafe, canvas), "確定地雷: 1のこり 0ます");
  EXPECT_FALSE(BoardFinished(withSafe));
}

// Numbers that cannot hold get a double outline of their own colour, which is
// no box; the status area adds the finding on a second line.
TEST(DrawMarks, OutlinesConflictingNumbersAndNamesTheFinding) {
  BoardState b = BoardFromRows({"3.", ".."});
  b.findings.contradiction = true;
  b.findings.conflictingNumbers = {{1, 1}};
  Canvas canvas(100, 150);
  const std::string status = DrawMarks(b, canvas);
  EXPECT_TRUE(DrawnBoxes(canvas, BoardGeometry::Fixed(98, 0, 0)).empty());
  // Cell (1, 1) covers (15, 96)..(30, 111): both lines drawn, the inside not.
  for (Point p : {Point{15, 96}, Point{30, 111}, Point{16, 97}, Point{29, 110}})
    EXPECT_EQ(canvas.Pixels().Sample(p.x, p.y), Rgb(220, 0, 90)) << p.x << "," << p.y;
  EXPECT_NE(canvas.Pixels().Sample(22, 103), Rgb(220, 0, 90));
  EXPECT_EQ(StatusAreaText(status, b.findings), "確定地雷: 0のこり 3ます\r\n盤面が矛盾しています");
  EXPECT_EQ(StatusAreaText(status, {}), status);
  SolveFindings misfit;
  misfit.totalMisfit = true;
  EXPECT_EQ(StatusAreaText("S", misfit), "S\r\n地雷の総数が盤面に合いません");
}

TEST(Overlay, Layout2000DrawsEightPixelsLower) {
  for (int layout : {98, 2000}) {
    const int v = layout == 2000 ? 8 : 0;
    Canvas canvas(100, 150);
    DrawBox(canvas, BoardGeometry::Fixed(layout, 0, 0), 1, 1, kMarkSafe);
    EXPECT_EQ(canvas.Pixels().Sample(15, 96 + v), Rgb(0, 0, 255)) << layout;
    EXPECT_EQ(canvas.Pixels().Sample(30, 111 + v), Rgb(0, 0, 255)) << layout;
    Canvas circle(100, 150);
    DrawCircleMark(circle, BoardGeometry::Fixed(layout, 0, 0), 1, 1, Rgb(1, 2, 3));
    // Radius 3 around (22, 103 + v): the outline passes through (25, 103 + v).
    EXPECT_EQ(circle.Pixels().Sample(25, 103 + v), Rgb(1, 2, 3)) << layout;
    EXPECT_EQ(circle.Pixels().Sample(22, 100 + v), Rgb(1, 2, 3)) << layout;
    EXPECT_NE(circle.Pixels().Sample(22, 103 + v), Rgb(1, 2, 3)) << layout;
  }
}

TEST(Canvas, NewBackgroundDropsEarlierMarks) {
  Canvas canvas(50, 150);
  DrawBox(canvas, BoardGeometry::Fixed(98, 0, 0), 1, 1, kMarkMine);
  Image picture(50, 150, Rgb(9, 9, 9));
  canvas.SetBackground(picture);
  EXPECT_TRUE(canvas.Shapes().empty());
  EXPECT_EQ(canvas.Pixels(), picture);
}

// A window shrunk or minimised keeps its whole drawing: smaller sizes keep
// every pixel, and growing back shows the same picture.
TEST(Canvas, ShrinkingKeepsTheDrawingAndGrowingBackShowsItAgain) {
  Canvas canvas(60, 150);
  canvas.SetBackground(Image(60, 150, Rgb(9, 9, 9)));
  DrawBox(canvas, BoardGeometry::Fixed(98, 0, 0), 1, 1, kMarkMine);
  const Image drawn = canvas.Pixels();
  for (auto [w, h] : {std::pair{0, 0}, {20, 30}, {60, 150}}) {
    canvas.Resize(w, h);
    EXPECT_EQ(canvas.Pixels().Sample(15, 96), Rgb(255, 0, 0)) << w << "x" << h;
  }
  EXPECT_EQ(canvas.Pixels(), drawn);
  canvas.Resize(80, 160);  // a larger window: window colour beyond the picture
  EXPECT_EQ(canvas.Pixels().Sample(70, 155), Rgb(212, 208, 200));
  EXPECT_EQ(canvas.Pixels().Sample(15, 96), Rgb(255, 0, 0));
}

}  // namespace
}  // namespace quibra
