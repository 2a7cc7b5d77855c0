#include "reader/mine_counter.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace quibra {
namespace {

// The counter's black box from the top-left edge of cell (1, 1), and each
// digit's width, in the game's art pixels.
constexpr int kBoxLeft = 5, kBoxTop = -39, kDigitWidth = 13;

// A point of a digit in its own art pixels, (0, 0) its top-left corner.
struct ArtPoint {
  double x, y;
};

// Three points along each segment: a (top), b (upper right), c (lower
// right), d (bottom), e (lower left), f (upper left), g (middle). A lit
// segment is red throughout; a dark one is dark red and black in a
// checkerboard. The points lie on the middle line between the segment's two
// rows or columns of pixels, where a picture scaled up keeps the most of its
// colour; `kPixelShift` moves each to the middle of the pixel on the digit's
// inner side, where a picture shrunk does.
constexpr std::array<std::array<ArtPoint, 3>, 7> kSegments = {{
    {{{5.5, 2}, {6.5, 2}, {7.5, 2}}},
    {{{11, 5.5}, {11, 6.5}, {11, 7.5}}},
    {{{11, 15.5}, {11, 16.5}, {11, 17.5}}},
    {{{5.5, 21}, {6.5, 21}, {7.5, 21}}},
    {{{2, 15.5}, {2, 16.5}, {2, 17.5}}},
    {{{2, 5.5}, {2, 6.5}, {2, 7.5}}},
    {{{5.5, 11}, {6.5, 11}, {7.5, 11}}},
}};
constexpr std::array<ArtPoint, 7> kPixelShift = {
    {{0, 0.5}, {-0.5, 0}, {-0.5, 0}, {0, -0.5}, {0.5, 0}, {0.5, 0}, {0, 0.5}}};
// The two holes of a digit, black whatever it shows.
constexpr std::array<ArtPoint, 2> kHoles = {{{6.5, 6.5}, {6.5, 16.5}}};

// Lit segments as bits, a = bit 0 ... g = bit 6.
constexpr int kMinus = 0x40;
int DigitOf(int lit) {
  switch (lit) {
    case 0x3F:
      return 0;
    case 0x06:
      return 1;
    case 0x5B:
      return 2;
    case 0x4F:
      return 3;
    case 0x66:
      return 4;
    case 0x6D:
      return 5;
    case 0x7D:
      return 6;
    case 0x07:
    case 0x27:
      return 7;  // with or without the upper left stroke
    case 0x7F:
      return 8;
    case 0x6F:
      return 9;
    default:
      return -1;
  }
}

class CounterPixels {
 public:
  // `shiftX`, `shiftY`: the counter's place moved that many picture pixels
  // from where the board's measure puts it.
  CounterPixels(const Image& capture, const BoardGeometry& g, double shiftX, double shiftY)
      : capture_(capture), g_(g), shiftX_(shiftX), shiftY_(shiftY) {}

  // The capture's colour at art point `p` of digit `digit`, or nothing
  // outside the picture.
  std::optional<Colour> At(int digit, ArtPoint p) const {
    const double unit = g_.pitch / 16.0;
    const int x = static_cast<int>(
        std::floor(g_.originX + shiftX_ + (kBoxLeft + kDigitWidth * digit + p.x) * unit));
    const int y = static_cast<int>(std::floor(g_.originY + shiftY_ + (kBoxTop + p.y) * unit));
    if (x < 0 || y < 0 || x >= capture_.Width() || y >= capture_.Height()) return std::nullopt;
    return capture_.Sample(x, y);
  }

  // The mean colour of the pixels a quarter of an art pixel around `p` each
  // way: across a stroke, the two of its pixels that its middle line lies
  // between at the game's size. One of them alone may be dimmed by JPEG
  // beside the black, or, scaled, be an edge that smoothing blended.
  std::optional<Colour> MeanAround(int digit, ArtPoint p) const {
    int red = 0, green = 0, blue = 0;
    for (const double dx : {-0.25, 0.25})
      for (const double dy : {-0.25, 0.25}) {
        const std::optional<Colour> c = At(digit, {p.x + dx, p.y + dy});
        if (!c) return std::nullopt;
        red += RedOf(*c), green += GreenOf(*c), blue += BlueOf(*c);
      }
    return Rgb(red / 4, green / 4, blue / 4);
  }

