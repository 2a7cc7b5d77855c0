// GIF files of any content: every frame decoded within the size bounds, or refused.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "image/gif_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<quibra::Image> frames;
  std::string error;
  if (!quibra::DecodeGifFrames(std::span<const std::uint8_t>(data, size), frames, error)) {
    if (error.empty()) std::abort();
    return 0;
  }
  if (frames.empty()) std::abort();
  for (const quibra::Image& frame : frames)
    if (frame.Width() != frames.front().Width() || frame.Height() > quibra::kMaxImageSide)
      std::abort();
  return 0;
}
