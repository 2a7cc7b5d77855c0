#include "locator/board_locator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "board/board_state.h"
#include "board/game_colours.h"
#include "reader/cell_classifier.h"
#include "reader/read_board.h"
#include "reader/window_cover.h"

namespace quibra {
namespace {

using namespace game_colour;

// Grey tones of the game's bevels, tolerant of shifted palettes (128 -> 153,
// 192 -> 204), GIF rounding, smoothing, and the tint that JPEG's coarser
// colour gives a gray beside a coloured digit.
enum class Tone { kOther, kWhite, kGray };

inline Tone ToneOf(Colour c) {
  if (c < 0) return Tone::kOther;
  const int r = RedOf(c), g = GreenOf(c), b = BlueOf(c);
  const int hi = std::max(r, std::max(g, b)), lo = std::min(r, std::min(g, b));
  if (hi - lo > 48) {
    // A dithered palette makes the gray of strongly coloured pixels: the
    // reader's nearest game colour tells them.
    const ArtColour art = NearestArtColour(c);
    return art == ArtColour::kGray    ? Tone::kGray
           : art == ArtColour::kWhite ? Tone::kWhite
                                      : Tone::kOther;
  }
  const int v = (r + g + b) / 3;
  if (v >= 225) return Tone::kWhite;
  if (v >= 96 && v <= 168) return Tone::kGray;
  return Tone::kOther;
}

bool IsGray(const Image& img, int x, int y) {
  return ToneOf(img.Sample(x, y)) == Tone::kGray;
}
bool IsWhite(const Image& img, int x, int y) {
  return ToneOf(img.Sample(x, y)) == Tone::kWhite;
}

// The smallest board the locator looks for is 3 cells wide at 100 %: the top
// border's gray run is then 54 pixels long.
constexpr int kMinRun = 40;
// Any kMinRun pixels side by side hold one of every kMinRun-th: a scan that
// far apart meets every run as long, and reads a row's pixels half as often
// as one twice as dense (on a large picture the reading is the cost).
constexpr int kScanStep = kMinRun;
constexpr double kMinPitch = 8.0, kMaxPitch = 64.0;

// The game's levels have at least this many rows and columns; the mine
// counter's panel, and a run of open cells inside a board, may have fewer.
constexpr int kFewestLevelCells = 9;
bool OfALevelsSize(int cols, int rows) {
  return cols >= kFewestLevelCells && rows >= kFewestLevelCells;
}

// A sunken box: gray on its top and left, white on its bottom and right;
// (left, top) is its outer corner and the size is measured outside to outside.
struct SunkenBox {
  int left, top, width, height;
  // No white band at the bottom: something (the taskbar, another window)
  // covers the box from below; the height is what shows.
  bool bottomHidden = false;
  // The box runs into the picture's right or bottom edge: the picture shows
  // only part of it (a white run there may be a cell's edge, not the box's).
  bool cutByEdge = false;
  // Something covers the box's top-left corner: its top band is measured
  // from the right.
  bool cornerCovered = false;
};

// Thickness of the gray band down from the box's top at column x.
int GrayDepth(const Image& img, int x, int top) {
  int depth = 0;
  while (depth < 64 && IsGray(img, x, top + depth)) ++depth;
  return depth;
}

// The last gray pixel from (x, y) on in the direction (dx, dy), across gaps of
// up to two pixels that `bridges` holds for (by default any: JPEG's tint can
// break a border's gray there).
template <typename Bridges>
Point GrayRunEnd(const Image& img, int x, int y, int dx, int dy, Bridges bridges) {
  Point end{x, y};
  for (;;) {
    const auto at = [&](int step) { return Point{end.x + step * dx, end.y + step * dy}; };
    int step = 1;
    while (step <= 2 && !IsGray(img, at(step).x, at(step).y) && bridges(at(step))) ++step;
    if (!IsGray(img, at(step).x, at(step).y)) return end;
    end = at(step);
  }
}
Point GrayRunEnd(const Image& img, int x, int y, int dx, int dy) {
  return GrayRunEnd(img, x, y, dx, dy, [](Point) { return true; });
}

// A pixel that breaks a border's gray where JPEG's noise may have: too light
// or too dark for gray, untinted as ToneOf takes it (the noise on a web-safe
// gray, 153, lifts it up to 190 where the border is a pixel and a half deep;
// on a close copy's darker gray, 123, it darkens it so), or of a gray's
// lightness but tinted (a thin border beside a digit takes the digit's
// colour, which JPEG keeps coarser than its lightness).
bool NoisyGray(const Image& img, Point p) {
  const Colour c = img.Sample(p.x, p.y);
  if (c < 0) return false;
  const int r = RedOf(c), g = GreenOf(c), b = BlueOf(c);
  const int v = (r + g + b) / 3;
  if (std::max({r, g, b}) - std::min({r, g, b}) > 48) return v >= 96 && v <= 168;
  return (v > 168 && v <= 190) || (v >= 80 && v < 96);
}

// The window's light ground (192) as JPEG's noise and blends leave it: no
// border's gray is this light.
constexpr int kWindowGround = 184;

// Whether a pixel that breaks a gray run may be JPEG's tint or noise on the
// border rather than the window's light ground below it: a light gray of no
// tint (as light as the ground, kWindowGround and more) ends the border's column. (A
// pixel of JPEG's noise just gray among the ground below a board's corner
// otherwise carried the column across the window's frame, to the picture's
// edge.)
bool NotTheGround(const Image& img, Point p) {
  const Colour c = img.Sample(p.x, p.y);
  if (c < 0) return true;
  const int r = RedOf(c), g = GreenOf(c), b = BlueOf(c);
  return std::max({r, g, b}) - std::min({r, g, b}) > 24 || (r + g + b) / 3 < kWindowGround;
}

// The top of the gray border column beside the run that starts at (x, y).
int BorderTop(const Image& img, int x, int y) {
  int top = y;
  while (IsGray(img, x + 1, top - 1)) --top;
  return top;
}

// Whether the white band that ends above row `below` runs along the box's
// bottom from `left` to `right` unbroken, on its lowest row: a window that
// covers the board's lower rows just under the white top edges of a row of
// raised cells leaves a white line as thick as a band, but broken by the
// gray of every cell's corner, and gray where cells are open. The pointer
// over the band breaks it once, a window over the board's bottom side once,
// however long; JPEG's noise dims a pixel here and there, never to gray.
bool WhiteAlong(const Image& img, int left, int right, int below) {
  const int margin = (right - left) / 32, from = left + margin, to = right - margin;
  // A row's pixels not white, and its gray breaks.
  struct Row {
    int broken = 0, breaks = 0;
  };
  const auto rowAt = [&](int y) {
    Row row;
    for (int x = from; x < to; ++x) {
      if (IsWhite(img, x, y)) continue;
      ++row.broken;
      row.breaks += IsWhite(img, x - 1, y) && IsGray(img, x, y);
    }
    return row;
  };
  // The band's lowest row: the lowest near the one measured that is white
  // over half its length (the column measured may run through a break, or
  // the pointer's white).
  Row band = rowAt(below - 1);
  for (int lower = below + 1; lower >= below - 3; --lower)
    if (const Row row = lower == below - 1 ? band : rowAt(lower); 2 * row.broken < to - from) {
      band = row;
      break;
    }
  return band.breaks < 6 && (band.breaks < 2 || 5 * band.broken <= right - left);
}

// Where the white run from `start` (at x, y) ends going right (`across`) or
// down, over a gap of one pixel: a sharpening filter's ringing lightens the
// ground just inside the band, and JPEG's noise can make that line white.
int WhiteBandEnd(const Image& img, int x, int y, bool across) {
  const auto white = [&](int at) { return across ? IsWhite(img, at, y) : IsWhite(img, x, at); };
  int end = across ? x : y;
  while (white(end) || (white(end + 1) && white(end + 2))) ++end;
  return end;
}

// Where a box's white band begins after its last gray pixel (x, y): of the
// white runs that begin from two before it to four past it going right
// (`across`) or down, the thickest, and of equals the one with the lightest
// pixel (the first of those), as the coordinate along that way; -1 when there
// is none. A lone pixel that JPEG's noise made white on the last cells' ground
// is no band where the band lies just past it: the band is as thick or
// thicker, and whiter.
int WhiteBandStart(const Image& img, int x, int y, bool across) {
  const int from = across ? x : y;
  const auto white = [&](int at) { return across ? IsWhite(img, at, y) : IsWhite(img, x, at); };
  const auto lightness = [&](int at) {
    const Colour c = across ? img.Sample(at, y) : img.Sample(x, at);
    return (RedOf(c) + GreenOf(c) + BlueOf(c)) / 3;
  };
  int start = -1, thickest = 0, lightest = 0;
  for (int at = from - 2; at <= from + 4; ++at) {
    if (!white(at) || (at > from - 2 && white(at - 1))) continue;
    const int end = WhiteBandEnd(img, across ? at : x, across ? y : at, across);
    int light = 0;
    for (int i = at; i < end; ++i) light = std::max(light, lightness(i));
    if (end - at > thickest || (end - at == thickest && light > lightest))
      start = at, thickest = end - at, lightest = light;
  }
  return start;
}

// Where the white band that begins near the box's last gray pixel (x, y)
// ends, as WhiteBandStart and WhiteBandEnd find it; -1 when none begins.
int BandEndAt(const Image& img, int x, int y, bool across) {
  const int start = WhiteBandStart(img, x, y, across);
  if (start < 0) return -1;
  return WhiteBandEnd(img, across ? start : x, across ? y : start, across);
}

// Where a box's white band ends, from `end` as measured halfway along it and
// the ends a quarter and three quarters of the way along (-1 where not
// measured): the middle of the three where all three are measured. The
// pointer over the band halfway along carries its white on past the band.
int MiddleBandEnd(int end, int quarter, int threeQuarters) {
  if (quarter < 0 || threeQuarters < 0) return end;
  return std::max(std::min(end, quarter), std::min(std::max(end, quarter), threeQuarters));
}

// A box whose top-left corner something covers (a window over the board's
// corner, the pointer), from the top border's run that starts at (x, top)
// beside the cover and ends at `right`: the right band leads down to the
// bottom band, and the bottom band left to the box's gray left side below
// the cover. Its board is taken as any other: the cells a window hides are
// named, and nothing is read then.
std::optional<SunkenBox> BoxUnderACoveredCorner(const Image& img, int x, int top, int right) {
  const int depth = GrayDepth(img, (x + right) / 2, top);
  if (depth < 2 || depth > 12) return std::nullopt;
  // The right band, a few pixels under the top band, and its outer edge.
  const int below = top + 2 * depth + 2;
  int outerRight = right - depth - 2;
  while (outerRight <= right + 4 && !IsWhite(img, outerRight, below)) ++outerRight;
  if (outerRight > right + 4) return std::nullopt;
  const int bandStart = outerRight;
  while (IsWhite(img, outerRight, below)) ++outerRight;
  if (outerRight - bandStart < depth - 1 || outerRight >= img.Width()) return std::nullopt;
  // Down the band's outer column to the bottom (the corner's last pixel may
  // lie a row below the bottom band), then left along the bottom band to the
  // corner.
  int end = below;
  while (IsWhite(img, outerRight - 1, end)) ++end;
  if (end >= img.Height() || end - top < 4 * depth) return std::nullopt;
  const int bandRow = end - 1 - depth / 2;
  int white = outerRight - 1;
  while (IsWhite(img, white - 1, bandRow)) --white;
  // The bottom band starts a pixel or two in from the box's left edge, where
  // the left border's gray column ends; that column is gray as deep as the
  // top band above the bottom band, and the box ends left of the cover.
  int left = white - 1;
  while (left > white - 3 && IsGray(img, left - 1, bandRow - depth - 1)) --left;
  const int above = bandRow - depth - 1;
  if (left >= x || IsGray(img, left - 1, above)) return std::nullopt;
  for (int k = 0; k < depth; ++k)
    if (!IsGray(img, left + k, above)) return std::nullopt;
  int outerBottom = bandRow;
  while (IsWhite(img, (left + outerRight) / 2, outerBottom)) ++outerBottom;
  return SunkenBox{left, top, outerRight - left, outerBottom - top, false, false, true};
}

// The box whose top border holds the gray run that starts at (x, y). The
// border's outer row may be gray only in part (a sharpening filter's ringing
// lightens it here and there): the run is measured along it and along row y.
std::optional<SunkenBox> BoxAt(const Image& img, int x, int y) {
  int top = BorderTop(img, x, y);
  // JPEG's noise can make the pixel above the border's corner gray: the top
  // is the row where the top border's gray begins. (Only where the two rows
  // below are the band's too: a thinner border's outer row is a blend, and
  // the ground above it is looked at as the window's.)
  const auto grayPoints = [&](int row) {
    return IsGray(img, x + 4, row) + IsGray(img, x + 8, row) + IsGray(img, x + 12, row);
  };
  if (top < y && grayPoints(top) <= 1 && grayPoints(top + 1) == 3 && grayPoints(top + 2) == 3)
    ++top;
  // Not the box's left edge where the gray goes on to the left (the lines
  // between cells inside a board). One gray pixel beside the corner is
  // JPEG's noise or a sharpening filter's ringing, or the blend of the
  // border's edge down its left side.
  if (IsGray(img, x - 1, top) && IsGray(img, x - 2, top)) return std::nullopt;
  // The run along the row below the top too: a thin border's outer row,
  // blended, may be just too light for gray along a few pixels.
  int right = std::max({GrayRunEnd(img, x, top, 1, 0).x, GrayRunEnd(img, x, y, 1, 0).x,
                        GrayRunEnd(img, x, top + 1, 1, 0).x});
  const auto notTheGround = [&img](Point p) { return NotTheGround(img, p); };
  int bottom = GrayRunEnd(img, x, top, 0, 1, notTheGround).y;
  if (right - x + 1 < kMinRun) return std::nullopt;
  // Smoothing and JPEG can leave the border's outer column a blend only just
  // gray in places: where it ends before the column inside it (at once, or
  // a row or more of cells down, as a close copy's thinner border does), the
  // inner one is followed, if the outer one stays a blend darker than the
  // window's ground beside it all the way (not the ground of a cell beside a
  // grid line), but for a pixel in 32 that JPEG's noise lifts.
  if (const int inner = GrayRunEnd(img, x + 1, top, 0, 1, notTheGround).y; inner > bottom) {
    int lighter = 0;
    for (int yy = top + 1; yy <= inner; ++yy) {
      const Colour c = img.Sample(x, yy);
      lighter += c < 0 || (RedOf(c) + GreenOf(c) + BlueOf(c)) / 3 > kWindowGround;
    }
    if (32 * lighter <= inner - top) bottom = inner;
  }
  // JPEG's noise can lift the border's corner pixel out of gray: the run
  // then starts a pixel in, on the blend inside the border's outer column,
  // which is short. Where the column left of it is gray from the row below
  // the corner on down (and the gray goes no further left), the box's left
  // side is there.
  if (bottom - top + 1 < 8 && !IsGray(img, x - 1, top) && IsGray(img, x - 1, top + 1) &&
      !IsGray(img, x - 2, top + 1)) {
    if (const int outer = GrayRunEnd(img, x - 1, top + 1, 0, 1, notTheGround).y;
        outer - top + 1 >= 8) {
      --x;
      bottom = outer;
    }
  }
  if (bottom - top + 1 < 8) return BoxUnderACoveredCorner(img, x, top, right);
  // Something drawn over the border (the pointer) cuts the gray runs short:
  // the white bands at the far sides tell the size then.
  for (int yy = bottom - 1; yy <= bottom + 1; ++yy) {
    int end = x + 10;
    if (!IsWhite(img, end, yy)) continue;
    while (IsWhite(img, end + 1, yy)) ++end;
    if (end > right + 2) right = end - 1;
  }
  for (int xx = right - 1; xx <= right + 1; ++xx) {
    int end = top + 10;
    if (!IsWhite(img, xx, end)) continue;
    while (IsWhite(img, xx, end + 1)) ++end;
    if (end > bottom + 2) bottom = end - 1;
  }
  // The white bands end the box on the right and at the bottom: measured on a
  // row and a column well inside, where no bevel corner is.
  // A window over the board's right or bottom side hides the band there: a
  // row or column a quarter or three quarters of the way along shows it then.
  int midY = (top + bottom) / 2, midX = (x + right) / 2;
  const auto rightBandAt = [&](int y) { return WhiteBandStart(img, right, y, true); };
  int outerRight = rightBandAt(midY);
  for (const int y : {(3 * top + bottom) / 4, (top + 3 * bottom) / 4})
    if (outerRight < 0 && (outerRight = rightBandAt(y)) >= 0) midY = y;
  if (outerRight < 0) return std::nullopt;
  const int bandStart = outerRight;
  // The ends a quarter and three quarters down, unless one of those is
  // where the band was found (the middle showed none).
  const auto rightEndAt = [&](int y) { return y == midY ? -1 : BandEndAt(img, right, y, true); };
  outerRight =
      MiddleBandEnd(WhiteBandEnd(img, outerRight, midY, true), rightEndAt((3 * top + bottom) / 4),
                    rightEndAt((top + 3 * bottom) / 4));
  // A white run into the picture's edge thinner than the top border is a
  // cell's white edge where the picture cuts the board, not the box's band.
  if (outerRight >= img.Width() && outerRight - bandStart < GrayDepth(img, midX, top))
    return SunkenBox{x, top, outerRight - x, bottom - top + 1, false, true};
  const auto bottomBandAt = [&](int bx) { return WhiteBandStart(img, bx, bottom, false); };
  int outerBottom = bottomBandAt(midX);
  for (const int bx : {(3 * x + outerRight) / 4, (x + 3 * outerRight) / 4})
    if (outerBottom < 0 && (outerBottom = bottomBandAt(bx)) >= 0) midX = bx;
  const bool bandSeen = outerBottom >= 0;
  if (!bandSeen) outerBottom = bottom + 2;
  outerBottom = WhiteBandEnd(img, midX, outerBottom, false);
  const auto bottomEndAt = [&](int bx) {
    return bx == midX ? -1 : BandEndAt(img, bx, bottom, false);
  };
  if (bandSeen)
    outerBottom = MiddleBandEnd(outerBottom, bottomEndAt((3 * x + outerRight) / 4),
                                bottomEndAt((x + 3 * outerRight) / 4));
  // No white band at the bottom, or a white line less than half as thick as the border's gray
  // band at the top (the taskbar's top edge) is no border of the box: something covers it from
  // below. Over a few columns, the thinnest gray band is the border alone, and the thickest white
  // band (counted up from its outer edge) the bottom border, if there is one. Smoothing makes the
  // gray band a pixel or two deeper and the white one as much thinner: blended pixels at both of
  // the gray's sides still count as gray, and at both of the white's no longer as white.
  int border = 64, band = 0;
  for (int k = 0; k < 6; ++k) {
    const int cx = x + (outerRight - x) * (2 * k + 1) / 12;
    border = std::min(border, GrayDepth(img, cx, top));
    int outer = bottomBandAt(cx);
    if (outer < 0) outer = bottom + 4;
    while (IsWhite(img, cx, outer)) ++outer;
    // The box's own band ends where the left border's gray column ends, or
    // below (or up to two pixels above: a sharpening filter's ringing and
    // JPEG darken the ground under the box, and the column's gray runs on);
    // a white run that ends higher is the top edge of a cell in a row cut
    // short.
    constexpr int kBandEndSlack = 2;
    int thickness = 0;
    while (outer + kBandEndSlack >= bottom && IsWhite(img, cx, outer - 1 - thickness)) ++thickness;
    band = std::max(band, thickness);
  }
  // Covered from below where the picture ends: cut by its edge.
  if (!bandSeen || 2 * band < border || !WhiteAlong(img, x, outerRight, outerBottom))
    return SunkenBox{x,
                     top,
                     outerRight - x,
                     bottom - top + 1,
                     true,
                     (bandSeen ? outerBottom : bottom + 2) >= img.Height()};
  return SunkenBox{x, top, outerRight - x, outerBottom - top};
}

// Whether the board's sunken border, in the game's exact gray and white, lies
// just outside the cells of the geometry: checked beside every row and column,
// the white band three pixels deep (a cell's own white edge is two: a picture
// that cuts the board through a row or column of cells shows no band there).
bool ExactBorderAt(const Image& img, const BoardGeometry& g) {
  const Point first = g.CellCorner(1, 1), end = g.CellCorner(g.cols + 1, g.rows + 1);
  for (int r = 1; r <= g.rows; ++r) {
    const int y = g.CellCorner(1, r).y + 8;
    if (img.Sample(first.x - 1, y) != kGray) return false;
    for (int d = 0; d < 3; ++d)
      if (img.Sample(end.x + d, y) != kWhite) return false;
  }
  for (int c = 1; c <= g.cols; ++c) {
    const int x = g.CellCorner(c, 1).x + 8;
    if (img.Sample(x, first.y - 1) != kGray) return false;
    for (int d = 0; d < 3; ++d)
      if (img.Sample(x, end.y + d) != kWhite) return false;
  }
  return true;
}

// Whether a located board is the game's exact art at 16 pixels.
bool ExactArt(const Image& img, const BoardGeometry& g) {
  if (g.pitch != 16.0 || g.resampled || !ExactBorderAt(img, g)) return false;
  // Every cell's ground is the game's light gray, and the points where the
  // colour tables look hold colours they know: a picture saved with fewer
  // colours has the grays exact but may shift a digit's colour, which the
  // tables would take for no digit at all.
  for (int c = 1; c <= g.cols; ++c)
    for (int r = 1; r <= g.rows; ++r) {
      const Point p = g.CellCorner(c, r);
      if (img.Sample(p.x + 2, p.y + 2) != kLightGray &&
          img.Sample(p.x + 13, p.y + 13) != kLightGray)
        return false;
      if (!ColourTablesKnowCell(img, p)) return false;
    }
  return true;
}

// The art of a cell as the locator counts it: a black ball on an open cell is
// the game's, read or not (a mine shown after a loss whose gleam smoothing
// blurred: a lost expert board shows up to a fifth of its cells so), and is
// counted in `balls`, up to a quarter of the board's cells. `reading`, when
// given, takes the classifier's reading of the cell.
CellArt LocatorArt(const Image& img, const BoardGeometry& g, int c, int r, int& balls,
                   CellReading* reading = nullptr) {
  const CellSamples samples = SampleCell(img, g, c, r);
  CellReading read = ClassifyCell(samples);
  LeaveUnreadOffARaisedCell(read, img, g, c, r);
  if (reading) *reading = read;
  const CellArt art = read.art;
  if (art == CellArt::kUnknown && 4 * balls < g.cols * g.rows && BlackBallOnOpenCell(samples)) {
    ++balls;
    return CellArt::kMine;
  }
  return art;
}

// A scaled board may leave up to a fifth of its cells unrecognised, but a
// count goes past a tenth only while at most this share (%) of the cells
// seen is: at a size the board is not of, seven in ten and more are, and
// the count stops as soon as it would at the game's size.
constexpr int kMostUnknownShare = 40;

// Cells recognised; none when more are not than a board may leave (the
// locator takes no such board, so it stops looking there) or when more than
// one shows the mine that was hit, as no game does. `unknownShare` takes the
// percentage of the cells looked at that were not recognised; `classified`,
// every cell's reading when the count went over the whole board (else none).
int Recognised(const Image& img, const BoardGeometry& g, int* blackBalls = nullptr,
               int* unknownShare = nullptr, ClassifiedCells* classified = nullptr) {
  const int allowed = MostUnrecognised(g.cols * g.rows, g), tenth = g.cols * g.rows / 10;
  int n = 0, unknown = 0, exploded = 0, balls = 0;
  if (classified) {
    classified->geometry = g;
    classified->cells.resize(static_cast<std::size_t>(g.cols) * g.rows);
  }
  const auto stop = [&](int seen) {
    if (unknownShare) *unknownShare = 100 * unknown / seen;
    if (classified) classified->cells.clear();
    return 0;
  };
  for (int r = 1; r <= g.rows; ++r)
    for (int c = 1; c <= g.cols; ++c) {
      CellReading* reading = classified ? &classified->cells[(r - 1) * g.cols + (c - 1)] : nullptr;
      const CellArt art = LocatorArt(img, g, c, r, balls, reading);
      if (art == CellArt::kUnknown && ++unknown > tenth) {
        const int seen = (r - 1) * g.cols + c;
        if (unknown > allowed || 100 * unknown > kMostUnknownShare * seen) return stop(seen);
      }
      n += art != CellArt::kUnknown;
      if (art == CellArt::kExploded && ++exploded > 1) return stop((r - 1) * g.cols + c);
    }
  if (unknownShare) *unknownShare = 100 * unknown / (g.cols * g.rows);
  if (blackBalls) *blackBalls = balls;
  return n;
}

// The locator takes a board only when enough of its cells are recognised.
bool MostlyRecognised(const LocatedBoard& board) {
  return EnoughRecognised(board.recognised, board.Cells(), board.geometry);
}

// The locator reads a board it found where enough of its cells are
// recognised to read.
bool ReadableBoard(const LocatedBoard& board) {
  return EnoughRecognisedToRead(board.recognised, board.Cells(), board.geometry);
}

// The pitch of `cols` cells across the box: its outer width is cols + 6/16
// pitches. Display scaling gives whole-pixel cells (16, 20, 24 ...); a measure
// a pixel short (a pointer over the border, smoothing) is not a new pitch.
double SnappedPitch(double pitch) {
  return std::abs(pitch - std::round(pitch)) <= 0.12 ? std::round(pitch) : pitch;
}

// The depth of the box's top band: of a few columns the thinnest counts, but
// for two (JPEG's tint of a pixel can cut a column's gray short). A column
// whose gray starts a row below the top is measured from there: JPEG's noise
// can make the pixel above the border's corner gray, and the top a row high.
// The columns of the box's top band that BandDepth and BandLightness look at:
// up to six, each well inside a cell of the first (or, where something covers
// the box's top-left corner, the last) columns.
int BandColumns(int cols) {
  return std::min(cols, 6);
}
int BandColumnX(const SunkenBox& box, double pitch, int c) {
  const int in = static_cast<int>((c + 0.6) * pitch);
  return box.cornerCovered ? box.left + box.width - 1 - in : box.left + in;
}

int BandDepth(const Image& img, const SunkenBox& box, double pitch, int cols) {
  const int columns = BandColumns(cols);
  std::array<int, 6> depths;
  depths.fill(64);  // past the columns measured: deeper than any band counts
  for (int c = 0; c < columns; ++c) {
    const int x = BandColumnX(box, pitch, c);
    depths[c] = GrayDepth(img, x, box.top);
    if (depths[c] == 0) depths[c] = GrayDepth(img, x, box.top + 1);
  }
  std::sort(depths.begin(), depths.end());
  return depths[std::min(2, columns - 1)];
}

// The lightness of the box's top band halfway down it, the middle of the
// columns BandDepth measures: the game's gray is 128, the close copy's 123, a
// web-safe palette's 153 (where the copy's would be 102).
int BandLightness(const Image& img, const SunkenBox& box, double pitch, int cols, int depth) {
  std::vector<int> light(static_cast<std::size_t>(BandColumns(cols)));
  for (std::size_t c = 0; c < light.size(); ++c) {
    const Colour k = img.Sample(BandColumnX(box, pitch, static_cast<int>(c)), box.top + depth / 2);
    light[c] = k == kNoColour ? 0 : (RedOf(k) + GreenOf(k) + BlueOf(k)) / 3;
  }
  std::sort(light.begin(), light.end());
  return light[light.size() / 2];
}
// A band this light is a web-safe palette's gray: the game's own art.
constexpr int kWebSafeBand = 140;

// The game's board border is 3/16 of a cell deep; the most played browser
// copy of the game draws it 2/16 deep.
constexpr int kGameBorder = 3, kCopyBorder = 2;

// Whether the box's top band is as deep as a border of `border` 16ths of a
// cell at this pitch, or that border and the grid line of an open cell below
// it (one more).
bool BorderDepthFits(const Image& img, const SunkenBox& box, double pitch, int cols,
                     int border = kGameBorder) {
  const int depth = BandDepth(img, box, pitch, cols);
  return depth >= border * pitch / 16 - 1.5 && depth <= (border + 1) * pitch / 16 + 1.5;
}

// The located geometry of a board of cols x rows at this pitch in the box.
BoardGeometry GeometryInBox(const SunkenBox& box, double pitch, int cols, int rows,
                            int border = kGameBorder) {
  BoardGeometry g;
  g.pitch = pitch;
  g.originX = box.left + border * pitch / 16;
  g.originY = box.top + border * pitch / 16;
  g.closeCopy = border != kGameBorder;
  g.cols = cols;
  g.rows = rows;
  g.found = GeometryFound::kLocated;
  g.exactArt = false;
  return g;
}

// The strength of the edges across each line between pixels along one axis
// of the box: at `at` the lightness steps between pixel at - 1 and pixel at,
// summed over the other axis.
std::vector<double> EdgeProfile(const Image& img, const SunkenBox& box, bool across) {
  const int x0 = box.left, y0 = box.top;
  const int x1 = box.left + box.width, y1 = box.top + box.height;
  // The lightness of a pixel of the art's grays and whites; -1 for a digit's
  // colours, whose strokes lie at the same places in every cell and would
  // pull the lines towards their tops and bottoms.
  const auto light = [&img](int x, int y) {
    const Colour c = img.Sample(x, y);
    if (c < 0) return -1;
    const int r = RedOf(c), g = GreenOf(c), b = BlueOf(c);
    if (std::max({r, g, b}) - std::min({r, g, b}) > 24) return -1;
    return 299 * r + 587 * g + 114 * b;
  };
  const auto step = [](int a, int b) { return a < 0 || b < 0 ? 0 : std::abs(a - b); };
  std::vector<double> profile(static_cast<std::size_t>(across ? img.Width() : img.Height()) + 1);
  const int from = std::max(1, across ? x0 : y0);
  const int to = std::min(static_cast<int>(profile.size()) - 1, across ? x1 : y1);
  for (int a = from; a < to; ++a) {
    const std::size_t at = static_cast<std::size_t>(a);
    double sum = 0;
    if (across)
      for (int y = y0; y < y1; ++y) sum += step(light(a, y), light(a - 1, y));
    else
      for (int x = x0; x < x1; ++x) sum += step(light(x, a), light(x, a - 1));
    profile[at] = sum;
  }
  return profile;
}

// The offset within half a cell either way that puts the most edge
// strength on the lines between `count` cells `pitch` apart from `origin` on
// (to an eighth of a pixel, the profile read between pixels). The board's
// outer edges are left out: the border's own edges lie beside them.
double BestOffset(const std::vector<double>& profile, double origin, double pitch, int count) {
  const auto at = [&profile](double x) {
    if (x < 0 || x + 1 >= static_cast<double>(profile.size())) return 0.0;
    const std::size_t i = static_cast<std::size_t>(x);
    const double f = x - static_cast<double>(i);
    return profile[i] * (1 - f) + profile[i + 1] * f;
  };
  double best = 0, bestScore = -1;
  const int steps = static_cast<int>(pitch * 4);  // eighths of a pixel in half a cell
  for (int k = -steps; k <= steps; ++k) {
    const double offset = k / 8.0;
    double score = 0;
    // Each line's edges spread over a pixel either side of it (the grid
    // line's two sides, the white and gray bevels beside a raised cell's
    // edge): weighed 1, 2, 1 around the line.
    for (int line = 1; line < count; ++line) {
      const double x = origin + offset + line * pitch;
      score += at(x - 1) + 2 * at(x) + at(x + 1);
    }
    if (score > bestScore + 1e-9 ||
        (std::abs(score - bestScore) <= 1e-9 && std::abs(offset) < std::abs(best))) {
      bestScore = score;
      best = offset;
    }
  }
  return best;
}

// How much of the pixels just outside the box's top and left edges is the
// window's plain ground (light gray or white): a box of small cells inside a
// board (open cells under raised ones) has cells there, with their grid
// lines, bevels and digits; a box that a JPEG's tint started late along a
// board's top border has the border on its left.
struct PlainGround {
  bool nearlyAll = false;        // nearly all of the two edges together
  bool nearlyAllOfEach = false;  // nearly all of each edge
  // Nearly all of the two edges, or of the row and column next out: around
  // small cells smoothing and JPEG's noise blend the border into the pixels
  // just outside it.
  bool nearlyAllWithin2 = false;
};

PlainGround PlainAround(const Image& img, const SunkenBox& box) {
  const auto plain = [&img](int x, int y) {
    const Colour c = img.Sample(x, y);
    return c >= 0 && ToneOf(c) != Tone::kGray && NearestArtColour(c) != ArtColour::kGray &&
           (NearestArtColour(c) == ArtColour::kLightGray || ToneOf(c) == Tone::kWhite);
  };
  const auto nearlyAll = [&](int out) {
    int n = 0;
    for (int x = box.left; x < box.left + box.width; ++x) n += plain(x, box.top - out);
    for (int y = box.top; y < box.top + box.height; ++y) n += plain(box.left - out, y);
    return 10 * n >= 9 * (box.width + box.height);
  };
  int top = 0, left = 0;
  for (int x = box.left; x < box.left + box.width; ++x) top += plain(x, box.top - 1);
  for (int y = box.top; y < box.top + box.height; ++y) left += plain(box.left - 1, y);
  const bool near = 10 * (top + left) >= 9 * (box.width + box.height);
  return {near, 10 * top >= 9 * box.width && 10 * left >= 9 * box.height, near || nearlyAll(2)};
}

// Whether a quarter or more of the box's inside (8 x 8 samples away from its
// edges) is the light gray or white that a board's cells mostly show, raised
// or open: the mine counter's box, black behind its digits, is not; its
// small-cell sizes need not be fitted (the costliest of the locator's tries
// on a large picture).
bool LightInside(const Image& img, const SunkenBox& box) {
  int light = 0;
  for (int i = 0; i < 8; ++i)
    for (int j = 0; j < 8; ++j) {
      const Colour c = img.Sample(box.left + box.width * (2 * i + 1) / 16,
                                  box.top + box.height * (2 * j + 1) / 16);
      light +=
          c >= 0 && (NearestArtColour(c) == ArtColour::kLightGray || ToneOf(c) == Tone::kWhite);
    }
  return 4 * light >= 64;
}

// A box's edge profiles, by row and by column.
struct EdgeProfiles {
  std::vector<double> down, across;
};

// How many of every seventh cell are recognised: at a wrong origin or pitch
// nearly none.
int SampledRecognised(const Image& img, const BoardGeometry& g) {
  int n = 0;
  for (int i = 0; i < g.cols * g.rows; i += 7)
    n += ClassifyCell(img, g, 1 + i % g.cols, 1 + i / g.cols).art != CellArt::kUnknown;
  return n;
}

// How many cells are recognised with the origin at each of up to two steps
// either way, down and then across; moves g's origin to where the most are.
// `whole` is the count at g when nearly every cell is recognised there: the
// other origins are counted whole too then. Otherwise every seventh cell
// tells the origins apart (at a wrong one nearly every cell is unrecognised).
// Gives the count at the origin taken, of whole boards or of sampled cells.
int MoveOriginToMostRecognised(const Image& img, BoardGeometry& g, double step, int whole) {
  const bool nearly = whole >= 0;
  const int cells = g.cols * g.rows;
  const auto score = [&img, nearly](const BoardGeometry& at) {
    return nearly ? Recognised(img, at) : SampledRecognised(img, at);
  };
  int best = nearly ? whole : score(g);
  for (const bool down : {true, false}) {
    const BoardGeometry from = g;
    for (const double d : {-2 * step, -step, step, 2 * step}) {
      if (nearly && best == cells) break;
      BoardGeometry moved = from;
      (down ? moved.originY : moved.originX) += d;
      if (const int n = score(moved); n > best) {
        best = n;
        g = moved;
      }
    }
  }
  return best;
}

// Every offset across a cell from g's origin in half pixels, down, then
// across, then down again, ranked by every seventh cell recognised; moves g's
// origin to the best where it recognises more than g's. (At an origin off
// one way the right offset the other way mostly still recognises the most.)
// Where those recognise nearly none (under one sampled cell in ten), every
// offset both ways at once: on a board of raised cells only, smoothed to 8
// pixels, an origin half a pixel off either way recognises none, and one or
// two of its few open cells.
void ScanOriginAcrossACell(const Image& img, BoardGeometry& g) {
  int best = SampledRecognised(img, g);
  const int halves = static_cast<int>(std::ceil(g.pitch));
  for (const bool down : {true, false, true}) {
    const BoardGeometry from = g;
    for (int k = -halves; k < halves; ++k) {
      if (k == 0) continue;
      BoardGeometry moved = from;
      (down ? moved.originY : moved.originX) += k / 2.0;
      if (const int n = SampledRecognised(img, moved); n > best) {
        best = n;
        g = moved;
      }
    }
  }
  const int sampled = (g.cols * g.rows + 6) / 7;  // as SampledRecognised samples them
  if (10 * best >= sampled) return;
  const BoardGeometry from = g;
  for (int i = -halves; i < halves; ++i)
    for (int j = -halves; j < halves; ++j) {
      if (i == 0 || j == 0) continue;  // scanned above
      BoardGeometry moved = from;
      moved.originX += i / 2.0;
      moved.originY += j / 2.0;
      if (const int n = SampledRecognised(img, moved); n > best) {
        best = n;
        g = moved;
      }
    }
}

// Small cells' origin (an error of a pixel in the border's measure is two
// pixels of their art) moved to where the lines between cells show most
// strongly: every cell's top and left edge is a step in lightness (a raised
// cell's white after its neighbour's gray, an open cell's grid line). The
// lines place the origin to a pixel; where not every cell is recognised
// there, of it and the origins up to half a pixel either way the one at which
// the most are. `scan` (a second pass, where the first took no board): the
// origins across a whole cell from the lines are tried instead; JPEG's noise
// on a palette's grays can move the lines' edge strength a pixel or two off
// the cells. Gives how many cells are recognised at the origin taken (none
// where the scan moves it nowhere the first pass did not count).
int FitOriginToCells(const Image& img, const EdgeProfiles& edges, BoardGeometry& g, bool scan) {
  g.originY += BestOffset(edges.down, g.originY, g.pitch, g.rows);
  g.originX += BestOffset(edges.across, g.originX, g.pitch, g.cols);
  if (scan) {
    const BoardGeometry lines = g;
    ScanOriginAcrossACell(img, g);
    return g == lines ? 0 : MoveOriginToMostRecognised(img, g, 0.25, Recognised(img, g));
  }
  const int cells = g.cols * g.rows;
  const int atLines = Recognised(img, g);
  if (atLines == cells) return atLines;
  // A board nearly read at the lines is counted whole at each origin. Else
  // every seventh cell tells the origins apart, at a wrong one nearly every
  // cell unrecognised, before the one taken is counted whole.
  const bool nearly = EnoughRecognised(atLines, cells, g);
  // Down, then across, in quarter pixels: smoothing makes a quarter of a
  // pixel tell.
  const BoardGeometry lines = g;
  const int best = MoveOriginToMostRecognised(img, g, 0.25, nearly ? atLines : -1);
  const bool moved = g.originX != lines.originX || g.originY != lines.originY;
  if (nearly) return moved ? best : atLines;
  // Every seventh cell can rank origins a quarter pixel apart equal: where
  // the board is not taken at the one ranked first, the origins around it
  // are counted whole.
  const int whole = moved ? Recognised(img, g) : atLines;
  if (EnoughRecognised(whole, cells, g)) return whole;
  return MoveOriginToMostRecognised(img, g, 0.25, whole);
}

// The pitch within the box measure's error (a pixel over the fewer cells
// either way), in hundredths of a pixel, at which the most cells are
// recognised.
BoardGeometry FitPitchToCells(const Image& img, const BoardGeometry& g) {
  const int spread = static_cast<int>(100.0 / (std::min(g.cols, g.rows) + 0.375));
  BoardGeometry best = g;
  int most = SampledRecognised(img, g);
  for (int k = -spread; k <= spread; ++k) {
    if (k == 0) continue;  // the measure, counted above
    BoardGeometry tried = g;
    tried.pitch += k / 100.0;
    if (const int n = SampledRecognised(img, tried); n > most) most = n, best = tried;
  }
  return best;
}

// Larger cells in a box whose edges smoothing blurred, or that scaling
// without smoothing drew a pixel off here and there: the box measured a
// pixel off puts samples off the art, enough to miss a flag's pole or a
// one-pixel grid line far from the origin. Tried: the origin moved up to an
// art pixel either way in half art pixels, down and then across, at the
// measured pitch and at the pitch fitted to the cells. Kept where more cells
// are recognised than at the measure; gives how many are, and the black
// balls among them. `wholeCounts`: the origins are ranked by every cell, not
// every seventh (a board the measure leaves short of nine in ten: on a
// web-safe recording smoothed and saved as JPEG, every seventh cell ranked
// an origin half a pixel off first).
int RefitOntoCells(const Image& img, BoardGeometry& g, int recognised, int& balls,
                   bool wholeCounts = false) {
  const BoardGeometry measured = g, fitted = FitPitchToCells(img, measured);
  // The fitted pitch only where it differs: the same start moves the same.
  const int starts = fitted == measured ? 1 : 2;
  for (int i = 0; i < starts; ++i) {
    BoardGeometry refit = i == 0 ? measured : fitted;
    const int atCoarse = MoveOriginToMostRecognised(img, refit, measured.pitch / 32,
                                                    wholeCounts ? Recognised(img, refit) : -1);
    // Counted whole, then a third of those steps around the origin taken:
    // enlarged without smoothing, cells of 16.8 pixels (105 %) are all
    // recognised only within half a pixel.
    if (wholeCounts) MoveOriginToMostRecognised(img, refit, measured.pitch / 96, atCoarse);
    if (refit == measured || refit == g) continue;
    int refitBalls = 0;
    const int n = Recognised(img, refit, &refitBalls);
    if (n <= recognised) continue;
    g = refit;
    recognised = n;
    balls = refitBalls;
  }
  return recognised;
}

std::vector<BoardGeometry> SizesInBox(const Image& img, const SunkenBox& box, int border,
                                      bool smallCopies = false) {
  std::vector<BoardGeometry> sizes;
  std::optional<PlainGround> plain;  // PlainAround, once asked
  std::optional<bool> lightInside;   // LightInside, once asked
  const double sides = 2.0 * border / 16;
  for (int cols = 1; cols <= kMaxCols; ++cols) {
    const double pitchX = box.width / (cols + sides);
    if (pitchX < kMinPitch || pitchX > kMaxPitch) continue;
    // The close copy's border around small cells is a pixel deep, no deeper
    // than the lines inside a board: a sunken run of open cells would pass,
    // and the game's own board a pixel off. Such sizes are looked at only
    // where asked (where no board of the game's art is found).
    if (border != kGameBorder && pitchX < kSmallCellPitch && !smallCopies) continue;
    if (pitchX < kSmallCellPitch) {
      if (!plain) plain = PlainAround(img, box);
      if (!plain->nearlyAllWithin2) continue;
      if (!lightInside) lightInside = LightInside(img, box);
      if (!*lightInside) continue;
    }
    // The box's height fits whole rows within a pixel and a half, or a tenth
    // of a cell in larger cells (through JPEG the row above the border can
    // be gray and the row below its band white: two pixels at 133 %).
    const double rowsExact = box.height / pitchX - sides;
    const int rows = static_cast<int>(std::lround(rowsExact));
    const double slack = std::max(1.6, pitchX / 10);
    if (rows < 1 || rows > kMaxRows || std::abs(rowsExact - rows) * pitchX > slack) continue;
    // Fewer than the game's 9 rows or columns: a run of open cells under
    // raised ones is such a box too, with cells about it where the game's
    // board has the window's ground.
    if (!OfALevelsSize(cols, rows)) {
      if (!plain) plain = PlainAround(img, box);
      if (!plain->nearlyAllOfEach) continue;
    }
    const double pitch = SnappedPitch((box.width + box.height) / (cols + rows + 2 * sides));
    if (!BorderDepthFits(img, box, pitch, cols, border)) continue;
    sizes.push_back(GeometryInBox(box, pitch, cols, rows, border));
  }
  return sizes;
}

// Each cell of a geometry as it counts towards a window's block, by the
// locator's classes, and how many it does not recognise (as Recognised
// counts them).
struct LocatorMarks {
  Grid<WindowMark> marks;
  int unrecognised = 0;
};
LocatorMarks WindowMarksOf(const Image& img, const BoardGeometry& g) {
  LocatorMarks m{Grid<WindowMark>(g.cols, g.rows, WindowMark::kRead), 0};
  int balls = 0;
  for (int r = 1; r <= g.rows; ++r)
    for (int c = 1; c <= g.cols; ++c) {
      CellReading reading;
      const bool unread = LocatorArt(img, g, c, r, balls, &reading) == CellArt::kUnknown;
      m.marks(c, r) = MarkOf(unread, &reading);
      m.unrecognised += unread;
    }
  return m;
}

// The marks of a board as the reader will read it: the locator's, but for
// the cells read open across dropped grid lines, which are flat (no window's
// face but where the reader takes them for one).
LocatorMarks ReadBoardMarks(const Image& img, const LocatedBoard& board) {
  const BoardGeometry& g = board.geometry;
  LocatorMarks m = WindowMarksOf(img, g);
  if (!board.classified.Of(g)) return m;
  std::vector<CellReading> cells = board.classified.cells;
  ReadAcrossDroppedLines(img, g, cells);
  for (int r = 1; r <= g.rows; ++r)
    for (int c = 1; c <= g.cols; ++c) {
      if (!cells[static_cast<std::size_t>(r - 1) * g.cols + (c - 1)].flat) continue;
      m.unrecognised -= m.marks(c, r) != WindowMark::kRead && m.marks(c, r) != WindowMark::kFlat;
      m.marks(c, r) = WindowMark::kFlat;
    }
  return m;
}

// Whether half or more of the rectangle's cells are marked unrecognised.
bool HalfUnrecognised(const Grid<WindowMark>& marks, const std::pair<CellPos, CellPos>& rect) {
  const auto [low, high] = rect;
  const int area = (high.col - low.col + 1) * (high.row - low.row + 1);
  return 2 * UnrecognisedIn(marks, low, high) >= area;
}

// Whether the cells go on past a side of the box: the two lines of pixels
// just outside it each cross four or more dark runs (the grid lines, bevels
// and digits of cells), where a board's box has the window's plain ground
// (whose JPEG noise, on a close copy's ground of 189, dips just into gray: a
// dark run is darker). A box measured from a top border whose run a digit's
// colour broke (JPEG spreads it into a thin border) ends inside the board,
// and holds its first columns and rows only; one measured from a grid line
// inside the board holds its last ones.
bool CellsGoOnPast(const Image& img, const SunkenBox& box) {
  constexpr int kRunsOfCells = 4, kDark = 160;
  const auto dark = [&img](int x, int y) {
    const Colour c = img.Sample(x, y);
    return c >= 0 && (RedOf(c) + GreenOf(c) + BlueOf(c)) / 3 <= kDark;
  };
  const auto darkRuns = [&](bool across, int at) {
    int runs = 0;
    bool inRun = false;
    const int from = across ? box.top : box.left;
    const int to = from + (across ? box.height : box.width);
    for (int i = from; i < to; ++i) {
      const bool d = across ? dark(at, i) : dark(i, at);
      runs += d && !inRun;
      inRun = d;
    }
    return runs;
  };
  const auto goesOn = [&](bool across, int at, int step) {
    return std::min(darkRuns(across, at), darkRuns(across, at + step)) >= kRunsOfCells;
  };
  const int right = box.left + box.width, below = box.top + box.height;
  return goesOn(true, right, 1) || goesOn(false, below, 1) || goesOn(true, box.left - 1, -1) ||
         goesOn(false, box.top - 1, -1);
}

// The size of the box's board that recognises the most cells.
std::optional<LocatedBoard> BoardInBox(const Image& img, const SunkenBox& box,
                                       int border = kGameBorder, bool smallCopies = false) {
  if (CellsGoOnPast(img, box)) return std::nullopt;
  std::optional<LocatedBoard> best;
  EdgeProfiles edges;                // measured once, for the first size of small cells
  std::optional<PlainGround> plain;  // PlainAround, once asked
  const std::vector<BoardGeometry> sizes = SizesInBox(img, box, border, smallCopies);
  // Where no size is taken, the sizes of small cells again, with their
  // origins scanned across a whole cell (the costliest try, made last).
  for (const bool scan : {false, true}) {
    if (scan && best && MostlyRecognised(*best)) break;
    for (BoardGeometry g : sizes) {
      const bool small = g.pitch < kSmallCellPitch && OfALevelsSize(g.cols, g.rows);
      if (scan && !small) continue;
      int recognised = 0, balls = 0;
      ClassifiedCells classified;
      // Boxes of fewer rows or columns than a level's are taken as measured.
      if (small) {
        if (edges.down.empty()) edges = {EdgeProfile(img, box, false), EdgeProfile(img, box, true)};
        const BoardGeometry measured = g;
        recognised = FitOriginToCells(img, edges, g, scan);
        // A shrunk picture's cells are seldom whole pixels (a 20-pixel cell at
        // 54 % is 10.8): where the pitch was snapped to one and not every cell
        // is recognised, the pitch as the box measures it is tried too.
        const double sides = 2.0 * border / 16;
        const double raw = (box.width + box.height) / (g.cols + g.rows + 2 * sides);
        if (recognised < g.cols * g.rows && raw != measured.pitch) {
          BoardGeometry unsnapped = GeometryInBox(box, raw, g.cols, g.rows, border);
          if (const int n = FitOriginToCells(img, edges, unsnapped, scan); n > recognised) {
            g = unsnapped;
            recognised = n;
          }
        }
      } else {
        int unknownShare = 0;
        recognised = Recognised(img, g, &balls, &unknownShare, &classified);
        // Refitted: a box of a level's size on the window's plain ground (a
        // box of open cells inside a board would take its neighbours' cells
        // for its own), just outside it or a pixel further out (smoothing and
        // JPEG blend the border's side into the column beside it, and the box
        // is then measured from the column inside), at a measure where a third or more of the cells
        // looked at were recognised. A size the box allows but the board is not of leaves seven in
        // ten and more unrecognised on real stills; a measure off by a pixel, about half. Tried
        // wherever more than a tenth are not recognised, even where the board could be taken so: a
        // refit reads more of a scaled board's cells.
        const int cells = g.cols * g.rows;
        if (!NineInTenRecognised(recognised, cells) && OfALevelsSize(g.cols, g.rows) &&
            unknownShare <= 66) {
          if (!plain) plain = PlainAround(img, box);
          if (plain->nearlyAllWithin2) {
            const BoardGeometry measured = g;
            const int measuredCount = recognised, measuredBalls = balls;
            recognised = RefitOntoCells(img, g, recognised, balls, true);
            // A refit that leaves half the cells unread where the measure
            // shows a window read the rest of the window's face as cells:
            // the measure stands (a dialog over a board at 156 % moved the
            // origin a pixel and a half).
            if (recognised < cells && !(g == measured)) {
              const auto window = CoveredByAWindow(
                  img, measured, WindowMarksOf(img, measured).marks, kCoverOfAReadBoard);
              if (window && HalfUnrecognised(WindowMarksOf(img, g).marks, *window)) {
                g = measured;
                recognised = measuredCount;
                balls = measuredBalls;
              }
            }
          }
        } else if (!NineInTenRecognised(recognised, cells) && OfALevelsSize(g.cols, g.rows) &&
                   g.pitch == 16) {
          // A board at the game's own size whose box JPEG's noise measured a
          // pixel or two off (the border's gray lifted out of gray at its
          // corner, or the row above it made gray): its origin moved by
          // whole pixels, up to two either way.
          if (!plain) plain = PlainAround(img, box);
          BoardGeometry moved = g;
          int movedBalls = 0;
          if (plain->nearlyAllWithin2 && MoveOriginToMostRecognised(img, moved, 1, -1) > 0 &&
              !(moved == g)) {
            if (const int n = Recognised(img, moved, &movedBalls); n > recognised) {
              g = moved;
              recognised = n;
              balls = movedBalls;
            }
          }
        } else if (recognised > 0 && recognised < cells && g.pitch != 16 &&
                   OfALevelsSize(g.cols, g.rows)) {
          // A scaled board that leaves a few cells unrecognised: scaling
          // without smoothing draws some rows and columns of cells a pixel off
          // the measure. A refit is taken only where it recognises every cell
          // (under smoothing and JPEG a pixel off can recognise more cells
          // wrongly: an art pixel off at 150 %, a closed cell read as a 4).
          // Smoothing may also measure the box a fraction of a pixel off,
          // where blanks lose their grid lines (a block of them passes for a
          // window): a refit less than an art pixel away, of the size that
          // fills the box, is taken where it leaves one cell in a hundred
          // unread at most (none, where it reads them all) and a quarter or
          // fewer of those the measure leaves, the border blended into the
          // pixels just outside the box.
          // (Smoothed to 150 % through JPEG, a box measured a row short held
          // a board that a refit an art pixel off read whole, and wrongly.)
          if (!plain) plain = PlainAround(img, box);
          BoardGeometry refit = g;
          int refitBalls = balls;
          const int n = plain->nearlyAllWithin2
                            ? RefitOntoCells(img, refit, recognised, refitBalls, true)
                            : 0;
          const int unread = cells - n;
          const bool near = std::abs(refit.originX - g.originX) < g.pitch / 16 &&
                            std::abs(refit.originY - g.originY) < g.pitch / 16 &&
                            std::abs(refit.pitch - g.pitch) < 0.005;
          const double sides = 2.0 * border / 16;
          const bool fillsBox = std::abs(box.width - (g.cols + sides) * g.pitch) < g.pitch / 2 &&
                                std::abs(box.height - (g.rows + sides) * g.pitch) < g.pitch / 2;
          if ((n == cells && plain->nearlyAll) ||
              (near && fillsBox && unread <= cells / 100 && 4 * unread <= cells - recognised)) {
            g = refit;
            recognised = n;
            balls = refitBalls;
          }
        }
        // Cells of 16 pixels that leave more than a tenth unrecognised may be
        // a capture at another display scaling shown resized, whose grid
        // lines were dropped: read again by the rules of scaled art.
        if (!NineInTenRecognised(recognised, cells) && g.pitch == 16 &&
            OfALevelsSize(g.cols, g.rows)) {
          BoardGeometry twice = g;
          twice.resampled = true;
          ClassifiedCells twiceCells;
          int twiceBalls = 0;
          const int n = Recognised(img, twice, &twiceBalls, nullptr, &twiceCells);
          if (n > recognised && EnoughRecognised(n, cells, twice)) {
            g = twice;
            recognised = n;
            balls = twiceBalls;
            classified = std::move(twiceCells);
          }
        }
        // Shrunk without smoothing, a band of cells may have lost both its
        // grid lines: where up to half the cells looked at were not
        // recognised, the board is classified whole and read across them.
        if (!EnoughRecognised(recognised, cells, g) && unknownShare <= 50 &&
            OfALevelsSize(g.cols, g.rows) && CellsMayLoseBothLines(g.pitch)) {
          ClassifiedCells whole = ClassifyBoard(img, g);
          int n = 0;
          for (const CellReading& cell : whole.cells) n += cell.art != CellArt::kUnknown;
          if (n > recognised) {
            recognised = n;
            classified = std::move(whole);
          }
        }
      }
      // A refit moves the geometry from where the cells were classified.
      if (!classified.Of(g)) classified.cells.clear();
      LocatedBoard found{g, recognised, balls, std::move(classified)};
      if (!best || found.recognised * best->Cells() > best->recognised * found.Cells())
        best = std::move(found);
      // Nearly every cell recognised at this size: the border's depth
      // already ruled out the other sizes that the box's measures allow.
      if (MostlyRecognised(*best)) break;
    }
  }
  // The colour tables read exact art only where every cell is the game's: a
  // cell that something covers (the pointer in a recording) would have the
  // cover's colours taken for its own; the art reader reads around the cover.
  if (best) {
    best->geometry.exactArt =
        best->recognised == best->Cells() && best->blackBalls == 0 && ExactArt(img, best->geometry);
    // Exact art is read by the colour tables, which need no classes.
    if (best->geometry.exactArt) best->classified.cells.clear();
  }
  return best;
}

// Whether box `outer` holds box `inner`, a box of its own: not the same box
// measured a pixel or two out (from a column or row that smoothing blended
// into the border).
bool Holds(const SunkenBox& outer, const SunkenBox& inner) {
  const bool same = inner.left - outer.left <= 2 && inner.top - outer.top <= 2 &&
                    outer.left + outer.width - inner.left - inner.width <= 2 &&
                    outer.top + outer.height - inner.top - inner.height <= 2;
  return !same && outer.left <= inner.left && outer.top <= inner.top &&
         outer.left + outer.width >= inner.left + inner.width &&
         outer.top + outer.height >= inner.top + inner.height;
}

// A board that a window covers in part, in a box that holds no board whose
// cells are nearly all recognised: at a size the box allows, the cells a
// window covers. Gives the rectangle's corners. Never read; found to say why
// nothing is.
// `only`: the sizes of that board's columns and rows only.
std::optional<std::pair<CellPos, CellPos>> CoveredCellsInBox(const Image& img, const SunkenBox& box,
                                                             const BoardGeometry* only = nullptr) {
  // The game's border, then the close copy's (whose board is looked for only
  // where the game's is not found).
  std::vector<BoardGeometry> sizes = SizesInBox(img, box, kGameBorder);
  for (const BoardGeometry& g : SizesInBox(img, box, kCopyBorder)) sizes.push_back(g);
  for (const BoardGeometry& g : sizes) {
    if (g.rows < 2) continue;
    if (only && (g.cols != only->cols || g.rows != only->rows)) continue;
    const LocatorMarks u = WindowMarksOf(img, g);
    // Past a tenth unrecognised: the count that took no board may have given
    // up on a scaled board early, where a window covers its first rows.
    if (NineInTenRecognised(g.cols * g.rows - u.unrecognised, g.cols * g.rows)) continue;
    // A board of small cells read at its fitted origin lies off its art at
    // the box's measure: a window over it there is as large as over a read
    // board (the pointer's 2 x 2 cells are none).
    const bool readSmall = only && only->pitch < kSmallCellPitch;
    if (const auto covered = CoveredByAWindow(
            img, g, u.marks, readSmall ? kCoverOfAReadBoard : kCoverOfAnUnreadBoard))
      return covered;
  }
  return std::nullopt;
}

// A board cut by the picture's right edge: at each pitch whose border depth
// fits, the columns and rows that show must be nearly all recognised. Never
// read; found to say why nothing is.
std::optional<LocatedBoard> CutBoardInBox(const Image& img, const SunkenBox& box) {
  for (int pitch = static_cast<int>(kMinPitch); pitch <= static_cast<int>(kMaxPitch); ++pitch) {
    const int cols = static_cast<int>((box.width - 3.0 * pitch / 16) / pitch);
    const int rows = static_cast<int>((box.height - 3.0 * pitch / 16) / pitch);
    if (cols < 2 || rows < 2 || cols > kMaxCols || rows > kMaxRows ||
        !BorderDepthFits(img, box, pitch, cols))
      continue;
    const BoardGeometry g = GeometryInBox(box, pitch, cols, rows);
    LocatedBoard shown{g, Recognised(img, g)};
    if (MostlyRecognised(shown)) return shown;
  }
  return std::nullopt;
}

// A board whose lower rows are covered: the box's width gives the columns and
// the pitch, as for a whole board, and the rows that show must be nearly all
// recognised. Never read; found to say why nothing is.
std::optional<LocatedBoard> PartlyHiddenBoardInBox(const Image& img, const SunkenBox& box) {
  for (int cols = 3; cols <= kMaxCols; ++cols) {
    const double pitch = SnappedPitch(box.width / (cols + 0.375));
    if (pitch < kMinPitch || pitch > kMaxPitch || !BorderDepthFits(img, box, pitch, cols)) continue;
    const int rows = static_cast<int>((box.height - 3 * pitch / 16) / pitch);
    if (rows < 2 || rows > kMaxRows) continue;
    const BoardGeometry g = GeometryInBox(box, pitch, cols, rows);
    LocatedBoard shown{g, Recognised(img, g)};
    if (MostlyRecognised(shown)) return shown;
  }
  return std::nullopt;
}

// Whether two geometries lay their boards over more than half of each
// other's cells: one board measured twice.
bool SameBoard(const BoardGeometry& a, const BoardGeometry& b) {
  const double overlapX = std::min(a.originX + a.cols * a.pitch, b.originX + b.cols * b.pitch) -
                          std::max(a.originX, b.originX);
  const double overlapY = std::min(a.originY + a.rows * a.pitch, b.originY + b.rows * b.pitch) -
                          std::max(a.originY, b.originY);
  if (overlapX <= 0 || overlapY <= 0) return false;
  const double overlap = overlapX * overlapY;
  return 2 * overlap > a.cols * a.rows * a.pitch * a.pitch &&
         2 * overlap > b.cols * b.rows * b.pitch * b.pitch;
}

void NoteCovered(UnreadBoards& unread, const std::pair<CellPos, CellPos>& covered) {
  if (unread.covered.empty()) unread.covered = {covered.first, covered.second};
  ++unread.coveredBoards;
}

}  // namespace

bool CellsLookLikeTheGame(const Image& img, const BoardGeometry& g) {
  return MostlyRecognised({g, Recognised(img, g)});
}

std::optional<BoardGeometry> FixedGeometryFit(const Image& img, int layoutVer) {
  if (layoutVer == kLayout98 && !WidthFitsLayout98(img.Width())) return std::nullopt;
  const BoardSize size = BoardSizeFromImage(img.Width(), img.Height());
  if (!BoardSizeSupported(size)) return std::nullopt;
  BoardGeometry g = BoardGeometry::Fixed(layoutVer, size.cols, size.rows);
  if (!ExactBorderAt(img, g)) return std::nullopt;
  // A picture of the window whose cells' colours are shifted (a JPEG of it,
  // fewer colours) is read by the art, not by the colour tables, which would
  // take a shifted digit for none.
  for (int c = 1; c <= g.cols && g.exactArt; ++c)
    for (int r = 1; r <= g.rows && g.exactArt; ++r)
      g.exactArt = ColourTablesKnowCell(img, g.CellCorner(c, r));
  return g;
}

std::vector<LocatedBoard> LocateBoards(const Image& img, UnreadBoards* unread) {
  std::set<std::pair<int, int>> tried;
  std::vector<LocatedBoard> boards;
  std::vector<SunkenBox> boardBoxes;  // the box of each board found
  // Each board's cells as they count towards a window, where it left some
  // unrecognised (else empty).
  std::vector<Grid<WindowMark>> boardMarks;
  std::vector<SunkenBox> others;             // boxes that hold no board of the game's art
  std::vector<SunkenBox> covered;            // boxes of boards a window covers in part
  std::vector<BoardGeometry> coveredBoards;  // and those boards
  // The box of a board found already (read, or covered in part by a window)
  // whose inside, a cell in from its top and left (where the same board's
  // border, measured again from a run a few pixels off, may still start),
  // holds (x, y): cells there, where no other board's border lies. (A run of
  // open cells under raised ones inside a covered board would pass for a
  // board of fewer rows, its cells read a few rows off.)
  const auto insideABoard = [&](int x, int y) -> const SunkenBox* {
    const auto inside = [x, y](const SunkenBox& b, double pitch) {
      const int margin = static_cast<int>(std::ceil(pitch));
      return x > b.left + margin && x < b.left + b.width - 1 && y > b.top + margin &&
             y < b.top + b.height - 1;
    };
    for (std::size_t i = 0; i < boardBoxes.size(); ++i)
      if (inside(boardBoxes[i], boards[i].geometry.pitch)) return &boardBoxes[i];
    for (std::size_t i = 0; i < covered.size(); ++i)
      if (inside(covered[i], coveredBoards[i].pitch)) return &covered[i];
    return nullptr;
  };
  for (int y = 0; y < img.Height(); ++y) {
    for (int x = 0; x < img.Width(); x += kScanStep) {
      if (const SunkenBox* board = insideABoard(x, y)) {
        x = board->left + board->width - 1;
        continue;
      }
      if (!IsGray(img, x, y)) continue;
      int start = x;
      while (IsGray(img, start - 1, y)) --start;
      int end = x;
      while (IsGray(img, end + 1, y)) ++end;
      // A run may be a border's that JPEG's noise broke: it lifts a pixel or
      // two of a web-safe gray (153) just out of gray every few, and darkens
      // a close copy's (123) so. It is followed left across such pixels to
      // the border's corner (the box is measured from there), and right
      // where it is too short.
      const auto noisy = [&img](Point p) { return NoisyGray(img, p); };
      start = GrayRunEnd(img, start, y, -1, 0, noisy).x;
      if (end - start + 1 < kMinRun) end = GrayRunEnd(img, end, y, 1, 0, noisy).x;
      x = end;
      if (end - start + 1 < kMinRun) continue;
      // Every gray run along a box's left border leads to the same box: it is
      // measured once, from the top of that border.
      const int top = BorderTop(img, start, y);
      if (!tried.insert({start, top}).second) continue;
      const std::optional<SunkenBox> box = BoxAt(img, start, y);
      if (!box) continue;
      // A box measured past its top-left corner (the pointer over the top
      // border splits its run) may be one already measured from the corner.
      const auto same = [&box](const SunkenBox& b) {
        return std::abs(b.left - box->left) <= 2 && std::abs(b.top - box->top) <= 2 &&
               std::abs(b.width - box->width) <= 2;
      };
      if (box->cornerCovered && (std::any_of(boardBoxes.begin(), boardBoxes.end(), same) ||
                                 std::any_of(others.begin(), others.end(), same)))
        continue;
      if (box->cutByEdge) {
        if (unread &&
            (box->bottomHidden ? PartlyHiddenBoardInBox(img, *box) : CutBoardInBox(img, *box)))
          ++unread->cutByEdge;
        continue;
      }
      if (box->bottomHidden) {
        if (unread && PartlyHiddenBoardInBox(img, *box)) ++unread->hiddenBelow;
        continue;
      }
      std::optional<LocatedBoard> board = BoardInBox(img, *box);
      // The counter's panel above a board is as wide as the board's box: a box
      // whose nearest box above, within a cell of it, is a cell wider was
      // measured from runs inside the board (its border's runs broken by
      // JPEG's noise) and holds a part of the board only. The panel is under
      // three cells high: a taller box above is no panel (a box that runs of
      // a desktop's patterned ground measured from the game's title bar down).
      if (board && !box->cornerCovered) {
        const SunkenBox* panel = nullptr;
        for (const SunkenBox& other : others) {
          const int gap = box->top - (other.top + other.height);
          const bool above = gap >= 0 && gap <= board->geometry.pitch &&
                             other.left < box->left + box->width &&
                             other.left + other.width > box->left;
          if (above && (!panel || other.top + other.height > panel->top + panel->height))
            panel = &other;
        }
        if (panel && panel->width > box->width + board->geometry.pitch &&
            panel->height <= 3 * board->geometry.pitch)
          continue;
      }
      // A close copy's border is thinner, and the game's measure then puts
      // its cells a pixel or more off: most cells still read (a raised cell
      // is raised a pixel off), but not an open number among raised cells.
      // Where the game's measure leaves cells unread, the copy's is tried,
      // and taken where it reads more of them at the same size. The board is
      // the copy's only where its border is nearer the copy's depth than the
      // game's: smoothing deepens the band by a pixel or two, and a scaled
      // board of the game's own art may lie a sixteenth of a cell off its
      // measure, where the copy's measure puts it; nor is a web-safe
      // palette's lighter gray the copy's.
      if (board && ReadableBoard(*board) && board->recognised < board->Cells()) {
        const std::optional<LocatedBoard> copy = BoardInBox(img, *box, kCopyBorder);
        if (copy && copy->geometry.cols == board->geometry.cols &&
            copy->geometry.rows == board->geometry.rows && copy->recognised > board->recognised) {
          board = copy;
          const int depth = BandDepth(img, *box, board->geometry.pitch, board->geometry.cols);
          board->geometry.closeCopy =
              depth < (kGameBorder + kCopyBorder) * board->geometry.pitch / 32 &&
              BandLightness(img, *box, board->geometry.pitch, board->geometry.cols, depth) <
                  kWebSafeBand;
        }
      }
      if (board && ReadableBoard(*board)) {
        Grid<WindowMark> marks;
        if (board->recognised < board->Cells()) {
          marks = ReadBoardMarks(img, *board).marks;
          if (const auto hidden =
                  CoveredByAWindow(img, board->geometry, marks, kCoverOfAReadBoard)) {
            // Once per board, however many runs of its border lead to it.
            const bool again =
                std::any_of(coveredBoards.begin(), coveredBoards.end(),
                            [&](const BoardGeometry& g) { return SameBoard(g, board->geometry); });
            if (unread && !again) NoteCovered(*unread, *hidden);
            covered.push_back(*box);
            coveredBoards.push_back(board->geometry);
            continue;
          }
        }
        // The same board measured again from a run a pixel or two off its
        // corner: the measure that recognises more of its cells stands.
        const auto again = std::find_if(boards.begin(), boards.end(), [&](const LocatedBoard& b) {
          return SameBoard(b.geometry, board->geometry);
        });
        if (again == boards.end()) {
          boards.push_back(*board);
          boardBoxes.push_back(*box);
          boardMarks.push_back(std::move(marks));
        } else if (board->recognised > again->recognised) {
          const std::size_t at = static_cast<std::size_t>(again - boards.begin());
          boardBoxes[at] = *box;
          boardMarks[at] = std::move(marks);
          *again = *board;
        }
      } else {
        others.push_back(*box);
      }
    }
  }
  // A board read with cells left unread, whose box (or the box measured
  // again from a run a pixel or two off its corner) shows a window at the
  // sizes it allows, is behind that window: its read took the window's face
  // for cells (a dialog over a board at 156 %). The window's rectangle must
  // be half unrecognised where the board was read too: a measure a pixel off
  // can leave a block of cells unread where no window is.
  for (std::size_t i = boards.size(); i-- > 0;) {
    // Half of the smallest rectangle a window is taken for (three cells
    // each way) unread, or no window.
    if (boards[i].Cells() - boards[i].recognised < 5) continue;
    const SunkenBox& read = boardBoxes[i];
    const Grid<WindowMark>& marks = boardMarks[i];
    std::optional<std::pair<CellPos, CellPos>> hidden;
    const auto window = [&](const SunkenBox& b) {
      const bool again = std::abs(b.left - read.left) <= 3 && std::abs(b.top - read.top) <= 3 &&
                         std::abs(b.width - read.width) <= 3 &&
                         std::abs(b.height - read.height) <= 3;
      if (!again) return false;
      hidden = CoveredCellsInBox(img, b, &boards[i].geometry);
      return hidden && HalfUnrecognised(marks, *hidden);
    };
    const bool own = window(read);
    const auto other = own ? others.end() : std::find_if(others.begin(), others.end(), window);
    if (!own && other == others.end()) continue;
    if (unread) NoteCovered(*unread, *hidden);
    covered.push_back(read);
    coveredBoards.push_back(boards[i].geometry);
    if (other != others.end()) others.erase(other);
    boards.erase(boards.begin() + static_cast<std::ptrdiff_t>(i));
    boardBoxes.erase(boardBoxes.begin() + static_cast<std::ptrdiff_t>(i));
    boardMarks.erase(boardMarks.begin() + static_cast<std::ptrdiff_t>(i));
  }
  // A board of small cells inside another box is a run of open cells under
  // raised ones within the real board, whose own cells were not recognised.
  // So is a board of any size whose box shares two of its sides with another
  // box (the same top and bottom, or a corner): a column of open cells' grid
  // lines inside a board the measure did not take (a close copy's at 300 %),
  // or a block of open cells in its corner. A board in a sunken frame of its
  // own (an image viewer's) shares no side with the frame: the game's window
  // lies between.
  const auto sameSides = [](const SunkenBox& outer, const SunkenBox& inner) {
    const auto near = [](int a, int b) { return std::abs(a - b) <= 2; };
    const int shared = near(outer.top, inner.top) + near(outer.left, inner.left) +
                       near(outer.top + outer.height, inner.top + inner.height) +
                       near(outer.left + outer.width, inner.left + inner.width);
    return shared >= 2;
  };
  for (std::size_t i = boards.size(); i-- > 0;) {
    const bool small = boards[i].geometry.pitch < kSmallCellPitch;
    const auto holds = [&inner = boardBoxes[i], small, &sameSides](const SunkenBox& outer) {
      return Holds(outer, inner) && (small || sameSides(outer, inner));
    };
    if (std::any_of(others.begin(), others.end(), holds) ||
        std::any_of(boardBoxes.begin(), boardBoxes.end(), holds)) {
      boards.erase(boards.begin() + static_cast<std::ptrdiff_t>(i));
      boardBoxes.erase(boardBoxes.begin() + static_cast<std::ptrdiff_t>(i));
      boardMarks.erase(boardMarks.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  // No board of the game's own art: the boxes again, for a close copy's board
  // (a game's board is never taken as a copy), then for a board that a window
  // covers in part.
  // A copy's board inside another box is part of a board of the game's own
  // art whose other part a window covers: the right edges of a column of
  // raised cells beside the window pass for a copy's two-sixteenths border.
  if (boards.empty())
    for (const SunkenBox& box : others) {
      const auto holds = [&box](const SunkenBox& outer) { return Holds(outer, box); };
      if (std::any_of(others.begin(), others.end(), holds) ||
          std::any_of(covered.begin(), covered.end(), holds))
        continue;
      const std::optional<LocatedBoard> copy = BoardInBox(img, box, kCopyBorder, true);
      if (!copy || !MostlyRecognised(*copy)) continue;
      // Small cells at the copy's measure: the game's own board shrunk
      // through JPEG, a pixel off, leaves more than one in twenty
      // unrecognised there (and is read wrong).
      if (copy->geometry.pitch < kSmallCellPitch && 20 * copy->recognised < 19 * copy->Cells())
        continue;
      // The same board measured from another run: the measure that
      // recognises more of its cells stands.
      const auto again = std::find_if(boards.begin(), boards.end(), [&](const LocatedBoard& b) {
        return SameBoard(b.geometry, copy->geometry);
      });
      if (again == boards.end())
        boards.push_back(*copy);
      else if (copy->recognised > again->recognised)
        *again = *copy;
    }
  if (boards.empty() && unread)
    for (const SunkenBox& box : others)
      if (const auto covered = CoveredCellsInBox(img, box)) NoteCovered(*unread, *covered);
  // Preferred: the larger, then the upper-left.
  std::stable_sort(boards.begin(), boards.end(), [](const LocatedBoard& a, const LocatedBoard& b) {
    const double areaA = a.Cells() * a.geometry.pitch * a.geometry.pitch;
    const double areaB = b.Cells() * b.geometry.pitch * b.geometry.pitch;
    if (areaA != areaB) return areaA > areaB;
    if (a.geometry.originY != b.geometry.originY) return a.geometry.originY < b.geometry.originY;
    return a.geometry.originX < b.geometry.originX;
  });
  return boards;
}

std::optional<std::pair<CellPos, CellPos>> WindowOverBoard(const Image& picture,
                                                           const BoardGeometry& geometry) {
  // In the game's exact art every cell shows its edges halfway along its
  // sides: an open cell its gray grid line (top and left, or right and bottom
  // with light corners), a raised cell white top and left and gray right and
  // bottom. Where every cell does, no window is in front of the board, and the
  // art classifier, ten times slower than the read of exact art, need not look.
  if (geometry.exactArt) {
    const auto gray = [](Colour c) { return c == kGray || c == kGray2; };
    bool edgeless = false;
    for (int r = 1; r <= geometry.rows && !edgeless; ++r)
      for (int c = 1; c <= geometry.cols && !edgeless; ++c) {
        const Point p = geometry.CellCorner(c, r);
        const Colour top = picture.Sample(p.x + 8, p.y), left = picture.Sample(p.x, p.y + 8);
        const Colour bottom = picture.Sample(p.x + 8, p.y + 15),
                     right = picture.Sample(p.x + 15, p.y + 8);
        const bool farEdgesGray = gray(bottom) && gray(right);
        const bool raised = top == kWhite && left == kWhite && farEdgesGray;
        const bool open =
            top != kWhite && left != kWhite && ((gray(top) && gray(left)) || farEdgesGray);
        edgeless = !raised && !open;
      }
    if (!edgeless) return std::nullopt;
  }
  const LocatorMarks u = WindowMarksOf(picture, geometry);
  const int cells = geometry.cols * geometry.rows;
  const WindowCover cover = NineInTenRecognised(cells - u.unrecognised, cells)
                                ? kCoverOfAReadBoard
                                : kCoverOfAnUnreadBoard;
  return CoveredByAWindow(picture, geometry, u.marks, cover);
}

BoardSearch FindBoard(const Image& picture, std::initializer_list<int> layouts) {
  BoardSearch search;
  // A picture of the window itself with another window over its board (a
  // dialog in front of the game): the board is seen, but not read.
  for (int layout : layouts)
    if (const std::optional<BoardGeometry> fixed = FixedGeometryFit(picture, layout)) {
      if (const auto covered = WindowOverBoard(picture, *fixed))
        NoteCovered(search.unread, *covered);
      else
        search.geometry = fixed;
      return search;
    }
  std::vector<LocatedBoard> boards = LocateBoards(picture, &search.unread);
  search.boardsFound = static_cast<int>(boards.size());
  if (!boards.empty()) {
    search.geometry = boards.front().geometry;
    search.classified = std::move(boards.front().classified);
  }
  return search;
}

}  // namespace quibra
