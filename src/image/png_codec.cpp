#include "image/png_codec.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <bit>
#include <csetjmp>
#include <cstring>

namespace quibra {
namespace {

// The bytes of the file as libpng reads them; running past the end is an
// error. Once every row of the image is decoded, reading stops: libpng would
// otherwise inflate whatever data follows the last row to its end, without
// bound (gigabytes from a few megabytes of file).
struct MemoryReader {
  std::span<const std::uint8_t> bytes;
  std::size_t at = 0;
  std::uint64_t rowsToDecode = 0;
  std::uint64_t rowsDecoded = 0;
  // Where rows are written as libpng hands them over (see CountRow): 8-bit
  // RGB widened, or palette indices looked up in `palette`; none for other
  // pictures, which libpng expands itself.
  Image* into = nullptr;
  bool indexed = false;
  int indexBits = 8;                  // of a palette index: 1, 2, 4 or 8, packed from the high bits
  std::array<Colour, 256> palette{};  // black past the file's palette, as libpng's
  bool AllRowsDecoded() const { return rowsToDecode > 0 && rowsDecoded >= rowsToDecode; }
};

constexpr const char* kAllRowsDecoded = "all rows decoded";

void ReadFromMemory(png_structp png, png_bytep data, png_size_t length) {
  auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
  if (reader->AllRowsDecoded()) png_error(png, kAllRowsDecoded);
  if (length > reader->bytes.size() - reader->at) png_error(png, "the file ends too early");
  std::memcpy(data, reader->bytes.data() + reader->at, length);
  reader->at += length;
}

// Keeps libpng's message for the caller instead of printing it.
void KeepError(png_structp png, png_const_charp message) {
  auto* error = static_cast<std::string*>(png_get_error_ptr(png));
  *error = std::string("PNG is damaged or not readable: ") +
           (message ? message : "unknown libpng error");
  png_longjmp(png, 1);
}
void IgnoreWarning(png_structp, png_const_charp) {}

// Counts the rows (of every interlace pass) as libpng transforms them, which
// it does before it copies the row out and before it looks past it; an 8-bit
// RGB or a palette row is written into the image here, in one loop, where
// libpng's own expansion would go over it byte by byte twice more.
void CountRow(png_structp png, png_row_infop info, png_bytep row) {
  auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
  if (Image* image = reader->into) {
    const png_byte* from = row;
    Colour* to = image->MutableRow(static_cast<int>(reader->rowsDecoded));
    const std::array<Colour, 256>& palette = reader->palette;
    if (reader->indexed && reader->indexBits == 8) {
      for (png_uint_32 x = 0; x < info->width; ++x) to[x] = palette[from[x]];
    } else if (reader->indexed && reader->indexBits == 4) {
      for (png_uint_32 x = 0; x + 1 < info->width; x += 2, ++from) {
        to[x] = palette[*from >> 4];
        to[x + 1] = palette[*from & 15];
      }
      if (info->width % 2 != 0) to[info->width - 1] = palette[*from >> 4];
    } else if (reader->indexed) {
      const int bits = reader->indexBits, mask = (1 << bits) - 1;
      for (png_uint_32 x = 0; x < info->width; ++x) {
        const png_uint_32 bit = x * static_cast<png_uint_32>(bits);
        to[x] = palette[(from[bit / 8] >> (8 - bits - bit % 8)) & mask];
      }
    } else
      for (png_uint_32 x = 0; x < info->width; ++x, from += 3)
        to[x] = Rgb(from[0], from[1], from[2]);
  }
  ++reader->rowsDecoded;
}

std::uint64_t RowsToDecode(png_uint_32 width, png_uint_32 height, bool interlaced) {
  if (!interlaced) return height;
  std::uint64_t rows = 0;
  for (int pass = 0; pass < 7; ++pass)
    if (PNG_PASS_COLS(width, pass) > 0) rows += PNG_PASS_ROWS(height, pass);
  return rows;
}

// Owns libpng's read structures.
struct ReadStructs {
  png_structp png = nullptr;
  png_infop info = nullptr;
  ~ReadStructs() { png_destroy_read_struct(&png, &info, nullptr); }
};

// The image's packed colours are bytes red, green, blue and a fourth, in
// that order in memory: libpng writes its RGBA rows straight into them.
static_assert(std::endian::native == std::endian::little, "colours are packed little-endian");

// Decodes into `image` (8-bit RGB rows widened as they come, others as RGBA
// rows over its pixels); `opaque` when the picture has no alpha, whose fourth
// bytes are then 0 already. Only plain
// data lives in this function's frame, as libpng leaves it by longjmp on an
// error.
bool DecodeRows(ReadStructs& s, MemoryReader& reader, Image& image, bool& opaque,
                std::vector<png_bytep>& rows, std::string& why) {
  if (setjmp(png_jmpbuf(s.png))) return reader.AllRowsDecoded();
  png_set_read_fn(s.png, &reader, ReadFromMemory);
  // The zlib stream's checksum is never reached (reading stops at the last
  // row; the chunks' CRCs guard the bytes): not computed at all.
  png_set_option(s.png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
  // libpng's own limit only past ours, so that the size check below names a
  // picture that is merely too large.
  png_set_user_limits(s.png, 2 * kMaxImageSide, 2 * kMaxImageSide);
  // Ancillary chunks are bounded too: a text or profile chunk of gigabytes is refused.
  png_set_chunk_malloc_max(s.png, 8u << 20);
  png_read_info(s.png, s.info);
  const png_uint_32 width = png_get_image_width(s.png, s.info);
  const png_uint_32 height = png_get_image_height(s.png, s.info);
  if (why = SizeRefusal("PNG", width, height); !why.empty()) return false;
  // Samples as stored: no gamma or colour-space conversion, 16-bit samples
  // scaled to 8 bits, everything expanded to four bytes a pixel: RGBA, or
  // RGB and a 0 where the picture has no alpha.
  opaque = (png_get_color_type(s.png, s.info) & PNG_COLOR_MASK_ALPHA) == 0 &&
           png_get_valid(s.png, s.info, PNG_INFO_tRNS) == 0;
  // A capture's usual files, 8-bit RGB or a palette in rows, go through no
  // transform of libpng's: their rows are written as they come (see CountRow).
  const int type = png_get_color_type(s.png, s.info);
  if (((type == PNG_COLOR_TYPE_RGB && png_get_bit_depth(s.png, s.info) == 8) ||
       type == PNG_COLOR_TYPE_PALETTE) &&
      opaque && png_get_interlace_type(s.png, s.info) == PNG_INTERLACE_NONE) {
    if (type == PNG_COLOR_TYPE_PALETTE) {
      png_colorp colours = nullptr;
      int count = 0;
      if (png_get_PLTE(s.png, s.info, &colours, &count) == 0) png_error(s.png, "no palette");
      for (int i = 0; i < count && i < 256; ++i)
        reader.palette[i] = Rgb(colours[i].red, colours[i].green, colours[i].blue);
      reader.indexed = true;
      reader.indexBits = png_get_bit_depth(s.png, s.info);
      // An index past the file's palette is black (see MemoryReader), so
      // libpng need not look for the largest index of every row.
      png_set_check_for_invalid_index(s.png, 0);
    }
    png_set_read_user_transform_fn(s.png, CountRow);
    png_read_update_info(s.png, s.info);
    image = Image(static_cast<int>(width), static_cast<int>(height), UnfilledPixels{});
    reader.into = &image;
    reader.rowsToDecode = height;
    for (png_uint_32 y = 0; y < height; ++y) png_read_row(s.png, nullptr, nullptr);
    return true;
  }
  png_set_scale_16(s.png);
  png_set_expand(s.png);
  png_set_gray_to_rgb(s.png);
  if (opaque)
    png_set_filler(s.png, 0, PNG_FILLER_AFTER);
  else
    png_set_add_alpha(s.png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(s.png);
  png_set_read_user_transform_fn(s.png, CountRow);
  png_read_update_info(s.png, s.info);
  if (png_get_rowbytes(s.png, s.info) != std::size_t{width} * 4) {
    why = "PNG has an unexpected pixel layout";
    return false;
  }
  image = Image(static_cast<int>(width), static_cast<int>(height), UnfilledPixels{});
  rows.resize(height);
  reader.rowsToDecode =
      RowsToDecode(width, height, png_get_interlace_type(s.png, s.info) != PNG_INTERLACE_NONE);
  for (png_uint_32 y = 0; y < height; ++y)
    rows[y] = reinterpret_cast<png_bytep>(image.MutableRow(static_cast<int>(y)));
  // The image's rows and nothing after them (see MemoryReader), so the work is
  // bounded by the picture's size, not the file's.
  png_read_image(s.png, rows.data());
  return true;
}

}  // namespace

bool DecodePng(std::span<const std::uint8_t> bytes, Image& out, std::string& error) {
  if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0)
    return error = "not a readable PNG: no PNG signature", false;
  std::string why;
  ReadStructs s;
  s.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &why, KeepError, IgnoreWarning);
  if (!s.png) return error = "not a readable PNG: out of memory", false;
  s.info = png_create_info_struct(s.png);
  if (!s.info) return error = "not a readable PNG: out of memory", false;
  MemoryReader reader{bytes, 0};
  Image image;
  bool opaque = false;
  std::vector<png_bytep> rows;
  if (!DecodeRows(s, reader, image, opaque, rows, why)) return error = why, false;
  if (!opaque)
    for (int y = 0; y < image.Height(); ++y) {
      // Alpha composed over black, as a window capture has no transparency.
      auto* pixel = reinterpret_cast<std::uint8_t*>(image.MutableRow(y));
      for (int x = 0; x < image.Width(); ++x, pixel += 4) {
        const unsigned a = pixel[3];
        for (int i = 0; i < 3 && a != 255; ++i)
          pixel[i] = static_cast<std::uint8_t>((pixel[i] * a + 127) / 255);
        pixel[3] = 0;
      }
    }
  out = std::move(image);
  return true;
}
namespace {

// The image's colours as palette indices, when it has at most 256 of them:
// a capture of the game has a few dozen, and its file is then a third of the
// data to compress and to inflate again. Consecutive pixels mostly share a
// colour, so the search runs only when the colour changes.
bool IndexColours(const Image& image, std::vector<std::uint8_t>& indices,
                  std::vector<std::uint8_t>& palette) {
  std::vector<Colour> colours;
  indices.resize(static_cast<std::size_t>(image.Width()) * image.Height());
  Colour last = kNoColour;
  std::uint8_t lastIndex = 0;
  std::size_t at = 0;
  for (int y = 0; y < image.Height(); ++y) {
    const Colour* row = image.Row(y);
    for (int x = 0; x < image.Width(); ++x, ++at) {
      if (row[x] != last) {
        last = row[x];
        std::size_t index = static_cast<std::size_t>(
            std::find(colours.begin(), colours.end(), last) - colours.begin());
        if (index == colours.size()) {
          if (index == 256) return false;
          colours.push_back(last);
        }
        lastIndex = static_cast<std::uint8_t>(index);
      }
      indices[at] = lastIndex;
    }
  }
  palette.clear();
  for (const Colour c : colours)
    palette.insert(palette.end(),
                   {static_cast<std::uint8_t>(RedOf(c)), static_cast<std::uint8_t>(GreenOf(c)),
                    static_cast<std::uint8_t>(BlueOf(c))});
  return true;
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const Image& image) {
  if (image.Empty()) return {};
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.Width());
  png.height = static_cast<png_uint_32>(image.Height());
  std::vector<std::uint8_t> samples, palette;
  if (IndexColours(image, samples, palette)) {
    png.format = PNG_FORMAT_RGB_COLORMAP;
    png.colormap_entries = static_cast<png_uint_32>(palette.size() / 3);
  } else {
    png.format = PNG_FORMAT_RGB;
    samples.clear();
    samples.reserve(static_cast<std::size_t>(image.Width()) * image.Height() * 3);
    for (int y = 0; y < image.Height(); ++y)
      for (int x = 0; x < image.Width(); ++x) {
        Colour c = image.Sample(x, y);
        samples.push_back(static_cast<std::uint8_t>(RedOf(c)));
        samples.push_back(static_cast<std::uint8_t>(GreenOf(c)));
        samples.push_back(static_cast<std::uint8_t>(BlueOf(c)));
      }
  }
  const void* colormap = palette.empty() ? nullptr : palette.data();
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&png, nullptr, &size, 0, samples.data(), 0, colormap)) return {};
  std::vector<std::uint8_t> bytes(size);
  if (!png_image_write_to_memory(&png, bytes.data(), &size, 0, samples.data(), 0, colormap))
    return {};
  bytes.resize(size);
  return bytes;
}

}  // namespace quibra
