// Paints a random position of a real game to a PNG file, for sample pictures.
// usage: quibra_paint_sample SEED COLS ROWS MINES CLICKS LAYOUT OUT.png
#include <cstdlib>
#include <iostream>
#include <random>

#include "image/image_file.h"
#include "support/random_position.h"

int main(int argc, char** argv) {
  if (argc != 8) {
    std::cerr << "usage: quibra_paint_sample SEED COLS ROWS MINES CLICKS LAYOUT OUT.png\n";
    return 2;
  }
  std::mt19937 rng(static_cast<unsigned>(std::atoi(argv[1])));
  auto p = quibra::test::MakeRandomPosition(rng, std::atoi(argv[2]), std::atoi(argv[3]),
                                            std::atoi(argv[4]), std::atoi(argv[5]));
  quibra::GamePicture picture = p.Picture(false);
  picture.mineCounter = std::atoi(argv[4]);
  std::string error;
  if (!quibra::WritePictureFile(argv[7], quibra::PaintGame(picture, std::atoi(argv[6])), error)) {
    std::cerr << error << '\n';
    return 1;
  }
  return 0;
}
