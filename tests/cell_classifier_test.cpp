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

// 2s whose one grid line is whole only as a shrunk cell takes it, each read
// as a 2:
// - the won expert still shrunk to 80 % without smoothing (ImageMagick's
//   point filter), cells (4, 2) and (9, 4): the line whole but for a sample
//   at its end, which falls on the neighbour's pixels (the row above whose
//   line was dropped, the next cell's white edge);
// - the Sorearu@8970f9f still at 67 %, cell (1, 2), of 10.7 pixels: the top
//   and left lines whole but for their first sample, on the cells above and
//   to the left;
// - the web-safe Custom recording at 80 % without smoothing through JPEG 85,
//   cell (2, 2): the top line dropped and the left one (153 on 204) lifted
//   out of gray in one sample by JPEG's noise, whole against the ground.
// A line broken in its middle is no line.
TEST(CellClassifier, AShrunkCellsLineIsWholeBetweenItsEnds) {
  const std::string lineAtTheRight = R"(
c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0
c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0808080
c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0808080
c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0808080
c0c0c0c0c0c0c0c0c0c0c0c0008000008000008000008000008000008000008000008000c0c0c0c0c0c0c0c0c0808080
c0c0c0c0c0c0c0c0c0008000008000008000008000008000008000008000008000008000008000c0c0c0c0c0c0808080
c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0008000008000008000008000c0c0c0c0c0c0808080
c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0008000008000008000008000c0c0c0c0c0c0c0c0c0808080
c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0008000008000008000008000c0c0c0c0c0c0c0c0c0808080
c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0008000008000008000008000008000c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0808080
c0c0c0c0c0c0c0c0c0c0c0c0008000008000008000008000008000c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0808080
c0c0c0c0c0c0c0c0c0008000008000008000008000008000008000008000008000008000008000c0c0c0c0c0c0808080
c0c0c0c0c0c0c0c0c0008000008000008000008000008000008000008000008000008000008000c0c0c0c0c0c0808080
c0c0c0c0c0c0c0c0c0008000008000008000008000008000008000008000008000008000008000c0c0c0c0c0c0808080
c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0808080
c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0808080)";
  const struct {
    const char* what;
    std::string hex;
    double pitch;
  } cases[] = {
      {"a line at the right, at 80 %", lineAtTheRight, 12.791},
      {"a line at the top, at 80 %", R"(
808080808080808080808080808080808080808080808080808080808080808080808080808080808080808080ffffff
808080808080808080808080808080808080808080808080808080808080808080808080808080808080808080ffffff
c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0ffffff
c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0ffffff
c0c0c0c0c0c0c0c0c0008000008000008000008000008000008000008000008000008000008000c0c0c0c0c0c0ffffff
c0c0c0c0c0c0c0c0c0008000008000c0c0c0c0c0c0c0c0c0c0c0c0008000008000008000008000c0c0c0c0c0c0ffffff
c0c0c0c0c0c0c0c0c0008000008000c0c0c0c0c0c0c0c0c0c0c0c0008000008000008000008000c0c0c0c0c0c0ffffff
c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0008000008000008000008000c0c0c0c0c0c0ffffff
c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0008000008000008000008000c0c0c0c0c0c0c0c0c0ffffff
c0c0c0c0c0c0c0c0c0c0c0c0008000008000008000008000008000c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0ffffff
c0c0c0c0c0c0c0c0c0008000008000008000008000c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0ffffff
c0c0c0c0c0c0c0c0c0008000008000008000008000c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0ffffff
c0c0c0c0c0c0c0c0c0008000008000008000008000008000008000008000008000008000008000c0c0c0c0c0c0ffffff
c0c0c0c0c0c0c0c0c0008000008000008000008000008000008000008000008000008000008000c0c0c0c0c0c0ffffff
c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0ffffff
c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0)",
       12.791},
      {"the top and left lines at 67 %", R"(
808080c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0
808080c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0
808080c0c0c0c0c0c0c0c0c0008000008000008000008000008000008000008000c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0
808080c0c0c0008000008000008000008000008000008000008000008000008000008000008000c0c0c0c0c0c0c0c0c0
808080c0c0c0008000008000008000008000008000008000008000008000008000008000008000c0c0c0c0c0c0c0c0c0
808080c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0008000008000008000c0c0c0c0c0c0c0c0c0
808080c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0008000008000008000008000c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0
808080c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0008000008000008000008000c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0
808080c0c0c0c0c0c0c0c0c0008000008000008000008000c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0
808080c0c0c0008000008000008000008000008000c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0
808080c0c0c0008000008000008000008000008000c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0
808080c0c0c0008000008000008000008000008000008000008000008000008000008000008000c0c0c0c0c0c0c0c0c0
808080c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0
808080c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0
808080c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0
ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffc0c0c0c0c0c0)",
       10.717},
      {"a lifted web-safe line at 80 % through JPEG", R"(
9b999ecdcbcecdcbcecdcdcbced1caccd1cdc6cdd3c6cdd3c0c3d4cac6e1cdc9dac6c6bec6c6bed4d5c7d2d0d3cac7ce
9593a0d6d4d7d6d4d7cdccc8c8cabfd0d3cac3c7c6c3c7c6d0cfd5cfc4d2d7cdd5c4cabcc4cabcc7d4c3becacad0dadc
999da6c3ccc9c3ccc9c2d0c1c5d9bebdd6b6bad9b9bad9b9bad7b9c3d5bfc2d0b9c9d9bec9d9bebcceb8c4d7d3bfcdce
869695bddac6bddac6b6e0bc50895240883f40943f40943f3d923d409343508e4bb9d6a8b9d6a8c4d1b7c0cdc3cbd6d2
869695bddac6bddac6b6e0bc50895240883f40943f40943f3d923d409343508e4bb9d6a8b9d6a8c4d1b7c0cdc3cbd6d2
94a09cb7d0bdb7d0bd537b584c854e48904741953f41953f37963a2e93373182356f8f606f8f60c8d2b7c2cfbec2cdc5
989294d4d3cfd4d3cfcbd3c6c3d2bbbed7b7b4d7afb4d7afb2e4b3a2f0b6458a545a74515a7451d0d8c1c4d1bfc4d2c3
a99d9fcac2bfcac2bfc8cabfd0d9c8c1d3b9c4dfbec4dfbe4d774f3f8153548e65b9cdb2b9cdb2cacebdc4ccbfc9d5cb
99948ecdd3c5cdd3c5baceb3bce1b8a8daa54788484788484e9553478e52497e50bfd1b9bfd1b9cfcfc7cacbcdcfd3d6
99948ecdd3c5cdd3c5baceb3bce1b8a8daa54788484788484e9553478e52497e50bfd1b9bfd1b9cfcfc7cacbcdcfd3d6
91998cc1d8bec1d8bebfe5be4c864c48914a4095424095422f893297ea9cb2efb3c1dcbbc1dcbbc6cec1c8cccfd0d0d8
8aa390afd6b7afd6b74b81504287463285353b9a3e3b9a3e3ca23e319a3130892d4b80484b8048bfdcbec5d0c8cacccb
809b8ac2e6ccc2e6cc4a7853528c5a5196573e8b433e8b433b8e3e3f933b448c405b8b595b8b59bfd9c0c0cbc5d0d2d1
919a95bfccc5bfccc5c3d4ccbdd3c6bedbc9badbc6badbc6b3d5bcc0dabfbaccb6d0d7cfd0d7cfc3c5c4d0cfd5d1d0d8
919a95bfccc5bfccc5c3d4ccbdd3c6bedbc9badbc6badbc6b3d5bcc0dabfbaccb6d0d7cfd0d7cfc3c5c4d0cfd5d1d0d8
959394d5d3d6d5d3d6cccbd0c8cccfc8cecec3cecac3cecacad3d0cdcbced6d0d4d1c7cfd1c7cfd2c8d0c9bfc8cac5cc)",
       12.82},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const CellReading read = ClassifyCell(test::SamplesOfColours(c.hex, c.pitch));
    EXPECT_EQ(read.art, CellArt::kOpen);
    EXPECT_EQ(read.number, 2);
  }
  CellSamples broken = test::SamplesOfColours(lineAtTheRight, 12.791);
  broken.colour[16 * 7 + 15] = Rgb(192, 192, 192);
  broken.art[16 * 7 + 15] = ArtColour::kLightGray;
  EXPECT_EQ(ClassifyCell(broken).art, CellArt::kUnknown);
}

