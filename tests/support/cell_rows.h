// A cell's art samples written as 16 rows of letters, one per art pixel:
// W white, . light gray, g gray, # black, R red, B blue, G green, N navy,
// M maroon, T teal, P purple, anything else no game colour.
#pragma once

#include <array>
#include <cctype>
#include <string>

#include "reader/cell_classifier.h"

namespace quibra::test {

using CellRows = std::array<std::string, 16>;

inline CellSamples SamplesOf(const CellRows& rows) {
  const std::string letters = "W.g#RBGNMTP";
  CellSamples s{};
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const std::size_t at = letters.find(rows[static_cast<std::size_t>(y)][x]);
      const ArtColour art =
          at == std::string::npos ? ArtColour::kOther : static_cast<ArtColour>(at);
      s.art[static_cast<std::size_t>(16 * y + x)] = art;
      s.colour[static_cast<std::size_t>(16 * y + x)] = ColourOfArt(art);
    }
  return s;
}

// A cell's samples as 256 colours of six hex digits each (RRGGBB), row by
// row, whitespace between them ignored, at `pitch`: the samples of a real
// picture, each colour's nearest art its art.
inline CellSamples SamplesOfColours(const std::string& hex, double pitch) {
  CellSamples s{};
  std::string digits;
  for (const char c : hex)
    if (!std::isspace(static_cast<unsigned char>(c))) digits += c;
  for (std::size_t i = 0; i < 256 && 6 * i + 6 <= digits.size(); ++i) {
    const int v = std::stoi(digits.substr(6 * i, 6), nullptr, 16);
    s.colour[i] = Rgb(v >> 16, (v >> 8) & 0xff, v & 0xff);
    s.art[i] = NearestArtColour(s.colour[i]);
  }
  s.pitch = pitch;
  return s;
}

// The rows with `ink` written from (x, y) on to the right.
inline CellRows With(CellRows rows, int x, int y, const std::string& ink) {
  rows[static_cast<std::size_t>(y)].replace(static_cast<std::size_t>(x), ink.size(), ink);
  return rows;
}

// The rows with every `from` made `to`.
inline CellRows Replace(CellRows rows, char from, char to) {
  for (std::string& row : rows)
    for (char& c : row)
      if (c == from) c = to;
  return rows;
}

}  // namespace quibra::test
