// Windows bitmap files, read and written by our own code.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "image/image.h"

namespace quibra {

// Decodes a BMP file: uncompressed 1, 4, 8, 16, 24 or 32 bits per pixel (16 and
// 32 also with bit-field masks), bottom-up or top-down, with any of the common
// info headers. On failure returns false and says why in `error`; never reads
// outside `bytes`.
bool DecodeBmp(std::span<const std::uint8_t> bytes, Image& out, std::string& error);

// Decodes a device-independent bitmap as the clipboard holds it: an info header
// followed by the colour table (or masks) and the pixels.
bool DecodeDib(std::span<const std::uint8_t> dib, Image& out, std::string& error);

// A 24-bit bottom-up BMP file of the image.
std::vector<std::uint8_t> EncodeBmp(const Image& image);

}  // namespace quibra
