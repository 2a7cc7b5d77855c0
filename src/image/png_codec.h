// PNG files through libpng.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "image/image.h"

namespace quibra {

// Decodes a PNG of any colour type and depth to opaque RGB (alpha is composed
// over black). Refuses pictures beyond kMaxImageSide before allocating.
bool DecodePng(std::span<const std::uint8_t> bytes, Image& out, std::string& error);

// An 8-bit RGB PNG of the image; empty on failure.
std::vector<std::uint8_t> EncodePng(const Image& image);

}  // namespace quibra
