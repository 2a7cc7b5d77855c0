/*
 * Checks how the board's grids are sized and cleared, and the arithmetic that links pixels, cells
 * and image sizes. The reset tests fill a BoardState and a ReaderMemory through ResetBoard, then
 * look at grid bounds and contents. The geometry tests need no board: they pass fixed layouts and
 * sizes to the functions and compare the results with values worked out by hand.
 */
#include <gtest/gtest.h>

#include "board/board_state.h"
#include "board/geometry.h"

namespace quibra {
namespace {

TEST(BoardState, ResetOfAnEmptyBoardGivesTwoByTwoGridsAndOneProbability) {
  BoardState b;
  ReaderMemory memory;
  ResetBoard(b, memory);
  // With no columns or rows set, these grids still span 0 to 1: they reach one past the last cell
  // on each axis, while mineProb stops at the last cell.
  for (const Grid<bool>* g : {&b.revealed, &b.frontier, &b.pending}) {
    EXPECT_EQ(g->LastCol(), 1);
    EXPECT_EQ(g->LastRow(), 1);
  }
  for (const Grid<std::int16_t>* g : {&b.clue, &b.mark, &memory.prevClue}) {
    EXPECT_EQ(g->LastCol(), 1);
    EXPECT_EQ(g->LastRow(), 1);
  }
  EXPECT_EQ(b.mineProb.LastCol(), 0);
  EXPECT_EQ(b.mineProb.LastRow(), 0);
  EXPECT_EQ(b.mineProb(0, 0), -1.0f);
}

TEST(BoardState, ResetBoardSizesTheRingAndClearsEverything) {
  BoardState b;
  // The geometry has to be set before ResetBoard, which takes the grid sizes from it.
  b.geometry = BoardGeometry::Fixed(kLayout98, 30, 16);
  ReaderMemory memory;
  ResetBoard(b, memory);
  EXPECT_EQ(b.clue.LastCol(), 31);
  EXPECT_EQ(b.clue.LastRow(), 17);
  EXPECT_EQ(b.mineProb.LastCol(), 30);
  EXPECT_EQ(b.mineProb.LastRow(), 16);
  for (int c = 0; c <= 30; ++c)
    for (int r = 0; r <= 16; ++r) EXPECT_EQ(b.mineProb(c, r), -1.0f);
  EXPECT_EQ(memory.sizedCols, 30);
  EXPECT_EQ(memory.sizedRows, 16);
}

TEST(BoardState, ResetMarksKeepsCluesPendingFrontierAndProbabilities) {
  BoardState b;
  b.geometry = BoardGeometry::Fixed(kLayout98, 3, 3);
  ReaderMemory memory;
  ResetBoard(b, memory);
  b.revealed(1, 1) = true;
  b.mark(2, 2) = kMarkMine;
  b.clue(1, 1) = 2;
  memory.prevClue(1, 1) = 2;
  b.pending(1, 1) = true;
  b.frontier(2, 2) = true;
  // 0.5 differs from the -1 that a full reset leaves, so a reset that went too far would show.
  b.mineProb(2, 2) = 0.5f;
  ResetMarks(b, memory);
  EXPECT_FALSE(b.revealed(1, 1));
  EXPECT_EQ(b.mark(2, 2), 0);
  EXPECT_EQ(b.clue(1, 1), 2);
  EXPECT_EQ(memory.prevClue(1, 1), 2);
  EXPECT_TRUE(b.pending(1, 1));
  EXPECT_TRUE(b.frontier(2, 2));
  EXPECT_EQ(b.mineProb(2, 2), 0.5f);
}

// Cells are 16 pixels apart, so column 30 starts at 15 + 29 * 16 = 479. The layouts differ only in
// the top edge, 96 or 104.
TEST(Geometry, CellCornersForBothLayouts) {
  EXPECT_EQ(BoardGeometry::Fixed(98, 0, 0).CellCorner(1, 1), (Point{15, 96}));
  EXPECT_EQ(BoardGeometry::Fixed(2000, 0, 0).CellCorner(1, 1), (Point{15, 104}));
  EXPECT_EQ(BoardGeometry::Fixed(98, 0, 0).CellCorner(30, 16), (Point{479, 336}));
  EXPECT_EQ(BoardGeometry::Fixed(2000, 0, 0).CellCorner(30, 24), (Point{479, 472}));
}

// Left of the board, x = -2 gives (-2 - 15) / 16, floored to -2, plus 1 is column -1; truncation
// would give 0.
TEST(Geometry, PixelToCellUsesFloorDivision) {
  struct Case {
    int x, y, layout;
    CellPos cell;
  } cases[] = {
      {15, 96, 98, {1, 1}},    {30, 111, 98, {1, 1}},   {31, 112, 98, {2, 2}},
      {14, 95, 98, {0, 0}},    {-2, 79, 98, {-1, -1}},  {-1, 64, 98, {0, -1}},
      {15, 104, 2000, {1, 1}}, {15, 103, 2000, {1, 0}}, {494, 351, 98, {30, 16}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BoardGeometry::Fixed(c.layout, 0, 0).PixelToCell(c.x, c.y), c.cell)
        << c.x << "," << c.y << " " << c.layout;
}

// Columns are (outerW - 34) / 16 and rows (outerH - 115) / 16, so 267 gives 152 / 16 = 9.5.
TEST(Geometry, BoardSizeFromTheOuterSizeWithHalvesToEven) {
  // Sizes given as the outer size (image + 4) as the rule states them.
  struct Case {
    int outerW, outerH, cols, rows;
  } cases[] = {
      {178, 259, 9, 9},   {290, 371, 16, 16},
      {514, 371, 30, 16}, {178, 267, 9, 10},  // 9.5 rows round to 10
      {178, 251, 9, 8},                       // 8.5 rows round to 8
      {26, 259, 0, 9},                        // -0.5 columns round to 0
      {25, 259, -1, 9},   {515, 371, 30, 16},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BoardSizeFromImage(c.outerW - 4, c.outerH - 4), (BoardSize{c.cols, c.rows}))
        << c.outerW << "x" << c.outerH;
}

TEST(Geometry, Layout98WidthTestAndSupportedSizes) {
  // 510 is the image width of exactly 30 columns, the widest board supported.
  EXPECT_TRUE(WidthFitsLayout98(510));
  EXPECT_FALSE(WidthFitsLayout98(511));
  EXPECT_TRUE(BoardSizeSupported({1, 1}));
  EXPECT_TRUE(BoardSizeSupported({30, 24}));
  // Each size breaks just one limit: 1 to 30 columns, 1 to 24 rows.
  for (BoardSize bad : {BoardSize{0, 9}, {9, 0}, {31, 9}, {9, 25}, {-1, 9}})
    EXPECT_FALSE(BoardSizeSupported(bad)) << bad.cols << "x" << bad.rows;
  EXPECT_EQ(BoardSizeFromImage(ImageWidthForCols(30), ImageHeightForRows(24)), (BoardSize{30, 24}));
}

}  // namespace
}  // namespace quibra
