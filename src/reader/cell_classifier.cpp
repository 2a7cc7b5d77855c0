#include "reader/cell_classifier.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <vector>

namespace quibra {
namespace {

// The colours of the digits 1 to 7 (of either art).
constexpr ArtColour kDigitColours[] = {ArtColour::kBlue,  ArtColour::kGreen,  ArtColour::kRed,
                                       ArtColour::kNavy,  ArtColour::kMaroon, ArtColour::kTeal,
                                       ArtColour::kPurple};
// The same as one bit per colour: a sample is tested against all at once.
constexpr std::uint32_t kDigitColourBits = [] {
  std::uint32_t bits = 0;
  for (const ArtColour c : kDigitColours) bits |= 1u << static_cast<int>(c);
  return bits;
}();
bool IsDigitColour(ArtColour c) {
  return (kDigitColourBits >> static_cast<int>(c)) & 1u;
}

struct Reference {
  ArtColour art;
  int r, g, b;
};
constexpr Reference kReferences[] = {
    {ArtColour::kWhite, 255, 255, 255}, {ArtColour::kLightGray, 192, 192, 192},
    {ArtColour::kGray, 128, 128, 128},  {ArtColour::kBlack, 0, 0, 0},
    {ArtColour::kRed, 255, 0, 0},       {ArtColour::kBlue, 0, 0, 255},
    {ArtColour::kGreen, 0, 128, 0},     {ArtColour::kNavy, 0, 0, 128},
    {ArtColour::kMaroon, 128, 0, 0},    {ArtColour::kTeal, 0, 128, 128},
    {ArtColour::kPurple, 128, 0, 128},
};

// Farther than this (squared, in RGB) from every reference is no game colour.
// The web-safe shift of the game's green, (51, 153, 51), lies at 76.
constexpr int kMaxDistanceSquared = 92 * 92;

// Nearest reference of every colour quantised to 5 bits a channel.
std::vector<ArtColour> BuildNearestTable() {
  std::vector<ArtColour> table(32 * 32 * 32);
  for (int qr = 0; qr < 32; ++qr)
    for (int qg = 0; qg < 32; ++qg)
      for (int qb = 0; qb < 32; ++qb) {
        const int r = qr * 8 + 4, g = qg * 8 + 4, b = qb * 8 + 4;
        int best = kMaxDistanceSquared + 1;
        ArtColour art = ArtColour::kOther;
        for (const Reference& ref : kReferences) {
          const int d =
              (r - ref.r) * (r - ref.r) + (g - ref.g) * (g - ref.g) + (b - ref.b) * (b - ref.b);
          if (d < best) {
            best = d;
            art = ref.art;
          }
        }
        table[static_cast<std::size_t>((qr << 10) | (qg << 5) | qb)] = art;
      }
  return table;
}

// Luma, 0..255.
int Lightness(Colour colour) {
  if (colour < 0) return 0;
  return (299 * RedOf(colour) + 587 * GreenOf(colour) + 114 * BlueOf(colour) + 500) / 1000;
}

// A red 3's strokes are bright (lightness 76) and strongly red; a maroon 5's
// dark (38) or, through a reduced palette, dull. JPEG keeps the lightness but
// halves a thin stroke's colour (4:2:0), which leaves a 3's red channel still
// above a 5's; smoothing blends a 5's edges towards a dull red but leaves its
// core. So the darkest tenth of the strokes tells them apart: measured on
// JPEG from quality 95 to 50, 4:2:0 and 4:4:4, at 100 to 200 % and on the
// real stills, a 3's is at least 54 light and 115 red, a 5's at most 44 light
// or 93 red. (Smoothed to 12 pixels without JPEG, a 5's core reaches 49 light
// and 132 red: a 3's core is taken from 52.)
constexpr int kRedInkLightness = 52, kRedInkRed = 108;
constexpr int kMaroonInkLightness = 44, kMaroonInkRed = 100;

// The lowest tenth of the lightness and of the red channel of the red and
// maroon samples inside the cell: the strokes' core (black belongs to no
// red stroke: a pointer's outline, a 5's darkest JPEG noise).
struct Ink {
  int lightness, red;
};
Ink InkOf(const CellSamples& s) {
  std::array<std::uint8_t, 144> lightness, red;
  std::size_t n = 0;
  for (int y = 2; y <= 13; ++y)
    for (int x = 2; x <= 13; ++x) {
      const std::size_t i = static_cast<std::size_t>(16 * y + x);
      const ArtColour a = s.art[i];
      if (a == ArtColour::kRed || a == ArtColour::kMaroon) {
        lightness[n] = static_cast<std::uint8_t>(Lightness(s.colour[i]));
        red[n] = static_cast<std::uint8_t>(RedOf(s.colour[i]));
        ++n;
      }
    }
  if (n == 0) return {0, 0};
  // The k-th smallest, k the first rank at or past a tenth of them.
  const std::size_t k = (n + 9) / 10 - 1;
  std::nth_element(lightness.begin(), lightness.begin() + static_cast<std::ptrdiff_t>(k),
                   lightness.begin() + static_cast<std::ptrdiff_t>(n));
  std::nth_element(red.begin(), red.begin() + static_cast<std::ptrdiff_t>(k),
                   red.begin() + static_cast<std::ptrdiff_t>(n));
  return {lightness[k], red[k]};
}

// Light gray samples' lightness over the square of samples from `from` to
// `to` each way: counts by lightness, their number, and the commonest (the
// darkest of equals).
struct LightGrays {
  std::array<std::uint8_t, 256> histogram{};
  int n = 0, commonest = 0;
};
LightGrays LightGraysIn(const CellSamples& s, int from, int to) {
  LightGrays grays;
  for (int y = from; y <= to; ++y)
    for (int x = from; x <= to; ++x) {
      const std::size_t i = static_cast<std::size_t>(16 * y + x);
      if (s.art[i] != ArtColour::kLightGray) continue;
      const int v = Lightness(s.colour[i]);
      const int count = ++grays.histogram[static_cast<std::size_t>(v)];
      const int most = grays.histogram[static_cast<std::size_t>(grays.commonest)];
      if (count > most || (count == most && v < grays.commonest)) grays.commonest = v;
      ++grays.n;
    }
  return grays;
}

// JPEG's noise spreads an even ground's lightness over 30 steps and more (at
// 70), with no one value commonest: the ground is the commonest within the
// run of this many steps each way that holds the most samples.
constexpr int kGroundNoise = 4;
int CommonestOfTheFullestRun(const LightGrays& grays) {
  const auto count = [&grays](int v) {
    return v < 0 || v > 255 ? 0 : static_cast<int>(grays.histogram[static_cast<std::size_t>(v)]);
  };
  // The run's count slides along: the step entering it in, the one leaving
  // it out.
  int fullest = -1, middle = grays.commonest, n = 0;
  for (int k = 0; k < kGroundNoise; ++k) n += count(k);
  for (int v = 0; v < 256; ++v) {
    n += count(v + kGroundNoise) - count(v - kGroundNoise - 1);
    if (n > fullest) fullest = n, middle = v;
  }
  int most = -1, ground = middle;
  for (int k = middle - kGroundNoise; k <= middle + kGroundNoise; ++k)
    if (count(k) > most) most = count(k), ground = k;
  return ground;
}

// The darkest light gray that fewer than a fifth of the samples are lighter
// than, walked down to from white.
int UnderTheLightestFifth(const LightGrays& grays) {
  const int lighter = grays.n - 4 * grays.n / 5;
  int above = 0, v = 255;
  while (v > 0 && above + grays.histogram[static_cast<std::size_t>(v)] < lighter)
    above += grays.histogram[static_cast<std::size_t>(v--)];
  return v;
}

// A small cell's ground measured this light is no palette's light gray (the
// game's is 192, the web-safe 204) but a raised cell's white edges blended
// into it.
constexpr int kEdgeBlendedGround = 215;
// The web-safe light gray (204) with a little of JPEG's noise.
constexpr int kWebSafeGround = 206;

// The lightness of the cell's ground, from the light gray samples inside it
// (below), or -1 when too few are light gray to tell (as few as an open
// cell's digit leaves).
int GroundLightness(const CellSamples& s) {
  const LightGrays inside = LightGraysIn(s, 2, 13);
  if (inside.n < 24) return -1;
  if (s.pitch >= kSmallCellPitch) return CommonestOfTheFullestRun(inside);
  // Under 12 pixels a sample stands for half a pixel or less, and smoothing
  // blurs a digit's stroke into a run of one lighter gray along it that can
  // outnumber the ground: there the ground is the darkest light gray that
  // fewer than a fifth of those samples are lighter than (the blur lies
  // below it). At 8 pixels smoothing blends a raised cell's white edges a
  // sample or two into its inside, and a flag leaves little ground between
  // them: where the ground is as light as that, it is measured a sample
  // further in.
  const int ground = UnderTheLightestFifth(inside);
  if (ground <= kWebSafeGround) return ground;
  const LightGrays further = LightGraysIn(s, 3, 12);
  if (further.n < 24) return ground;
  // Lighter than the web-safe light gray, the edges may also be blended two
  // samples deep (a raised cell at 8 pixels smoothed, its white edges a
  // fifth of the inside): a ground a sample further in that is clearly
  // darker is the cell's own.
  const int inner = UnderTheLightestFifth(further);
  return ground >= kEdgeBlendedGround || inner <= ground - 12 ? inner : ground;
}

// Edge samples lighter (`sign` +1) or darker (-1) than the ground by a clear
// step, and not a digit's colour: white or gray of the art, however shifted.
// Under 12 pixels smoothing blends a one-pixel grid line with the ground
// over twice its width: halved by the triangle filter, the web-safe line
// (153 on 204) is 12-16 darker than the cell's ground. (At 90 % through JPEG
// 70 a step of 12 took JPEG's noise along a cell's edges for a raised cell's.)
constexpr int kEdgeStep = 14;
constexpr int kSmallEdgeStep = 12;
int Relative(const CellSamples& s, int ground, int sign, int x0, int y0, int x1, int y1) {
  const int step = s.pitch < kSmallCellPitch ? kSmallEdgeStep : kEdgeStep;
  int n = 0;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const std::size_t i = static_cast<std::size_t>(16 * y + x);
      const ArtColour a = s.art[i];
      if (a != ArtColour::kWhite && a != ArtColour::kLightGray && a != ArtColour::kGray) continue;
      n += sign * (Lightness(s.colour[i]) - ground) >= step;
    }
  return n;
}

// The digits whose colours JPEG and reduced palettes can swap (1 and 4, 3 and
// 5, 2 and 6) differ in shape where the other has none of its strokes: the 1's
// foot and the 4's crossbar at its left end; the 3's upper right stroke and
// the 5's upper left stem; the 2's upper right stroke and the 6's lower right
// loop. Each place is a patch of art pixels (x0, y0, x1, y1), two pixels or
// more from the other digit's strokes, so that smoothing does not reach it.
struct Patch {
  int x0, y0, x1, y1;
};
struct TwinShapes {
  ArtColour first, second;  // the digits' colours, in the game's own art
  Patch firstOnly, secondOnly;
};
constexpr TwinShapes kTwinShapes[] = {
    {ArtColour::kBlue, ArtColour::kNavy, {5, 11, 6, 12}, {3, 7, 4, 8}},
    {ArtColour::kRed, ArtColour::kMaroon, {10, 5, 11, 6}, {4, 5, 5, 6}},
    {ArtColour::kGreen, ArtColour::kTeal, {10, 5, 11, 6}, {10, 9, 11, 10}},
};

// The mean lightness of a patch's samples, leaving out white and black (no
// digit has them: a pointer drawn over the cell does, white outlined in
// black); -1 when they are half the patch or more. In cells of 12 pixels
// and more, white in a cell with no black is no pointer but the ground
// lightened (JPEG's ringing beside a stroke) and counts. (Smaller cells blur
// too much of a stroke for a lightened sample to tell.)
int PatchLightness(const CellSamples& s, const Patch& p) {
  int n = 0, left = 0, sum = 0, white = 0, whiteSum = 0;
  for (int y = p.y0; y <= p.y1; ++y)
    for (int x = p.x0; x <= p.x1; ++x) {
      const std::size_t i = static_cast<std::size_t>(16 * y + x);
      ++n;
      if (s.art[i] == ArtColour::kBlack) continue;
      const int lightness = Lightness(s.colour[i]);
      if (s.art[i] == ArtColour::kWhite) {
        ++white;
        whiteSum += lightness;
        continue;
      }
      ++left;
      sum += lightness;
    }
  // The whole cell is looked through for black only where the patch has white.
  if (white > 0 && s.pitch >= kSmallCellPitch &&
      std::find(s.art.begin(), s.art.end(), ArtColour::kBlack) == s.art.end()) {
    left += white;
    sum += whiteSum;
  }
  return 2 * left > n ? sum / left : -1;
}

// Which of two twin digits the glyph's shape shows: clearly, when one's patch
// is inked (much darker than the cell's ground) where the other's is much
// lighter; and which way it leans, when one's patch is only darker. Means
// rather than counts, since smoothing blurs a stroke's edge by a pixel and
// scaling down may keep one row of a two-pixel stroke.
constexpr int kInkedBelowGround = 48, kInkContrast = 40, kLeaningContrast = 20;
// `dx` and `dy` move both patches that many samples right and down (left
// and up where negative).
TwinShape ShapeOfTwins(const CellSamples& s, int ground, const TwinShapes& twin, int dx = 0,
                       int dy = 0) {
  const auto moved = [dx, dy](Patch p) {
    return Patch{p.x0 + dx, p.y0 + dy, p.x1 + dx, p.y1 + dy};
  };
  const int first = PatchLightness(s, moved(twin.firstOnly));
  const int second = PatchLightness(s, moved(twin.secondOnly));
  TwinShape shape;
  if (first < 0 || second < 0) return shape;
  const auto verdict = [&](int contrast, bool inked) {
    if (second - first >= contrast && (!inked || first <= ground - kInkedBelowGround))
      return twin.first;
    if (first - second >= contrast && (!inked || second <= ground - kInkedBelowGround))
      return twin.second;
    return ArtColour::kOther;
  };
  shape.shown = verdict(kInkContrast, true);
  shape.leaning = verdict(kLeaningContrast, false);
  return shape;
}

// Samples inside the cell nearest `art` whose colour `holds` holds.
template <typename Holds>
int InsideOf(const CellSamples& s, ArtColour art, Holds holds) {
  int n = 0;
  for (int y = 2; y <= 13; ++y)
    for (int x = 2; x <= 13; ++x) {
      const std::size_t i = static_cast<std::size_t>(16 * y + x);
      n += s.art[i] == art && holds(s.colour[i]);
    }
  return n;
}

// Samples inside the cell nearest gray but of a clear tint: a channel 40 or
// more from another.
int TintedGrays(const CellSamples& s) {
  return InsideOf(s, ArtColour::kGray, [](Colour c) {
    return std::max({RedOf(c), GreenOf(c), BlueOf(c)}) -
               std::min({RedOf(c), GreenOf(c), BlueOf(c)}) >=
           40;
  });
}

// The mean spread between the channels of the samples inside the cell
// nearest `art`.
int MeanTint(const CellSamples& s, ArtColour art) {
  int n = 0, sum = 0;
  for (int y = 2; y <= 13; ++y)
    for (int x = 2; x <= 13; ++x) {
      const std::size_t i = static_cast<std::size_t>(16 * y + x);
      if (s.art[i] != art) continue;
      const Colour c = s.colour[i];
      sum +=
          std::max({RedOf(c), GreenOf(c), BlueOf(c)}) - std::min({RedOf(c), GreenOf(c), BlueOf(c)});
      ++n;
    }
  return n ? sum / n : 0;
}

// Samples inside the cell nearest gray but clearly green: green 40 or more
// over red and blue.
int GreenTintedGrays(const CellSamples& s) {
  return InsideOf(s, ArtColour::kGray, [](Colour c) {
    return GreenOf(c) >= RedOf(c) + 40 && GreenOf(c) >= BlueOf(c) + 40;
  });
}

// Samples inside the cell nearest gray or light gray but clearly green or
// blue (40 or more over red): a digit's strokes that smoothing blended with
// the ground. No raised cell has any (a flag's pennant is red).
int InkTintedGrays(const CellSamples& s) {
  const auto inkTint = [](Colour c) { return std::max(GreenOf(c), BlueOf(c)) >= RedOf(c) + 40; };
  return InsideOf(s, ArtColour::kGray, inkTint) + InsideOf(s, ArtColour::kLightGray, inkTint);
}

// Samples inside the cell of no game colour but clearly red (red 40 or more
// over green and blue): a flag's pennant blended with the ground, which
// smoothing and JPEG move off both red and light gray.
int ReddishOthers(const CellSamples& s) {
  return InsideOf(s, ArtColour::kOther, [](Colour c) {
    return RedOf(c) >= GreenOf(c) + 40 && RedOf(c) >= BlueOf(c) + 40;
  });
}

// Samples inside the cell as light as the pointer's white (JPEG's noise
// dims it a little).
int BrightInside(const CellSamples& s) {
  return InsideOf(s, ArtColour::kWhite, [](Colour c) { return Lightness(c) >= 240; });
}

// White samples inside a small cell that stand out from its ground by more
// than a sharpening filter's ringing lifts it.
int WhiterThanRinging(const CellSamples& s, int ground) {
  return InsideOf(s, ArtColour::kWhite, [ground](Colour c) { return Lightness(c) >= ground + 36; });
}

// TwinDigitShape with the cell's ground lightness when it is known already
// (-2 when it is not measured yet, -1 when too little of the ground shows).
TwinShape ShapeOfTwinDigits(const CellSamples& s, int ground, ArtColour colour, int dx = 0,
                            int dy = 0) {
  for (const TwinShapes& twin : kTwinShapes)
    if (colour == twin.first || colour == twin.second) {
      if (ground == -2) ground = GroundLightness(s);
      return ShapeOfTwins(s, ground >= 0 ? ground : 192, twin, dx, dy);
    }
  return {};
}

// The columns inside the cell with a sample of neither the ground nor white
// in rows y0..y1.
int InkColumns(const CellSamples& s, int y0, int y1) {
  int columns = 0;
  for (int x = 2; x <= 13; ++x) {
    bool ink = false;
    for (int y = y0; y <= y1; ++y) {
      const ArtColour a = s[static_cast<std::size_t>(16 * y + x)];
      ink = ink || (a != ArtColour::kLightGray && a != ArtColour::kWhite);
    }
    columns += ink;
  }
  return columns;
}

// Whether nearly all the samples inside the cell nearest `colour` are that
// colour of the game within a few steps of each channel.
bool OwnColour(const CellSamples& s, ArtColour colour) {
  const Colour own = ColourOfArt(colour);
  int near = 0, exact = 0;
  for (int y = 2; y <= 13; ++y)
    for (int x = 2; x <= 13; ++x) {
      const std::size_t i = static_cast<std::size_t>(16 * y + x);
      if (s.art[i] != colour) continue;
      ++near;
      const Colour c = s.colour[i];
      exact += std::abs(RedOf(c) - RedOf(own)) <= 8 && std::abs(GreenOf(c) - GreenOf(own)) <= 8 &&
               std::abs(BlueOf(c) - BlueOf(own)) <= 8;
    }
  return near >= 6 && 10 * exact >= 9 * near;
}

// Samples inside the cell much darker than its ground: a digit's ink.
int DarkInside(const CellSamples& s, int ground) {
  int n = 0;
  for (int y = 2; y <= 13; ++y)
    for (int x = 2; x <= 13; ++x)
      n += Lightness(s.colour[static_cast<std::size_t>(16 * y + x)]) <= ground - 48;
  return n;
}

// JPEG's noise along a line of one gray, in lightness.
constexpr int kEvenLineSpread = 40;
// Samples of a cell's rim that JPEG's noise may darken past the step from
// the ground where no line lies: at 70 the ringing beside a digit's strokes
// darkens a pixel or so of the web-safe ground (204) by 14 and more.
constexpr int kRimNoise = 2;
// The smallest cells in which a lone grid line may stand for both: half the
// game's (8 pixels), less the measure's error. (There the samples of a cell
// a pixel off its art can show a twin's shape against its own colour, and
// the pointer's reader take the neighbours' line and highlight for a raised
// cell's edges: neither is taken under 12 pixels.)
constexpr double kLoneLinePitch = 7.5;

// Cells at least this many pixels wide (over half the game's) have a twin's
// colour told by the cell's chroma where the glyph's shape cannot tell it.
// At 8 pixels (50 %) it read as many cells at origins a quarter pixel off
// as at the right one: a web-safe recording halved with smoothing was then
// found in none of its frames, where it is found in a third of them.
constexpr double kChromaPitch = 8.5;

// Cells narrower than this have a green 2 whose samples blur and JPEG left
// nearer gray told by the cell's chroma. At 12 pixels (75 %) a 2 keeps
// green samples enough; the chroma there only moved the fit of the pitch,
// to one that read fewer cells.
constexpr double kChromaGreenPitch = 11;

// Cells narrower than this: a pointer over one hides most of it.
constexpr double kPointerPitch = 10;
// The samples of white through a cell's middle that are the pointer's body.
constexpr int kPointerBody = 12;

// Cells at least this many pixels wide keep their strokes' core colour.
constexpr double kCoreKeptPitch = 14;

int Count(const CellSamples& s, ArtColour colour, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) n += s[static_cast<std::size_t>(16 * y + x)] == colour;
  return n;
}

