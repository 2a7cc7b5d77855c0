// Frame by frame through giflib's record interface, never DGifSlurp: each
// frame's size is checked before a pixel of it is decoded, extensions are
// read past without being kept, and giflib's list of frames is emptied after
// each one, so neither the memory nor the time depends on what a file
// declares beyond the budgets below.
#include "image/gif_codec.h"

#include <gif_lib.h>

#include <cstring>

namespace quibra {
namespace {

// Pixels decoded over all frames, frames' own sizes counted (whatever of
// them lies off the screen): 16 frames of the largest picture.
constexpr std::int64_t kMaxDecodedPixels = 16 * (kMaxImageBytes / 4);
// Bytes kept for the composed frames together (512 MiB: a recording of 250
// frames of a whole desktop's game window takes 450).
constexpr std::int64_t kMaxFrameBytes = 8 * kMaxImageBytes;
// Extension sub-blocks read past (comments, application data) over the file.
constexpr std::int64_t kMaxExtensionBlocks = std::int64_t{1} << 20;

struct MemoryReader {
  std::span<const std::uint8_t> bytes;
  std::size_t at = 0;
};

int ReadFromMemory(GifFileType* gif, GifByteType* into, int wanted) {
  auto* reader = static_cast<MemoryReader*>(gif->UserData);
  const std::size_t left = reader->bytes.size() - reader->at;
  const std::size_t n = std::min(left, static_cast<std::size_t>(std::max(wanted, 0)));
  if (n > 0) std::memcpy(into, reader->bytes.data() + reader->at, n);
  reader->at += n;
  return static_cast<int>(n);
}

// giflib's text for an error code, or a plain word where it has none.
std::string GifError(int code) {
  const char* text = GifErrorString(code);
  return text ? text : code == 0 ? "it ends or breaks off early" : "error " + std::to_string(code);
}

// The picture row of the i-th line of an interlaced frame of `height` rows.
int InterlacedRow(int i, int height) {
  const int passes[4][2] = {{0, 8}, {4, 8}, {2, 4}, {1, 2}};
  for (const auto& pass : passes) {
    const int rows = (height - pass[0] + pass[1] - 1) / pass[1];
    if (i < rows) return pass[0] + i * pass[1];
    i -= rows;
  }
  return height;
}

}  // namespace

bool DecodeGifFrames(std::span<const std::uint8_t> bytes, std::vector<Image>& frames,
                     std::string& error) {
  MemoryReader reader{bytes};
  int code = 0;
  GifFileType* gif = DGifOpen(&reader, ReadFromMemory, &code);
  if (!gif) return error = std::string("not a readable GIF: ") + GifError(code), false;
  struct Closer {
    GifFileType* gif;
    ~Closer() { DGifCloseFile(gif, nullptr); }
  } closer{gif};
  auto damaged = [&] { return error = "GIF is damaged: " + GifError(gif->Error), false; };

  const int w = gif->SWidth, h = gif->SHeight;
  if (error = SizeRefusal("GIF", w, h); !error.empty()) return false;
  Colour background = Rgb(0, 0, 0);
  if (gif->SColorMap && gif->SBackGroundColor < gif->SColorMap->ColorCount) {
    const GifColorType& c = gif->SColorMap->Colors[gif->SBackGroundColor];
    background = Rgb(c.Red, c.Green, c.Blue);
  }

  frames.clear();
  const std::int64_t frameBytes = std::int64_t{w} * h * 4;
  Image canvas(w, h, background);
  // The graphics control of the next frame (transparency, disposal).
  const GraphicsControlBlock noControl{DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
  GraphicsControlBlock control = noControl;
  std::int64_t decoded = 0, extensionBlocks = 0;
  std::vector<GifPixelType> line;
  for (;;) {
    GifRecordType type = UNDEFINED_RECORD_TYPE;
    if (DGifGetRecordType(gif, &type) == GIF_ERROR) return damaged();
    if (type == TERMINATE_RECORD_TYPE) break;
    if (type == EXTENSION_RECORD_TYPE) {
      int function = 0;
      GifByteType* block = nullptr;
      if (DGifGetExtension(gif, &function, &block) == GIF_ERROR) return damaged();
      if (function == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4)
        DGifExtensionToGCB(block[0], block + 1, &control);
      while (block) {
        if (++extensionBlocks > kMaxExtensionBlocks)
          return error = "GIF holds more than " + std::to_string(kMaxExtensionBlocks) +
                         " blocks of extensions",
                 false;
        if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) return damaged();
      }
      continue;
    }
    if (type != IMAGE_DESC_RECORD_TYPE) continue;

    if (DGifGetImageDesc(gif) == GIF_ERROR) return damaged();
    const int index = static_cast<int>(frames.size());
    const GifImageDesc& desc = gif->Image;
    const int fx = desc.Left, fy = desc.Top, fw = desc.Width, fh = desc.Height;
    if (fw <= 0 || fh <= 0)
      return error = "GIF frame " + std::to_string(index) + " is empty (" + std::to_string(fw) +
                     " x " + std::to_string(fh) + " pixels)",
             false;
    decoded += std::int64_t{fw} * fh;
    if (decoded > kMaxDecodedPixels)
      return error = "GIF frames hold more than " + std::to_string(kMaxDecodedPixels) +
                     " pixels to decode (frame " + std::to_string(index) + " is " +
                     std::to_string(fw) + " x " + std::to_string(fh) + ")",
             false;
    if (std::int64_t{index + 1} * frameBytes > kMaxFrameBytes)
      return error = "GIF of more than " + std::to_string(index) + " frames is too large", false;
    const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
    if (!map) return error = "GIF frame " + std::to_string(index) + " has no colour table", false;

    const Image before = control.DisposalMode == DISPOSE_PREVIOUS ? canvas : Image();
    line.resize(static_cast<std::size_t>(fw));
    for (int i = 0; i < fh; ++i) {
      if (DGifGetLine(gif, line.data(), fw) == GIF_ERROR) return damaged();
      const int y = fy + (desc.Interlace ? InterlacedRow(i, fh) : i);
      if (y < 0 || y >= h) continue;
      for (int x = 0; x < fw; ++x) {
        const int colour = line[static_cast<std::size_t>(x)];
        if (colour == control.TransparentColor || colour >= map->ColorCount) continue;
        const GifColorType& c = map->Colors[colour];
        canvas.Set(fx + x, y, Rgb(c.Red, c.Green, c.Blue));
      }
    }
    frames.push_back(canvas);
    if (control.DisposalMode == DISPOSE_BACKGROUND)
      canvas.FillRect(fx, fy, fw, fh, background);
    else if (control.DisposalMode == DISPOSE_PREVIOUS)
      canvas = before;
    control = noControl;
    // giflib keeps a record of every frame described; nothing of it is used.
    GifFreeSavedImages(gif);
    gif->ImageCount = 0;
  }
  if (frames.empty()) return error = "GIF holds no frame", false;
  return true;
}

}  // namespace quibra
