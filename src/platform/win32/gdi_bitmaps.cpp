/*
 * Turns images into GDI objects that the caller must delete; IconOf builds on BitmapOf and adds a
 * one-bit mask.
 */
#include "platform/win32/gdi_bitmaps.h"

#include <cstdint>
#include <vector>

#include "platform/win32/dib.h"

namespace quibra {

HBITMAP BitmapOf(const Image& image, Colour ground) {
  std::uint32_t* px = nullptr;
  HBITMAP bitmap = CreateTopDownDib(nullptr, image.Width(), image.Height(), px);
  if (!bitmap) return nullptr;
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x) {
      Colour c = image.Sample(x, y);
      if (c == kTransparent) c = ground;
      px[y * image.Width() + x] =
          static_cast<std::uint32_t>(RedOf(c) << 16 | GreenOf(c) << 8 | BlueOf(c));
    }
  return bitmap;
}

HICON IconOf(const Image& image) {
  // Black under a set mask bit leaves the screen unchanged, so transparent pixels show what is
  // behind.
  HBITMAP colour = BitmapOf(image, Rgb(0, 0, 0));
  std::vector<std::uint8_t> mask(
      static_cast<std::size_t>((image.Width() + 15) / 16 * 2 * image.Height()), 0);
  // CreateBitmap takes rows padded to 16 bits: a width of 17 gives 32 / 16 * 2 = 4 bytes.
  const int stride = (image.Width() + 15) / 16 * 2;
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x)
      if (image.Sample(x, y) == kTransparent)
        mask[static_cast<std::size_t>(y * stride + x / 8)] |= 0x80 >> (x % 8);
  HBITMAP maskBitmap = CreateBitmap(image.Width(), image.Height(), 1, 1, mask.data());
  ICONINFO info = {TRUE, 0, 0, maskBitmap, colour};
  HICON icon = CreateIconIndirect(&info);
  // CreateIconIndirect copies both bitmaps, so they can go.
  DeleteObject(colour);
  DeleteObject(maskBitmap);
  return icon;
}

}  // namespace quibra
