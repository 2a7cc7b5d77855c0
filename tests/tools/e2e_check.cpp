// Linux side of the end-to-end tests under Wine.
//   quibra_e2e_check compare SHOT.bmp PICTURE X Y W H   pixels of SHOT equal those
//       of the analysed canvas of PICTURE in the rectangle (exit 0) or not (1)
//   quibra_e2e_check same A.bmp B.bmp    the two pictures are equal (0) or not (1)
//   quibra_e2e_check certain PICTURE    "C R" of the first cell that the analysis of
//       PICTURE marks (a mine or safe: the same in every pass), then its hover
//       caption without the line break
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "app/analyse.h"
#include "image/image_file.h"
#include "ui/hover_inspector.h"

int main(int argc, char** argv) {
  const std::string verb = argc > 1 ? argv[1] : "";
  quibra::Image picture;
  std::string error;
  if (verb == "compare" && argc == 8) {
    quibra::Image shot;
    if (!quibra::ReadImageFile(argv[2], shot, error) ||
        !quibra::ReadImageFile(argv[3], picture, error)) {
      std::cerr << error << '\n';
      return 2;
    }
    quibra::AnalyseResult result;
    if (!quibra::AnalysePicture(picture, {}, result, error)) return 2;
    const quibra::Image& canvas = result.canvas.Pixels();
    const int x0 = std::atoi(argv[4]), y0 = std::atoi(argv[5]), w = std::atoi(argv[6]),
              h = std::atoi(argv[7]);
    int differ = 0;
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x)
        if (shot.Sample(x, y) != canvas.Sample(x, y) && differ++ < 5)
          std::fprintf(stderr, "(%d, %d): %06x on screen, %06x in the canvas\n", x, y,
                       shot.Sample(x, y), canvas.Sample(x, y));
    std::printf("%d of %d pixels differ\n", differ, w * h);
    return differ == 0 ? 0 : 1;
  }
  if (verb == "same" && argc == 4) {
    quibra::Image other;
    if (!quibra::ReadImageFile(argv[2], picture, error) ||
        !quibra::ReadImageFile(argv[3], other, error)) {
      std::cerr << error << '\n';
      return 2;
    }
    int differ = 0;
    for (int y = 0; y < std::max(picture.Height(), other.Height()); ++y)
      for (int x = 0; x < std::max(picture.Width(), other.Width()); ++x)
        differ += picture.Sample(x, y) != other.Sample(x, y);
    std::printf("%d x %d and %d x %d, %d pixels differ\n", picture.Width(), picture.Height(),
                other.Width(), other.Height(), differ);
    return differ == 0 ? 0 : 1;
  }
  if (verb == "certain" && argc == 3) {
    if (!quibra::ReadImageFile(argv[2], picture, error)) return 2;
    quibra::AnalyseResult result;
    if (!quibra::AnalysePicture(picture, {}, result, error)) return 2;
    const quibra::BoardState& b = result.board;
    for (int r = 1; r <= b.Rows(); ++r)
      for (int c = 1; c <= b.Cols(); ++c)
        if (!b.revealed(c, r) && b.mark(c, r) != 0) {
          // The caption without its line break: " 100%" or " 0%".
          std::cout << c << ' ' << r << quibra::ProbabilityCaption(b.mineProb(c, r)).substr(2)
                    << '\n';
          return 0;
        }
    return 1;
  }
  std::cerr << "usage: quibra_e2e_check compare SHOT PICTURE X Y W H | same A B | certain "
               "PICTURE\n";
  return 2;
}