// Frame 245 of the pdulvp recording shrunk to 67 % without smoothing, cell
// (9, 7): the pointer's white body outlined in black over an open cell, with
// the neighbours' grid lines at its right and bottom. It is no raised cell.
TEST(CellClassifier, ThePointersBodyOverASmallCellIsNoRaisedCell) {
  const CellReading read = ClassifyCell(test::SamplesOfColours(R"(
12121effffffffffffffffffffffffffffff97989bc0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c3c0c0c3808080
12121effffffffffffffffffffffffffffff97989bc0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c3c0c0c3808080
12121effffffffffffffffffffffffffffff32333d97989b97989bc0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0808080
12121efffffffffffffffffffffffffffffffffffff8f9fbf8f9fb97989bc0c0c0c0c0c0c0c0c0c0c0c0c0c0c0808080
12121efffffffffffffffffffffffffffffffffffff8f9fbf8f9fb97989bc0c0c0c0c0c0c0c0c0c0c0c0c0c0c0808080
12121effffffffffffffffffffffffffffffffffffffffffffffff32333d97989b97989bc0c0c0c0c0c0c0c0c0808080
12121effffffffffffffffffffffffffffffffffffffffffffffffffffffe1e1e3e1e1e3c0c0c0c0c0c0c0c0c0808080
12121effffffffffffffffffffffffffffffffffffffffffffffffffffffe1e1e3e1e1e3c0c0c0c0c0c0c0c0c0808080
12121efffffffffffffffffff4f4f7f4f4f7ffffff32333d32333d32333d32333d32333dc0c0c0c0c0c0c0c0c0808080
12121effffffffffff08081597989b97989bffffffe1e1e3e1e1e3c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0808080
12121effffffffffff08081597989b97989bffffffe1e1e3e1e1e3c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0808080
12121ef4f4f7f4f4f797989bc0c0c0c0c0c0c2c2c9ffffffffffff86878cc0c0c0c0c0c0c0c0c0c0c0c0c0c0c0808080
c0c0c0c0c0c3c0c0c3c0c0c3c0c0c0c0c0c0383944d6d6d8d6d6d8262632c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0808080
c0c0c0c0c0c3c0c0c3c0c0c3c0c0c0c0c0c0383944d6d6d8d6d6d8262632c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0808080
c0c0c3c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0acacae1e1e2a1e1e2a9b9b9fc0c0c0c0c0c0c0c0c0c0c0c0c0c0c0808080
808080808080808080808080808080808080808080808080808080808080808080808080808080808080808080808080)",
                                                               10.718));
  EXPECT_NE(read.art, CellArt::kClosed);
}

