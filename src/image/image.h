// A 32-bit pixel image addressed from its top-left corner.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "image/unfilled_allocator.h"

namespace quibra {

// A colour packed as red + 256 * green + 65536 * blue, each 0..255.
using Colour = std::int32_t;

constexpr Colour Rgb(int red, int green, int blue) {
  return red + 256 * green + 65536 * blue;
}
constexpr int RedOf(Colour colour) {
  return colour & 0xFF;
}
constexpr int GreenOf(Colour colour) {
  return (colour >> 8) & 0xFF;
}
constexpr int BlueOf(Colour colour) {
  return (colour >> 16) & 0xFF;
}

// What a point sample returns outside the image; equals no colour.
constexpr Colour kNoColour = -1;

// The key colour of a picture's transparent pixels: what lies beneath shows.
constexpr Colour kTransparent = Rgb(255, 0, 255);

// Decoders refuse pictures beyond these bounds before allocating anything: a
// side of 8192 takes in a 1366 x 768 desktop at 300 % and a 5K screen; the
// bytes bound keeps a picture within 64 MiB.
constexpr int kMaxImageSide = 8192;
constexpr std::int64_t kMaxImageBytes = std::int64_t{64} << 20;

// Why a picture of width x height pixels in the named format is refused
// ("PNG of 9000 x 2 pixels is larger than 8192 x 8192"), or empty when it is
// within the bounds above.
std::string SizeRefusal(const char* format, std::int64_t width, std::int64_t height);

// Asks for an image whose pixels are left unwritten: for a decoder that
// writes every one of them before the image is used.
struct UnfilledPixels {};

class Image {
 public:
  Image() = default;
  Image(int width, int height, Colour fill = Rgb(0, 0, 0));
  Image(int width, int height, UnfilledPixels);

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return width_ == 0 || height_ == 0; }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  // The packed colour at (x, y), or kNoColour outside the image.
  Colour Sample(int x, int y) const { return Contains(x, y) ? pixels_[Index(x, y)] : kNoColour; }
  // The pixels of row y (0 <= y < Height()), left to right.
  const Colour* Row(int y) const { return pixels_.data() + Index(0, y); }
  // The same row to write into; every colour written must be packed (no bits
  // above the blue byte).
  Colour* MutableRow(int y) { return pixels_.data() + Index(0, y); }
  // Writes one pixel; points outside the image are ignored (drawing clips).
  void Set(int x, int y, Colour colour) {
    if (Contains(x, y)) pixels_[Index(x, y)] = colour & 0xFFFFFF;
  }
  void FillRect(int x, int y, int width, int height, Colour colour);
  // Copies `source` with its top-left corner at (x, y), clipped to this image.
  void Blit(const Image& source, int x, int y);

  bool operator==(const Image& other) const = default;

 private:
  std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
           static_cast<std::size_t>(x);
  }

  int width_ = 0;
  int height_ = 0;
  std::vector<Colour, UnfilledAllocator<Colour>> pixels_;
};

}  // namespace quibra
