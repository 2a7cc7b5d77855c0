/*
 * Tests the BMP decoder mainly on bytes assembled here, so that an error shared by encoder and
 * decoder cannot hide. MakeBmp writes header, masks, palette and rows as told, and Decode wraps
 * the decoder for input that must succeed. One test reads small pictures at several depths and,
 * except for 1-bit, in both row orders; another sends a picture through encoder and decoder; the
 * last expects a refusal with a message, mostly after changing a valid file in one place.
 */
#include "image/bmp.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace quibra {
namespace {

// A BMP file written by hand: info header of 40 bytes, the given palette
// (BGRA), pixel rows as given (already padded, in file order).
std::vector<std::uint8_t> MakeBmp(int width, int height, int bits,
                                  std::vector<std::uint32_t> palette,
                                  std::vector<std::uint8_t> pixels, std::uint32_t compression = 0,
                                  std::vector<std::uint32_t> masks = {}) {
  std::vector<std::uint8_t> b;
  // Appends the low n bytes of v, lowest first, as BMP stores numbers: put(40, 4) writes 40, 0, 0,
  // 0.
  auto put = [&](std::uint32_t v, int n) {
    for (int i = 0; i < n; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  // Pixels start after the 14-byte file header, the 40-byte info header and 4 bytes for each mask
  // and palette entry: a palette of three gives 66.
  const std::uint32_t offset =
      14 + 40 + 4 * static_cast<std::uint32_t>(palette.size() + masks.size());
  b.push_back('B');
  b.push_back('M');
  put(offset + static_cast<std::uint32_t>(pixels.size()), 4);
  put(0, 4);
  put(offset, 4);
  put(40, 4);
  put(static_cast<std::uint32_t>(width), 4);
  // A negative height marks rows stored from the top. The cast keeps its two's complement bits, so
  // -2 is written as 0xFFFFFFFE.
  put(static_cast<std::uint32_t>(height), 4);
  put(1, 2);
  put(static_cast<std::uint32_t>(bits), 2);
  put(compression, 4);
  put(static_cast<std::uint32_t>(pixels.size()), 4);
  put(0, 4);
  put(0, 4);
  put(static_cast<std::uint32_t>(palette.size()), 4);
  put(0, 4);
  // With a 40-byte header the masks follow directly after it, ahead of any palette.
  for (std::uint32_t m : masks) put(m, 4);
  for (std::uint32_t p : palette) put(p, 4);
  b.insert(b.end(), pixels.begin(), pixels.end());
  return b;
}

Image Decode(const std::vector<std::uint8_t>& bytes) {
  Image img;
  std::string error;
  EXPECT_TRUE(DecodeBmp(bytes, img, error)) << error;
  return img;
}

const Colour kRed = Rgb(255, 0, 0), kBlue = Rgb(0, 0, 255), kWhite = Rgb(255, 255, 255);

TEST(Bmp, DecodesEveryDepthBottomUpAndTopDown) {
  // 3 x 2 pictures: top row red, blue, white; bottom row white, red, blue.
  // Palette entries are 0x00RRGGBB: blue, red, white.
  const std::vector<std::uint32_t> pal = {0x000000FF, 0x00FF0000, 0x00FFFFFF};
  struct Case {
    const char* name;
    int bits;
    std::vector<std::uint32_t> palette;
    // Rows are padded to a multiple of 4 bytes: three 24-bit pixels take 9 bytes and 3 of padding.
    std::vector<std::uint8_t> top, bottom;  // one padded row each
    std::uint32_t compression = 0;
    std::vector<std::uint32_t> masks = {};
  };
  // Packed pixels start at the high bits: 0x10, 0x20 holds the 4-bit indices 1, 0, 2, which are
  // red, blue, white. Direct colours are stored blue first, so 0, 0, 255 is red. The 16-bit values
  // have their low byte first: 0x00, 0x7C is 0x7C00, the five red bits, and a full 31 must widen
  // to 255 to equal kRed.
  const Case cases[] = {
      {"1-bit", 1, {0x00FF0000, 0x00FFFFFF}, {0b01000000, 0, 0, 0}, {0b10000000, 0, 0, 0}},
      {"4-bit", 4, pal, {0x10, 0x20, 0, 0}, {0x21, 0x00, 0, 0}},
      {"8-bit", 8, pal, {1, 0, 2, 0}, {2, 1, 0, 0}},
      {"24-bit",
       24,
       {},
       {0, 0, 255, 255, 0, 0, 255, 255, 255, 0, 0, 0},
       {255, 255, 255, 0, 0, 255, 255, 0, 0, 0, 0, 0}},
      {"32-bit",
       32,
       {},
       {0, 0, 255, 0, 255, 0, 0, 0, 255, 255, 255, 0},
       {255, 255, 255, 0, 0, 0, 255, 0, 255, 0, 0, 0}},
      {"32-bit masks",
       32,
       {},
       {0, 0, 255, 0, 255, 0, 0, 0, 255, 255, 255, 0},
       {255, 255, 255, 0, 0, 0, 255, 0, 255, 0, 0, 0},
       3,
       {0xFF0000, 0xFF00, 0xFF}},
      {"16-bit 555",
       16,
       {},
       {0x00, 0x7C, 0x1F, 0x00, 0xFF, 0x7F, 0, 0},
       {0xFF, 0x7F, 0x00, 0x7C, 0x1F, 0x00, 0, 0}},
  };
  for (const Case& c : cases) {
    // 1-bit has a two-colour palette: red/white only, checked separately.
    if (c.bits == 1) {
      // The lambda is called on the spot to join the rows, bottom row first, because the height is
      // positive.
      Image img = Decode(MakeBmp(3, 2, 1, c.palette, [&] {
        auto rows = c.bottom;
        rows.insert(rows.end(), c.top.begin(), c.top.end());
        return rows;
      }()));
      EXPECT_EQ(img.Sample(0, 0), kRed) << c.name;
      EXPECT_EQ(img.Sample(1, 0), kWhite) << c.name;
      EXPECT_EQ(img.Sample(0, 1), kWhite) << c.name;
      EXPECT_EQ(img.Sample(1, 1), kRed) << c.name;
      continue;
    }
    // The same two rows in either order: the sign of the height must tell the decoder which comes
    // first, so both files give the same picture.
    std::vector<std::uint8_t> bottomUp = c.bottom, topDown = c.top;
    bottomUp.insert(bottomUp.end(), c.top.begin(), c.top.end());
    topDown.insert(topDown.end(), c.bottom.begin(), c.bottom.end());
    for (bool flipped : {false, true}) {
      Image img = Decode(MakeBmp(3, flipped ? -2 : 2, c.bits, c.palette,
                                 flipped ? topDown : bottomUp, c.compression, c.masks));
      ASSERT_EQ(img.Width(), 3) << c.name;
      ASSERT_EQ(img.Height(), 2) << c.name;
      EXPECT_EQ(img.Sample(0, 0), kRed) << c.name << (flipped ? " top-down" : "");
      EXPECT_EQ(img.Sample(1, 0), kBlue) << c.name;
      EXPECT_EQ(img.Sample(2, 0), kWhite) << c.name;
      EXPECT_EQ(img.Sample(0, 1), kWhite) << c.name;
      EXPECT_EQ(img.Sample(1, 1), kRed) << c.name;
      EXPECT_EQ(img.Sample(2, 1), kBlue) << c.name;
    }
  }
}

TEST(Bmp, EncodeDecodeRoundTrip) {
  Image img(5, 3);
  // Each pixel gets its own colour, with x in red and y in green, so swapped rows, columns or
  // channels would show.
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) img.Set(x, y, Rgb(x * 50, y * 100, 7));
  Image back = Decode(EncodeBmp(img));
  EXPECT_EQ(back, img);
}

TEST(Bmp, RefusesBrokenFilesWithoutReadingPastThem) {
  // The base for most cases: each damages a copy, so a refusal comes from that one change.
  const std::vector<std::uint8_t> good = EncodeBmp(Image(4, 4, kRed));
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
  };
  std::vector<Case> cases = {{"empty", {}}, {"not BMP", {'P', 'K', 3, 4}}};
  cases.push_back({"truncated pixels", {good.begin(), good.end() - 5}});
  cases.push_back({"truncated header", {good.begin(), good.begin() + 30}});
  // Returns a copy with four bytes replaced, lowest first. Positions count from the start of the
  // file: 10 is the pixel offset, 14 the header size, 18 the width, 22 the height and 30 the
  // compression.
  auto withU32 = [&](std::size_t at, std::uint32_t v) {
    std::vector<std::uint8_t> b = good;
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    return b;
  };
  // Such a width needs far more pixel bytes than a 4 x 4 file holds.
  cases.push_back({"huge width", withU32(18, 100000)});
  cases.push_back({"zero height", withU32(22, 0)});
  cases.push_back({"RLE compression", withU32(30, 1)});
  cases.push_back({"pixel offset beyond file", withU32(10, 1u << 30)});
  cases.push_back({"header size beyond file", withU32(14, 5000)});
  cases.push_back({"depth 7", [&] {
                     auto b = good;
                     // Byte 28 is the low byte of the two-byte depth, so withU32 would also
                     // overwrite the start of the compression field.
                     b[28] = 7;
                     return b;
                   }()});
  // A palette index beyond a two-entry palette.
  cases.push_back(
      {"index outside palette", MakeBmp(1, 1, 8, {0x00FF0000, 0x00FFFFFF}, {5, 0, 0, 0})});
  for (const Case& c : cases) {
    Image img;
    std::string error;
    EXPECT_FALSE(DecodeBmp(c.bytes, img, error)) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
  }
}

}  // namespace
}  // namespace quibra
