// The Win32 text service: GDI's DrawText into our own pictures, with the
// fonts the native controls use too.
#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <tuple>

#include "toolkit/text_service.h"

namespace quibra {

// The font of a control. A face that is missing falls back to the system's
// Japanese UI fonts (then to the free IPA font that Wine finds on Linux);
// controls without a font of their own get the Japanese UI font at 9 points,
// so that their Japanese captions show on any system locale. `dpi`: the
// window's dots per inch (0: the screen's).
HFONT FontOf(toolkit::Font font, int dpi = 0);

// The window's dots per inch (GetDpiForWindow where the system has it), else
// the screen's.
int DpiOf(HWND window);

class GdiText : public toolkit::TextService {
 public:
  GdiText() = default;
  ~GdiText() override;
  GdiText(const GdiText&) = delete;
  GdiText& operator=(const GdiText&) = delete;

  void Draw(Image& onto, const toolkit::Rect& box, const std::string& text,
            const toolkit::Font& font, Colour colour, toolkit::TextLayout layout) override;
  // The dots per inch the fonts are made for (0: the screen's).
  void SetDpi(int dpi);

 private:
  int dpi_ = 0;
  std::map<std::tuple<std::string, double, int>, HFONT> fonts_;
};

}  // namespace quibra