// A rectangle of a cell's samples, corners included.
struct Rect {
  int x0, y0, x1, y1;
  int Area() const { return (x1 - x0 + 1) * (y1 - y0 + 1); }
};

int Count(const CellSamples& s, ArtColour colour, Rect r) {
  return Count(s, colour, r.x0, r.y0, r.x1, r.y1);
}

// Whether the samples of the rectangle are all one colour, to the bit.
bool OneColour(const CellSamples& s, Rect r) {
  const Colour first = s.colour[static_cast<std::size_t>(16 * r.y0 + r.x0)];
  for (int y = r.y0; y <= r.y1; ++y)
    for (int x = r.x0; x <= r.x1; ++x)
      if (s.colour[static_cast<std::size_t>(16 * y + x)] != first) return false;
  return true;
}

// Whether the samples of the rectangle are of one lightness, within JPEG's
// noise: a line of the art, not a blend of two.
bool EvenLightness(const CellSamples& s, Rect r) {
  int lo = 255, hi = 0;
  for (int y = r.y0; y <= r.y1; ++y)
    for (int x = r.x0; x <= r.x1; ++x) {
      const int v = Lightness(s.colour[static_cast<std::size_t>(16 * y + x)]);
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
  return hi - lo <= kEvenLineSpread;
}

// The darkening of the cell's inside below `ground`, summed, and each
// channel's excess over the mean per unit of it.
struct Chroma {
  double dark = 0, red = 0, green = 0, blue = 0;
};
Chroma ChromaOf(const CellSamples& s, int ground) {
  double dr = 0, dg = 0, db = 0;
  for (int y = 2; y <= 13; ++y)
    for (int x = 2; x <= 13; ++x) {
      const Colour c = s.colour[static_cast<std::size_t>(16 * y + x)];
      dr += RedOf(c) - ground;
      dg += GreenOf(c) - ground;
      db += BlueOf(c) - ground;
    }
  const double mean = (dr + dg + db) / 3, dark = -mean;
  if (dark <= 0) return {};
  return {dark, (dr - mean) / dark, (dg - mean) / dark, (db - mean) / dark};
}

// Less darkening than a digit's ink: nothing to measure.
constexpr double kInkDarkening = 2000;

// Whether the chroma has the hue of the family of `colour`'s twin digits:
// blue inks lack red and green, green inks have green to spare, red inks lack
// green and blue.
bool InFamily(const Chroma& chroma, ArtColour colour) {
  const double red = chroma.red, green = chroma.green, blue = chroma.blue;
  return colour == ArtColour::kBlue || colour == ArtColour::kNavy ? red < 0 && green < 0 && blue > 0
         : colour == ArtColour::kGreen || colour == ArtColour::kTeal
             ? green > 0 && red < 0
             : red > 0 && green < 0 && blue < 0;
}

// Of two twin digits, the one the cell's colour as a whole shows, or kOther.
// Blur and JPEG's coarser colour (4:2:0) spread a thin stroke's colour over
// the pixels around it but keep its sum, and its darkening too, so the
// cell's chroma per unit of darkening stays that of the ink: measured over
// the copies of real stills at 50-67 % through JPEG 95-70, a blue 1's blue
// excess is at least 0.86 of its darkening and a navy 4's at most 0.74, a
// green 2's blue at most -0.10 and a teal 6's at least 0.32, a red 3's red
// at least 1.29 and a maroon 5's at most 1.54 (but for rare outliers each
// way). Only colours well past those tell; between them the cell is unread.
ArtColour TwinByChroma(const Chroma& chroma, ArtColour colour) {
  if (chroma.dark < kInkDarkening) return ArtColour::kOther;
  const double red = chroma.red, blue = chroma.blue;
  if (!InFamily(chroma, colour)) return ArtColour::kOther;
  switch (colour) {
    case ArtColour::kBlue:
    case ArtColour::kNavy:
      return blue >= 1.1 ? ArtColour::kBlue : blue <= 0.5 ? ArtColour::kNavy : ArtColour::kOther;
    case ArtColour::kGreen:
    case ArtColour::kTeal:
      return blue <= 0 ? ArtColour::kGreen : blue >= 0.25 ? ArtColour::kTeal : ArtColour::kOther;
    case ArtColour::kRed:
    case ArtColour::kMaroon:
      return red >= 1.8 ? ArtColour::kRed : red <= 0.45 ? ArtColour::kMaroon : ArtColour::kOther;
    default:
      return ArtColour::kOther;
  }
}

// Whether the cell's chroma as a whole places its ink in another family of
// digit colours than `digit`, or clearly on the other twin of its family.
// Under 12 pixels the samples of one colour can be too few and JPEG's
// coarser colour can move them to a neighbouring one (a blue 1's strokes
// nearest teal), and the samples of a cell a pixel off its art can show the
// other twin's shape (a green 2's bottom bar in a 6's loop); the chroma of
// the whole cell keeps the ink's hue. JPEG darkens a blue 1 towards navy,
// never a navy 4 towards blue: a 4 whose blue lies past the middle of the
// two twins' measured bounds (0.80) is on the 1's side (at 76 % without
// smoothing through JPEG 75, a 1 nearest navy in its samples, its blue 1.07,
// its shape telling nothing).
bool ChromaContradicts(const Chroma& chroma, ArtColour digit) {
  using A = ArtColour;
  const bool twin = digit == A::kBlue || digit == A::kNavy || digit == A::kGreen ||
                    digit == A::kTeal || digit == A::kRed || digit == A::kMaroon;
  if (!twin) return false;
  if (chroma.dark < kInkDarkening) return false;
  const A told = TwinByChroma(chroma, digit);
  if (told != A::kOther) return told != digit;
  if (!InFamily(chroma, digit)) return true;
  return digit == A::kNavy && chroma.blue > 0.8;
}

// Whether the chroma of a blue or navy digit lies in its family and on its
// twin's side of the middle of their measured bounds (0.80).
bool ChromaOnTheSideOf(const Chroma& chroma, ArtColour digit) {
  if (chroma.dark < kInkDarkening || !InFamily(chroma, digit)) return false;
  return digit == ArtColour::kBlue ? chroma.blue > 0.8 : chroma.blue < 0.8;
}

// Whether a small cell whose digit blur and JPEG left in too few samples of
// any digit colour shows a green 2 by its chroma as a whole: green to spare,
// red and blue lacking. Measured over the copies of real stills at 50-67 %
// through JPEG 95-70 (their origins also half a pixel off), the 2s left so
// have a green excess of 0.28 and more of their darkening (all but one in a
// hundred), no other cell with red and blue lacking over 0.10; a teal 6's
// blue is 0.19 and more, a 2's at most -0.05.
bool GreenByChroma(const Chroma& chroma) {
  return chroma.dark >= kInkDarkening && chroma.green >= 0.25 && chroma.red < 0 && chroma.blue <= 0;
}

const std::vector<ArtColour>& NearestTable() {
  static const std::vector<ArtColour> table = BuildNearestTable();
  return table;
}

ArtColour Nearest(const std::vector<ArtColour>& table, Colour colour) {
  if (colour < 0) return ArtColour::kOther;
  const int r = RedOf(colour) >> 3, g = GreenOf(colour) >> 3, b = BlueOf(colour) >> 3;
  return table[static_cast<std::size_t>((r << 10) | (g << 5) | b)];
}

}  // namespace