// The web-safe Custom recording at 90 % without smoothing through JPEG 75,
// cell (3, 9): a 1 whose thin strokes went navy, its foot black, one sample
// left blue and the cell's blue 0.79 of its darkening, past a 4's. It is no
// 4.
TEST(CellClassifier, AScaledNavyWithBlueLeftAndABluishChromaIsNoFour) {
  const CellReading read = ClassifyCell(test::SamplesOfColours(R"(
867f8fa8a2b093919e91929790958f8f92899d97979e9d9b92a29892a298879f928aa59695a7999a9b93a19891b4a5a2
a7a0b2cdc6d6ccc8d7d1cedfd5d2e3cac8ddd4d4eebabed7c2d0dbc2d0dbc4d6d8b5c9c0c3cfc1cfd1c3cdc7b9cfc7bc
a7a0b2cdc6d6ccc8d7d1cedfd5d2e3cac8ddd4d4eebabed7c2d0dbc2d0dbc4d6d8b5c9c0c3cfc1cfd1c3cdc7b9cfc7bc
959299c6c3cad0cfd7d2d0dbcfcddacac6e9cec7ffc5bcff261d60261d60bcb5dfd7d3e2bdbcb8d1d3c5cad1bfbac2b3
979799cfcfd1cccbd1c3c2c8cac8d3ceccfbbebfff0e0d9509036f09036fd9d1ffcec8eed6d4dfb9c0b8cad7c6d3e1d2
939395d2d2d4c9c8cec9c8ced4d2ddc4cbff0016a00008ae0d23aa0d23aabdccffafb9f7c4cdecc9d6dcc2cfc6b1bcae
a5a5a7bdbdbfc6c5cbedecf2b0aeb9151c520014a0132fd8000089000089acb9ffd6ddffbdc3e7cbd5dfbfcac6d2dcd3
979799e0e0e2cccbd1bfbec4d0ced9ceccfdaba9ff1511a4090077090077c6b8ffd8c9ffd6cbe9c8c5cecacecdc6d2d0
909092cbcbcdcac9cfd3d2d8d5d3debbb5e3d4caff15038b36208d36208dd6bdffc5addfdbc9e3d0c6cfcfcfcfbac6c6
9b9b9dcdcdcfc5c4cac1c0c6ceccd7d6d3fec8c2ff0d03860c00670c0067d3c0ffead6ffd4c4dfc9bfcacdcdcdd0dad9
9d9d9fc7c7c9cdccd2d3d2d8ceccd7bfc1eabfc4ff0d118e1b18811b1881bfb6ffccbff4d8cbe9d2cad5d0d0d0c1cac7
98989ad3d3d5c3c2c8cecdd3c4c2cd11163e000e7211269d000d70000d70111763272759bfbcd9c8c6d1d2d2d0cdd2cb
98989ad3d3d5c3c2c8cecdd3c4c2cd11163e000e7211269d000d70000d70111763272759bfbcd9c8c6d1d2d2d0cdd2cb
949496dadadcc5c4cacecdd3e8e6f1b5badab9caffb0c3ffb0bdffb0bdffb6bcf8b8b7dfdedbf0cbc8cfd0cfcbc2c5bc
878789cccccec3c2c8c3c2c8c6c4cfd2d0e6d6d7ffc3c3f7d9d3ffd9d3ffd3cae9dfd4e5ccc1c9c8c0becdcac5d9dcd5
a0a0a2ccccced7d6dcdcdbe1cdcbd6c3c1cfc4bfd6c3bbd3d7cbdfd7cbdfc0b4c0d4c5cacbbdbdd8ceccd0cbc7c9cac5)",
                                                               14.378));
  EXPECT_FALSE(read.art == CellArt::kOpen && read.number == 4);
}

