// Pixel art of the numbers 1 to 8 as the game draws them in an open cell.
#pragma once

namespace quibra {

// Glyph rows of a number: 10 rows of 10 characters, '#' where the digit's
// colour goes. The glyph's top-left lies at (3, 3) inside the 16 x 16 cell.
constexpr int kGlyphLeft = 3;
constexpr int kGlyphTop = 3;
constexpr int kGlyphSize = 10;
const char* const* DigitGlyph(int number);

}  // namespace quibra