TwinShape TwinDigitShape(const CellSamples& s, ArtColour colour) {
  return ShapeOfTwinDigits(s, -2, colour);
}

bool TwinColourTells(const CellSamples& s, ArtColour colour, const TwinShape& shape) {
  return s.pitch >= kSmallCellPitch || shape.shown == colour || OwnColour(s, colour);
}

bool CoveredTwinColourTells(const CellSamples& s, ArtColour colour, const TwinShape& shape) {
  if (std::abs(s.pitch - 16) > 0.5 || s.resampled)
    return shape.shown == colour || OwnColour(s, colour);
  return TwinColourTells(s, colour, shape);
}

bool BlackBallOnOpenCell(const CellSamples& s) {
  using A = ArtColour;
  const int line = Count(s, A::kGray, 0, 0, 15, 0) + Count(s, A::kGray, 0, 1, 0, 15);
  if (line < 20 || Count(s, A::kWhite, 0, 0, 13, 1) + Count(s, A::kWhite, 0, 2, 1, 13) >= 8)
    return false;
  int black = 0, coloured = 0, dark = 0;
  for (int y = 2; y <= 13; ++y)
    for (int x = 2; x <= 13; ++x) {
      const std::size_t i = static_cast<std::size_t>(16 * y + x);
      const A a = s.art[i];
      black += a == A::kBlack;
      coloured += IsDigitColour(a);
      if (s.pitch < kSmallCellPitch) dark += !IsDigitColour(a) && Lightness(s.colour[i]) <= 100;
    }
  // Under 12 pixels smoothing blurs the ball into dark grays of no game
  // colour: measured on a lost expert board at 50-67 % through JPEG 95-70, a
  // mine darkens 45 or more of the samples inside (57 in all but one in a
  // hundred), a flag at most 42 and a digit's ink, of no digit colour, at
  // most 48.
  return (black >= 45 || (s.pitch < kSmallCellPitch && dark >= 50)) && coloured <= 4;
}

