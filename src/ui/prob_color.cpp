/*
 * Maps a share to a colour along two linear ramps that meet in yellow at 0.5, after sorting out
 * shares outside 0 to 1.
 */
#include "ui/prob_color.h"

#include "common/number_text.h"

namespace quibra {

Colour ProbColor(float shareSingle) {
  const double share = shareSingle;
  if (share < 0 || share > 1) return Rgb(125, 125, 125);
  auto nearest = [](double v) { return static_cast<int>(RoundHalfEven(v)); };
  if (share > 0.5) {
    // At 0.75 each channel comes to 127.5, which rounds to the even 128, a neutral grey.
    const int redGreen = nearest(510 * (1 - share));
    return Rgb(redGreen, redGreen, nearest(510 * (share - 0.5)));
  }
  return Rgb(255, nearest(510 * share), 0);
}

}  // namespace quibra
