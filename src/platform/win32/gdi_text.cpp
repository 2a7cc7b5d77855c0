/*
 * Draws text into in-memory images with GDI and picks the fonts for it. Draw passes the visible
 * part of a box through a temporary DIB section, using fonts that FontOf makes and the object
 * caches by name, size and charset. The cache belongs to one dpi: SetDpi empties it on a change,
 * and the destructor frees what is left.
 */
#include "platform/win32/gdi_text.h"

#include <algorithm>
#include <cstdint>

#include "platform/win32/dib.h"
#include "platform/win32/utf16.h"

namespace quibra {

int DpiOf(HWND window) {
  using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
  // Looked up once at run time, because older Windows versions lack this function and a direct
  // import would keep the program from loading there.
  static const auto getDpi = reinterpret_cast<GetDpiForWindowFn>(reinterpret_cast<void (*)()>(
      GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
  if (getDpi && window)
    if (const UINT dpi = getDpi(window)) return static_cast<int>(dpi);
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : 96;
}

// The caller owns the returned font and must delete it.
HFONT FontOf(toolkit::Font font, int dpi) {
  if (font.name.empty()) font = {"ＭＳ Ｐゴシック", 9, SHIFTJIS_CHARSET};
  HDC screen = GetDC(nullptr);
  if (dpi <= 0) dpi = GetDeviceCaps(screen, LOGPIXELSY);
  // Working in hundredths of a point keeps fractional sizes: 9 points at 96 dpi is 900 * 96 / 7200
  // = 12. The minus sign asks for character height instead of cell height.
  const int height = -MulDiv(static_cast<int>(font.points * 100), dpi, 7200);
  const std::wstring wanted = Utf16(font.name);
  HFONT chosen = nullptr;
  for (const std::wstring& face :
       {wanted, std::wstring(L"MS UI Gothic"), std::wstring(L"Meiryo UI"),
        std::wstring(L"Yu Gothic UI"), std::wstring(L"IPAPGothic")}) {
    HFONT candidate = CreateFontW(
        height, 0, 0, 0, FW_NORMAL, 0, 0, 0, static_cast<DWORD>(font.charset), OUT_DEFAULT_PRECIS,
        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face.c_str());
    // CreateFontW does not fail for a missing face, GDI substitutes another; only the name read
    // back from the selected font tells.
    HGDIOBJ old = SelectObject(screen, candidate);
    wchar_t actual[LF_FACESIZE] = {};
    GetTextFaceW(screen, LF_FACESIZE, actual);
    SelectObject(screen, old);
    // The first candidate is kept as a fallback until a face matches exactly, so without a match
    // the result is GDI's substitute for the wanted font.
    if (face == actual || !chosen) {
      if (chosen) DeleteObject(chosen);
      chosen = candidate;
      if (face == actual) break;
    } else {
      DeleteObject(candidate);
    }
  }
  ReleaseDC(nullptr, screen);
  return chosen;
}

GdiText::~GdiText() {
  for (auto& [key, font] : fonts_) DeleteObject(font);
}

void GdiText::SetDpi(int dpi) {
  if (dpi == dpi_) return;
  for (auto& [key, font] : fonts_) DeleteObject(font);
  fonts_.clear();
  dpi_ = dpi;
}

void GdiText::Draw(Image& onto, const toolkit::Rect& box, const std::string& text,
                   const toolkit::Font& font, Colour colour, toolkit::TextLayout layout) {
  // The part of the box inside the picture, copied into a DIB section for GDI
  // to draw on, then copied back.
  const int x0 = std::max(box.left, 0), y0 = std::max(box.top, 0);
  const int x1 = std::min(box.left + box.width, onto.Width());
  const int y1 = std::min(box.top + box.height, onto.Height());
  if (x0 >= x1 || y0 >= y1 || text.empty()) return;
  const int w = x1 - x0, h = y1 - y0;
  std::uint32_t* px = nullptr;
  HBITMAP bitmap = CreateTopDownDib(nullptr, w, h, px);
  if (!bitmap) return;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const Colour c = onto.Sample(x0 + x, y0 + y);
      px[y * w + x] = static_cast<std::uint32_t>(RedOf(c) << 16 | GreenOf(c) << 8 | BlueOf(c));
    }
  HDC memory = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(memory, bitmap);
  auto key = std::make_tuple(font.name, font.points, font.charset);
  if (!fonts_.count(key)) fonts_[key] = FontOf(font, dpi_);
  HGDIOBJ oldFont = SelectObject(memory, fonts_[key]);
  SetBkMode(memory, TRANSPARENT);
  SetTextColor(memory, static_cast<COLORREF>(colour & 0xFFFFFF));
  // The whole box relative to the section, so that centring ignores the clipping: a box at left
  // -10, 100 wide, becomes -10 to 90.
  RECT rect = {box.left - x0, box.top - y0, box.left - x0 + box.width, box.top - y0 + box.height};
  UINT flags = (layout.centred ? DT_CENTER : DT_LEFT) | DT_NOPREFIX;
  // DT_VCENTER works only with DT_SINGLELINE, so middle overrides wrap.
  if (layout.middle) flags |= DT_VCENTER | DT_SINGLELINE;
  if (layout.wrap && !layout.middle) flags |= DT_WORDBREAK;
  const std::wstring wide = Utf16(text);
  DrawTextW(memory, wide.c_str(), static_cast<int>(wide.size()), &rect, flags);
  // GDI may batch its drawing; the pixels must be finished before they are read directly.
  GdiFlush();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const std::uint32_t v = px[y * w + x];
      onto.Set(x0 + x, y0 + y, ColourOfDibWord(v));
    }
  // A selected object cannot be deleted properly, so both old ones go back first.
  SelectObject(memory, oldFont);
  SelectObject(memory, old);
  DeleteDC(memory);
  DeleteObject(bitmap);
}

}  // namespace quibra
