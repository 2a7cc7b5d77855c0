// PNG files written byte by byte, for what no encoder writes on request:
// 16-bit samples, and image data that goes on past the picture's last row.
#pragma once

#include <cstdint>
#include <vector>

#include "image/image.h"

namespace quibra::test {

// A PNG of `picture` in RGB with 8 or 16 bits per sample (16-bit samples are
// the 8-bit value times 257) and no gAMA or other colour chunk. Its one IDAT
// stream carries `excessZeroMiB` mebibytes of zero bytes after the last row.
std::vector<std::uint8_t> CraftRgbPng(const Image& picture, int bitDepth, int excessZeroMiB = 0);

}  // namespace quibra::test