bool DigitColourOnTheRim(const CellSamples& s) {
  int n = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      if (x >= 2 && x <= 13 && y >= 2 && y <= 13) continue;
      if ((n += IsDigitColour(s[static_cast<std::size_t>(16 * y + x)])) > 3) return true;
    }
  return false;
}

int NumberOfDigitColour(ArtColour colour, bool lightCorner) {
  switch (colour) {
    case ArtColour::kBlue:
      return 1;
    case ArtColour::kGreen:
      return 2;
    case ArtColour::kRed:
      return 3;
    case ArtColour::kNavy:
      return 4;
    case ArtColour::kMaroon:
      return 5;
    case ArtColour::kTeal:
      return 6;
    case ArtColour::kBlack:
      return lightCorner ? 8 : 7;
    case ArtColour::kGray:
      return lightCorner ? -1 : 8;
    case ArtColour::kPurple:
      return lightCorner ? 7 : -1;
    default:
      return -1;
  }
}

ArtColour NearestArtColour(Colour colour) {
  return Nearest(NearestTable(), colour);
}

Colour ColourOfArt(ArtColour colour) {
  for (const Reference& ref : kReferences)
    if (ref.art == colour) return Rgb(ref.r, ref.g, ref.b);
  return kNoColour;
}

CellSamples SampleCell(const Image& picture, const BoardGeometry& g, int col, int row) {
  int xs[16], ys[16];
  for (int i = 0; i < 16; ++i) {
    const Point p = g.ArtPixel(col, row, i, i);
    xs[i] = p.x;
    ys[i] = p.y;
  }
  const std::vector<ArtColour>& table = NearestTable();
  CellSamples s;
  s.pitch = g.pitch;
  s.resampled = g.resampled;
  if (xs[0] >= 0 && ys[0] >= 0 && xs[15] < picture.Width() && ys[15] < picture.Height()) {
    // The whole cell lies in the picture: straight from its rows.
    // Neighbouring samples mostly share a colour: the last answer is kept.
    Colour last = kNoColour;
    ArtColour lastArt = ArtColour::kOther;
    for (int y = 0; y < 16; ++y) {
      const Colour* line = picture.Row(ys[y]);
      for (int x = 0; x < 16; ++x) {
        const Colour colour = line[xs[x]];
        if (colour != last) {
          last = colour;
          lastArt = Nearest(table, colour);
        }
        s.art[static_cast<std::size_t>(16 * y + x)] = lastArt;
        s.colour[static_cast<std::size_t>(16 * y + x)] = colour;
      }
    }
    return s;
  }
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const Colour colour = picture.Sample(xs[x], ys[y]);
      s.art[static_cast<std::size_t>(16 * y + x)] = Nearest(table, colour);
      s.colour[static_cast<std::size_t>(16 * y + x)] = colour;
    }
  return s;
}

