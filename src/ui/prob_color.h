// The colour ramp from a cell's safe share to the colour of its mark.
#pragma once

#include "image/image.h"

namespace quibra {

// Red for 0 (certainly a mine), through orange and yellow (0.5) and grey
// (0.75) to blue for 1 (certainly safe); RGB(125, 125, 125) outside 0..1.
Colour ProbColor(float share);

}  // namespace quibra
