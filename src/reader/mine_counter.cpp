#include "reader/mine_counter.h"

#include <array>
#include <cmath>

namespace quibra {
namespace {

// The counter's black box from the top-left edge of cell (1, 1), and each
// digit's width, in the game's art pixels.
constexpr int kBoxLeft = 5, kBoxTop = -39, kDigitWidth = 13;

// Three points along the middle of each segment, in a digit's own art pixels:
// a (top), b (upper right), c (lower right), d (bottom), e (lower left),
// f (upper left), g (middle). A lit segment is red throughout; a dark one is
// dark red and black in a checkerboard.
constexpr std::array<std::array<Point, 3>, 7> kSegments = {{
    {{{5, 2}, {6, 2}, {7, 2}}},
    {{{10, 5}, {10, 6}, {10, 7}}},
    {{{10, 15}, {10, 16}, {10, 17}}},
    {{{5, 20}, {6, 20}, {7, 20}}},
    {{{2, 15}, {2, 16}, {2, 17}}},
    {{{2, 5}, {2, 6}, {2, 7}}},
    {{{5, 11}, {6, 11}, {7, 11}}},
}};
// The two holes of a digit, black whatever it shows.
constexpr std::array<Point, 2> kHoles = {{{6, 6}, {6, 16}}};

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
  CounterPixels(const Image& capture, const BoardGeometry& g) : capture_(capture), g_(g) {}

  // The capture's colour at art pixel (x, y) of digit `digit`, or nothing
  // outside the picture.
  std::optional<Colour> At(int digit, Point p) const {
    const double unit = g_.pitch / 16.0;
    const int x = static_cast<int>(
        std::floor(g_.originX + (kBoxLeft + kDigitWidth * digit + p.x + 0.5) * unit));
    const int y = static_cast<int>(std::floor(g_.originY + (kBoxTop + p.y + 0.5) * unit));
    if (x < 0 || y < 0 || x >= capture_.Width() || y >= capture_.Height()) return std::nullopt;
    return capture_.Sample(x, y);
  }

 private:
  const Image& capture_;
  const BoardGeometry& g_;
};

enum class Segment { Lit, Dark, Unclear };

Segment ReadSegment(const CounterPixels& pixels, int digit, const std::array<Point, 3>& points) {
  int red = 0, other = 0, brightest = 0;
  for (const Point p : points) {
    const std::optional<Colour> c = pixels.At(digit, p);
    if (!c) return Segment::Unclear;
    red += RedOf(*c);
    brightest = std::max(brightest, RedOf(*c));
    other += std::max(GreenOf(*c), BlueOf(*c));
  }
  red /= 3, other /= 3;
  if (other > 100) return Segment::Unclear;
  if (red >= 170) return Segment::Lit;
  // A dark segment's checkerboard: its points may all fall on the dark red
  // (128, or 153 in a web-safe palette) when the picture is scaled without
  // smoothing; none is as bright as a lit segment.
  if (red <= 130 || brightest <= 165) return Segment::Dark;
  return Segment::Unclear;
}

}  // namespace

std::optional<int> ReadMineCounter(const Image& capture, const BoardGeometry& geometry) {
  const CounterPixels pixels(capture, geometry);
  int value = 0;
  bool negative = false;
  for (int digit = 0; digit < 3; ++digit) {
    for (const Point hole : kHoles) {
      const std::optional<Colour> c = pixels.At(digit, hole);
      if (!c || RedOf(*c) > 90 || GreenOf(*c) > 90 || BlueOf(*c) > 90) return std::nullopt;
    }
    int lit = 0;
    for (std::size_t s = 0; s < kSegments.size(); ++s) {
      const Segment segment = ReadSegment(pixels, digit, kSegments[s]);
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

}  // namespace quibra
