// GIF files through giflib: every frame as it is shown, one after the other.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "image/image.h"

namespace quibra {

// Decodes every frame of a GIF, each composed over the ones before it as a
// viewer shows it (transparency and the frames' disposal methods applied).
// Refuses pictures beyond kMaxImageSide, frames whose pixels would take long
// to decode, and animations whose frames together would take more than 512
// MiB, before decoding or allocating them.
bool DecodeGifFrames(std::span<const std::uint8_t> bytes, std::vector<Image>& frames,
                     std::string& error);

}  // namespace quibra
