// JPEG files of any content: decoded within the size bounds or refused.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "image/jpeg_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quibra::Image image;
  std::string error;
  if (!quibra::DecodeJpeg(std::span<const std::uint8_t>(data, size), image, error)) {
    if (error.empty()) std::abort();
    return 0;
  }
  if (image.Width() > quibra::kMaxImageSide || image.Height() > quibra::kMaxImageSide) std::abort();
  return 0;
}
