/*
 * Draws UTF-8 text into an image with FreeType. Draw turns the text into code points, breaks them
 * into lines for the box, then renders each glyph and blends its pixels over the image. Measuring
 * and drawing share one face, and each load overwrites the face's single glyph slot, so a line is
 * measured before its glyphs are drawn. If no font opens, the face stays null and Draw returns at
 * once.
 */
#include "platform/headless/freetype_text.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace quibra {
namespace {

// The Debian Japanese fonts, the proportional Gothic first.
constexpr const char* kFontFiles[] = {
    "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf",
    "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf",
    "/usr/share/fonts/truetype/fonts-japanese-gothic.ttf",
};

// The code points of a UTF-8 text; a malformed byte stands for itself.
std::vector<char32_t> CodePoints(const std::string& text) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const int length = byte < 0x80         ? 1
                       : (byte >> 5) == 6  ? 2
                       : (byte >> 4) == 14 ? 3
                       : (byte >> 3) == 30 ? 4
                                           : 1;
    // The mask keeps the lead byte's payload: 0x1F for two bytes, 0x0F for three, 0x07 for four.
    // The bytes C3 A9 give 3, then (3 << 6) | 0x29 = 0xE9.
    char32_t cp = length == 1 ? byte : byte & (0x7F >> length);
    // Checked before the loop, so that a sequence cut short by the end of the text is not read
    // past it.
    bool ok = i + length <= text.size();
    for (int k = 1; ok && k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      ok = (next & 0xC0) == 0x80;
      cp = (cp << 6) | (next & 0x3F);
    }
    out.push_back(ok ? cp : byte);
    i += ok ? length : 1;
  }
  return out;
}

// Blends `colour` over a pixel by `coverage` (0..255).
Colour Blend(Colour under, Colour colour, int coverage) {
  // Adding 127 rounds to the nearest value; coverage 0 gives back `a` and 255 gives exactly `b`.
  auto mix = [coverage](int a, int b) { return (a * (255 - coverage) + b * coverage + 127) / 255; };
  return Rgb(mix(RedOf(under), RedOf(colour)), mix(GreenOf(under), GreenOf(colour)),
             mix(BlueOf(under), BlueOf(colour)));
}

}  // namespace

struct FreeTypeText::Library {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  int pixels = 0;  // the size set last

  ~Library() {
    // The face goes first: FT_Done_FreeType also frees the faces still open, so in the other order
    // this one would be freed twice.
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
  // Needs a loaded face. 9 points become 12 pixels.
  void SetSize(double points) {
    // Points at 96 dots an inch, as a display at 100 % shows them.
    const int px = std::max(1, static_cast<int>(std::lround(points * 96.0 / 72.0)));
    if (px == pixels) return;
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(px));
    pixels = px;
  }
  // FreeType gives the advance in 1/64 pixel, hence the shift. A glyph that fails to load counts
  // as 0 wide, matching Draw, which skips it without moving the pen.
  int Advance(char32_t cp) {
    if (FT_Load_Char(face, cp, FT_LOAD_DEFAULT) != 0) return 0;
    return static_cast<int>(face->glyph->advance.x >> 6);
  }
};

FreeTypeText::FreeTypeText() : library_(std::make_unique<Library>()) {
  if (FT_Init_FreeType(&library_->library) != 0) {
    library_->library = nullptr;
    return;
  }
  for (const char* file : kFontFiles)
    if (FT_New_Face(library_->library, file, 0, &library_->face) == 0) {
      fontFile_ = file;
      return;
    }
  library_->face = nullptr;
}

FreeTypeText::~FreeTypeText() = default;

bool FreeTypeText::Available() const {
  return library_->face != nullptr;
}

void FreeTypeText::Draw(Image& onto, const toolkit::Rect& box, const std::string& text,
                        const toolkit::Font& font, Colour colour, toolkit::TextLayout layout) {
  if (!Available() || box.width <= 0 || box.height <= 0) return;
  Library& lib = *library_;
  lib.SetSize(font.points);
  const FT_Size_Metrics& metrics = lib.face->size->metrics;
  const int ascender = static_cast<int>(metrics.ascender >> 6);
  const int lineHeight = static_cast<int>(metrics.height >> 6);

  auto width = [&lib](const std::vector<char32_t>& line) {
    int w = 0;
    for (char32_t c : line) w += lib.Advance(c);
    return w;
  };
  // The lines: at each "\r\n", and where the box ends (at the last space
  // before, else before the letter that would cross it).
  std::vector<std::vector<char32_t>> lines(1);
  for (char32_t cp : CodePoints(text)) {
    if (cp == U'\r') continue;
    if (cp == U'\n') {
      lines.emplace_back();
      continue;
    }
    std::vector<char32_t>& line = lines.back();
    // An empty line takes any letter, so one wider than the box still gets a place. When "ab cd"
    // overflows at "e", "cd" is carried over, the space before it is dropped, and the new line
    // becomes "cde". A space that overflows is itself dropped.
    if (layout.wrap && !line.empty() && width(line) + lib.Advance(cp) > box.width) {
      std::vector<char32_t> carried;
      const auto space = std::find(line.rbegin(), line.rend(), U' ');
      if (cp != U' ' && space != line.rend()) {
        // base() points just past the space found, so base() - 1 is the space itself.
        carried.assign(space.base(), line.end());
        line.erase(space.base() - 1, line.end());
      }
      // Growing `lines` may move its elements, so `line` must not be used after this.
      lines.push_back(std::move(carried));
      if (cp == U' ') continue;
    }
    lines.back().push_back(cp);
  }

  int baseline = box.top + ascender;
  if (layout.middle) baseline = box.top + (box.height - lineHeight) / 2 + ascender;
  for (std::size_t i = 0; i < lines.size(); ++i, baseline += lineHeight) {
    int pen = box.left + (layout.centred ? (box.width - width(lines[i])) / 2 : 0);
    for (char32_t cp : lines[i]) {
      if (FT_Load_Char(lib.face, cp, FT_LOAD_RENDER) != 0) continue;
      const FT_GlyphSlot g = lib.face->glyph;
      const FT_Bitmap& bitmap = g->bitmap;
      for (unsigned y = 0; y < bitmap.rows; ++y)
        for (unsigned x = 0; x < bitmap.width; ++x) {
          // Rows lie `pitch` bytes apart, which can be more than the width; each byte is the
          // coverage of one pixel.
          const int coverage = bitmap.buffer[y * static_cast<unsigned>(bitmap.pitch) + x];
          const int px = pen + g->bitmap_left + static_cast<int>(x);
          const int py = baseline - g->bitmap_top + static_cast<int>(y);
          if (coverage == 0 || px < box.left || py < box.top || px >= box.left + box.width ||
              py >= box.top + box.height || !onto.Contains(px, py))
            continue;
          onto.Set(px, py, Blend(onto.Sample(px, py), colour, coverage));
        }
      pen += static_cast<int>(g->advance.x >> 6);
    }
  }
}

}  // namespace quibra