CellReading ClassifyCell(const CellSamples& s, bool linesDropped) {
  using A = ArtColour;
  // Edges, in the game's art: a raised cell has two white rows and columns at
  // its top and left and two gray ones at its bottom and right; an open cell
  // has one gray grid line, at its top and left (or, in the light-corner
  // variant, at its bottom and right).
  int raisedLight = Count(s, A::kWhite, 0, 0, 13, 1) + Count(s, A::kWhite, 0, 2, 1, 13);
  int raisedDark = Count(s, A::kGray, 2, 14, 15, 15) + Count(s, A::kGray, 14, 2, 15, 13);
  // The grid line's samples on each side (top, left, bottom, right), as the
  // two kinds of open cell draw it.
  static constexpr Rect kLine[4] = {{0, 0, 15, 0}, {0, 1, 0, 15}, {0, 15, 15, 15}, {15, 0, 15, 14}};
  int line[4];
  for (int side = 0; side < 4; ++side) line[side] = Count(s, A::kGray, kLine[side]);
  int lineTopLeft = line[0] + line[1];
  int lineBottomRight = line[2] + line[3];
  // Scaled without smoothing, a picture loses whole columns and rows of
  // pixels (shrunk) or doubles some (enlarged): a one-pixel grid line is
  // dropped, or lies a pixel off where the samples of a row or column of
  // cells fall. In a cell of 10 pixels or more but not 16, a line along the
  // whole of one of its two sides stands for both: of one exact gray, or of
  // one gray within JPEG's noise where the cell's rim shows no other gray
  // just inside it. Smoothing keeps the line, blurred: samples a pixel off
  // it see gray beside the line or a blend along it, and samples at a size
  // the board is not of see other lines.
  const bool scaled = s.pitch >= kLoneLinePitch && (std::abs(s.pitch - 16) > 0.5 || s.resampled);
  // The inner row or column of the cell's rim on each side (top, left,
  // bottom, right) but at its ends, where neighbours' lines cross: the outer
  // one may hold a neighbour's line where a shrunk cell is a pixel short.
  constexpr Rect kRim[4] = {{2, 1, 13, 1}, {1, 2, 1, 13}, {2, 14, 13, 14}, {14, 2, 14, 13}};
  // In a shrunk cell the samples at the line's two ends may fall on the
  // neighbours' pixels (the row or column beside it dropped, or the cell a
  // pixel short): the line is whole along the samples between them. Under
  // 12 pixels only the top and left lines are taken so: the right and bottom
  // ones there are as often the neighbours' lines, in a cell that lost its
  // own, which would pass for the light-corner art.
  const bool shrunk = s.pitch >= kSmallCellPitch && s.pitch < 15.5;
  const bool small = s.pitch < kSmallCellPitch;
  const auto lineSpan = [shrunk, small](int side) {
    const Rect r = kLine[side];
    if (!shrunk && !(small && side < 2)) return r;
    return r.y0 == r.y1 ? Rect{r.x0 + (r.x0 == 0), r.y0, r.x1 - (r.x1 == 15), r.y1}
                        : Rect{r.x0, r.y0 + (r.y0 == 0), r.x1, r.y1 - (r.y1 == 15)};
  };
  // `lineSamples` counts a rectangle's samples of the line: the art's gray,
  // or (below) those darker than the cell's ground, where the other rims may
  // hold a few darkened by JPEG's noise (`oneColourTells` false).
  const auto wholeLineOf = [&](int side, auto lineSamples, bool oneColourTells) {
    const Rect span = lineSpan(side);
    if (lineSamples(span) != span.Area()) return false;
    if (oneColourTells && OneColour(s, span)) return true;
    if (!EvenLightness(s, span)) return false;
    const int partner = side ^ 1;
    for (int other = 0; other < 4; ++other) {
      if (other == side || lineSamples(kRim[other]) <= (oneColourTells ? 0 : kRimNoise)) continue;
      // The rim beside the line's own corner may hold the cell's other line
      // a sample in, whole and even (the picture drew that row or column of
      // cells a pixel off).
      if (other == partner && lineSamples(kRim[other]) == kRim[other].Area() &&
          EvenLightness(s, kRim[other]))
        continue;
      return false;
    }
    return true;
  };
  const auto wholeLine = [&](int side) {
    return wholeLineOf(
        side, [&](Rect r) { return Count(s, A::kGray, r); }, true);
  };
  // Asked only where it decides: no raised cell's white, and too little line
  // without it.
  const bool alone = scaled && raisedLight < 8;
  bool wholeTopLeft = alone && lineTopLeft < 20 && (wholeLine(0) || wholeLine(1));
  bool wholeBottomRight = alone && lineBottomRight < 20 && (wholeLine(2) || wholeLine(3));
  // A palette whose grays are off (web-safe 153 and 204) and smoothing blend a
  // one-pixel grid line halfway into the ground, nearer light gray than gray:
  // where the edges match neither kind of cell, they are measured against the
  // cell's own ground instead.
  // An open cell's top and left are never lighter than its ground: a raised
  // cell's white edges that smoothing under 12 pixels blends towards light
  // gray still are, and its dark bottom and right edges are no light-corner
  // cell's grid line. (Larger cells keep their white; JPEG's noise there
  // would pass for a lighter edge.)
  // The ground is measured where it is needed: it takes a histogram.
  const bool raisedArt = raisedLight >= 20 && raisedDark >= 16;
  const bool lineArt =
      (lineTopLeft >= 20 || lineBottomRight >= 20 || wholeTopLeft || wholeBottomRight) &&
      raisedLight < 8;
  const int ground = small || !(raisedArt || lineArt) ? GroundLightness(s) : -2;
  // Samples of the top and left edges lighter than the ground.
  const int lighterEdges =
      ground >= 0 ? Relative(s, ground, +1, 0, 0, 13, 1) + Relative(s, ground, +1, 0, 2, 1, 13) : 0;
  const bool lighterTopLeft = small && lighterEdges >= 8;
  const bool edgesMatch = raisedArt || (lineArt && !lighterTopLeft);
  if (!edgesMatch && ground >= 0) {
    raisedLight = lighterEdges;
    raisedDark = Relative(s, ground, -1, 2, 14, 15, 15) + Relative(s, ground, -1, 14, 2, 15, 13);
    lineTopLeft = Relative(s, ground, -1, 0, 0, 15, 0) + Relative(s, ground, -1, 0, 1, 0, 15);
    lineBottomRight =
        Relative(s, ground, -1, 0, 15, 15, 15) + Relative(s, ground, -1, 15, 0, 15, 14);
    // Under 12 pixels, and in shrunk cells without black, a lone line whose
    // gray JPEG's noise lifts in part out of gray (the web-safe 153) is whole
    // against the ground too. (Black is a window's outline beside its face,
    // which would pass for an open cell.)
    const auto noBlack = [&s] {
      return std::find(s.art.begin(), s.art.end(), A::kBlack) == s.art.end();
    };
    if ((small || shrunk) && scaled && raisedLight < 8 && (small || noBlack())) {
      const auto darker = [&](Rect r) { return Relative(s, ground, -1, r.x0, r.y0, r.x1, r.y1); };
      const auto wholeAgainstGround = [&](int side) { return wholeLineOf(side, darker, false); };
      wholeTopLeft =
          wholeTopLeft || (lineTopLeft < 20 && (wholeAgainstGround(0) || wholeAgainstGround(1)));
      wholeBottomRight = wholeBottomRight ||
                         (lineBottomRight < 20 && (wholeAgainstGround(2) || wholeAgainstGround(3)));
    }
  }

  int inside[kArtColours] = {};
  for (int y = 2; y <= 13; ++y)
    for (int x = 2; x <= 13; ++x)
      ++inside[static_cast<int>(s[static_cast<std::size_t>(16 * y + x)])];
  auto in = [&inside](A colour) { return inside[static_cast<int>(colour)]; };

  CellReading reading;
  // The mine that was hit lies on red: smoothing at a small size and JPEG
  // darken the red around the ball towards maroon (no digit is that large).
  int red = 0, maroon = 0;
  for (const A art : s.art) {
    red += art == A::kRed;
    maroon += art == A::kMaroon;
  }
  if (red >= 96 || red + maroon >= 112) {
    reading.art = CellArt::kExploded;
    return reading;
  }
  if (raisedLight >= 20 && raisedDark >= 16) {
    // Unopened, flagged (red and black) or question-marked (black).
    // Shrunk, a flag's pennant blends with the ground where samples fall
    // (larger cells keep samples enough on its own red).
    const int pennant =
        in(A::kRed) + in(A::kMaroon) + (s.pitch < 16 && in(A::kOther) > 0 ? ReddishOthers(s) : 0);
    const int foreign = 144 - in(A::kLightGray)-in(A::kBlack)-in(A::kWhite)-in(A::kGray)-pennant;
    // A raised cell has no white in its middle: white there without the
    // black outline of a pointer drawn over the cell is the edges of other
    // cells (a block of four cells sampled as one).
    const bool whiteInside = Count(s, A::kWhite, 3, 3, 12, 12) > 2;
    const bool edgesInside = whiteInside && in(A::kBlack) == 0;
    // In cells under 10 pixels, edges told only against the cell's own
    // ground are too weak to tell a pointer (white, outlined in black) over
    // an open cell, with the grid line of the cell beside it, from a raised
    // cell's edges under it: measured on a recording halved, a 3 under the
    // pointer read so as a flag. (At 75 % JPEG's noise puts white inside
    // flagged cells whose edges are still told.)
    // In larger scaled cells so too, but for a flag under ringing, which
    // keeps the cell raised: a flag's red (its pennant, however little of it
    // the blur left; no red low in the cell, where its black base stands,
    // unless beside as much black as its pole and base) without the
    // pointer's white body (a dozen samples and more). Smoothed and sharpened
    // (Catmull-Rom and Lanczos at 85-250 %), the pointer over a red 3 read as
    // a flag, its outline for the pole, and over a blank or a 1 as a raised
    // cell. (At the game's size, and where the raised cell's edges show in
    // its own colours, a raised cell under the pointer stays raised; a raised
    // cell with white inside and no black is refused above.)
    const int lowRed = Count(s, A::kRed, 2, 10, 13, 13) + Count(s, A::kMaroon, 2, 10, 13, 13);
    const int whiteMiddle = Count(s, A::kWhite, 3, 3, 12, 12);
    constexpr int kRedOfAStroke = 8, kBlackOfAFlag = 10;
    const bool flagUnderRinging = pennant > 0 && whiteMiddle < kPointerBody &&
                                  !(lowRed >= kRedOfAStroke && in(A::kBlack) < kBlackOfAFlag);
    const bool pointerOnWeakEdges = whiteInside && in(A::kBlack) > 0 && !raisedArt &&
                                    (s.pitch < kPointerPitch || (scaled && !flagUnderRinging));
    // Under 12 pixels the pointer's white body (a dozen samples and more
    // through the cell's middle, outlined in black) over an open cell leaves
    // its white at the top and left and the neighbours' grid lines at the
    // right and bottom: no raised cell's edges to tell (JPEG's noise puts a
    // few white samples inside a flagged cell, not a body).
    const bool pointerBody =
        s.pitch < kSmallCellPitch && in(A::kBlack) > 0 && whiteMiddle >= kPointerBody;
    // Nor red low in the cell without any black: a flag's black pole and
    // base stand there, a red 3's bottom stroke has none.
    // Nor gray through much of its middle, where its edges are told only
    // against its own ground: a digit that smoothing and JPEG blurred into
    // gray (a green 2 at 54 %, a board measured half a pixel off, beside
    // raised cells), where a raised cell's middle is its light ground.
    constexpr int kGrayMiddle = 60;
    const bool inkInside =
        !raisedArt && (InkTintedGrays(s) >= 6 || (lowRed >= 8 && in(A::kBlack) == 0) ||
                       in(A::kGray) >= kGrayMiddle);
    reading.art = foreign <= 12 && !edgesInside && !pointerOnWeakEdges && !pointerBody && !inkInside
                      ? CellArt::kClosed
                      : CellArt::kUnknown;
    // The flag's red pennant, darkened towards maroon by JPEG (a question mark
    // has none); a few red samples may be one blurred away.
    reading.flagged = reading.art == CellArt::kClosed && pennant >= 8;
    reading.maybeFlagged = reading.art == CellArt::kClosed && pennant > 0 && pennant < 8;
    return reading;
  }
  // A cell whose both grid lines the picture dropped (`linesDropped`) is
  // flat: its rim is of its ground all round, no edge raised or sunken.
  const bool flat =
      linesDropped && raisedLight < 4 && raisedDark < 4 && lineTopLeft < 4 && lineBottomRight < 4;
  const bool darkLine = (lineTopLeft >= 20 || wholeTopLeft || flat) && raisedLight < 8;
  // The light-corner grid line is one pixel deep: gray two deep at the bottom
  // and right is a raised cell's dark edge, whose white edges something
  // covers (a window over the board). Under 12 pixels smoothing blurs the
  // line as deep.
  const bool lightLine = !darkLine && (lineBottomRight >= 20 || wholeBottomRight) &&
                         raisedLight < 8 && (small || raisedDark <= 40);
  if (!darkLine && !lightLine) {
    // A window's face or title bar is of one colour through the cell; a
    // digit whose cell's lines are lost has its ink.
    reading.faceless = *std::max_element(std::begin(inside), std::end(inside)) >= 126;
    return reading;
  }
  reading.lightCorner = lightLine;

  // A mine shown after a loss: a black ball with a white gleam; crossed out
  // in red where the player had flagged a cell that holds none.
  if (in(A::kBlack) >= 45) {
    // No gleam (2 x 2 white; one white sample is JPEG's noise), or no solid
    // ball below and right of it (a wrong flag's cross is red there): no
    // mine, but a digit that fewer colours turned black. Measured at 67 %
    // through JPEG 70, a navy 4 turned black with three white samples of
    // ringing, and its open middle left 7 of the ball's 16.
    const int ball = Count(s, A::kBlack, 7, 7, 10, 10) + Count(s, A::kRed, 7, 7, 10, 10) +
                     Count(s, A::kMaroon, 7, 7, 10, 10);
    if (in(A::kWhite) < 2 || ball < 12) return reading;
    reading.art = in(A::kRed) >= 8 ? CellArt::kWrongFlag : CellArt::kMine;
    return reading;
  }
  // The digit: the commonest colour inside other than the ground. Much white
  // inside an open cell belongs to no digit (a pointer drawn over the cell);
  // a sample or two may be JPEG's ringing.
  // Smoothing blends a digit's edges with the ground into grays, so a
  // coloured digit wins over black, and black over gray (the gray 8).
  // In cells of 14 pixels or more, the ringing of a sharpening filter
  // (Lanczos) brightens the ground beside a digit's strokes short of the
  // pointer's white. Under 14 pixels, beside a digit's ink, white is told
  // against the cell's own ground: on the web-safe ground (204) the ringing
  // lifts it to about 230, nearer white than gray. (Without ink there is no
  // ringing: white there is a raised cell's edge, at an origin off the
  // cells.) In cells of 12-14 pixels the ringing also blurs a 1's foot and a
  // 4's crossbar: a blue or navy digit there is taken only where the cell's
  // chroma tells the same twin (below).
  const bool inked = std::any_of(std::begin(kDigitColours), std::end(kDigitColours),
                                 [&](A colour) { return in(colour) >= 6; });
  // The ground the white is told against: -1 where it is not.
  const int inkGround = !inked || in(A::kWhite) < 6 || s.pitch >= kCoreKeptPitch ? -1
                        : ground != -2                                           ? ground
                                       : GroundLightness(s);
  const int white = in(A::kWhite) < 6           ? in(A::kWhite)
                    : s.pitch >= kCoreKeptPitch ? BrightInside(s)
                    : inkGround >= 0            ? WhiterThanRinging(s, inkGround)
                                                : in(A::kWhite);
  const bool ringingDiscounted = inkGround >= 0 && !small;
  if (white >= 6 || in(A::kOther) >= 48 || in(A::kLightGray) < 24) return reading;
  // A web-safe green 2 (51, 153, 51) that JPEG's coarser colour pales lies
  // nearer gray than the game's green, but keeps a green tint no gray
  // digit has: where most of the grays are so, they are the 2's strokes.
  if (const int green = in(A::kGray) >= 6 ? GreenTintedGrays(s) : 0;
      green >= 6 && 2 * green > in(A::kGray)) {
    inside[static_cast<int>(A::kGray)] -= green;
    inside[static_cast<int>(A::kGreen)] += green;
  }
  A digit = A::kOther;
  int most = 0;
  for (const A colour : kDigitColours)
    if (in(colour) > most) {
      most = in(colour);
      digit = colour;
    }
  // Of two digits whose colours fewer colours can swap, the glyph's shape
  // tells which, where it shows clearly; else their colours do, as below.
  // The shape is weighed against the game's own ground, or the cell's where
  // it is measured already (under 12 pixels, or edges that matched no art).
  const int shapeGround = ground == -2 ? 192 : ground;
  TwinShape shape = most >= 6 ? ShapeOfTwinDigits(s, shapeGround, digit) : TwinShape{};
  // In a scaled cell of 12 pixels and more the glyph can lie a sample off
  // its art (smoothing at 75 % moves a 5 a row up, its lower curve into a
  // 3's upper right stroke; scaling without smoothing a column aside): a
  // shape is told only where the patches a sample up, down, left and right
  // lean to no other twin. So too in smaller cells (at 60 % smoothed, a
  // board measured half a pixel off shows a 5's top bar where a 3's upper
  // right stroke would be; without smoothing, a 3 a pixel off puts its top
  // bar's left end in a 5's stem).
  constexpr int kShifts[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
  if (shape.shown != A::kOther && scaled)
    for (const auto& shift : kShifts)
      if (const TwinShape moved = ShapeOfTwinDigits(s, shapeGround, digit, shift[0], shift[1]);
          moved.leaning != A::kOther && moved.leaning != shape.shown)
        shape.shown = A::kOther;
  const bool shapeTold = shape.shown != A::kOther;
  // In a scaled cell the samples of a cell a pixel off its art (scaled
  // without smoothing) can show the other twin's shape: one the colour
  // contradicts is not told. (At the game's own size a palette can swap the
  // twins' colours exactly, and the shape tells.)
  if (shapeTold && (small || scaled) && shape.shown != digit && OwnColour(s, digit)) return reading;
  // Nor, in cells of 12 pixels and more, is a 3 or a 5 whose strokes' core (below) clearly says the
  // other: JPEG leaves the core's lightness where it leaves no colour exact.
  if (shapeTold && scaled && !small && (shape.shown == A::kRed || shape.shown == A::kMaroon)) {
    const Ink ink = InkOf(s);
    const bool coreRed = ink.lightness >= kRedInkLightness && ink.red >= kRedInkRed;
    const bool coreMaroon = ink.lightness <= kMaroonInkLightness || ink.red <= kMaroonInkRed;
    const bool coreTells = shape.shown == A::kRed ? coreRed && !coreMaroon : coreMaroon && !coreRed;
    const bool coreDenies =
        shape.shown == A::kRed ? coreMaroon && !coreRed : coreRed && !coreMaroon;
    if (coreDenies || (shape.shown != digit && !coreTells)) return reading;
  }
  const A colourDigit = digit;
  if (shapeTold) digit = shape.shown;
  // The cell's chroma against a ground's lightness, measured once.
  Chroma chroma;
  int chromaGroundMeasured = -1;  // the lightness `chroma` was measured against
  const auto chromaAgainst = [&](int against) -> const Chroma& {
    if (chromaGroundMeasured != against) {
      chroma = ChromaOf(s, against);
      chromaGroundMeasured = against;
    }
    return chroma;
  };
  // Where neither the shape nor the colour's samples tell a small cell's
  // twins, the cell's chroma as a whole may; the colour checks below, made
  // for samples, are then not asked again.
  bool chromaTold = false;
  if (digit != A::kPurple && most >= 6 && !TwinColourTells(s, digit, shape)) {
    const A told = ground >= 0 && s.pitch >= kChromaPitch
                       ? TwinByChroma(chromaAgainst(ground), digit)
                       : A::kOther;
    if (told == A::kOther) return reading;
    digit = told;
    chromaTold = true;
  }
  // Nor do their colours beside black: no digit has any, a flag's base on a
  // raised cell whose edges smoothing blurred has.
  if (small && most >= 6 && in(A::kBlack) >= 4) return reading;
  // JPEG's coarser colour darkens the thin strokes of a blue 1 towards navy,
  // the colour of 4, and those of a web-safe green 2 towards teal, the colour
  // of 6, but leaves some samples in their own colour; a 4 or a 6 shows none
  // of blue or green, but for a sample or two of JPEG's noise in the blue.
  // A few more tell neither. (A red 3 keeps most of its red.)
  const struct {
    A dark, own;
    int noise;  // at most this many samples of `own` in the darker digit
  } twins[] = {{A::kNavy, A::kBlue, 2}, {A::kTeal, A::kGreen, 0}};
  for (const auto& twin : twins)
    if (!shapeTold && !chromaTold && digit == twin.dark && in(twin.own) > twin.noise) {
      if (in(twin.own) < 5) return reading;
      digit = twin.own;
    }
  // A scaled navy with a blue sample or two whose chroma lies past a 4's
  // measured bound (0.74) leans to a 1 both ways: unread (at 90 % without
  // smoothing through JPEG 75, a web-safe 1's thin strokes went navy, its
  // foot black, its blue 0.79).
  if (!shapeTold && !chromaTold && scaled && digit == A::kNavy && in(A::kBlue) > 0) {
    const int chromaGround = ground >= 0 ? ground : GroundLightness(s);
    if (chromaGround >= 0 && chromaAgainst(chromaGround).blue > 0.74) return reading;
  }
  // Red (a 3) against maroon (a 5) by the strokes' core rather than by the
  // nearest colour: JPEG's coarser colour (4:2:0) turns a red 3's thin strokes
  // nearer maroon than red. Smoothing leaves the core alone when a cell has
  // pixels enough; a glyph between the two, or a maroon one too small to have
  // a core, is not told.
  if (!shapeTold && !chromaTold && (digit == A::kRed || digit == A::kMaroon) && most >= 6) {
    const Ink ink = InkOf(s);
    // A dull red alone tells no 5 in a shrunk cell whose core is as light as
    // a 3's: JPEG halves the colour of a stroke one pixel thin, not its
    // lightness.
    if (ink.lightness >= kRedInkLightness && ink.red >= kRedInkRed &&
        (digit == A::kRed || s.pitch >= kCoreKeptPitch))
      digit = A::kRed;
    else if (ink.lightness <= kMaroonInkLightness ||
             (ink.red <= kMaroonInkRed && !(shrunk && ink.lightness >= kRedInkLightness)))
      digit = A::kMaroon;
    else
      return reading;
  }
  // In small cells blur and JPEG can leave a green 2 (a web-safe one most of
  // all) with too few green samples, nearer gray; its chroma still shows.
  const bool chromaGreen = s.pitch < kChromaGreenPitch && most < 6 && ground >= 0 &&
                           GreenByChroma(chromaAgainst(ground));
  if (chromaGreen) digit = A::kGreen;
  for (A colour : {A::kBlack, A::kGray})
    if (most < 6 && !chromaGreen && in(colour) > most) {
      // The pointer's black outline with its white beside it is no 7, and a
      // digit with a few coloured samples among grays (a web-safe green
      // through JPEG) no 8.
      if (in(A::kWhite) > 0 || most > 0) return reading;
      // Nor are grays of a clear tint (a web-safe green smoothed and saved
      // as JPEG lies nearer gray than green), or of a tint on the whole (a
      // teal 6 through JPEG 70 at 80 %: 12 and more between its channels).
      if (colour == A::kGray && (2 * TintedGrays(s) > in(A::kGray) || MeanTint(s, A::kGray) >= 12))
        return reading;
      // Nor is black of a tint: a maroon 5's thin strokes that JPEG darkens
      // nearer black keep their red (a 7 is black of none).
      if (colour == A::kBlack && MeanTint(s, A::kBlack) >= 12) return reading;
      // Under 12 pixels the grid lines blend into the cell as gray as an 8,
      // and JPEG darkens a navy 4 to black.
      if (small) return reading;
      // A 7 and an 8 reach from the cell's upper rows to its lower ones and
      // across half of it; a pointer's outline blurred into the cell's top,
      // or down one column of it, does not.
      int across = 0;
      for (int x = 2; x <= 13; ++x) across += Count(s, colour, x, 2, x, 13) > 0;
      if (Count(s, colour, 2, 2, 13, 6) < 3 || Count(s, colour, 2, 9, 13, 13) < 3 || across < 5)
        return reading;
      most = in(colour);
      digit = colour;
    }
  if (most < 6 && !chromaGreen) {
    // Under 12 pixels, and in scaled cells through JPEG, a digit's few
    // samples can be of no game colour at all (a red 3 smoothed to pinks):
    // a blank has no ink.
    if ((small || scaled) && DarkInside(s, ground >= 0 ? ground : 192) > 2) return reading;
    reading.art = CellArt::kOpen;
    reading.number = 0;
    return reading;
  }
  // Colours that tell one twin where the shape leans to the other tell nothing.
  if (shape.leaning != A::kOther && digit != shape.leaning) return reading;
  if (DigitColourOnTheRim(s)) return reading;
  if (small && s.pitch >= kChromaPitch && ground >= 0 &&
      ChromaContradicts(chromaAgainst(ground), digit))
    return reading;
  // So too in scaled cells of 12-14 pixels, and in larger ones whose twin
  // the shape told against the commonest colour (a green 2 a row off its art
  // at 75 % shows a 6's loop; JPEG 70 darkens a thin red 3's core at 80 %
  // as dark as a 5's).
  if (scaled && !small && ((shapeTold && shape.shown != colourDigit) || s.pitch < kCoreKeptPitch)) {
    const int chromaGround = ground >= 0 ? ground : GroundLightness(s);
    if (chromaGround >= 0 && ChromaContradicts(chromaAgainst(chromaGround), digit)) return reading;
  }
  // Where ringing was discounted in cells of 12-14 pixels: the chroma must
  // tell a 1 or a 4 itself, or lie on the side of the two twins' measured
  // bounds that the glyph's shape clearly shows (a web-safe blue 1 at 80 %
  // through JPEG 70 keeps its foot, its blue 0.81-1.09 of its darkening,
  // where the 4s beside it are at most 0.55); and place any other twin in
  // its family.
  if (ringingDiscounted && (digit == A::kBlue || digit == A::kNavy) &&
      TwinByChroma(chromaAgainst(inkGround), digit) != digit) {
    if (!(shapeTold && shape.leaning == digit &&
          ChromaOnTheSideOf(chromaAgainst(inkGround), digit)))
      return reading;
  }
  if (ringingDiscounted && ChromaContradicts(chromaAgainst(inkGround), digit)) return reading;
  const int number = NumberOfDigitColour(digit, lightLine);
  if (number < 0) return reading;
  // A 7's foot is its stem alone, two pixels wide: ink across the cell's
  // bottom rows is another digit's bar (a red 3 through JPEG at 90 % takes
  // the purple of the light-corner art's 7).
  if (number == 7 && InkColumns(s, 10, 13) > 5) return reading;
  // Nor, in cells of 12 pixels and more, is a 4 without its crossbar across
  // the cell's middle rows: a blue 1 whose thin strokes JPEG darkened to navy
  // (a close copy's at 90 % without smoothing through JPEG 70) has its stem
  // alone there. (Smaller cells blur a stroke too wide to tell.)
  if (number == 4 && !small && InkColumns(s, 7, 9) < 6) return reading;
  reading.art = CellArt::kOpen;
  reading.number = number;
  return reading;
}

bool RaisedEdgesJustOutside(const Image& picture, const BoardGeometry& g, int col, int row) {
  const auto white = [&](int x, int y) {
    const Point p = g.ArtPixel(col, row, x, y);
    const Colour c = picture.Sample(p.x, p.y);
    return c != kNoColour && NearestArtColour(c) == ArtColour::kWhite;
  };
  int above = 0, left = 0;
  for (int i = 2; i <= 13; ++i) {
    above += white(i, -1);
    left += white(-1, i);
  }
  return 4 * above >= 3 * 12 && 4 * left >= 3 * 12;
}

void LeaveUnreadOffARaisedCell(CellReading& reading, const Image& picture,
                               const BoardGeometry& geometry, int col, int row) {
  if (reading.art == CellArt::kOpen && RaisedEdgesJustOutside(picture, geometry, col, row))
    reading = CellReading{};
}

CellReading ClassifyCell(const Image& picture, const BoardGeometry& geometry, int col, int row) {
  CellReading reading = ClassifyCell(SampleCell(picture, geometry, col, row));
  LeaveUnreadOffARaisedCell(reading, picture, geometry, col, row);
  return reading;
}

ClassifiedCells ClassifyBoard(const Image& picture, const BoardGeometry& geometry) {
  ClassifiedCells board;
  board.geometry = geometry;
  board.cells.reserve(static_cast<std::size_t>(geometry.cols) * geometry.rows);
  for (int r = 1; r <= geometry.rows; ++r)
    for (int c = 1; c <= geometry.cols; ++c)
      board.cells.push_back(ClassifyCell(picture, geometry, c, r));
  ReadAcrossDroppedLines(picture, geometry, board.cells);
  return board;
}

namespace {

// Whether a cell read so (and, where it was not recognised, read so across
// dropped lines) may lie beside an open blank: an open cell, or a flag the
// player put before the blank was opened (a wrong flag's cross).
bool MayBeBesideABlank(const CellReading& cell, const CellReading& flat) {
  switch (cell.art) {
    case CellArt::kOpen:
    case CellArt::kOpenNumberCovered:
    case CellArt::kWrongFlag:
      return true;
    case CellArt::kUnknown:
      return flat.art == CellArt::kOpen;
    default:
      return false;
  }
}

}  // namespace

int ReadAcrossDroppedLines(const Image& picture, const BoardGeometry& g,
                           std::vector<CellReading>& cells) {
  if (!CellsMayLoseBothLines(g.pitch)) return 0;
  const auto at = [&](int c, int r) -> CellReading& {
    return cells[static_cast<std::size_t>(r - 1) * g.cols + (c - 1)];
  };
  int unknown = 0;
  for (const CellReading& cell : cells) unknown += cell.art == CellArt::kUnknown;
  if (unknown == 0 || 2 * unknown > g.cols * g.rows) return 0;
  // A band of cells keeps its line where an open cell in it shows it, half
  // its side or more of gray, beside an open neighbour: the dropped pixels
  // put cells a pixel off, and a cell's rim beside a raised one (or an
  // unknown cell's) may hold the raised cell's gray edge.
  std::vector<bool> leftKept(static_cast<std::size_t>(g.cols) + 1, false);
  std::vector<bool> topKept(static_cast<std::size_t>(g.rows) + 1, false);
  for (int r = 1; r <= g.rows; ++r)
    for (int c = 1; c <= g.cols; ++c) {
      const CellReading& cell = at(c, r);
      if (cell.art != CellArt::kOpen) continue;
      if (cell.lightCorner) return 0;  // the other art's lines
      const bool besideLeft = c > 1 && at(c - 1, r).art == CellArt::kOpen;
      const bool besideTop = r > 1 && at(c, r - 1).art == CellArt::kOpen;
      if (!besideLeft && !besideTop) continue;
      const CellSamples s = SampleCell(picture, g, c, r);
      if (besideLeft && Count(s, ArtColour::kGray, 0, 1, 0, 15) >= 8)
        leftKept[static_cast<std::size_t>(c)] = true;
      if (besideTop && Count(s, ArtColour::kGray, 1, 0, 15, 0) >= 8)
        topKept[static_cast<std::size_t>(r)] = true;
    }
  // The cells read flat; a blank among them is open only where its group of
  // flat blanks (touching by a side or a corner) has only open cells beside
  // it: the game opens every cell beside a blank. A window's flat face lies
  // beside raised cells, shown mines, or its own outline, not recognised.
  const auto index = [&](int c, int r) {
    return static_cast<std::size_t>(r - 1) * g.cols + (c - 1);
  };
  std::vector<CellReading> flat(cells.size());
  for (int r = 2; r <= g.rows; ++r)
    for (int c = 2; c <= g.cols; ++c) {
      if (at(c, r).art != CellArt::kUnknown || leftKept[static_cast<std::size_t>(c)] ||
          topKept[static_cast<std::size_t>(r)])
        continue;
      const CellReading again = ClassifyCell(SampleCell(picture, g, c, r), true);
      if (again.art == CellArt::kOpen && !again.lightCorner) flat[index(c, r)] = again;
    }
  const auto flatAt = [&](int c, int r) -> CellReading& { return flat[index(c, r)]; };
  const auto blankAt = [&](int c, int r) {
    return flatAt(c, r).art == CellArt::kOpen && flatAt(c, r).number == 0;
  };
  std::vector<bool> grouped(cells.size(), false);
  std::vector<CellPos> group;
  for (int r = 1; r <= g.rows; ++r)
    for (int c = 1; c <= g.cols; ++c) {
      if (!blankAt(c, r) || grouped[index(c, r)]) continue;
      group.assign(1, {c, r});
      grouped[index(c, r)] = true;
      bool besideClosed = false;
      for (std::size_t i = 0; i < group.size(); ++i)
        for (int y = std::max(1, group[i].row - 1); y <= std::min(g.rows, group[i].row + 1); ++y)
          for (int x = std::max(1, group[i].col - 1); x <= std::min(g.cols, group[i].col + 1);
               ++x) {
            besideClosed = besideClosed || !MayBeBesideABlank(at(x, y), flatAt(x, y));
            if (blankAt(x, y) && !grouped[index(x, y)]) {
              grouped[index(x, y)] = true;
              group.push_back({x, y});
            }
          }
      if (besideClosed)
        for (const CellPos& p : group) flatAt(p.col, p.row) = CellReading{};
    }
  int read = 0;
  for (std::size_t k = 0; k < cells.size(); ++k) {
    if (flat[k].art != CellArt::kOpen) continue;
    cells[k] = flat[k];
    cells[k].flat = true;
    ++read;
  }
  return read;
}

void LeaveOtherArtUnread(std::vector<CellReading>& cells) {
  int usual = 0, lightCorner = 0;
  for (const CellReading& cell : cells)
    if (cell.art == CellArt::kOpen) ++(cell.lightCorner ? lightCorner : usual);
  if (usual == lightCorner) return;
  const bool minority = lightCorner < usual;
  for (CellReading& cell : cells)
    if (cell.art == CellArt::kOpen && cell.lightCorner == minority && cell.number >= 7)
      cell = CellReading{};
}

}  // namespace quibra
