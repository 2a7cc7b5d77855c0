// 32-bit top-down DIB sections: how our own pictures meet GDI.
#pragma once

#include <windows.h>

#include <cstdint>

#include "image/image.h"

namespace quibra {

// The colour of one 0x00RRGGBB word of such a section.
inline Colour ColourOfDibWord(std::uint32_t word) {
  return Rgb(static_cast<int>(word >> 16 & 0xFF), static_cast<int>(word >> 8 & 0xFF),
             static_cast<int>(word & 0xFF));
}

// The pixels (left, top) to (right, bottom), exclusive, of a section
// `dibWidth` pixels wide, as an image: a row at a time, every pixel written
// once (a loop the compiler vectorises).
inline Image ImageOfDib(const std::uint32_t* bits, int dibWidth, int left, int top, int right,
                        int bottom) {
  Image image(right - left, bottom - top, UnfilledPixels{});
  for (int y = top; y < bottom; ++y) {
    const std::uint32_t* from = bits + static_cast<std::size_t>(y) * dibWidth + left;
    Colour* to = image.MutableRow(y - top);
    for (int x = 0; x < right - left; ++x) to[x] = ColourOfDibWord(from[x]);
  }
  return image;
}

// A DIB section of width x height pixels, one 0x00RRGGBB word each, rows from
// the top; `bits` receives its pixels. Null when GDI cannot make it.
inline HBITMAP CreateTopDownDib(HDC dc, int width, int height, std::uint32_t*& bits) {
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* pixels = nullptr;
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
  bits = static_cast<std::uint32_t*>(pixels);
  return bitmap;
}

}  // namespace quibra
