#include "reader/covered_cell.h"

#include <array>

namespace quibra {
namespace {

using A = ArtColour;

// Seen samples of an art pixel rectangle, by colour.
class SeenSamples {
 public:
  explicit SeenSamples(const CellSamples& s) : s_(s) {
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        const A art = s[Index(x, y)];
        if (art != A::kWhite && art != A::kBlack && art != A::kOther) continue;
        for (int v = y - 1; v <= y + 1; ++v)
          for (int u = x - 1; u <= x + 1; ++u)
            if (u >= 0 && u < 16 && v >= 0 && v < 16) covered_[Index(u, v)] = true;
        anyCovered_ = true;
      }
  }

  bool Seen(int x, int y) const { return !covered_[Index(x, y)]; }
  bool AnyCovered() const { return anyCovered_; }
  A At(int x, int y) const { return s_[Index(x, y)]; }

  // Seen samples in the rectangle, and how many of them are `colour`.
  struct Tally {
    int seen = 0, matching = 0;
    Tally operator+(const Tally& other) const {
      return {seen + other.seen, matching + other.matching};
    }
  };
  Tally Count(A colour, int x0, int y0, int x1, int y1) const {
    Tally t;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x)
        if (Seen(x, y)) {
          ++t.seen;
          t.matching += At(x, y) == colour;
        }
    return t;
  }

 private:
  static std::size_t Index(int x, int y) { return static_cast<std::size_t>(16 * y + x); }
  const CellSamples& s_;
  std::array<bool, 256> covered_{};
  bool anyCovered_ = false;
};

// Enough of the edges seen to tell the art, and all of what is seen of them
// of the one colour.
bool EdgeSeenAs(const SeenSamples::Tally& t, int enough) {
  return t.seen >= enough && t.matching == t.seen;
}

// A raised cell with `red` samples of a flag's pennant seen: a flag when
// they are as many as the classifier takes for one, else a cell whose cover
// may hide one.
CellReading Closed(int red) {
  CellReading reading;
  reading.art = CellArt::kClosed;
  reading.flagged = red >= 8;
  reading.maybeFlagged = !reading.flagged;
  return reading;
}

CellReading Open(int number) {
  CellReading reading;
  reading.art = CellArt::kOpen;
  reading.number = number;
  return reading;
}

}  // namespace

CellReading ClassifyCoveredCell(const CellSamples& samples) {
  const SeenSamples seen(samples);
  // A cell nothing covers is read by the art classifier alone: its checks on
  // a digit's colour (a red 3's core against a maroon 5's) are not made here.
  if (!seen.AnyCovered()) return {};
  // Row 0 and column 0 without the two corners a raised cell splits.
  const SeenSamples::Tally topLeftGray =
      seen.Count(A::kGray, 0, 0, 13, 0) + seen.Count(A::kGray, 0, 1, 0, 13);

  // Raised: the bottom and right gray, the inner of the two rows and columns
  // too (the light-corner open cell's grid line is one pixel), no gray line at
  // the top or left, and only the ground and a flag's red inside. Not under
  // 12 pixels: an open cell sampled a pixel off its art (scaled without
  // smoothing) shows its neighbours' grid line at its right and their white
  // along its bottom, which passes for a cover.
  const SeenSamples::Tally darkEdges =
      seen.Count(A::kGray, 2, 14, 15, 15) + seen.Count(A::kGray, 14, 2, 15, 13);
  const SeenSamples::Tally innerDarkEdges =
      seen.Count(A::kGray, 2, 14, 13, 14) + seen.Count(A::kGray, 14, 2, 14, 13);
  const SeenSamples::Tally insideGround = seen.Count(A::kLightGray, 2, 2, 13, 13);
  const SeenSamples::Tally insideRed = seen.Count(A::kRed, 2, 2, 13, 13);
  if (EdgeSeenAs(darkEdges, 8) && innerDarkEdges.matching >= 3 && topLeftGray.matching == 0 &&
      insideGround.matching + insideRed.matching == insideGround.seen &&
      samples.pitch >= kSmallCellPitch)
    return Closed(insideRed.matching);

  // Open with the grid line at the top and left: the rest of the cell is the
  // ground and at most one digit colour. Where the pointer hides most of the
  // line, the ground seen along the bottom and right rules out the raised
  // cell's edges and the light-corner cell's line there.
  const bool groundAtBottomRight = EdgeSeenAs(
      seen.Count(A::kLightGray, 1, 14, 15, 15) + seen.Count(A::kLightGray, 14, 1, 15, 13), 8);
  if (!EdgeSeenAs(topLeftGray, 8) && !(EdgeSeenAs(topLeftGray, 1) && groundAtBottomRight))
    return {};
  const SeenSamples::Tally ground = seen.Count(A::kLightGray, 1, 1, 15, 15);
  if (ground.matching < 24) return {};
  A digit = A::kLightGray;
  int ink = 0;
  for (int y = 1; y < 16; ++y)
    for (int x = 1; x < 16; ++x) {
      if (!seen.Seen(x, y) || seen.At(x, y) == A::kLightGray) continue;
      if (digit != A::kLightGray && seen.At(x, y) != digit) return {};
      digit = seen.At(x, y);
      ++ink;
    }
  // A few pixels of one colour are a digit; one or two could be noise.
  if (digit != A::kLightGray) {
    if (DigitColourOnTheRim(samples)) return {};
    // Only a coloured digit tells its number: black and gray are the pointer's too.
    const bool coloured = digit != A::kBlack && digit != A::kGray && digit != A::kPurple;
    // A digit whose shape leans to its twin (a 1 darkened to a 4's navy) is not told.
    // Nor one whose colour alone cannot tell it, as in a cell not covered:
    // JPEG darkens a small 1's foot to black, which passes for a cover over
    // the very place that tells it from a 4; and in scaled art not of the
    // game's own colours, only its shape tells it.
    const TwinShape shape = TwinDigitShape(samples, digit);
    const int number = coloured && CoveredTwinColourTells(samples, digit, shape) &&
                               (shape.leaning == A::kOther || shape.leaning == digit)
                           ? NumberOfDigitColour(digit, false)
                           : -1;
    return number > 0 && ink >= 3 ? Open(number) : CellReading{};
  }
  if (seen.Seen(6, 11) && seen.Seen(6, 4)) return Open(0);
  CellReading covered;
  covered.art = CellArt::kOpenNumberCovered;
  return covered;
}

}  // namespace quibra
