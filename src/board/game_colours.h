// The colours of the game picture that the reader knows.
#pragma once

#include <algorithm>
#include <iterator>

#include "image/image.h"

namespace quibra::game_colour {

// Near shades are separate entries because lookups match exactly: the greens 128, 130 and 132 are
// three colours here. A colour added to this list must also go into kKnown, or IsKnown will not
// accept it.
constexpr Colour kLightGray = Rgb(192, 192, 192);
constexpr Colour kGray = Rgb(128, 128, 128);
constexpr Colour kGray2 = Rgb(136, 132, 136);
constexpr Colour kWhite = Rgb(255, 255, 255);
constexpr Colour kRed = Rgb(255, 0, 0);
constexpr Colour kBlue = Rgb(0, 0, 255);
constexpr Colour kGreen = Rgb(0, 128, 0);
constexpr Colour kGreen2 = Rgb(0, 130, 0);
constexpr Colour kGreen3 = Rgb(0, 132, 0);
constexpr Colour kMaroon = Rgb(128, 0, 0);
constexpr Colour kMaroon2 = Rgb(132, 0, 0);
constexpr Colour kMaroon3 = Rgb(136, 0, 0);
constexpr Colour kTeal = Rgb(0, 128, 128);
constexpr Colour kPurple = Rgb(128, 0, 128);
constexpr Colour kNavy = Rgb(0, 0, 128);
constexpr Colour kBlack = Rgb(0, 0, 0);

// Every colour above: what the colour tables know.
constexpr Colour kKnown[] = {kLightGray, kGray,   kGray2,  kWhite,  kRed,     kBlue,
                             kGreen,     kGreen2, kGreen3, kMaroon, kMaroon2, kMaroon3,
                             kTeal,      kPurple, kNavy,   kBlack};
// Compares with each entry in turn and allows no tolerance: Rgb(0, 130, 0) and Rgb(0, 132, 0) are
// known, Rgb(0, 131, 0) is not.
inline bool IsKnown(Colour colour) {
  return std::find(std::begin(kKnown), std::end(kKnown), colour) != std::end(kKnown);
}

}  // namespace quibra::game_colour