// Digits of dense painted boards shrunk and saved as JPEG, each of which had
// read as another number: a maroon 5 at 80 % without smoothing through JPEG
// 70 whose thin strokes went nearer black but kept their red (no 7); a red 3
// at 85 % without smoothing through JPEG 70 whose thin strokes' core is as
// dull as a 5's but as light as a 3's (no 5); a 5 at 60 % smoothed through
// JPEG 95, sampled half a pixel off its art, whose top bar lies where a 3's
// upper right stroke would (no 3); a 3 at 60 % without smoothing through
// JPEG 95 sampled a pixel off, its top bar's left end in a 5's stem (no 5);
// a close copy's 3 at 90 % through JPEG 80 whose bottom bar went purple (no
// 7), and its 1 at 90 % through JPEG 70 gone navy (no 4). Each is the number
// it is or unread.
TEST(CellClassifier, AShrunkDigitThroughJpegIsNoOtherNumber) {
  const struct {
    std::string hex;
    double pitch;
    int number;
  } cases[] = {
      {R"(
95908c776f6c776f6c867c7a837977766b69968887968887978787796969877777877b7b877b7b8985847d7d7df8f8f8
8479759587849587848879769583818c78778e7a798e7a798f7a798f77779981818a78788a7878878181828282ffffff
c8b5b1cfbab7cfbab7d7bfbdc3a9a8e0c4c3ceb2b1ceb2b1cfb1b1e1c3c3c7a7a8d7bfbfd7bfbfc9c0c1c0c0c0f2f2f2
d0bebacdb8b5cdb8b5d1b7b6361c1b3c24223018163018163018163f23223c1a1bd1b7b8d1b7b8beb6b4c5c5c3fffffd
d0bebacdb8b5cdb8b5d1b7b6361c1b3c24223018163018163018163f23223c1a1bd1b7b8d1b7b8beb6b4c5c5c3fffffd
c5beb6d1bfbbd1bfbbe1ccc91c0905d6cdc8c2bdb7c2bdb7cfcac4c9bbb8cfb2b4ceb4b5ceb4b5c9c1bebdbeb9fffffb
bebbb2cdbeb9cdbeb9a99491564442b8b5aeb1b4abb1b4abb6b7afd0c9c3d5bbbcd9bfc2d9bfc2c9c1bebdbeb9fffffb
cac5bfcfbdbbcfbdbbe9d1d1cab6b7c8c0bdc1c2bcc1c2bcd4d3ceb3a9a7371d20dbc1c4dbc1c4c9c1bfbdbdbbfffffd
c8c0bdccbabaccbabad2b9bcb39d9fd1c7c5c4c1bcc4c1bcb5b2adccc1bf3d2326d4bbbfd4bbbfc9c0c1bdbdbbfffeff
c8c0bdccbabaccbabad2b9bcb39d9fd1c7c5c4c1bcc4c1bcb5b2adccc1bf3d2326d4bbbfd4bbbfc9c0c1bdbdbbfffeff
c8c0beccb9bbccb9bbcdb7bad7c3c5c5b9b9c5bdbbc5bdbbe3dbd9b7abab362023cab4b7cab4b7c9c0c3bebcbdffffff
cac4c4ccbebeccbebed1bec2392628cbbfbfbcb2b1bcb2b1b0a8a6c9bfbe3c292bd0c0c3d0c0c3c7c1c5bebcbfffffff
bcbabbc8bfc0c8bfc0bbafb3c9babdc9bdbfcac0c1cac0c1d3cacbc6bdbec2b6b6c2b8b9c2b8b9c6c1c5bebcc1fffeff
bcc0bfc4c4c4c4c4c4d7d1d3afa6a7d7cdced1c7c8d1c7c8bbb2b3cbc6c3bebab7cac6c5cac6c5c4c2c7bdbcc2feffff
bcc0bfc4c4c4c4c4c4d7d1d3afa6a7d7cdced1c7c8d1c7c8bbb2b3cbc6c3bebab7cac6c5cac6c5c4c2c7bdbcc2feffff
bcc7c3b2bbb8b2bbb8bbbdbacbc7c6c1b7b8ccc2c1ccc2c1c5bdbbc1bdbacfd1ccb1b6b2b1b6b2c5c6cabbbcc1f4f5f9)",
       12.791, 5},
      {R"(
747a78727b787e87828289828289828188806f726972756a7a7a6e8c8a7e88847b88847b827f7681827a6e716a80857f
687d76b1cbc2a9c5b9a7c3b4a7c3b4a5c2b0c0d9c4c6dfc9bfd5beacb9a7bab8acbab8acc4bdb5d3d0c9cacbc5b4b9b3
7f8e87b0bfb8bdcac0ced6cbced6cbb4b6a9c1bbafbdb4a5d4c4b5ccbaaedecdc6decdc6c9bcb6bbb4aec1c0bbc3c5c0
83797acfb9bbd7b3b7d7a0a6d7a0a69e575f903640821c299e2b3a8e2e39d1a0a3d1a0a3dec9c6cfc1bebdb5b2bcbdb8
817373d0b2b4dfaeb2efa7b2efa7b2f0939eff94a4ff95a9ff9db3ffa1b1884951884951bea2a1d0bcbbcfc5c3c5c4c0
878c85bfb8b0ddc6c0eabcbceabcbcdc9a9bab5558932a2f8e161f8d242bd4979cd4979ce8c6c7cdb5b5cdbfbecccbc7
878c85bfb8b0ddc6c0eabcbceabcbcdc9a9bab5558932a2f8e161f8d242bd4979cd4979ce8c6c7cdb5b5cdbfbecccbc7
747e76c5c6becdc2bccab1accab1ace3bab8dea4a3f2acacf6a4a6ffb6b8773e44773e44d9b0b4debec1c9b5b6bfbab7
898788c3bdbdccc2c1c8b8b9c8b8b9cbb7b8d5bbbed7b9bbd2b0b1ddb4b868353c68353cecbbc1d1a8aed6b9bbcfc1c0
6f696dc1b8bbc7bec1cbc2c5cbc2c5b1a8abd0c5c9cac1c4cec4c5c6b2b460333a60333aecb9c0dbb2b8d1b3b5c5b5b5
8c878bcbc5c7c1bbbdb8b2b4b8b2b47d7779afa6a9b2acaed5cccfcdbabe744b51744b51deafb5d5b1b5cdb5b5bfb1b0
878286c1bdbec4c0c1cbc7c8cbc7c8aba7a8cfcbccc6c2c3cfcbccc5b6b9b9969ab9969adfb6bad2b4b6d9c5c4c6bebb
918f90b7b5b6bebcbdc1bfc0c1bfc0c3c1c2cccacbbebcbdb7b5b6c4b8bae6c9cde6c9cde2c2c5cfb9bbcfc4c2c6c2bf
918f90b7b5b6bebcbdc1bfc0c1bfc0c3c1c2cccacbbebcbdb7b5b6c4b8bae6c9cde6c9cde2c2c5cfb9bbcfc4c2c6c2bf
777777cdcdcdc8cac9bcbcbcbcbcbcbfc1c0bebebeb9b9b9bbbbbbddd4d5c9b3b5c9b3b5cbb3b3c1b1b1afaaa6b7b9b4
959593b1b3b0b5bab6c1c3c2c1c3c2bcc0bfcdcfceb9bbbab5b7b6bbb7b6c9bbbbc9bbbbcebebed1c9c7bfbebac9cfcb)",
       13.604, 3},
      {R"(
dde2de828982aaaba5aaaba5b5a7a6b5a7a6b8a8a8b1aca9b1aca9abaaa6abaaa6acada7a9aaa5a9aaa5acaaababa9aa
dde2de828982aaaba5aaaba5b5a7a6b5a7a6b8a8a8b1aca9b1aca9abaaa6abaaa6acada7a9aaa5a9aaa5acaaababa9aa
7c827e7a7f79c8c0bdc8c0bdc3a5a7c3a5a7a783879e84859e84859a88869a8886948985b5adaab5adaac4c0c1c1bfc0
7c827e7a7f79c8c0bdc8c0bdc3a5a7c3a5a7a783879e84859e84859a88869a8886948985b5adaab5adaac4c0c1c1bfc0
8085817f817cc7beb9c7beb9a88488a8848843161bdcb4b5dcb4b5d8b6b5d8b6b5d5b9b6ccb8b7ccb8b7c7bebfc0c0c0
83828081837ec2bdb7c2bdb7a28587a28587401819764a49764a497b4d4d7b4d4d7a494cddb6b9ddb6b9c7bbbdbdbfbe
83828081837ec2bdb7c2bdb7a28587a28587401819764a49764a497b4d4d7b4d4d7a494cddb6b9ddb6b9c7bbbdbdbfbe
81807e7e7f7ac8c0bdc8c0bdcfb5b6cfb5b6e0b9bae0b4b3e0b4b3e5b2b1e5b2b14f1018b07d84b07d84cebbbfc1c1c1
81807e7e7f7ac8c0bdc8c0bdcfb5b6cfb5b6e0b9bae0b4b3e0b4b3e5b2b1e5b2b14f1018b07d84b07d84cebbbfc1c1c1
8382807f7b78c9b9b9c9b9b9dcb9bfdcb9bfdab0b4ddb4b2ddb4b2e4b2b1e4b2b1531019b77b87b77b87cfb6bcc4c0c1
7f7f7f857f7fccbebeccbebea2858aa2858a3c191d70514f70514f724f4d724f4d4b161ccc9da5cc9da5d3bcc2c1bbbd
7f7f7f857f7fccbebeccbebea2858aa2858a3c191d70514f70514f724f4d724f4d4b161ccc9da5cc9da5d3bcc2c1bbbd
808080817f80c3bdbdc3bdbdc7bdbec7bdbec9bdbdc6bdb8c6bdb8c8bdb9c8bdb9cabbb8cdbdbdcdbdbdc8bcc0c7bec1
808080817f80c3bdbdc3bdbdc7bdbec7bdbec9bdbdc6bdb8c6bdb8c8bdb9c8bdb9cabbb8cdbdbdcdbdbdc8bcc0c7bec1
7e7f81828081c2c0c1c2c0c1bcbcbcbcbcbcbfbfbdc4c4c2c4c4c2bcbeb9bcbeb9bdbfbac3c4bfc3c4bfbfbbbcc5bfc1
7e8283d6d6d8e8e8e8e8e8e8eceeedeceeede9edece4e8ebe4e8ebe9eaece9eaeceef0ede8e8e6e8e8e6e9e7e8efebec)",
       9.626, 5},
      {R"(
c3c1c4c3c1c4bfc0c2bbc1bfbbc1bfbfc4c0bfc4c0c0bcb9c8bebdc8bebdc7bdbec7bdbec5bcbdc4c0bfc4c0bf817f80
c3c1c4c3c1c4bfc0c2bbc1bfbbc1bfbfc4c0bfc4c0c0bcb9c8bebdc8bebdc7bdbec7bdbec5bcbdc4c0bfc4c0bf817f80
c0bcb9c0bcb9c2c3bdc0c7c0c0c7c0b2bcb4b2bcb4c2c7c3c9bebcc9bebcd7b3b5d7b3b5d9b5b7cbbfc1cbbfc17e7e80
c0bcb9c0bcb9c2c3bdc0c7c0c0c7c0b2bcb4b2bcb4c2c7c3c9bebcc9bebcd7b3b5d7b3b5d9b5b7cbbfc1cbbfc17e7e80
c3c0b9c3c0b9c2beb5c2bdb7c2bdb7ccc1bbccc1bbcdb8b3d8b5b3d8b5b3753d3e753d3ee2b0b3ccb9bbccb9bb818183
c5c0bac5c0baccbdb6d8b6b4d8b6b4723d39723d39853832883531883531f5abacf5abace3afb1ccb8baccb8ba828284
c5c0bac5c0baccbdb6d8b6b4d8b6b4723d39723d39853832883531883531f5abacf5abace3afb1ccb8baccb8ba828284
c0bdb8c0bdb8ceb9b4ebafafebafaffca4a3fca4a3ffa09cff9d9aff9d9a863534863534e4b0b2cfbbbdcfbbbd7f7d80
c0bdb8c0bdb8ceb9b4ebafafebafaffca4a3fca4a3ffa09cff9d9aff9d9a863534863534e4b0b2cfbbbdcfbbbd7f7d80
c5c6c8c5c6c8d2b8bbfba6abfba6abff9ea1ff9ea1ff9a9affa09dffa09d883839883839deadb0d0bdc1d0bdc1828085
c0c1c5c0c1c5ceb8bb80353a80353a912c30912c30912f30893332893332e9abace9abacdcb8bac7b8bbc7b8bb818183
c0c1c5c0c1c5ceb8bb80353a80353a912c30912c30912f30893332893332e9abace9abacdcb8bac7b8bbc7b8bb818183
c0bebfc0bebfc6bcbbd4b6b6d4b6b6dcb5b6dcb5b6deb5b9d6b4b5d6b4b5d4babbd4babbcababac5c0bdc5c0bd81817f
c0bebfc0bebfc6bcbbd4b6b6d4b6b6dcb5b6dcb5b6deb5b9d6b4b5d6b4b5d4babbd4babbcababac5c0bdc5c0bd81817f
c1c0bec1c0bec4c3c1c7c3c0c7c3c0c0bcbbc0bcbbc3bdbfc4bec0c4bec0c8bfc2c8bfc2c1bdbcc2c3bec2c3be7e807b
8081838081837c7d7f7d7f7e7d7f7e7f81807f8180828282838184838184827d81827d818381847d827e7d827ef8fff8)",
       9.604, 3},
      // A red 3 of the close copy's light-corner art at 90 % smoothed
      // (lanczos) through JPEG 80: its bottom bar nearest purple, a 7's
      // colour in that art.
      {R"(
b5bbb9aeb7b2aeb7b2abb8aebdc7bfbebcbdbebcbfb1bdb9bec5bec4b4b4beb3b1b0c2b6aac4b9aac4b9c3cfcd7e7f84
c7c3c4bbbab8bbbab8bfc0bbc2c1bccac2bfcdbfbed6c2c1e5c7c5e3b2b5dab7b5c9cfc3a1b1a6a1b1a6c6c0c0948089
c7c3c4bbbab8bbbab8bfc0bbc2c1bccac2bfcdbfbed6c2c1e5c7c5e3b2b5dab7b5c9cfc3a1b1a6a1b1a6c6c0c0948089
c7bcc0c6bcbdc6bcbdcec4c3a89d99a08f88a28984a9817fb17678ca7980d28d92e2cec5c1bdb4c1bdb4d7c4c6a48a93
c2b1b7cababdcababdc8b8b9aa9793886b658e69608f6058994f50c5525f9b2d3abe8081d7b8b5d7b8b5cbb7b8908083
c3b7bbd1c2c5d1c2c5bfb3b3d5c0bde1bab3fdc4bdffc7c4ffbfc3ffa6b99d14269a4b50e3bbb9e3bbb9d9c7c5877e7f
c9c9c9b3b3b1b3b3b1c4c6c1c1b2addfaea9b76361bb464ed03d4fdc304abd2a3ddd9596d3b8afd3b8afcdc4bd888984
c0c4c3b6bbb7b6bbb7bbc2bbbeb7afe5c3b9ca877fde7579fb717eff5d76b62437c67c7dd2b7aed2b7aec5bcb37e837d
bbbab8bbbab8bbbab8c2c1bdc1c4b9b6c0a7cfceb2e0bfacf3a8a2ff9caa9d1627984348eabebbeabebbd2c5bf878c86
c3b9bac6bcbbc6bcbbcdc3c2b4aba4c0b7a6c3b19de1bbaef8aeabff97a5a52436af5d63daacacdaacaccdbbb782847f
cfbcc0ceb8bbceb8bbd4bec1a6797e8c3140e37081ff91a4fb7a8eff728a9e1f32a55e62dcbab8dcbab8d1bfbd888483
cab7bbbeaaacbeaaacd2bebfb3848ca34255a73046a8394aa93a4aba4356bb5b66e5b9b6d3c2bbd3c2bbd5c7c6908a8a
cab7bbbeaaacbeaaacd2bebfb3848ca34255a73046a8394aa93a4aba4356bb5b66e5b9b6d3c2bbd3c2bbd5c7c6908a8a
c3bdbdb6b1aeb6b1aec8c3bfc4b6b3dfbdbeedcbc9d2c1b7d0beb2e3bcb5d3b1a8c7bfb2aeb0a3aeb0a3c7bfbc898083
cececccacac8cacac8c1c3bec4c5bfc4bfbcc6cbc4a9c8b6bad7c3c4c6b9c7c0b6cdd5c8c1cbc0c1cbc0d2d4cf918f90
9999998888888888888484828c88898e828c8b8a927c9b9673928c8f90928d84878c8a8b878d8b878d8b82918c5d6864)",
       14.409, 3},
      // A blue 1 of the close copy at 90 % without smoothing through JPEG 70:
      // its strokes gone navy, a 4's colour, with no crossbar.
      {R"(
9594997770807977828a8f88808c8065757275878975878985949965746f757f66787f5e7a7c647f7d6e81807e7f7f7d
646368c2bccacac8d5a7abaaa8b2b3bbc8d89dabc59dabc5b1bcdcb3bed4bbc1c1bec1b6bebeb4c2bebbc2c0c5bdbdbd
8d8d8fc9c4caafaeb4c0c3ccb6bcd4adb4eacbd1ffcbd1ff000257bec0ffb8b6e5b9b7cfb9b5c4bbb5c1bab6c5b4b3b9
727270c5c1c0b4b4b6cdcfdcbabee39c9fec0a0c710a0c712522939b99fcbab6f1bcb8d9bcb8c7bfb9c3bebac8b9b8c0
727270c5c1c0b4b4b6cdcfdcbabee39c9fec0a0c710a0c712522939b99fcbab6f1bcb8d9bcb8c7bfb9c3bebac8b9b8c0
848580c9c6bfbebfba9597a3bdc0e91c1e7112137f12137f131081bcbcffbab9e3bbbbc5bcbcb4bfbdb1bebcbfb9b8be
80817cb8b9abb7b7add3d6dd9ea1c0c8c9ffabaaffabaaff070374bdb9ffb9bcddbbbfbebbbdb2bcbcb0bcbcb4b5b6b1
787973b9baaacbccbebfbfbdb8bbc4bdbfd8aeade9aeade912097ebab2ffb0b3d6babfc2b9bbc7c6c7ccb1b3a5bcbfaa
80817cc1c1b5b0b1a3b5b6b0bdbec0c0c0c8c3c2eec3c2ee180b81bcb2ffc6c8eec1c8ceafb0c5bcbecbb9bbadc2c6af
7b7b79c7c6c1b3b2adc6c6c4cccdd1b1b0beb5b3e4b5b3e4100474b9b0ff9ea0c7b5bcc4b1b2c6c0c2cec0c1b9babcae
828282bab8bbd1cfd2a8a8a8acadb2c6c4d9c5c3f5c5c3f5231880b7afffc7c9f2d5dbe7b0b2bfacafb6bdbdbbc7c8c3
807f84c7c4cfb6b3bed1d1d3cecfd41b19310b083d0b083d11086518126a1c1e478d93a1c4c7cecbcfd2b8b8bab0afb4
79787eb2aebfc1bdcca7a7a7bfc0c4afacc9b7b4e9b7b4e9c6bfffafabf7abadd3cad0dcb8bcbbb0b5afb7b6bbcccad5
79787eb2aebfc1bdcca7a7a7bfc0c4afacc9b7b4e9b7b4e9c6bfffafabf7abadd3cad0dcb8bcbbb0b5afb7b6bbcccad5
7e7d83c3bed2d0ccddbebfbab9bbbac6c3deb5b3e4b5b3e4c5c0ffb2b1edbabddcc0c7cdb6bcb0bfc6b6b8b8bac0becb
77767cb9b4c8bab6c4c7c8c0b0b3acc8c6dcaaa9d3aaa9d3b8b5ecbbbcecb7bbd4afb8b7b1b9a2cbd3bbb6b6b6afadb8)",
       14.382, 1},
  };
  for (const auto& c : cases) {
    const CellReading read = ClassifyCell(test::SamplesOfColours(c.hex, c.pitch));
    EXPECT_TRUE(read.art == CellArt::kUnknown ||
                (read.art == CellArt::kOpen && read.number == c.number))
        << "at " << c.pitch << " read " << read.number;
  }
}

