/*
 * Keeps pixels in one row-major block, fills and copies rectangles clipped to it, and words the
 * refusal of sizes beyond the bounds.
 */
#include "image/image.h"

#include <algorithm>

namespace quibra {

Image::Image(int width, int height, UnfilledPixels)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) {
  // One zero side leaves no pixels, so both become 0 and Image(5, 0) compares equal to Image().
  if (width_ == 0 || height_ == 0) width_ = height_ = 0;
}

Image::Image(int width, int height, Colour fill) : Image(width, height, UnfilledPixels{}) {
  std::fill(pixels_.begin(), pixels_.end(), fill & 0xFFFFFF);
}

void Image::FillRect(int x, int y, int width, int height, Colour colour) {
  int x0 = std::max(x, 0), y0 = std::max(y, 0);
  int x1 = std::min(x + width, width_), y1 = std::min(y + height, height_);
  for (int yy = y0; yy < y1; ++yy)
    for (int xx = x0; xx < x1; ++xx) pixels_[Index(xx, yy)] = colour & 0xFFFFFF;
}

void Image::Blit(const Image& source, int x, int y) {
  // Row by row over the part that lands inside this image.
  const int sx0 = std::max(0, -x), sy0 = std::max(0, -y);
  // Bounds are in source coordinates: at x = -3 a source 10 wide gives its columns 3 to 9 to
  // columns 0 to 6 here.
  const int sx1 = std::min(source.Width(), width_ - x),
            sy1 = std::min(source.Height(), height_ - y);
  // An empty column range would hand std::copy a reversed range; an empty row range merely skips
  // the loop.
  if (sx0 >= sx1) return;
  for (int sy = sy0; sy < sy1; ++sy) {
    const auto from = source.pixels_.begin() + static_cast<std::ptrdiff_t>(source.Index(sx0, sy));
    std::copy(from, from + (sx1 - sx0),
              pixels_.begin() + static_cast<std::ptrdiff_t>(Index(x + sx0, y + sy)));
  }
}

std::string SizeRefusal(const char* format, std::int64_t width, std::int64_t height) {
  const std::string picture = std::string(format) + " of " + std::to_string(width) + " x " +
                              std::to_string(height) + " pixels";
  if (width <= 0 || height <= 0) return picture + " has no pixels";
  if (width > kMaxImageSide || height > kMaxImageSide)
    return picture + " is larger than " + std::to_string(kMaxImageSide) + " x " +
           std::to_string(kMaxImageSide);
  // Both sides are at most 8192 here, so the product cannot overflow. 8192 x 2048 is exactly the
  // bound and passes.
  if (width * height * 4 > kMaxImageBytes)
    return picture + " is more than the " + std::to_string(kMaxImageBytes / 4) +
           " pixels a picture may have";
  return {};
}

}  // namespace quibra
