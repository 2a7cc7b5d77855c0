// Recognises one cell of the game's art at any size and in shifted colours:
// scaled by display settings (nearest or smoothed), saved through a reduced
// palette (GIF, web-safe colours) or with JPEG noise.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "board/geometry.h"
#include "image/image.h"

namespace quibra {

// The game's colours, as the nearest-colour classes of a sample.
enum class ArtColour : std::uint8_t {
  kWhite,
  kLightGray,
  kGray,
  kBlack,
  kRed,
  kBlue,
  kGreen,
  kNavy,
  kMaroon,
  kTeal,
  kPurple,
  kOther,  // near none of them
};
constexpr int kArtColours = 12;

// The game colour nearest to `colour`, or kOther when none is near.
ArtColour NearestArtColour(Colour colour);

// The number a digit of that colour shows in the usual art (gray grid line at
// the top and left: black 7, gray 8) or the light-corner variant (purple 7,
// black 8); -1 for a colour no digit has there.
int NumberOfDigitColour(ArtColour colour, bool lightCorner);

// What a cell shows.
enum class CellArt {
  kUnknown,    // matches nothing well enough
  kClosed,     // raised: unopened, flagged or question-marked
  kOpen,       // sunken, showing `number` (0 for a blank)
  kExploded,   // the mine that was hit, on red
  kMine,       // a mine shown after a loss
  kWrongFlag,  // a crossed-out mine shown after a loss
  // Sunken, but its number is covered (by the pointer in a recording): open,
  // showing a number not seen, or a blank.
  kOpenNumberCovered,
};

struct CellReading {
  CellArt art = CellArt::kUnknown;
  int number = 0;
  // An open cell whose grid line lies at its right and bottom (its top-left
  // pixel light gray): the variant of the art with purple 7 and black 8.
  bool lightCorner = false;
  // A closed cell with the player's flag on it.
  bool flagged = false;
  // A closed cell with a little red in it, too little to tell a flag that
  // scaling and JPEG blurred from a cell without one.
  bool maybeFlagged = false;
  // An unknown cell with no edge of the game's art (neither a raised cell's
  // bevel nor an open cell's grid line) and of one colour through its middle:
  // a window's face or title bar over it.
  bool faceless = false;
  // An open cell read as flat, its grid lines dropped with those of its
  // column and row (ReadAcrossDroppedLines): a window's flat face would pass
  // for it too.
  bool flat = false;
};

// The cell's art sampled at the centre of each of its 16 x 16 art pixels:
// each sample's nearest game colour and the colour itself; and the size of a
// cell in the picture.
struct CellSamples {
  std::array<ArtColour, 256> art{};
  std::array<Colour, 256> colour{};
  double pitch = 16;
  bool resampled = false;  // the board's art was scaled twice (BoardGeometry)
  ArtColour operator[](std::size_t i) const { return art[i]; }
  ArtColour& operator[](std::size_t i) { return art[i]; }
};
CellSamples SampleCell(const Image& picture, const BoardGeometry& geometry, int col, int row);

// Of the two digits whose colours JPEG and reduced palettes can swap (1 and
// 4, 3 and 5, 2 and 6), when `colour` is one of theirs: the colour of the one
// the glyph's shape shows clearly, and of the one it leans to (kOther for
// neither).
struct TwinShape {
  ArtColour shown = ArtColour::kOther;
  ArtColour leaning = ArtColour::kOther;
};
TwinShape TwinDigitShape(const CellSamples& samples, ArtColour colour);

// Whether the cell is sunken (its grid line at the top and left) with a black
// mass inside as large as a mine's (under 12 pixels, a dark one: smoothing
// blurs the ball into dark grays) and no digit's colour: a mine shown after
// a loss, its white gleam blurred or not, or a digit a palette made black.
bool BlackBallOnOpenCell(const CellSamples& samples);

// Whether a digit's colour (of 1 to 7) lies on the cell's rim, its outer two
// art pixels each way, where no glyph reaches (a glyph lies within art pixels
// 4 to 12): something over the cell (a window's title bar), not a number. A
// sample or two may be JPEG's colour bleeding.
bool DigitColourOnTheRim(const CellSamples& samples);

// Whether a twin digit's colour may name it: in cells of 12 pixels or more,
// or where the samples are the game's own colour, or where the glyph's
// `shape` shows that digit. Cells under 12 pixels keep too little of a
// stroke's colour for it alone to tell the twins, covered or not.
bool TwinColourTells(const CellSamples& samples, ArtColour colour, const TwinShape& shape);

// The same for a twin digit read around a cover (the pointer): in scaled art
// its colour names it only where the samples are the game's own colours or
// the glyph's `shape` shows that digit, in cells of any size. The cover leaves
// too little of the glyph for a colour that scaling and JPEG moved (a blue
// 1's thin strokes darkened to navy under the pointer at 80 % without
// smoothing through JPEG read as a 4).
bool CoveredTwinColourTells(const CellSamples& samples, ArtColour colour, const TwinShape& shape);

// A game colour as the art shows it (kNoColour for kOther).
Colour ColourOfArt(ArtColour colour);

// Classifies sampled art by its features (raised or sunken edges, the colour
// and amount of the digit or mine), so that the exact shape of the glyphs does
// not matter.
// `linesDropped`: the picture dropped the pixels of both the cell's grid
// lines (see ReadAcrossDroppedLines), and a flat cell of the ground is open.
CellReading ClassifyCell(const CellSamples& samples, bool linesDropped = false);

// A raised cell's white edges lie just outside the cell's samples, along
// most of its top and of its left: the measure lies a pixel or so inside a
// raised cell, whose dark edges then pass for a light-corner cell's grid
// line. No neighbour's art is white there (an open cell's ground, a raised
// cell's dark edges, the board's gray border).
bool RaisedEdgesJustOutside(const Image& picture, const BoardGeometry& geometry, int col, int row);

// An open reading of a cell whose picture shows RaisedEdgesJustOutside is
// no reading.
void LeaveUnreadOffARaisedCell(CellReading& reading, const Image& picture,
                               const BoardGeometry& geometry, int col, int row);

// The cell sampled from the picture and classified.
CellReading ClassifyCell(const Image& picture, const BoardGeometry& geometry, int col, int row);

// A board's cells as ClassifyCell read them at `geometry`, row by row from
// the top-left: the locator's count of a board it found, which the reader
// takes instead of classifying every cell again.
struct ClassifiedCells {
  BoardGeometry geometry;
  std::vector<CellReading> cells;
  // Whether these are the cells of a board at `g`.
  bool Of(const BoardGeometry& g) const {
    return geometry == g && cells.size() == static_cast<std::size_t>(g.cols) * g.rows;
  }
  const CellReading& At(int col, int row) const {
    return cells[static_cast<std::size_t>(row - 1) * geometry.cols + (col - 1)];
  }
};

// Every cell of the board at `geometry`, classified.
ClassifiedCells ClassifyBoard(const Image& picture, const BoardGeometry& geometry);

// Shrunk without smoothing, a picture drops whole columns and rows of pixels,
// and where the scale is not a simple fraction the dropped ones drift across
// the board: over a band of columns every cell's left grid line is lost, over
// a band of rows every top line. An open cell in both bands is flat, its
// ground all round. Of `cells` (the board at `g` read cell by cell, in the
// usual art, at most half of them unknown), the unknown ones in a column and
// a row where no cell but a raised one shows its line are read again as open
// where they are flat, a blank only where its group of flat blanks lies
// beside open cells alone (the game opens every cell beside a blank; a
// window's face lies beside raised cells); returns how many were read so.
int ReadAcrossDroppedLines(const Image& picture, const BoardGeometry& g,
                           std::vector<CellReading>& cells);

// Whether cells of that pitch may have lost both grid lines so: shrunk from
// 16 pixels, and not below 11.5 pixels, where too little of a flat open cell
// is kept to tell it.
inline bool CellsMayLoseBothLines(double pitch) {
  return pitch >= 11.5 && pitch <= 15.5;
}

// The game draws all the open cells of a board in one art, its grid line at
// their top and left or (the light-corner art) at their bottom and right, and
// the art decides what a black, gray or purple digit is (7 or 8). Such a
// digit read in the art fewer cells show is a misread (blur and JPEG can
// leave a small cell's line darker on the far side): it is made unknown.
void LeaveOtherArtUnread(std::vector<CellReading>& cells);

// Cells narrower than this many pixels (below 75 %) keep too little of the
// art for its colours alone: the reader and the locator take more care there.
constexpr double kSmallCellPitch = 12;

// The one rule for whether a board's cells are the game's: nine cells in ten
// recognised at the game's own size, four in five in a board scaled from it
// (cells under 12 pixels, or not 16), where smoothing, dropped grid lines and
// JPEG leave too little of some cells to tell them (those are named unread),
// and seven in ten in cells under 10 pixels (halved and saved as JPEG, a
// quarter of the cells can be too blurred to tell; at a size the board is
// not of, seven in ten and more are unrecognised). The locator takes no
// other board, and a read of fewer is no picture of the game.
inline bool ScaledCells(const BoardGeometry& g) {
  return g.resampled || g.pitch < kSmallCellPitch || std::abs(g.pitch - 16) > 0.5;
}
inline bool NineInTenRecognised(int recognised, int cells) {
  return 10 * recognised >= 9 * cells;
}
// Cells narrower than this many pixels (under 62 %): a board needs seven in
// ten recognised.
constexpr double kTinyCellPitch = 10;
inline bool EnoughRecognised(int recognised, int cells, const BoardGeometry& g) {
  if (g.pitch < kTinyCellPitch) return 10 * recognised >= 7 * cells;
  return ScaledCells(g) ? 5 * recognised >= 4 * cells : NineInTenRecognised(recognised, cells);
}

// Whether a board found by that rule is read where fewer are recognised:
// half, in cells of 12 pixels and fewer (75 % and below). Shrunk without
// smoothing and saved as JPEG, such a board loses both grid lines over
// bands of its cells and the digits there blur past telling; the cells left
// are named unread. The locator measures the board's size and origin by the
// rule above, so this bar only takes a board once no other measure reads it.
// (A measure a few hundredths over 12 pixels is the same 75 %.)
inline bool EnoughRecognisedToRead(int recognised, int cells, const BoardGeometry& g) {
  constexpr double kMeasureSlack = 0.05;
  return EnoughRecognised(recognised, cells, g) ||
         (g.pitch <= kSmallCellPitch + kMeasureSlack && 2 * recognised >= cells);
}

// The most cells of a board of that many at `g` that may be left
// unrecognised.
inline int MostUnrecognised(int cells, const BoardGeometry& g) {
  if (g.pitch < kTinyCellPitch) return cells * 3 / 10;
  return ScaledCells(g) ? cells / 5 : cells / 10;
}

}  // namespace quibra
