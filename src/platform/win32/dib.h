// 32-bit top-down DIB sections: how our own pictures meet GDI.
#pragma once

#include <windows.h>

#include <cstdint>

namespace quibra {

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