// A raised cell of 8 pixels smoothed (a painted custom board at 50 %, triangle
// filter): its white edges blended two samples deep make a fifth of its
// inside lighter than its ground, and its dark edges at the bottom and right
// pass for the light-corner art's grid line against a ground measured that
// light. It is no open blank.
TEST(CellClassifier, ARaisedCellWhoseWhiteEdgesSmoothingBlendedIsNoBlank) {
  const CellReading read = ClassifyCell(test::SamplesOfColours(R"(
dddddddddddddfdfdfdfdfdfd9d9d9d9d9d9d9d9d9d9d9d9d9d9d9d9d9d9d9d9d9d9d9d9d9d9d9d9d9d9d5d5d5d5d5d5
dddddddddddddfdfdfdfdfdfd9d9d9d9d9d9d9d9d9d9d9d9d9d9d9d9d9d9d9d9d9d9d9d9d9d9d9d9d9d9d5d5d5d5d5d5
c5c5c5c5c5c5e8e8e8e8e8e8d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2b8b8b8b8b8b8
c5c5c5c5c5c5e8e8e8e8e8e8d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2b8b8b8b8b8b8
bfbfbfbfbfbfdfdfdfdfdfdfc0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0a0a0a0a0a0a0
bfbfbfbfbfbfdfdfdfdfdfdfc0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0a0a0a0a0a0a0
bfbfbfbfbfbfdfdfdfdfdfdfc0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0a0a0a0a0a0a0
bfbfbfbfbfbfdfdfdfdfdfdfc0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0a0a0a0a0a0a0
bfbfbfbfbfbfdfdfdfdfdfdfc0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0a0a0a0a0a0a0
bfbfbfbfbfbfdfdfdfdfdfdfc0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0a0a0a0a0a0a0
bfbfbfbfbfbfdfdfdfdfdfdfc0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0a0a0a0a0a0a0
bfbfbfbfbfbfdfdfdfdfdfdfc0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0a0a0a0a0a0a0
bfbfbfbfbfbfdfdfdfdfdfdfc0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0a0a0a0a0a0a0
bfbfbfbfbfbfdfdfdfdfdfdfc0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0a0a0a0a0a0a0
bcbcbcbcbcbcbfbfbfbfbfbf9494949494949494949494949494949494949494949494949494949494948a8a8a8a8a8a
bcbcbcbcbcbcbfbfbfbfbfbf9494949494949494949494949494949494949494949494949494949494948a8a8a8a8a8a)",
                                                               8.022));
  EXPECT_NE(read.art, CellArt::kOpen);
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
