// JPEG files through libjpeg-turbo.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "image/image.h"

namespace quibra {

// Decodes a baseline or progressive JPEG to RGB. Refuses pictures beyond
// kMaxImageSide before allocating.
bool DecodeJpeg(std::span<const std::uint8_t> bytes, Image& out, std::string& error);

// A JPEG of the image at the given quality (1..100), colours at full
// resolution (no chroma subsampling); empty on failure.
std::vector<std::uint8_t> EncodeJpeg(const Image& image, int quality);

}  // namespace quibra
