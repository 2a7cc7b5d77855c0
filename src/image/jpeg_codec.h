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

// How finely a JPEG keeps colour: at every pixel (4:4:4), or once per 2 x 2
// pixels (4:2:0, what most cameras, browsers and image tools write).
enum class JpegChroma { kFull, kHalf };

// A JPEG of the image at the given quality (1..100); empty on failure.
std::vector<std::uint8_t> EncodeJpeg(const Image& image, int quality,
                                     JpegChroma chroma = JpegChroma::kFull);

}  // namespace quibra