 private:
  const Image& capture_;
  const BoardGeometry& g_;
  double shiftX_, shiftY_;
};

// The box's black (and its segments, red of no green or blue) against its
// frame's gray (128, or 153 in a web-safe palette) and the panel's lighter
// gray: the mean of green and blue, halfway between the frame and the black.
constexpr int kBoxEdgeLevel = 64;

// Where, in picture pixels, the mean of green and blue across the walk (from
// `across0` to `across1`) first falls below the level halfway to the box's
// black after the frame's gray or lighter, walking `steps` pixels from
// `start` (each step one pixel along x, or along y where `down`).
// Interpolated to a fraction of a pixel between the middles of the pixels on
// either side (smoothing blends the one-pixel frame with the black); nothing
// where it never falls so.
std::optional<double> BoxEdge(const Image& img, int start, int steps, bool down, int across0,
                              int across1) {
  double before = -1;
  bool frame = false;
  for (int i = 0; i < steps; ++i) {
    const int at = start + i;
    long sum = 0;
    int n = 0;
    for (int k = across0; k <= across1; ++k) {
      const int x = down ? k : at, y = down ? at : k;
      if (x < 0 || y < 0 || x >= img.Width() || y >= img.Height()) return std::nullopt;
      const Colour c = img.Sample(x, y);
      sum += (GreenOf(c) + BlueOf(c)) / 2;
      ++n;
    }
    if (n == 0) return std::nullopt;
    const double level = static_cast<double>(sum) / n;
    if (frame && level < kBoxEdgeLevel)
      return at - 0.5 + (before - kBoxEdgeLevel) / (before - level);
    frame = frame || level >= kBoxEdgeLevel * 3 / 2;
    before = level;
  }
  return std::nullopt;
}

// How far, in picture pixels, the counter's box lies from where the board's
// measure puts it: its left and top edges found within two art pixels of
// their places. A scaled board measured a fraction of a pixel off, or a
// copy's panel drawn a pixel aside, moves every sample of the counter's thin
// segments onto their edges; the box's own edges place them again.
std::pair<double, double> BoxShift(const Image& img, const BoardGeometry& g) {
  const double unit = g.pitch / 16.0;
  const double left = g.originX + kBoxLeft * unit, top = g.originY + kBoxTop * unit;
  const int reach = static_cast<int>(std::ceil(2 * unit)) + 1;
  // Across the box's rows (its digits' rows 1 to 21) and its three digits'
  // columns, clear of the frame's corners.
  const std::optional<double> x =
      BoxEdge(img, static_cast<int>(std::floor(left)) - reach, 2 * reach + 1, false,
              static_cast<int>(top + 2 * unit), static_cast<int>(top + 21 * unit));
  const std::optional<double> y =
      BoxEdge(img, static_cast<int>(std::floor(top)) - reach, 2 * reach + 1, true,
              static_cast<int>(left + 2 * unit), static_cast<int>(left + 37 * unit));
  const auto within = [&](const std::optional<double>& at, double expected) {
    return at && std::abs(*at - expected) <= 2 * unit ? *at - expected : 0.0;
  };
  return {within(x, left), within(y, top)};
}

enum class Segment { Lit, Dark, Unclear };

// Where a segment's colours are taken: at its points moved into the middle of
// its inner pixels, at the points themselves, or as the mean about them.
enum class Placement { kInnerPixels, kMiddleLine, kMeanAcross };

// A segment's colours at its three points: their mean red, their brightest
// red, and the mean of the larger of green and blue; not seen where a point
// lies outside the picture.
struct SegmentColour {
  bool seen = false;
  int red = 0, brightest = 0, other = 0;
};

SegmentColour MeasureSegment(const CounterPixels& pixels, int digit, std::size_t segment,
                             Placement placement) {
  SegmentColour m;
  for (ArtPoint p : kSegments[segment]) {
    if (placement == Placement::kInnerPixels)
      p = {p.x + kPixelShift[segment].x, p.y + kPixelShift[segment].y};
    const std::optional<Colour> c =
        placement == Placement::kMeanAcross ? pixels.MeanAround(digit, p) : pixels.At(digit, p);
    if (!c) return {};
    m.red += RedOf(*c);
    m.brightest = std::max(m.brightest, RedOf(*c));
    m.other += std::max(GreenOf(*c), BlueOf(*c));
  }
  m.red /= 3, m.other /= 3;
  m.seen = true;
  return m;
}

bool PureRed(const SegmentColour& m) {
  return m.seen && m.other <= 100;
}

// The reddest of a segment's means about its points below which they lie on
// the box's black.
constexpr int kOffTheSegments = 30;

Segment ClassifySegment(const SegmentColour& m, Placement placement) {
  if (!PureRed(m)) return Segment::Unclear;
  if (m.red >= 170) return Segment::Lit;
  // About a dark segment's middle line its checkerboard always shows dark
  // red: four pixels all but black there lie off the segment (shrunk to 75 %
  // without smoothing, a counter a pixel off its measure had its lit
  // segments missed by the other placements too, and read 111 for 3).
  if (placement == Placement::kMeanAcross && m.brightest < kOffTheSegments) return Segment::Unclear;
  // A dark segment's checkerboard: its points may all fall on the dark red
  // (128, or 153 in a web-safe palette) when the picture is scaled without
  // smoothing; none is as bright as a lit segment.
  if (m.red <= 130 || m.brightest <= 165) return Segment::Dark;
  return Segment::Unclear;
}

// Shrunk with smoothing and saved as JPEG (75 to 90 %), a lit segment's red
// blurs into the black beside it, just short of a lit segment's (150 to 169,
// a point or two brighter): it is lit where it is half as red again as the
// reddest dark segment of the counter, and 80 brighter, with three dark ones
// and more to tell it by. (40 brighter read a 19 as a 13.)
constexpr int kLitOverDark = 80, kDarkToCompare = 3;

// Whether every digit's two holes are black: a counter there.
bool HolesBlack(const CounterPixels& pixels) {
  for (int digit = 0; digit < 3; ++digit)
    for (const ArtPoint hole : kHoles) {
      const std::optional<Colour> c = pixels.At(digit, hole);
      if (!c || RedOf(*c) > 90 || GreenOf(*c) > 90 || BlueOf(*c) > 90) return false;
    }
  return true;
}

// The counter's value read with one placement of the samples.
std::optional<int> ReadWith(const CounterPixels& pixels, Placement placement) {
  constexpr std::size_t kCount = 3 * kSegments.size();
  std::array<SegmentColour, kCount> colours;
  std::array<Segment, kCount> segments;
  int reddestDark = -1, dark = 0, dimmestUnclear = 256;
  // Whether an unclear segment can be lit beside dark ones this red.
  const auto litBeside = [](int red, int darkRed) {
    return red >= darkRed + kLitOverDark && 2 * red >= 3 * darkRed;
  };
  for (int digit = 0; digit < 3; ++digit)
    for (std::size_t s = 0; s < kSegments.size(); ++s) {
      const std::size_t i = digit * kSegments.size() + s;
      colours[i] = MeasureSegment(pixels, digit, s, placement);
      segments[i] = ClassifySegment(colours[i], placement);
      if (segments[i] == Segment::Dark) reddestDark = std::max(reddestDark, colours[i].red), ++dark;
      if (segments[i] == Segment::Unclear) {
        if (!PureRed(colours[i])) return std::nullopt;
        dimmestUnclear = std::min(dimmestUnclear, colours[i].red);
      }
      // The reddest dark segment only grows: an unclear one that cannot be
      // lit beside the dark ones seen so far never will be.
      if (dimmestUnclear < 256 && !litBeside(dimmestUnclear, reddestDark)) return std::nullopt;
    }
  for (std::size_t i = 0; i < kCount; ++i)
    if (segments[i] == Segment::Unclear && dark >= kDarkToCompare &&
        litBeside(colours[i].red, reddestDark))
      segments[i] = Segment::Lit;
  int value = 0;
  bool negative = false;
  for (int digit = 0; digit < 3; ++digit) {
    int lit = 0;
    for (std::size_t s = 0; s < kSegments.size(); ++s) {
      const Segment segment = segments[digit * kSegments.size() + s];
      if (segment == Segment::Unclear) return std::nullopt;
      if (segment == Segment::Lit) lit |= 1 << s;
    }
    if (digit == 0 && lit == kMinus) {
      negative = true;
      continue;
    }
    const int d = DigitOf(lit);
    if (d < 0) return std::nullopt;
    value = value * 10 + d;
  }
  return negative ? -value : value;
}

// The counter read at the board's measure moved by (shiftX, shiftY) picture
// pixels. Scaled and saved as JPEG, a lit segment's edge may pass for a dark
// one at any one placement (a 9 read as a 3): the value is taken where at
// least two placements read one and none reads another.
std::optional<int> ReadAt(const Image& capture, const BoardGeometry& geometry, double shiftX,
                          double shiftY) {
  const CounterPixels pixels(capture, geometry, shiftX, shiftY);
  if (!HolesBlack(pixels)) return std::nullopt;
  std::optional<int> value;
  int agreeing = 0;
  for (const Placement placement :
       {Placement::kInnerPixels, Placement::kMiddleLine, Placement::kMeanAcross}) {
    const std::optional<int> read = ReadWith(pixels, placement);
    if (!read) continue;
    if (value && *value != *read) return std::nullopt;
    value = read;
    ++agreeing;
  }
  return agreeing >= 2 ? value : std::nullopt;
}

}  // namespace

std::optional<int> ReadMineCounter(const Image& capture, const BoardGeometry& geometry) {
  if (const std::optional<int> value = ReadAt(capture, geometry, 0, 0)) return value;
  // Not read where the board's measure puts it: where its box's edges put it.
  const auto [shiftX, shiftY] = BoxShift(capture, geometry);
  if (shiftX == 0 && shiftY == 0) return std::nullopt;
  return ReadAt(capture, geometry, shiftX, shiftY);
}

}  // namespace quibra
