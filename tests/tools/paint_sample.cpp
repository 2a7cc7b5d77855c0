// Paints a random position of a real game to a PNG file, for sample pictures.
// LAYOUT is 98 or 2000, or "copy": layout 98 in a close copy's art (the
// browser copy's thinner border and darker grays), with a flag on every
// other mine beside an open cell and the counter counting them.
// usage: quibra_paint_sample SEED COLS ROWS MINES CLICKS LAYOUT OUT.png
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>

#include "image/image_file.h"
#include "support/close_copy_art.h"
#include "support/random_position.h"

int main(int argc, char** argv) {
  if (argc != 8) {
    std::cerr << "usage: quibra_paint_sample SEED COLS ROWS MINES CLICKS LAYOUT OUT.png\n";
    return 2;
  }
  std::mt19937 rng(static_cast<unsigned>(std::atoi(argv[1])));
  const int cols = std::atoi(argv[2]), rows = std::atoi(argv[3]), mines = std::atoi(argv[4]);
  auto p = quibra::test::MakeRandomPosition(rng, cols, rows, mines, std::atoi(argv[5]));
  quibra::GamePicture picture = p.Picture(false);
  picture.mineCounter = mines;
  const bool copy = std::string(argv[6]) == "copy";
  if (copy)
    for (int c = 1; c <= cols; ++c)
      for (int r = 1; r <= rows; ++r) {
        bool beside = false;
        for (int k = c - 1; k <= c + 1; ++k)
          for (int l = r - 1; l <= r + 1; ++l)
            beside = beside || (k >= 1 && l >= 1 && k <= cols && l <= rows && p.IsOpen(k, l));
        if (p.IsMine(c, r) && beside && (c + r) % 2 == 0) {
          picture.At(c, r) = {quibra::CellLook::Flagged, 0};
          --picture.mineCounter;
        }
      }
  const quibra::Image art =
      copy ? quibra::test::CloseCopyArt(picture) : quibra::PaintGame(picture, std::atoi(argv[6]));
  std::string error;
  if (!quibra::WritePictureFile(argv[7], art, error)) {
    std::cerr << error << '\n';
    return 1;
  }
  return 0;
}
