#include "image/image.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include "image/draw.h"
#include "image/png_codec.h"
#include "support/png_craft.h"

namespace quibra {
namespace {

TEST(Image, SamplePacksRedGreenBlueAndIsMinusOneOutside) {
  Image img(3, 2, Rgb(1, 2, 3));
  img.Set(2, 1, Rgb(255, 128, 0));
  EXPECT_EQ(img.Sample(0, 0), 1 + 256 * 2 + 65536 * 3);
  EXPECT_EQ(img.Sample(2, 1), 255 + 256 * 128);
  for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {3, 0}, {0, 2}}) EXPECT_EQ(img.Sample(x, y), -1);
  img.Set(5, 5, 0);  // clipped, no effect
  EXPECT_EQ(Image().Sample(0, 0), -1);
}

TEST(Image, RectOutlineCoversBothCornersAndLeavesTheInside) {
  Image img(20, 20, 0);
  DrawRectOutline(img, 2, 3, 17, 18, Rgb(255, 0, 0));
  EXPECT_EQ(img.Sample(2, 3), 255);
  EXPECT_EQ(img.Sample(17, 18), 255);
  EXPECT_EQ(img.Sample(17, 3), 255);
  EXPECT_EQ(img.Sample(2, 18), 255);
  EXPECT_EQ(img.Sample(10, 10), 0);
  EXPECT_EQ(img.Sample(1, 3), 0);
  EXPECT_EQ(img.Sample(18, 18), 0);
}

TEST(Image, CircleOfRadiusThreeHasItsFixedRaster) {
  Image img(9, 9, 0);
  DrawCircleOutline(img, 4, 4, 3, 1);
  const char* expected[9] = {".........", "...###...", "..#...#..", ".#.....#.", ".#.....#.",
                             ".#.....#.", "..#...#..", "...###...", "........."};
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 9; ++x)
      EXPECT_EQ(img.Sample(x, y) == 1, expected[y][x] == '#') << x << "," << y;
}

// A picture of at most 256 colours is written with a palette, of as few bits
// an index as its colours need (rows of an odd width end inside a byte), and
// one of more in RGB; each reads back pixel for pixel.
TEST(Png, RoundTripKeepsEveryPixel) {
  const struct {
    int colours;
    int colourType, bitDepth;  // as the file's header says
  } cases[] = {{2, 3, 1}, {4, 3, 2}, {16, 3, 4}, {200, 3, 8}, {256, 3, 8}, {257, 2, 8}};
  for (const auto& c : cases) {
    Image img(23, 13);
    for (int i = 0; i < 23 * 13; ++i)
      img.Set(i % 23, i / 23, Rgb((i * 7) % c.colours, 255 - (i * 7) % c.colours / 2, 40));
    const std::vector<std::uint8_t> bytes = EncodePng(img);
    ASSERT_GT(bytes.size(), 26u);
    EXPECT_EQ(bytes[25], c.colourType) << c.colours << " colours";
    EXPECT_EQ(bytes[24], c.bitDepth) << c.colours << " colours";
    Image back;
    std::string error;
    ASSERT_TRUE(DecodePng(bytes, back, error)) << error;
    EXPECT_EQ(back, img) << c.colours << " colours";
  }
}

