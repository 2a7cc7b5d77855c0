// Text drawing for the composed picture of a form. Each platform provides
// one: GDI on Win32, FreeType with a Japanese font headless.
#pragma once

#include <string>

#include "image/image.h"
#include "toolkit/toolkit.h"

namespace quibra::toolkit {

struct TextLayout {
  bool centred = false;  // each line centred across the box, else from its left
  bool middle = false;   // one line, centred top to bottom (a button's caption)
  bool wrap = true;      // lines break at spaces, and within a word too long for the box
};

class TextService {
 public:
  virtual ~TextService() = default;
  // Draws `text` (UTF-8, "\r\n" between lines) into `box` of `onto`, clipped
  // to the box; what lies under the letters shows between them.
  virtual void Draw(Image& onto, const Rect& box, const std::string& text, const Font& font,
                    Colour colour, TextLayout layout) = 0;
};

}  // namespace quibra::toolkit
