// Writes the seed corpora of the fuzz targets into DIR: pictures painted from
// random game positions (as BMP, PNG and painted-board inputs), the given real
// screenshots, GIFs and JPEGs on both sides of the decoders' budgets, and a few
// texts and argument lists.
// usage: quibra_fuzz_seeds DIR [REAL.png ...]
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "image/bmp.h"
#include "image/jpeg_codec.h"
#include "image/png_codec.h"
#include "painter/game_painter.h"
#include "support/gif_craft.h"

namespace {

void Write(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  // Binary mode keeps the bytes as they are where text mode would translate line ends. The
  // temporary stream closes the file at the end of the statement.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}
std::vector<std::uint8_t> Bytes(const std::string& text) {
  return {text.begin(), text.end()};
}
std::vector<std::uint8_t> Read(const std::string& path) {
  // A path that cannot be opened gives an empty vector, not an error.
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: quibra_fuzz_seeds DIR [REAL.png ...]\n";
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  for (const char* sub : {"bmp", "png", "gif", "jpeg", "pipeline", "options", "arguments"})
    std::filesystem::create_directories(dir / sub);

  // The fixed seed gives the same corpora on every run, as the draws below use the generator's own
  // numbers and no library distribution.
  std::mt19937 rng(5);
  // Columns, rows and a mine count. The count goes only into the painted-board input's second
  // byte; the cells below are drawn without regard to it.
  const int sizes[][3] = {{9, 9, 10}, {16, 16, 40}, {30, 16, 99}, {5, 3, 2}};
  int index = 0;
  for (const auto& size : sizes)
    for (int variant = 0; variant < 2; ++variant, ++index) {
      quibra::GamePicture pic(size[0], size[1]);
      pic.lightCorners = variant;
      std::vector<std::uint8_t> cells;
      for (auto& cell : pic.cells) {
        // Rolls 0 and 1 give an open cell with no number, 2 to 4 an open one with 0 to 3, and 5 to
        // 9 a closed one. Both draws are made for each cell, whatever its look. The numbers follow
        // no mine layout, so a board may contradict itself.
        const int roll = static_cast<int>(rng() % 10);
        const int number = static_cast<int>(rng() % 4);
        cell = roll < 5 ? quibra::PaintedCell{quibra::CellLook::Open, roll < 2 ? 0 : number}
                        : quibra::PaintedCell{quibra::CellLook::Closed, 0};
        // The cell byte as DecodePipelineInput reads it: 0 is closed, and an open 3 is written as
        // 5, which the decoder turns back into 5 - 2 = 3.
        cells.push_back(
            static_cast<std::uint8_t>(cell.look == quibra::CellLook::Open ? 2 + cell.number : 0));
      }
      // The first variant of a size is layout 98, the second layout 2000 with light corners.
      const int layout = variant ? 2000 : 98;
      const quibra::Image img = quibra::PaintGame(pic, layout);
      const std::string name = "painted-" + std::to_string(index);
      Write(dir / "bmp" / (name + ".bmp"), quibra::EncodeBmp(img));
      const std::vector<std::uint8_t> png = quibra::EncodePng(img);
      Write(dir / "png" / (name + ".png"), png);
      Write(dir / "jpeg" / (name + ".jpg"), quibra::EncodeJpeg(img, 85));
      // The header must match DecodePipelineInput: 1 for a painted board, 4 for layout 2000, 16
      // for limit 0. The decoder adds 1 to the columns and rows, so 30 is stored as 29. The mine
      // byte is the count plus 3: 10 gives the text "13", but 2 gives 5, which the decoder reads
      // as "-0".
      std::vector<std::uint8_t> board = {
          static_cast<std::uint8_t>(1 | (variant ? 4 : 0) | 16),
          static_cast<std::uint8_t>(size[2] + 3), static_cast<std::uint8_t>(size[0] - 1),
          static_cast<std::uint8_t>(size[1] - 1), static_cast<std::uint8_t>(variant)};
      board.insert(board.end(), cells.begin(), cells.end());
      Write(dir / "pipeline" / (name + ".board"), board);
      // Kind 2 is a picture file; the 0 after it selects the mine total "99". The PNG follows
      // unchanged.
      std::vector<std::uint8_t> file = {static_cast<std::uint8_t>(2 | (variant ? 4 : 0)), 0};
      file.insert(file.end(), png.begin(), png.end());
      Write(dir / "pipeline" / (name + ".file"), file);
    }
  // A progressive JPEG of many empty scans (more than the decoder takes) and
  // one of a few, so that the fuzzer meets the scan bound from both sides.
  for (const int scans : {8, 150}) {
    std::vector<std::uint8_t> b = {0xFF, 0xD8, 0xFF, 0xDB, 0x00, 0x43, 0x00};
    b.insert(b.end(), 64, 1);
    for (int v : {0xFF, 0xC2, 0x00, 0x0B, 8, 0x04, 0x00, 0x04, 0x00, 1, 1, 0x11, 0, 0xFF, 0xC4,
                  0x00, 0x14, 0x00, 1})
      b.push_back(static_cast<std::uint8_t>(v));
    b.insert(b.end(), 16, 0);
    // The same ten bytes are repeated for each scan, so the two files differ in nothing but the
    // number of scans.
    for (int i = 0; i < scans; ++i)
      for (int v : {0xFF, 0xDA, 0x00, 0x08, 1, 1, 0x00, 0, 0, 0x00})
        b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(0xFF);
    b.push_back(0xD9);
    Write(dir / "jpeg" / ("scans-" + std::to_string(scans) + ".jpg"), b);
  }
  // GIFs on both sides of the decoder's budgets: a frame declared far larger
  // than its screen, a long comment of
  // one-byte blocks, an empty frame, and a few small frames that decode.
  using quibra::test::CraftedFrame;
  using quibra::test::CraftGif;
  // 46340 x 46340 is 2,147,395,600 pixels, just below the largest 32-bit int, so the product
  // itself does not overflow.
  Write(dir / "gif" / "huge-frame.gif", CraftGif(1, 1, {CraftedFrame{0, 0, 46340, 46340, {}}}));
  Write(dir / "gif" / "long-comment.gif", CraftGif(2, 2, {CraftedFrame{}}, 3000));
  Write(dir / "gif" / "empty-frame.gif", CraftGif(4, 4, {CraftedFrame{0, 0, 0, 0, {}}}));
  // Each frame lists as many pixels as its size needs: six for 3 x 2, two for 2 x 1, one for 1 x
  // 1. The later two lie inside the 3 x 2 screen.
  Write(dir / "gif" / "small-frames.gif",
        CraftGif(3, 2,
                 {CraftedFrame{0, 0, 3, 2, {0, 1, 2, 3, 2, 1}}, CraftedFrame{1, 1, 2, 1, {3, 3}},
                  CraftedFrame{2, 0, 1, 1, {2}}}));
  // Each real picture is stored twice, as it is and behind the two-byte pipeline header. Names
  // come from the stem alone, so of two pictures with the same stem the later replaces the
  // earlier.
  for (int i = 2; i < argc; ++i) {
    const std::vector<std::uint8_t> png = Read(argv[i]);
    const std::string name = std::filesystem::path(argv[i]).stem().string();
    Write(dir / "png" / (name + ".png"), png);
    std::vector<std::uint8_t> file = {2, 0};
    file.insert(file.end(), png.begin(), png.end());
    Write(dir / "pipeline" / (name + ".file"), file);
  }
  // Raw pixels, low byte first: the width is 0xFE + 256 = 510 and the height 0x6F + 256 = 367. The
  // last five bytes are palette indices, repeated over the whole picture.
  Write(dir / "pipeline" / "raw.pixels", {0, 0, 0xFE, 0x01, 0x6F, 0x01, 3, 0, 1, 5, 15});
  // The length is passed because a string built from the literal alone would end at its first
  // zero: 3 + 3 + 2 = 8. The literal is split after each \0 that a digit follows, or \0 and "10"
  // would be read as one octal escape. Count the bytes again after any change here and in the
  // seeds below.
  Write(dir / "options" / "defaults", Bytes(std::string("99\0"
                                                        "10\0"
                                                        "10",
                                                        8)));
  Write(dir / "options" / "odd", Bytes(std::string("abc\0"
                                                   "10.5\0"
                                                   "2.5",
                                                   12)));
  Write(dir / "arguments" / "analyse", Bytes(std::string("pic.png\0--layout\0"
                                                         "2000\0--limit\0"
                                                         "0\0--json",
                                                         38)));
  Write(dir / "arguments" / "demo", Bytes(std::string("--level\0expert\0--games\0"
                                                      "3",
                                                      24)));
  return 0;
}
