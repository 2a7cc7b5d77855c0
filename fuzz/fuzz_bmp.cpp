// BMP files and clipboard bitmaps of any content: decoded without reading
// outside the input, within the size bounds, and written back unchanged.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "image/bmp.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  for (bool file : {true, false}) {
    quibra::Image image;
    std::string error;
    const bool ok =
        file ? quibra::DecodeBmp(bytes, image, error) : quibra::DecodeDib(bytes, image, error);
    if (!ok) {
      if (error.empty()) std::abort();
      continue;
    }
    if (image.Width() > quibra::kMaxImageSide || image.Height() > quibra::kMaxImageSide)
      std::abort();
    quibra::Image back;
    if (!quibra::DecodeBmp(quibra::EncodeBmp(image), back, error) || !(back == image)) std::abort();
  }
  return 0;
}
