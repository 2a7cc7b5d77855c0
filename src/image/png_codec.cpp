#include "image/png_codec.h"

#include <png.h>

#include <cstring>

namespace quibra {

bool DecodePng(std::span<const std::uint8_t> bytes, Image& out, std::string& error) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
    error = std::string("not a readable PNG: ") + png.message;
    return false;
  }
  if (png.width == 0 || png.height == 0 || png.width > kMaxImageSide ||
      png.height > kMaxImageSide ||
      std::int64_t{png.width} * std::int64_t{png.height} * 4 > kMaxImageBytes) {
    error = "PNG of " + std::to_string(png.width) + " x " + std::to_string(png.height) +
            " pixels is larger than " + std::to_string(kMaxImageSide) + " x " +
            std::to_string(kMaxImageSide);
    png_image_free(&png);
    return false;
  }
  png.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(png));
  png_color black{0, 0, 0};
  if (!png_image_finish_read(&png, &black, rgb.data(), 0, nullptr)) {
    error = std::string("PNG is damaged: ") + png.message;
    png_image_free(&png);
    return false;
  }
  Image image(static_cast<int>(png.width), static_cast<int>(png.height));
  std::size_t at = 0;
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x, at += 3)
      image.Set(x, y, Rgb(rgb[at], rgb[at + 1], rgb[at + 2]));
  out = std::move(image);
  return true;
}

std::vector<std::uint8_t> EncodePng(const Image& image) {
  if (image.Empty()) return {};
  std::vector<std::uint8_t> rgb;
  rgb.reserve(static_cast<std::size_t>(image.Width()) * image.Height() * 3);
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x) {
      Colour c = image.Sample(x, y);
      rgb.push_back(static_cast<std::uint8_t>(RedOf(c)));
      rgb.push_back(static_cast<std::uint8_t>(GreenOf(c)));
      rgb.push_back(static_cast<std::uint8_t>(BlueOf(c)));
    }
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.Width());
  png.height = static_cast<png_uint_32>(image.Height());
  png.format = PNG_FORMAT_RGB;
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&png, nullptr, &size, 0, rgb.data(), 0, nullptr)) return {};
  std::vector<std::uint8_t> bytes(size);
  if (!png_image_write_to_memory(&png, bytes.data(), &size, 0, rgb.data(), 0, nullptr)) return {};
  bytes.resize(size);
  return bytes;
}

}  // namespace quibra
