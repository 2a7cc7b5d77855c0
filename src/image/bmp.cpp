/*
 * Turns the bytes of a BMP file, or of a bare DIB that starts at its info header, into an Image,
 * and writes an Image out as a 24-bit BMP. Both decoding entries end in one routine, which checks
 * header, size, depth, masks, palette and pixel length in that order before it allocates the
 * picture. A refusal returns false with the reason in the error string and leaves the caller's
 * image as it was. Encoding needs no such checks: it appends the headers field by field, then the
 * rows.
 */
#include "image/bmp.h"

#include <bit>

namespace quibra {
namespace {

constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kBiBitfields = 3;

// Reads little-endian with no bounds check: the caller must have made sure that the bytes are
// there.
std::uint32_t U16(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at] | (b[at + 1] << 8));
}
std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
  // The top byte is widened to unsigned before its shift, since as an int it could run into the
  // sign bit.
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
         (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

// Scales the bits of `value` selected by `mask` to 0..255.
int MaskedChannel(std::uint32_t value, std::uint32_t mask) {
  // A format may leave a channel without bits; it reads as 0, and the division by a zero maximum
  // below is avoided.
  if (mask == 0) return 0;
  int shift = std::countr_zero(mask);
  std::uint32_t max = mask >> shift;
  std::uint32_t v = (value & mask) >> shift;
  // Half the maximum is added to round to nearest. With mask 0x7C00 the maximum is 31, so a value
  // of 16 gives (4080 + 15) / 31 = 132.
  return static_cast<int>((v * 255 + max / 2) / max);
}

// `dib` starts at the info header; `pixelOffset` is where the pixels begin,
// counted from the start of `dib` (0: right after header, masks and palette).
bool DecodeDibAt(std::span<const std::uint8_t> dib, std::size_t pixelOffset, Image& out,
                 std::string& error) {
  if (dib.size() < 12) return error = "bitmap header is truncated", false;
  const std::uint32_t headerSize = U32(dib, 0);
  // Held in 64 bits so that negating the lowest 32-bit height below cannot overflow.
  std::int64_t width = 0, height = 0;
  std::uint32_t bitCount = 0, compression = kBiRgb, paletteUsed = 0;
  std::size_t paletteEntrySize = 4;
  // The 12-byte header has 16-bit sizes and palette entries of three bytes, without the fourth
  // that the larger headers' palettes carry.
  if (headerSize == 12) {
    width = static_cast<std::int16_t>(U16(dib, 4));
    height = static_cast<std::int16_t>(U16(dib, 6));
    bitCount = U16(dib, 10);
    paletteEntrySize = 3;
  } else if (headerSize >= 40 && headerSize <= dib.size()) {
    width = static_cast<std::int32_t>(U32(dib, 4));
    height = static_cast<std::int32_t>(U32(dib, 8));
    bitCount = U16(dib, 14);
    compression = U32(dib, 16);
    paletteUsed = U32(dib, 32);
  } else {
    return error = "unknown or truncated bitmap header", false;
  }
  // A negative height marks rows stored from the top down; otherwise the first stored row is the
  // bottom one.
  const bool topDown = height < 0;
  if (topDown) height = -height;
  if (width <= 0 || height <= 0) return error = "bitmap has no pixels", false;
  // An empty answer accepts the size, and also clears any old text from the error string.
  if (error = SizeRefusal("bitmap", width, height); !error.empty()) return false;
  if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 &&
      bitCount != 32)
    return error = "unsupported bitmap depth of " + std::to_string(bitCount) + " bits", false;
  if (compression != kBiRgb && !(compression == kBiBitfields && (bitCount == 16 || bitCount == 32)))
    return error = "compressed bitmaps are not supported", false;

  // Moves past header, masks and palette in turn, to end where the pixels start if no offset was
  // given.
  std::size_t at = headerSize;
  std::uint32_t masks[3] = {0, 0, 0};
  if (compression == kBiBitfields) {
    // Headers of 52 bytes or more contain the masks at offset 40; after a shorter one they follow
    // as 12 extra bytes, which the palette and pixel positions must skip.
    if (headerSize >= 52) {
      for (int i = 0; i < 3; ++i) masks[i] = U32(dib, 40 + 4 * i);
    } else {
      if (dib.size() < at + 12) return error = "bitmap masks are truncated", false;
      for (int i = 0; i < 3; ++i) masks[i] = U32(dib, at + 4 * i);
      at += 12;
    }
  } else if (bitCount == 16) {
    masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F;
  } else if (bitCount == 32) {
    masks[0] = 0xFF0000, masks[1] = 0xFF00, masks[2] = 0xFF;
  }

  std::vector<Colour> palette;
  if (bitCount <= 8) {
    // A count of 0 means the full palette for the depth, such as 16 entries at 4 bits.
    std::size_t entries = paletteUsed != 0 ? paletteUsed : (std::size_t{1} << bitCount);
    if (entries > 256) return error = "bitmap palette is too large", false;
    if (dib.size() < at + entries * paletteEntrySize)
      return error = "bitmap palette is truncated", false;
    for (std::size_t i = 0; i < entries; ++i) {
      std::size_t p = at + i * paletteEntrySize;
      palette.push_back(Rgb(dib[p + 2], dib[p + 1], dib[p]));
    }
    at += entries * paletteEntrySize;
  }
  if (pixelOffset == 0) pixelOffset = at;

  // Rows are padded to whole 4-byte units: 5 pixels at 24 bits are 120 bits, (120 + 31) / 32 = 4
  // units, so 16 bytes. The offset is tested first below, so the subtraction cannot wrap.
  const std::uint64_t stride = ((static_cast<std::uint64_t>(width) * bitCount + 31) / 32) * 4;
  if (pixelOffset > dib.size() ||
      dib.size() - pixelOffset < stride * static_cast<std::uint64_t>(height))
    return error = "bitmap pixels are truncated", false;

  // One loop per pixel format, each over whole rows: the image is written
  // row by row with no choice made per pixel, every pixel once.
  Image image(static_cast<int>(width), static_cast<int>(height), UnfilledPixels{});
  const int w = static_cast<int>(width);
  const bool standardMasks =
      bitCount == 32 &&
      (compression == kBiRgb || (masks[0] == 0xFF0000 && masks[1] == 0xFF00 && masks[2] == 0xFF));
  for (int row = 0; row < height; ++row) {
    const std::uint8_t* line = dib.data() + pixelOffset + static_cast<std::size_t>(row) * stride;
    Colour* to = image.MutableRow(topDown ? row : static_cast<int>(height) - 1 - row);
    if (bitCount == 24 || standardMasks) {
      // Blue, green, red (and a fourth byte): the packed colour is red first.
      const int step = bitCount / 8;
      for (int x = 0; x < w; ++x, line += step) to[x] = line[2] | (line[1] << 8) | (line[0] << 16);
    } else if (bitCount == 16 || bitCount == 32) {
      for (int x = 0; x < w; ++x) {
        const std::uint32_t v =
            bitCount == 16 ? static_cast<std::uint32_t>(line[2 * x] | (line[2 * x + 1] << 8))
                           : U32(dib, static_cast<std::size_t>(line - dib.data()) + 4u * x);
        to[x] =
            Rgb(MaskedChannel(v, masks[0]), MaskedChannel(v, masks[1]), MaskedChannel(v, masks[2]));
      }
    } else {
      // A palette index of 1, 4 or 8 bits, from the high bits of each byte.
      const int perByte = 8 / static_cast<int>(bitCount);
      const unsigned mask = (1u << bitCount) - 1;
      for (int x = 0; x < w; ++x) {
        // At 4 bits, x = 0 shifts by 4 and x = 1 by 0, so the high half of the byte is the left
        // pixel.
        const int shift = static_cast<int>(bitCount) * (perByte - 1 - x % perByte);
        const std::size_t index = (line[x / perByte] >> shift) & mask;
        // A palette may be shorter than its depth allows: with 10 entries at 4 bits, index 12 is
        // refused.
        if (index >= palette.size()) return error = "bitmap pixel outside its palette", false;
        to[x] = palette[index];
      }
    }
  }
  // Handed over only once each row is filled, so a failure midway never exposes unfilled pixels.
  out = std::move(image);
  return true;
}

