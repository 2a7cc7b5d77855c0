// The headless platform's text service: FreeType with a Japanese font from
// Debian (IPA P Gothic, the nearest to the game's "ＭＳ Ｐゴシック"), grey-level
// letters blended over what lies beneath.
#pragma once

#include <memory>
#include <string>

#include "toolkit/text_service.h"

namespace quibra {

class FreeTypeText : public toolkit::TextService {
 public:
  // Loads the first font found of the Debian Japanese fonts; without one,
  // texts are left out and Available() says so.
  FreeTypeText();
  ~FreeTypeText() override;
  FreeTypeText(const FreeTypeText&) = delete;
  FreeTypeText& operator=(const FreeTypeText&) = delete;

  bool Available() const;
  // The font file in use, or empty.
  const std::string& FontFile() const { return fontFile_; }

  void Draw(Image& onto, const toolkit::Rect& box, const std::string& text,
            const toolkit::Font& font, Colour colour, toolkit::TextLayout layout) override;

 private:
  struct Library;
  std::unique_ptr<Library> library_;
  std::string fontFile_;
};

}  // namespace quibra
