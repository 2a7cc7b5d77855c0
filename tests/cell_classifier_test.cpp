// The art classifier on cells of real screenshots saved again with JPEG's
// coarser colour or a reduced palette (letters as in support/cell_rows.h).
#include "reader/cell_classifier.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/cell_rows.h"

namespace quibra {
namespace {

using test::CellRows;
using test::Replace;

// Sorearu@8970f9f at JPEG quality 85, cell (1, 1): a 1 whose strokes went navy.
const CellRows kJpegOne = {
    "gggggggggggggggg", "g...............", "g...............", "g.......NN......",
    "g......NBN......", "g.....NBBN......", "g....NNBBN......", "g......BBN......",
    "g......BBN......", "g......BBN......", "g......BBB......", "g....NBBBBNN....",
    "g....NNNNNNN....", "g...............", "g...............", "g..............."};

// The same at quality 70, cell (10, 7): a 4 with one blue and one white
// sample of JPEG's noise.
const CellRows kJpegFour = {
    "gggggggggggggggg", "g...............", "g...............", "g....NNN.NNN....",
    "g....NNN.NNN....", "g...NNN..NNNW...", "g...NNN..NNN....", "g..NNBNNNNNNN...",
    "g..NNNNNNNNNN...", "g........NNN....", "g........NNN....", "g........NNN....",
    "g........NNN....", "g...............", "g...............", "g..............."};

// The web-safe Expert recording's last frame at JPEG quality 80, cell (1, 9):
// a green 2 gone mostly gray and teal.
const CellRows kWebSafeJpegTwo = {
    "ggggggggggggggg.", "g...............", "g...............", "g...gTgTTTgg....",
    "g..gggTTTgGgg...", "g..ggg....gTT...", "g.........ggg...", "g.......gTTg....",
    "g.....ggggg.....", "g...ggggg.......", "g..gggg.........", "g..gg?GGGTggg...",
    "g..gggGGGTggg...", "g...............", "g...............", "................"};

// Sorearu@3f95880 dithered to 64 colours, cell (5, 10): a maroon 5 dithered
// from a darker and a redder colour.
const CellRows kDitheredFive = {
    "gggggggggggggggg", "g...............", "g...............", "g..MRMMRMMRMM...",
    "g..MRRMRMMRMR...", "g..MMR..........", "g..RMM..........", "g..MMMMRMMRM....",
    "g..RRRMRMMRRM...", "g.........MMR...", "g.........MRM...", "g..MMRMMRMMMR...",
    "g..RMRMMRMRM....", "g...............", "g...............", "g..............."};

// Sorearu@8970f9f, cell (4, 4): a red 3 as the game draws it.
const CellRows kThree = {
    "gggggggggggggggg", "g...............", "g...............", "g..RRRRRRRRR....",
    "g..RRRRRRRRRR...", "g.........RRR...", "g.........RRR...", "g.....RRRRRR....",
    "g.....RRRRRR....", "g.........RRR...", "g.........RRR...", "g..RRRRRRRRRR...",
    "g..RRRRRRRRR....", "g...............", "g...............", "g..............."};

TEST(CellClassifier, ReadsDigitsWhoseColoursJpegOrAPaletteMoved) {
  const struct {
    const char* name;
    CellRows rows;
    CellArt art;
    int number;
  } cases[] = {
      {"a JPEG 1", kJpegOne, CellArt::kOpen, 1},
      {"a JPEG 4", kJpegFour, CellArt::kOpen, 4},
      {"a web-safe JPEG 2", kWebSafeJpegTwo, CellArt::kOpen, 2},
      {"a dithered 5", kDitheredFive, CellArt::kOpen, 5},
      // Where the colours cannot tell twin digits apart, the glyph's shape
      // does: the 1's foot, the 4's crossbar, the 3's open left side.
      {"a 4 with three blue samples", test::With(Replace(kJpegFour, 'W', 'B'), 3, 8, "B"),
       CellArt::kOpen, 4},
      {"a 1 gone all navy", Replace(kJpegOne, 'B', 'N'), CellArt::kOpen, 1},
      {"a 4 gone all blue", Replace(kJpegFour, 'N', 'B'), CellArt::kOpen, 4},
      {"a 3 gone maroon", Replace(kThree, 'R', 'M'), CellArt::kOpen, 3},
      {"a 5 gone red", Replace(kDitheredFive, 'M', 'R'), CellArt::kOpen, 5},
      // Neither tells a 4 whose crossbar's left end is lost from a 1.
      {"a 4 with three blue samples and no crossbar's end",
       test::With(test::With(Replace(kJpegFour, 'W', 'B'), 3, 7, ".."), 3, 8, "..B"),
       CellArt::kUnknown, 0},
      // A 4 that a 32-colour palette made black has no mine's gleam.
      {"a black 4", Replace(Replace(kJpegFour, 'N', '#'), 'B', '#'), CellArt::kUnknown, 0},
  };
  for (const auto& c : cases) {
    const CellReading reading = ClassifyCell(test::SamplesOf(c.rows));
    EXPECT_EQ(static_cast<int>(reading.art), static_cast<int>(c.art)) << c.name;
    EXPECT_EQ(reading.number, c.number) << c.name;
  }
}

// Four raised cells sampled as one, as a board at half the size it is
// measured at shows: raised edges outside, but white edges in the middle.
TEST(CellClassifier, FourRaisedCellsSampledAsOneAreNoRaisedCell) {
  const std::string top = "WWWWWWWgWWWWWWWg", inside = "W......gW......g",
                    bottom = "WgggggggWggggggg";
  CellRows block;
  for (int y = 0; y < 16; ++y)
    block[static_cast<std::size_t>(y)] = y % 8 == 0 ? top : y % 8 == 7 ? bottom : inside;
  EXPECT_EQ(ClassifyCell(test::SamplesOf(block)).art, CellArt::kUnknown);
  // A pointer's white in the middle, outlined in black, is drawn over one raised cell.
  CellRows raised;
  for (int y = 0; y < 16; ++y)
    raised[static_cast<std::size_t>(y)] = y < 2    ? "WWWWWWWWWWWWWWWg"
                                          : y > 13 ? "WWgggggggggggggg"
                                                   : "WW............gg";
  EXPECT_EQ(ClassifyCell(test::SamplesOf(raised)).art, CellArt::kClosed);
  raised = test::With(test::With(raised, 6, 6, "#WW#"), 6, 7, "#WW#");
  EXPECT_EQ(ClassifyCell(test::SamplesOf(raised)).art, CellArt::kClosed);
}

// A small cell (54 %) of a thin stroke that JPEG's coarser colour split: a
// core darkened to navy ('n') and its blue spread over the pale pixels
// around it ('b'). Samples alone cannot tell a 1 from a 4 there, the cell's
// chroma as a whole can; a navy with no blue beside it is a 4, and a stroke
// between the two is left unread.
TEST(CellClassifier, ASmallCellsChromaTellsTwinsItsSamplesCannot) {
  CellRows stroke;
  for (int y = 0; y < 16; ++y)
    stroke[static_cast<std::size_t>(y)] = y == 0 ? "gggggggggggggggg" : "g...............";
  for (int y = 3; y <= 12; ++y) stroke = test::With(stroke, 7, y, "bbnnbb");
  const auto samples = [&](Colour core, Colour halo) {
    CellSamples s = test::SamplesOf(stroke);
    for (std::size_t i = 0; i < 256; ++i) {
      const char letter = stroke[i / 16][i % 16];
      if (letter != 'n' && letter != 'b') continue;
      s.colour[i] = letter == 'n' ? core : halo;
      s.art[i] = NearestArtColour(s.colour[i]);
    }
    s.pitch = 8.64;
    return s;
  };
  const Colour ground = Rgb(192, 192, 192);
  const struct {
    Colour core, halo;
    CellArt art;
    int number;
  } cases[] = {
      {Rgb(20, 20, 140), Rgb(110, 110, 235), CellArt::kOpen, 1},
      {Rgb(0, 0, 110), ground, CellArt::kOpen, 4},
      {Rgb(20, 20, 140), ground, CellArt::kUnknown, 0},
  };
  for (const auto& c : cases) {
    const CellReading read = ClassifyCell(samples(c.core, c.halo));
    EXPECT_EQ(read.art, c.art) << c.core << " " << c.halo;
    EXPECT_EQ(read.number, c.number) << c.core << " " << c.halo;
  }
}

// A green digit in the game's own green with a 6's lower loop and no 2's
// upper right stroke: at the game's size the shape tells it (a palette can
// swap the twins' colours exactly), under 12 pixels, where the samples of a
// cell scaled without smoothing can lie a pixel off its art, the colour and
// the shape disagree and the cell is unread; so too in any scaled cell.
TEST(CellClassifier, ASmallCellsShapeDoesNotOverruleItsOwnColour) {
  const CellRows rows = {
      "gggggggggggggggg", "g...............", "g...............", "g..GGGGGGGG.....",
      "g.GG............", "g.GG............", "g.GG............", "g.GGGGGGGG......",
      "g.GG......GG....", "g.GG......GG....", "g.GG......GG....", "g..GGGGGGGG.....",
      "g...............", "g...............", "g...............", "g..............."};
  CellSamples samples = test::SamplesOf(rows);
  const CellReading full = ClassifyCell(samples);
  EXPECT_EQ(full.art, CellArt::kOpen);
  EXPECT_EQ(full.number, 6);
  samples.pitch = 8.66;
  EXPECT_EQ(ClassifyCell(samples).art, CellArt::kUnknown);
  // Nor in a scaled cell of 12 pixels and more (80 % without smoothing).
  samples.pitch = 12.8;
  EXPECT_EQ(ClassifyCell(samples).art, CellArt::kUnknown);
}

// A 3 under the pointer in a recording halved without smoothing (frame 142
// of the pdulvp recording, cell (6, 9)), sampled a quarter pixel off: the
// pointer's white at the top and left, its black outline, the next cell's
// grid line at the right, and the ground in two grays of the recording's
// palette, the darker one down the right. Measured against the lighter, the
// edges pass for a raised cell's: at 8 pixels that is too little to call it
// one. At the game's size a pointer over a raised cell leaves it raised.
TEST(CellClassifier, APointerOverASmallOpenCellIsNoRaisedCell) {
  const CellRows rows = {
      "gWWWWWWoo......g", "gWWWWWWoo......g", "gWWWWWWWW##....g", "gWWWWWWWW##....g",
      "gWWWWWWWWWWMM..g", "gWWWWWWWWWWMM..g", "gWWWW..MMRR....g", "gWWWW..MMRR....g",
      "gWWggooWWMMRR..g", "gWWggooWWMMRR..g", "g..RRRR..##RR..g", "g..RRRR..##RR..g",
      "g..............g", "g..............g", "g..............g", "g..............g"};
  CellSamples samples = test::SamplesOf(rows);
  for (std::size_t i = 0; i < 256; ++i)
    if (samples.art[i] == ArtColour::kLightGray)
      samples.colour[i] = i % 16 == 14 ? Rgb(186, 186, 186) : Rgb(202, 202, 202);
  samples.pitch = 8;
  EXPECT_EQ(ClassifyCell(samples).art, CellArt::kUnknown);
  samples.pitch = 16;
  EXPECT_EQ(ClassifyCell(samples).art, CellArt::kClosed);
}

// A blank in a picture scaled without smoothing to 80 % and saved as JPEG
// (the web-safe Expert recording, cell (1, 4)): its left grid line is whole,
// its top one lies a sample in, and JPEG's noise has left neither of one
// exact gray. Both lines are the cell's own: it is a blank. A whole line a
// sample inside the far side (a raised cell's dark edge) is not.
TEST(CellClassifier, AGridLineASampleInBesideTheOtherIsTheCellsOwn) {
  CellRows rows;
  for (int y = 0; y < 16; ++y)
    rows[static_cast<std::size_t>(y)] = y == 1 ? "gggggggggggggggg" : "g...............";
  rows[0][0] = '.';
  const auto samples = [](const CellRows& r) {
    CellSamples s = test::SamplesOf(r);
    for (std::size_t i = 0; i < 256; ++i) {
      const int noise = static_cast<int>((i * 7) % 5) * 4 - 8;  // -8 .. +8
      const int v = (s.art[i] == ArtColour::kGray ? 150 : 204) + noise;
      s.colour[i] = Rgb(v, v, v);
    }
    s.pitch = 12.8;
    return s;
  };
  const CellReading blank = ClassifyCell(samples(rows));
  EXPECT_EQ(blank.art, CellArt::kOpen);
  EXPECT_EQ(blank.number, 0);
  CellRows farSide = rows;
  farSide[1] = "g...............";
  farSide[14] = "gggggggggggggggg";
  EXPECT_EQ(ClassifyCell(samples(farSide)).art, CellArt::kUnknown);
}

// Scaled cells of 12-14 pixels (80 % and 85 %, through JPEG): a shape that
// names the other twin than the strokes' core, a blurred red 3 with too
// few red samples, and a pointer's outline down one column of an open cell
// are no digits read (the samples of a cell a pixel off its art show the
// other twin's shape; a 3 smoothed to pinks is no blank; an 8 spans the
// cell). At the game's own size the shape of a 3 tells it whatever its
// colour (a palette can swap the twins' colours).
TEST(CellClassifier, AScaledCellsShapeCoreAndInkMustAgree) {
  const auto coloured = [](const CellRows& rows, char letter, Colour colour, double pitch) {
    CellSamples s = test::SamplesOf(rows);
    for (std::size_t i = 0; i < 256; ++i)
      if (rows[i / 16][i % 16] == letter) {
        s.colour[i] = colour;
        s.art[i] = NearestArtColour(colour);
      }
    s.pitch = pitch;
    return s;
  };
  // A 3's shape with a 5's dark core (lightness about 40, red 100).
  const CellSamples darkThree = coloured(kThree, 'R', Rgb(100, 20, 20), 12.8);
  EXPECT_EQ(ClassifyCell(darkThree).art, CellArt::kUnknown);
  CellSamples atSixteen = darkThree;
  atSixteen.pitch = 16;
  EXPECT_EQ(ClassifyCell(atSixteen).art, CellArt::kOpen);
  EXPECT_EQ(ClassifyCell(atSixteen).number, 3);
  // The same 3 smoothed to pinks, with a dark sample or three left of its
  // core.
  CellRows pink = test::Replace(kThree, 'R', 'p');
  pink = test::With(pink, 3, 3, "###");
  CellSamples pale = coloured(pink, 'p', Rgb(250, 160, 160), 21.3);
  for (int x = 3; x <= 5; ++x) {
    pale.colour[static_cast<std::size_t>(16 * 3 + x)] = Rgb(150, 40, 45);
    pale.art[static_cast<std::size_t>(16 * 3 + x)] = NearestArtColour(Rgb(150, 40, 45));
  }
  EXPECT_EQ(ClassifyCell(pale).art, CellArt::kUnknown);
  // A pointer's dark outline down column 12 of a blank.
  CellRows outline;
  for (int y = 0; y < 16; ++y)
    outline[static_cast<std::size_t>(y)] = y == 0 ? "gggggggggggggggg" : "g...........g...";
  EXPECT_EQ(ClassifyCell(coloured(outline, 'x', Rgb(0, 0, 0), 12.8)).art, CellArt::kUnknown);
}

// A 5 smoothed to 12 pixels (75 %) by ImageMagick's bilinear filter, cell
// (27, 13) of a painted dense board: sampled a row low of its art, its lower
// curve lies in the 3's upper right stroke, and its strokes are a dull
// maroon whose core (49 light, 132 red) is no 3's. No 3 is read.
TEST(CellClassifier, AScaledFiveARowOffIsNoThree) {
  const std::pair<char, Colour> legend[] = {
      {'.', Rgb(0xc0, 0xc0, 0xc0)}, {',', Rgb(0xb9, 0xb9, 0xb9)}, {':', Rgb(0x9b, 0x9b, 0x9b)},
      {';', Rgb(0x86, 0x14, 0x14)}, {'a', Rgb(0x80, 0x80, 0x80)}, {'b', Rgb(0xa6, 0xa6, 0xa6)},
      {'c', Rgb(0x86, 0x12, 0x12)}, {'d', Rgb(0x84, 0x0e, 0x0e)}, {'e', Rgb(0xaf, 0x8d, 0x8d)},
      {'f', Rgb(0x80, 0x00, 0x00)}, {'g', Rgb(0x85, 0x11, 0x11)}, {'h', Rgb(0x8e, 0x2c, 0x2c)},
      {'i', Rgb(0x90, 0x30, 0x30)}, {'j', Rgb(0x94, 0x3e, 0x3e)}, {'k', Rgb(0xbb, 0xb2, 0xb2)},
      {'l', Rgb(0x8d, 0x29, 0x29)}, {'m', Rgb(0xbc, 0xb5, 0xb5)}, {'n', Rgb(0xb0, 0x92, 0x92)},
      {'o', Rgb(0x8a, 0x8a, 0x8a)}, {'p', Rgb(0xa2, 0xa2, 0xa2)}, {'q', Rgb(0xb4, 0xb4, 0xb4)},
      {'r', Rgb(0x90, 0x90, 0x90)}, {'s', Rgb(0xb2, 0x98, 0x98)}, {'t', Rgb(0x8e, 0x2b, 0x2b)}};
  const CellRows rows = {
      "qr::::::::::::::", "ab..............", "ab..efggccccj...", "ab..efggccccj...",
      "ab..efkk........", "ab..efllhhhh....", "ab........ddi...", "ab........ddi...",
      "ab........ddi...", "ab..stmm..ddi...", "ab..n;;;;;;;....", "ab..n;;;;;;;....",
      "ab..............", "ab..............", "op,,,,,,,,,,,,,,", "op,,,,,,,,,,,,,,"};
  CellSamples s{};
  for (std::size_t i = 0; i < 256; ++i)
    for (const auto& [letter, colour] : legend)
      if (rows[i / 16][i % 16] == letter) {
        s.colour[i] = colour;
        s.art[i] = NearestArtColour(colour);
      }
  s.pitch = 12;
  const CellReading read = ClassifyCell(s);
  EXPECT_FALSE(read.art == CellArt::kOpen && read.number == 3);
}

// The art of a board's open cells is one: a 7 or 8 read in the art fewer of
// them show is unknown; other digits and closed cells, whose reading the art
// does not decide, are kept, and so is every cell where neither art leads.
TEST(CellClassifier, OnlyTheArtMostOpenCellsShowNamesASevenOrAnEight) {
  const auto open = [](int number, bool lightCorner) {
    CellReading cell;
    cell.art = CellArt::kOpen;
    cell.number = number;
    cell.lightCorner = lightCorner;
    return cell;
  };
  CellReading closed;
  closed.art = CellArt::kClosed;
  const struct {
    std::vector<CellReading> cells;
    std::vector<bool> unknown;  // which become unknown
  } cases[] = {
      {{open(1, false), open(0, false), open(2, false), open(7, true), open(3, true), closed},
       {false, false, false, true, false, false}},
      {{open(8, false), open(0, true), open(2, true), open(7, true)}, {true, false, false, false}},
      {{open(7, false), open(7, true)}, {false, false}},
      {{open(8, false), closed, closed}, {false, false, false}},
  };
  for (const auto& c : cases) {
    std::vector<CellReading> cells = c.cells;
    LeaveOtherArtUnread(cells);
    for (std::size_t i = 0; i < cells.size(); ++i) {
      EXPECT_EQ(cells[i].art == CellArt::kUnknown, c.unknown[i]) << i;
      if (!c.unknown[i]) {
        EXPECT_EQ(cells[i].number, c.cells[i].number) << i;
      }
    }
  }
}

}  // namespace
}  // namespace quibra
