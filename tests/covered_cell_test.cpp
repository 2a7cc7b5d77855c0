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

// A red 3 of a dense painted board at 85 % without smoothing through JPEG 95,
// cell (30, 14): its thin strokes went nearer maroon, and nothing covers any
// of it. Such a cell is the art classifier's to read (which leaves it
// unread): the reader of covered cells takes it for no 5.
TEST(CoveredCell, ACellNothingCoversIsNotReadHere) {
  const CellSamples s = test::SamplesOfColours(R"(
827c80807f847c80837d83817d838180857f7e7f7a81807c82817f7f7e7c80817c80817c7d7d7b817d7e837e82858182
808080c3c1c4c0bebfc0c1bcc0c1bcbebfb9c0bfbdc1c0bec2c2c2c0c0bebfc0bbbfc0bbc8c7c3c1bfc0bfbdc0c4bec0
7d7e80bebec0c5c1c2cbbdbacbbdbad1bebad6b8b8d6b6b7d4b6b6d2b8b7cdbab6cdbab6c6b8b5c3bfbec2c0c3c4bec2
85848ac0c1c6c6bdc0d8b6b7d8b6b77035378934398d2e328d3231843531ebafaeebafaed8b4b4d0c1c4bfbdc0c4bfc5
7e7c81bec2c5c3babddbb7bbdbb7bbf5b0b5ff9ea2ff9b9dff9b99ffa29f853534853534e1b1b1cbb8bac1bfc4c1bec5
84857fbdbfbcc6c2c1cbb8bacbb8bae2b1b4912f30a32727a626259a2925f8a9a5f8a9a5e5b5b1cdbabcc1bfc4c0bfc5
84857fbdbfbcc6c2c1cbb8bacbb8bae2b1b4912f30a32727a626259a2925f8a9a5f8a9a5e5b5b1cdbabcc1bfc4c0bfc5
7d7e76c1c3bec0bfbdc4bfbcc4bfbcd3b7b6f0acadffa6a5ffa1a0ffa6a487322f87322feaafabd0bbbabfbdbec3c2c7
7f7f7dc1c1c1bebebcc1c0bcc1c0bcc8c0bdcbb7b9d5b8badcbab8e3adab8e30318e3031fba5a6d7b8b3c4c1bcc1c1c3
838182c2c0c1c4bfbcc7bcb8c7bcb8c9bebac1c1c3bebfc3bebdbbd8bab8863134863134fca8a8d5b8b0bfbfb7bfbfbf
847f7cc1bcb9cbbcb9ddb7b4ddb7b4613e3ccabebec2c2c2c0c0becebbb7783c3c783c3cebafaecebdb6bbbdb8c4c5c7
84807fc8c2c2cbbbbbdcb4b5dcb4b5dbb4b5c8bcbebebebec0c2bfc6bbb7d7b4b2d7b4b2d7b4b2c8bfbabfc4c0bebfc3
7e7f81bcbbc1c3bec5cbbac0cbbac0cfbec4bfbac0c3c4c8babebdc4c3bfcabcb9cabcb9cdbfbcc0bfbdbbbfc0c0c1c5
7e7f81bcbbc1c3bec5cbbac0cbbac0cfbec4bfbac0c3c4c8babebdc4c3bfcabcb9cabcb9cdbfbcc0bfbdbbbfc0c0c1c5
7c7e7dc3c3cbbdbdc5c1bfc2c1bfc2bebcbfc1c2c6bec2c5babebdbfc1bec1c0bec1c0bec5c4c2babcbbbfc3c4c1c2c4
81827dbfbfbfc0c0c0c0c1bbc0c1bbc1c2bcb9bfbbbdc3c1c1c1c1bfbfbfbfc0c2bfc0c2b9babcc4c4c6c0c0c2bebfc1)",
                                               13.604);
  EXPECT_EQ(ClassifyCoveredCell(s).art, CellArt::kUnknown);
}

}  // namespace
}  // namespace quibra
