// The colours of the game picture that the reader knows.
#pragma once

#include "image/image.h"

namespace quibra::game_colour {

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

}  // namespace quibra::game_colour