void Put16(std::vector<std::uint8_t>& b, std::uint32_t v) {
  b.push_back(v & 0xFF);
  b.push_back((v >> 8) & 0xFF);
}
void Put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}

}  // namespace

bool DecodeBmp(std::span<const std::uint8_t> bytes, Image& out, std::string& error) {
  if (bytes.size() < 14 + 12 || bytes[0] != 'B' || bytes[1] != 'M')
    return error = "not a BMP file", false;
  const std::uint32_t pixelOffset = U32(bytes, 10);
  // The file counts this offset from its own start, 14 bytes before the info header. The minimum
  // of 26 leaves at least 12 after the subtraction, so a file never passes the 0 that means "right
  // after the palette".
  if (pixelOffset < 14 + 12) return error = "BMP pixel offset points into its header", false;
  return DecodeDibAt(bytes.subspan(14), pixelOffset - 14, out, error);
}

bool DecodeDib(std::span<const std::uint8_t> dib, Image& out, std::string& error) {
  return DecodeDibAt(dib, 0, out, error);
}

std::vector<std::uint8_t> EncodeBmp(const Image& image) {
  const std::uint32_t stride = ((static_cast<std::uint32_t>(image.Width()) * 24 + 31) / 32) * 4;
  const std::uint32_t pixelBytes = stride * static_cast<std::uint32_t>(image.Height());
  std::vector<std::uint8_t> b;
  b.reserve(54 + pixelBytes);
  b.push_back('B');
  b.push_back('M');
  Put32(b, 54 + pixelBytes);
  Put32(b, 0);
  Put32(b, 54);
  Put32(b, 40);
  Put32(b, static_cast<std::uint32_t>(image.Width()));
  // Written positive, which declares bottom-up rows; the loop below must therefore begin with the
  // last row.
  Put32(b, static_cast<std::uint32_t>(image.Height()));
  Put16(b, 1);
  Put16(b, 24);
  Put32(b, kBiRgb);
  Put32(b, pixelBytes);
  Put32(b, 2835);
  Put32(b, 2835);
  Put32(b, 0);
  Put32(b, 0);
  for (int y = image.Height() - 1; y >= 0; --y) {
    for (int x = 0; x < image.Width(); ++x) {
      Colour c = image.Sample(x, y);
      b.push_back(static_cast<std::uint8_t>(BlueOf(c)));
      b.push_back(static_cast<std::uint8_t>(GreenOf(c)));
      b.push_back(static_cast<std::uint8_t>(RedOf(c)));
    }
    // Fills the row up to the stride: a width of 5 has 15 colour bytes and gets one zero.
    for (std::uint32_t pad = static_cast<std::uint32_t>(image.Width()) * 3; pad < stride; ++pad)
      b.push_back(0);
  }
  return b;
}

}  // namespace quibra
