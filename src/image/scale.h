// Resampling a picture, as display scaling draws an old program's window.
#pragma once

#include "image/image.h"

namespace quibra {

enum class ScaleFilter {
  kNearest,  // each source pixel becomes a block (200 %, or 150 % unevenly)
  kSmooth,   // bilinear between pixel centres, as Windows smooths 125 %
};

// The picture scaled by `factor` (> 0); the size is rounded to whole pixels.
Image ScaleImage(const Image& source, double factor, ScaleFilter filter);

}  // namespace quibra
