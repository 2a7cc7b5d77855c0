// Prints what the locator finds in each picture named on the command line.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "image/image_file.h"
#include "locator/board_locator.h"
#include "reader/cell_classifier.h"
#include "reader/mine_counter.h"

using namespace quibra;

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    std::vector<Image> frames;
    std::string error;
    if (!ReadImageFrames(argv[i], frames, error)) {
      std::printf("%s: %s\n", argv[i], error.c_str());
      continue;
    }
    const char* frameText = std::getenv("PROBE_FRAME");
    const std::size_t frame = frameText ? std::strtoul(frameText, nullptr, 10) : 0;
    const Image& img = frames[std::min(frame, frames.size() - 1)];
    const auto boards = LocateBoards(img);
    if (const char* cell = std::getenv("PROBE_CELL"); cell && !boards.empty()) {
      int c = 0, r = 0;
      std::sscanf(cell, "%d,%d", &c, &r);
      const CellSamples s = SampleCell(img, boards[0].geometry, c, r);
      const char* names = "WLGKRBgnmtpo";
      for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) std::printf("%c", names[static_cast<int>(s[16 * y + x])]);
        std::printf("   ");
        for (int x = 0; x < 16; ++x) {
          const Point p = boards[0].geometry.ArtPixel(c, r, x, y);
          const Colour k = img.Sample(p.x, p.y);
          std::printf("%02x%02x%02x ", RedOf(k), GreenOf(k), BlueOf(k));
        }
        std::printf("\n");
      }
    }
    std::printf("%s: %zu boards\n", argv[i], boards.size());
    for (const auto& b : boards) {
      const auto& g = b.geometry;
      const std::optional<int> counter = ReadMineCounter(img, g);
      std::printf("  origin (%.2f, %.2f) pitch %.3f %dx%d recognised %d/%d exact %d counter %s\n",
                  g.originX, g.originY, g.pitch, g.cols, g.rows, b.recognised, b.Cells(),
                  g.exactArt, counter ? std::to_string(*counter).c_str() : "none");
      for (int r = 1; r <= g.rows; ++r) {
        std::printf("   ");
        for (int c = 1; c <= g.cols; ++c) {
          const CellReading cell = ClassifyCell(img, g, c, r);
          const char* k = "?";
          char buf[2] = {0, 0};
          switch (cell.art) {
            case CellArt::kClosed:
              k = cell.flagged ? "F" : ".";
              break;
            case CellArt::kOpen:
              buf[0] = static_cast<char>('0' + cell.number);
              k = buf;
              break;
            case CellArt::kExploded:
              k = "X";
              break;
            case CellArt::kMine:
              k = "*";
              break;
            case CellArt::kWrongFlag:
              k = "x";
              break;
            default:
              break;
          }
          std::printf("%s", k);
        }
        std::printf("\n");
      }
    }
  }
}
