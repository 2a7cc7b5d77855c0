#include "image/gif_codec.h"

#include <gif_lib.h>

#include <cstring>

namespace quibra {
namespace {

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

// giflib's text for an error code; it has none for some codes DGifSlurp sets.
std::string GifError(int code) {
  const char* text = GifErrorString(code);
  return text ? text : "error " + std::to_string(code);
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

  const int w = gif->SWidth, h = gif->SHeight;
  if (w <= 0 || h <= 0 || w > kMaxImageSide || h > kMaxImageSide)
    return error = "GIF of " + std::to_string(w) + " x " + std::to_string(h) +
                   " pixels is outside 1.." + std::to_string(kMaxImageSide),
           false;
  if (DGifSlurp(gif) != GIF_OK)
    return error = std::string("GIF is damaged: ") + GifError(gif->Error), false;
  if (gif->ImageCount < 1) return error = "GIF holds no frame", false;
  if (std::int64_t{w} * h * 4 * gif->ImageCount > 8 * kMaxImageBytes)
    return error = "GIF of " + std::to_string(gif->ImageCount) + " frames is too large", false;

  Colour background = Rgb(0, 0, 0);
  if (gif->SColorMap && gif->SBackGroundColor < gif->SColorMap->ColorCount) {
    const GifColorType& c = gif->SColorMap->Colors[gif->SBackGroundColor];
    background = Rgb(c.Red, c.Green, c.Blue);
  }
  frames.clear();
  Image canvas(w, h, background);
  for (int i = 0; i < gif->ImageCount; ++i) {
    const SavedImage& frame = gif->SavedImages[i];
    GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
    DGifSavedExtensionToGCB(gif, i, &control);
    const ColorMapObject* map =
        frame.ImageDesc.ColorMap ? frame.ImageDesc.ColorMap : gif->SColorMap;
    if (!map) return error = "GIF frame " + std::to_string(i) + " has no colour table", false;
    const Image before = canvas;
    const int fx = frame.ImageDesc.Left, fy = frame.ImageDesc.Top;
    const int fw = frame.ImageDesc.Width, fh = frame.ImageDesc.Height;
    for (int y = 0; y < fh; ++y)
      for (int x = 0; x < fw; ++x) {
        const int index = frame.RasterBits[static_cast<std::size_t>(y) * fw + x];
        if (index == control.TransparentColor || index >= map->ColorCount) continue;
        const GifColorType& c = map->Colors[index];
        canvas.Set(fx + x, fy + y, Rgb(c.Red, c.Green, c.Blue));
      }
    frames.push_back(canvas);
    if (control.DisposalMode == DISPOSE_BACKGROUND)
      canvas.FillRect(fx, fy, fw, fh, background);
    else if (control.DisposalMode == DISPOSE_PREVIOUS)
      canvas = before;
  }
  return true;
}

}  // namespace quibra
