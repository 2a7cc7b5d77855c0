/*
 * Builds small images in code: two from rows of characters looked up in a palette, the others from
 * distance tests, fills and single pixels. Each public function keeps its image in a static local,
 * built on the first call and returned by reference from then on, so callers share one copy. Later
 * steps paint over earlier ones, so their order decides what lies in front.
 */
#include "ui/pictures.h"

#include <cmath>
#include <map>
#include <string>

namespace quibra {
namespace {

// A picture from rows of characters, each naming a colour in `palette`.
Image FromRows(std::initializer_list<const char*> rows, const std::map<char, Colour>& palette) {
  const int h = static_cast<int>(rows.size());
  // The first row sets the width: longer rows are cut to it, shorter ones leave transparent pixels
  // at the right. An empty list gives a 0 x 0 picture.
  const int w = h ? static_cast<int>(std::string(*rows.begin()).size()) : 0;
  Image img(w, h, kTransparent);
  int y = 0;
  for (const char* row : rows) {
    for (int x = 0; row[x] && x < w; ++x) {
      // A character without a palette entry, such as '.', leaves its pixel transparent.
      auto it = palette.find(row[x]);
      if (it != palette.end()) img.Set(x, y, it->second);
    }
    ++y;
  }
  return img;
}

const std::map<char, Colour> kPalette = {
    {'k', Rgb(0, 0, 0)},    {'w', Rgb(255, 255, 255)}, {'y', Rgb(255, 255, 0)},
    {'n', Rgb(0, 0, 128)},  {'g', Rgb(128, 128, 128)}, {'l', Rgb(192, 192, 192)},
    {'b', Rgb(128, 64, 0)}, {'o', Rgb(255, 160, 0)},   {'r', Rgb(255, 0, 0)},
};

}  // namespace

const Image& QuestionPicture() {
  static const Image img =
      FromRows({".............", "....nnnnn....", "...nnnnnnn...", "..nnn...nnn..", "..nn.....nn..",
                "........nnn..", ".......nnn...", "......nnn....", ".....nnn.....", ".....nn......",
                ".............", ".....nn......", ".....nn......"},
               kPalette);
  return img;
}

const Image& MinePicture() {
  static const Image img = FromRows(
      {"......k.......", "......k.......", "..k.kkkkk.k...", "...kkkkkkk....", "..kkwwkkkkk...",
       "..kkwwkkkkk...", "kkkkkkkkkkkkk.", "..kkkkkkkkk...", "..kkkkkkkkk...", "...kkkkkkk....",
       "..k.kkkkk.k...", "......k.......", "......k.......", "..............", ".............."},
      kPalette);
  return img;
}

const Image& SmilePicture() {
  static const Image img = [] {
    Image face(22, 22, kTransparent);
    for (int y = 0; y < 22; ++y)
      for (int x = 0; x < 22; ++x) {
        // The centre 10.5 lies midway between pixels 0 and 21, which keeps the face symmetric.
        // Distances from 9.6 to 10.5 form the black rim: (1, 8) at about 9.82 is black, (2, 8) at
        // about 8.86 yellow.
        const double d = std::hypot(x - 10.5, y - 10.5);
        if (d <= 10.5) face.Set(x, y, d >= 9.6 ? Rgb(0, 0, 0) : Rgb(255, 255, 0));
      }
    face.FillRect(6, 6, 3, 3, Rgb(0, 0, 0));
    face.FillRect(13, 6, 3, 3, Rgb(0, 0, 0));
    for (int x = 5; x <= 16; ++x) {
      // Half a sine wave from x = 5 to 16: y is 13 at both ends and 16 in the middle. As y grows
      // downwards, the mouth curves into a smile.
      const int y = 13 + static_cast<int>(std::lround(3.0 * std::sin((x - 5) * 3.14159 / 11.0)));
      face.Set(x, y, Rgb(0, 0, 0));
      face.Set(x, y + 1, Rgb(0, 0, 0));
    }
    return face;
  }();
  return img;
}

const Image& ToolsPicture() {
  static const Image img = [] {
    Image tools(34, 30, Rgb(192, 192, 192));
    // Wrench: a grey bar from top-left to bottom-right with an open jaw.
    for (int i = 0; i < 22; ++i) tools.FillRect(6 + i, 4 + i, 3, 3, Rgb(128, 128, 128));
    tools.FillRect(3, 2, 7, 7, Rgb(128, 128, 128));
    // Filling a notch with the ground colour opens the jaw, so this must follow the grey square it
    // cuts into.
    tools.FillRect(5, 2, 3, 4, Rgb(192, 192, 192));
    // Hammer: a brown handle from bottom-left to top-right and a black head.
    for (int i = 0; i < 20; ++i) tools.FillRect(6 + i, 25 - i, 2, 2, Rgb(128, 64, 0));
    // The head comes after the handle and covers its upper end.
    for (int i = 0; i < 8; ++i) tools.FillRect(20 + i, 2 + i, 5, 3, Rgb(0, 0, 0));
    return tools;
  }();
  return img;
}

const Image& WindowIcon() {
  static const Image img = [] {
    Image icon(32, 32, kTransparent);
    // The mine: a grey and black ball with eight spikes.
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        const double d = std::hypot(x - 18.0, y - 13.0);
        if (d <= 9) icon.Set(x, y, d <= 3 && x < 17 && y < 12 ? Rgb(192, 192, 192) : Rgb(0, 0, 0));
      }
    for (int i = -13; i <= 13; ++i) {
      icon.Set(18 + i, 13, Rgb(64, 64, 64));
      icon.Set(18, 13 + i, Rgb(64, 64, 64));
      // The diagonals stop at 10 steps because each step is longer: 10 of them reach about 14.1
      // pixels, close to the 13 of the straight spikes.
      if (std::abs(i) <= 10) {
        icon.Set(18 + i, 13 + i, Rgb(64, 64, 64));
        icon.Set(18 + i, 13 - i, Rgb(64, 64, 64));
      }
    }
    // The face in front of its lower left part, with sunglasses.
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        const double d = std::hypot(x - 10.0, y - 22.0);
        if (d <= 9) icon.Set(x, y, d >= 8.2 ? Rgb(0, 0, 0) : Rgb(255, 255, 0));
      }
    // A bar one pixel high joins the two lenses, which start on the same row.
    icon.FillRect(4, 19, 13, 1, Rgb(0, 0, 0));
    icon.FillRect(5, 19, 5, 3, Rgb(0, 0, 0));
    icon.FillRect(11, 19, 5, 3, Rgb(0, 0, 0));
    // The two end pixels sit one row higher, at 25 instead of 26, and turn the line into a smile.
    for (int x = 6; x <= 14; ++x) icon.Set(x, 26 + (x == 6 || x == 14 ? -1 : 0), Rgb(0, 0, 0));
    return icon;
  }();
  return img;
}

}  // namespace quibra