TEST(Png, RefusesDamagedAndOversizedFiles) {
  Image img(4, 4, Rgb(9, 9, 9));
  std::vector<std::uint8_t> bytes = EncodePng(img);
  Image out;
  std::string error;
  std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + 30);
  EXPECT_FALSE(DecodePng(cut, out, error));
  EXPECT_FALSE(DecodePng({}, out, error));
  // Width 5000 written into the header (bytes 16..19, big-endian); the CRC no
  // longer matches, but the size is refused first either way.
  std::vector<std::uint8_t> wide = bytes;
  wide[18] = 0x13, wide[19] = 0x88;
  EXPECT_FALSE(DecodePng(wide, out, error));
  EXPECT_TRUE(out.Empty());
  // A sound picture past a bound is said to be too large, not damaged; one of
  // 4098 pixels (a 1366-pixel desktop at 300 %) is read.
  EXPECT_FALSE(DecodePng(EncodePng(Image(kMaxImageSide + 2, 2, Rgb(9, 9, 9))), out, error));
  EXPECT_EQ(error, "PNG of 8194 x 2 pixels is larger than 8192 x 8192");
  // The header of a small picture made to say 8000 x 2100, with its CRC
  // made again: within the sides, past the bytes.
  std::vector<std::uint8_t> large = bytes;
  const std::uint8_t size[8] = {0, 0, 0x1F, 0x40, 0, 0, 0x08, 0x34};
  std::copy(size, size + 8, large.begin() + 16);
  const uLong crc = crc32(0, large.data() + 12, 17);
  for (int i = 0; i < 4; ++i) large[29 + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
  EXPECT_FALSE(DecodePng(large, out, error));
  EXPECT_EQ(error, "PNG of 8000 x 2100 pixels is more than the 16777216 pixels a picture may have");
  EXPECT_TRUE(DecodePng(EncodePng(Image(4098, 2, Rgb(9, 9, 9))), out, error)) << error;
  EXPECT_EQ(out.Width(), 4098);
}

// Samples as stored: a 16-bit PNG without gAMA gives back the 8-bit values
// it was made of (no gamma conversion), and image data past the last row is
// neither needed nor inflated.
TEST(Png, ReadsSixteenBitSamplesAndIgnoresDataPastTheLastRow) {
  Image img(6, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 6; ++x) img.Set(x, y, Rgb(x * 51, 128 + y, 192 - x));
  struct Case {
    int bitDepth, excessMiB;
  };
  for (const Case c : {Case{16, 0}, Case{8, 64}, Case{16, 64}}) {
    Image back;
    std::string error;
    ASSERT_TRUE(DecodePng(test::CraftRgbPng(img, c.bitDepth, c.excessMiB), back, error))
        << c.bitDepth << " bits, " << c.excessMiB << " MiB: " << error;
    EXPECT_EQ(back, img) << c.bitDepth << " bits, " << c.excessMiB << " MiB";
  }
}

// Other colour types than RGB: alpha composed over black (a window capture
// has no transparency), gray widened to three equal samples.
TEST(Png, ReadsGrayAndAlphaPicturesOverBlack) {
  struct Case {
    const char* name;
    png_uint_32 format;
    std::vector<std::uint8_t> samples;  // two pixels
    Colour first, second;
  };
  const Case cases[] = {
      {"RGBA", PNG_FORMAT_RGBA, {200, 100, 50, 128, 9, 8, 7, 255}, Rgb(100, 50, 25), Rgb(9, 8, 7)},
      {"RGBA, clear", PNG_FORMAT_RGBA, {200, 100, 50, 0, 1, 2, 3, 255}, Rgb(0, 0, 0), Rgb(1, 2, 3)},
      {"gray", PNG_FORMAT_GRAY, {77, 200}, Rgb(77, 77, 77), Rgb(200, 200, 200)},
      {"gray and alpha", PNG_FORMAT_GA, {77, 255, 200, 51}, Rgb(77, 77, 77), Rgb(40, 40, 40)},
  };
  for (const Case& c : cases) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = 2;
    png.height = 1;
    png.format = c.format;
    png_alloc_size_t size = 0;
    ASSERT_TRUE(png_image_write_to_memory(&png, nullptr, &size, 0, c.samples.data(), 0, nullptr));
    std::vector<std::uint8_t> bytes(size);
    ASSERT_TRUE(
        png_image_write_to_memory(&png, bytes.data(), &size, 0, c.samples.data(), 0, nullptr));
    Image out;
    std::string error;
    ASSERT_TRUE(DecodePng(bytes, out, error)) << c.name << ": " << error;
    EXPECT_EQ(out.Sample(0, 0), c.first) << c.name;
    EXPECT_EQ(out.Sample(1, 0), c.second) << c.name;
  }
}

}  // namespace
}  // namespace quibra
