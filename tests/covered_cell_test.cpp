#include "reader/covered_cell.h"

#include <gtest/gtest.h>

#include <string>

#include "support/cell_rows.h"

namespace quibra {
namespace {

// Cells sampled from the screen recording of the French XP game, where the
// pointer lies over the board (letters as in support/cell_rows.h).
using test::CellRows;
using test::Replace;
using test::With;

// Frame 44, cell (10, 4): a 1 whose top the pointer's tip covers.
const CellRows kOneUnderTip = {
    "ggggggg#WWWWWWWW", "g......#WWWWWW??", "g......#WWW#.W?g", "g......#WW#g#WW#",
    "g......#W#g.?.W?", "g.....BN#B..g#W.", "g....BBBBB...?.W", "g......BBB....#g",
    "g......BBB......", "g......BBB......", "g......BBB......", "g....BBBBBBB....",
    "g....BBBBBBB....", "g...............", "g...............", "g..............."};

// Frame 49, cell (7, 11): a 2 whose right half the pointer covers.
const CellRows kTwoHalfCovered = {
    "ggggggg#WWWWWWW#", "g......#WWWWWWWW", "g......#WWWWWWWW", "g...GGG#WWWWWWWW",
    "g..GGGG#WWWWWW??", "g..GGG.#WWW#.W?g", "g......#WW#G#WW#", "g......#W#GG?.W?",
    "g.....G##GG.g#W.", "g...GGGGG....?.W", "g..GGGG.......#g", "g..GGGGGGGGGG...",
    "g..GGGGGGGGGG...", "g...............", "g...............", "g..............."};

// Frame 142, cell (6, 9): a 3 whose grid line the pointer mostly covers; its
// outline's blend with the red is maroon.
const CellRows kThreeLineCovered = {
    "g#WWWWW#gggggggg", "g#WWWWWW?g......", "g#WWWWWWW?g.....", "g#WWWWWWWWMR....",
    "g#WWWWWWWWWMR...", "g#WWWWWWWWWWM...", "g#WWWWWW??MMM...", "g#WWW#.WMMRR....",
    "g#WW#g#WW#RR....", "g#W#g.?.W?MRR...", "g?#g..g#W.#RR...", "g..RRRRM.W#RR...",
    "g..RRRRR#MRR....", "g...............", "g...............", "g..............."};

// Frame 6, cell (16, 1): a blank, the pointer at its lower right.
const CellRows kBlankPointerLow = {
    "gggggggggggggggg", "g...............", "g...............", "g...............",
    "g...............", "g...............", "g.......#g......", "g.......#?g.....",
    "g.......#W?g....", "g.......#WW?g...", "g.......#WWW?g..", "g.......#WWWW?g.",
    "g.......#WWWWW?g", "g.......#WWWWWW?", "g.......#WWWWWWW", "g.......#WWWWWWW"};

// Frame 44, cell (10, 3): a blank, the pointer's tip next to (6, 4), where a
// 7 would show its top bar.
const CellRows kBlankTipAtTheSevensBar = {
    "gggggggggggggggg", "g...............", "g...............", "g...............",
    "g...............", "g......#g.......", "g......#?g......", "g......#W?g.....",
    "g......#WW?g....", "g......#WWW?g...", "g......#WWWW?g..", "g......#WWWWW?g.",
    "g......#WWWWWW?g", "g......#WWWWWWW?", "g......#WWWWWWWW", "g......#WWWWWWWW"};

// Frame 103, cell (12, 7): a closed cell, the pointer over its top left.
const CellRows kClosedUnderPointer = {
    "WWWWWWWWWWWWWWW.", ".WWWWWWWWWWWWW.g", "?.............gg", "W?g...........gg",
    "WW?g..........gg", "WWW?g.........gg", "WWWW?g........gg", "WWWWW?g.......gg",
    "WWWWWW?g......gg", "WWWWWWW?g.....gg", "WWWWWWWW?.....gg", "WWWW?????.....gg",
    "W#.W?g........gg", "#.#WW#........gg", "..#.W#gggggggggg", ".gg#W.#ggggggggg"};

TEST(CoveredCell, ReadsWhatTheUncoveredSamplesSettle) {
  const struct {
    const char* name;
    CellRows rows;
    CellArt art;
    int number;
  } cases[] = {
      {"a 1 under the tip", kOneUnderTip, CellArt::kOpen, 1},
      {"a 2 half covered", kTwoHalfCovered, CellArt::kOpen, 2},
      {"a 3, its grid line covered", kThreeLineCovered, CellArt::kOpen, 3},
      {"a blank, both ink points seen", kBlankPointerLow, CellArt::kOpen, 0},
      {"a closed cell", kClosedUnderPointer, CellArt::kClosed, 0},
  };
  for (const auto& c : cases) {
    const CellReading reading = ClassifyCoveredCell(test::SamplesOf(c.rows));
    EXPECT_EQ(reading.art, c.art) << c.name;
    EXPECT_EQ(reading.number, c.number) << c.name;
  }
}

TEST(CoveredCell, RefusesWhatTheCoverCouldHide) {
  const struct {
    const char* name;
    CellRows rows;
    CellArt art;
  } cases[] = {
      // A 7 is black like the pointer's outline: a blank is read only where
      // (6, 4) and (6, 11) are seen; otherwise the cell is open, its number
      // not known (the board may settle it).
      {"a blank whose (6, 4) is covered", kBlankTipAtTheSevensBar, CellArt::kOpenNumberCovered},
      {"a 7's bar beside the pointer", With(kBlankPointerLow, 4, 3, "########"),
       CellArt::kOpenNumberCovered},
      // The exploded mine's red ground is no 3.
      {"the exploded mine", Replace(kOneUnderTip, '.', 'R'), CellArt::kUnknown},
      // Two colours seen: the blend of the outline and a digit.
      {"a second colour", With(kOneUnderTip, 7, 9, "N"), CellArt::kUnknown},
      {"two samples of a colour", With(kBlankPointerLow, 3, 3, "BB"), CellArt::kUnknown},
      {"all covered", Replace(kBlankPointerLow, '.', '?'), CellArt::kUnknown},
      // The grid line mostly covered and a raised cell's dark edge at the
      // bottom: no open cell.
      {"a dark bottom edge",
       With(With(kThreeLineCovered, 1, 14, "ggggggggggggggg"), 1, 15, "ggggggggggggggg"),
       CellArt::kUnknown},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ClassifyCoveredCell(test::SamplesOf(c.rows)).art, c.art) << c.name;
}

// A 1 in a cell shrunk to 8.7 pixels and saved as JPEG (cell (14, 5) of a
// still at 54 %): its strokes darkened towards navy, the left of its foot to
// black, which passes for a cover over the very place that tells a 1 from a
// 4. In cells this small a colour off the game's own names no twin digit
// without its shape; at the game's size the colour still reads.
TEST(CoveredCell, ASmallDarkenedOneWhoseFootLooksCoveredIsNoFour) {
  const CellRows rows = {
      "gggggggggggggggg", "g...............", "g...............", "g....NNNN.......",
      "g....NNNN.......", "g....NNNN.......", "g....NNNN.......", "g......NN.......",
      "g......NN.......", "g......NN.......", "g......NN.......", "g....##NNNN.....",
      "g...............", "g...............", "g...............", "g..............."};
  CellSamples samples = test::SamplesOf(rows);
  for (std::size_t i = 0; i < samples.art.size(); ++i)
    if (samples.art[i] == ArtColour::kNavy) samples.colour[i] = Rgb(32, 17, 120);
  samples.pitch = 8.66;
  EXPECT_EQ(ClassifyCoveredCell(samples).art, CellArt::kUnknown);
  samples.pitch = 16;
  const CellReading full = ClassifyCoveredCell(samples);
  EXPECT_EQ(full.art, CellArt::kOpen);
  EXPECT_EQ(full.number, 4);
}

// A 3 in a cell shrunk to 8.7 pixels without smoothing (cell (29, 9) of the
// web-safe frame at 54 %), sampled a pixel off its art: no grid line at its
// top or left, its right neighbour's line at its right and the highlight of
// the raised cell below along its bottom. That white passes for a cover, and
// what is left looks like a flagged raised cell's edges. In cells this small
// it is no raised cell; at the game's size, under the pointer, it is one.
TEST(CoveredCell, ASmallCellAPixelOffItsArtIsNoRaisedCell) {
  const CellRows rows = {
      "..............gg", "..............gg", ".RRRRRRRRR....gg", ".RRRRRRRRR....gg",
      ".RRRRRRRRRRR..gg", ".RRRRRRRRRRR..gg", ".........RRR..gg", ".........RRR..gg",
      ".....RRRRR....gg", ".........RRR..gg", ".........RRR..gg", ".RRRRRRRRR....gg",
      ".RRRRRRRRR....gg", "..............gg", "..............gg", "WWWWWWWWWWWWWWgg"};
  CellSamples samples = test::SamplesOf(rows);
  samples.pitch = 8.66;
  EXPECT_NE(ClassifyCoveredCell(samples).art, CellArt::kClosed);
  samples.pitch = 16;
  EXPECT_EQ(ClassifyCoveredCell(samples).art, CellArt::kClosed);
}

}  // namespace
}  // namespace quibra
