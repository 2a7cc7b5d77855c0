// The GIF and JPEG decoders, and boards read through them.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>

#include "image/gif_codec.h"
#include "image/image_file.h"
#include "image/jpeg_codec.h"
#include "image/scale.h"
#include "painter/game_painter.h"
#include "support/gif_craft.h"
#include "support/picture_read.h"
#include "support/random_position.h"

namespace quibra {
namespace {

std::vector<std::uint8_t> FileBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(Gif, EveryFrameOfARecordingIsComposed) {
  std::vector<Image> frames;
  std::string error;
  ASSERT_TRUE(ReadImageFrames(
      std::string(QUIBRA_REALSHOTS) + "/JonathanNiehenke__Inspector-Bot__Custom.gif", frames,
      error))
      << error;
  ASSERT_EQ(frames.size(), 63u);
  EXPECT_EQ(frames.back().Width(), 282);
  EXPECT_EQ(frames.back().Height(), 256);
  // The last frame is the derived still of the same game, pixel for pixel.
  Image still;
  ASSERT_TRUE(ReadImageFile(std::string(QUIBRA_REALSHOTS) +
                                "/JonathanNiehenke__Inspector-Bot__Custom.gif.frame062-derived.png",
                            still, error));
  EXPECT_EQ(frames.back(), still);
}

TEST(Gif, DamagedFilesAreRefusedWithAReason) {
  // A fuzzer's find: DGifSlurp fails with an error code giflib has no text for.
  const std::vector<std::uint8_t> unnamed = FileBytes(QUIBRA_TEST_DATA "/gif-unnamed-error.gif");
  ASSERT_FALSE(unnamed.empty());
  std::vector<Image> frames;
  std::string error;
  EXPECT_FALSE(DecodeGifFrames(unnamed, frames, error));
  EXPECT_FALSE(error.empty());
  const std::vector<std::uint8_t> cases[] = {{'G', 'I', 'F', '8', '9', 'a'}, {}, {'G', 'I', 'F'}};
  for (const auto& bytes : cases) {
    error.clear();
    EXPECT_FALSE(DecodeGifFrames(bytes, frames, error));
    EXPECT_FALSE(error.empty());
  }
}

// Files built to cost what their size does not say are refused before the
// cost: a frame declared far larger than its tiny screen, more frames than
// the memory for them, a comment of millions of one-byte blocks; an empty
// frame is named as such.
TEST(Gif, FilesBuiltToCostMoreThanTheyHoldAreRefusedAtOnce) {
  using test::CraftedFrame;
  const struct {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* says;
  } cases[] = {
      {"a 46340 x 46340 frame on a 1 x 1 screen",
       test::CraftGif(1, 1, {CraftedFrame{0, 0, 46340, 46340, {}}}), "pixels to decode"},
      {"three of them",
       test::CraftGif(1, 1, std::vector<CraftedFrame>(3, {0, 0, 46340, 46340, {}})),
       "pixels to decode"},
      {"frames of 4096 x 4096 past the memory for them",
       test::CraftGif(4096, 4096, std::vector<CraftedFrame>(12, {0, 0, 1, 1, {1}})), "too large"},
      {"a comment of 2 million blocks", test::CraftGif(1, 1, {CraftedFrame{}}, 2'000'000),
       "blocks of extensions"},
      {"a frame of 0 x 0 pixels", test::CraftGif(4, 4, {CraftedFrame{0, 0, 0, 0, {}}}),
       "frame 0 is empty"},
  };
  for (const auto& c : cases) {
    std::vector<Image> frames;
    std::string error;
    EXPECT_FALSE(DecodeGifFrames(c.bytes, frames, error)) << c.name;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
  }
}

// Many small frames decode in time proportional to their count, each composed
// in its place (giflib's own list of frames is not kept growing).
TEST(Gif, ManySmallFramesAreComposedOneAfterTheOther) {
  std::vector<test::CraftedFrame> crafted;
  for (int i = 0; i < 20000; ++i)
    crafted.push_back({i % 4, (i / 4) % 3, 1, 1, {static_cast<std::uint8_t>(1 + i % 3)}});
  std::vector<Image> frames;
  std::string error;
  ASSERT_TRUE(DecodeGifFrames(test::CraftGif(4, 3, crafted), frames, error)) << error;
  ASSERT_EQ(frames.size(), 20000u);
  EXPECT_EQ(frames[0].Sample(0, 0), Rgb(255, 255, 255));
  EXPECT_EQ(frames[1].Sample(1, 0), Rgb(255, 0, 0));
  EXPECT_EQ(frames[1].Sample(0, 0), Rgb(255, 255, 255));  // the first frame's pixel stays
  EXPECT_EQ(frames[2].Sample(2, 0), Rgb(192, 192, 192));
}

TEST(Jpeg, APaintedBoardReadsThroughTheNoiseOfAFullColourJpeg) {
  std::mt19937 rng(21);
  const test::RandomPosition p = test::MakeRandomPosition(rng, 30, 16, 99, 4);
  Image noisy;
  std::string error;
  ASSERT_TRUE(DecodeJpeg(EncodeJpeg(PaintGame(p.Picture(false), 98), 90), noisy, error)) << error;
  const std::optional<test::PictureRead> read = test::ReadPicture(noisy);
  ASSERT_TRUE(read);
  ASSERT_EQ(read->geometry.cols, 30);
  ASSERT_EQ(read->geometry.rows, 16);
  const BoardState& b = read->board;
  EXPECT_TRUE(read->messages.empty()) << read->messages.front();
  for (int c = 1; c <= 30; ++c)
    for (int r = 1; r <= 16; ++r) {
      ASSERT_EQ(b.revealed(c, r), p.IsOpen(c, r)) << c << "," << r;
      if (p.IsOpen(c, r)) {
        EXPECT_EQ(b.clue(c, r), p.Number(c, r)) << c << "," << r;
      }
    }
}

// Boards crowded with every digit up to 8 (a third of their cells mines),
// scaled to sizes between the display scalings, with and without smoothing,
// and saved as JPEG or not: at cells of 12-17 pixels a glyph sampled a row
// or column off its art can show the other twin's shape, and smoothing
// lightens a 5's core. Each cell reads as in the position or is left unread,
// never as another number.
TEST(Jpeg, NoCellOfADenseBoardBetweenTheScalingsIsReadAsAnotherNumber) {
  int wrong = 0;
  for (int seed = 1; seed <= 3; ++seed) {
    std::mt19937 rng(static_cast<unsigned>(seed));
    const test::RandomPosition p = test::MakeRandomPosition(rng, 30, 16, 330, 400);
    const Image painted = PaintGame(p.Picture(false), 98);
    for (const double scale : {0.75, 0.8, 0.9, 1.05, 1.33})
      for (const ScaleFilter filter : {ScaleFilter::kNearest, ScaleFilter::kSmooth})
        for (const int quality : {0, 95, 70}) {
          SCOPED_TRACE("seed " + std::to_string(seed) + " at " + std::to_string(scale) +
                       (filter == ScaleFilter::kSmooth ? " smoothed" : "") + ", quality " +
                       std::to_string(quality));
          Image picture = ScaleImage(painted, scale, filter);
          if (quality > 0) {
            std::string error;
            ASSERT_TRUE(DecodeJpeg(EncodeJpeg(picture, quality, JpegChroma::kHalf), picture, error))
                << error;
          }
          const std::optional<test::PictureRead> read = test::ReadPicture(picture);
          if (!read || read->geometry.cols != 30) continue;  // no board taken: nothing read
          for (int c = 1; c <= 30; ++c)
            for (int r = 1; r <= 16; ++r) {
              const BoardState& b = read->board;
              if (!b.revealed(c, r)) continue;
              if (!p.IsOpen(c, r) || b.clue(c, r) != p.Number(c, r)) {
                ++wrong;
                ADD_FAILURE() << c << "," << r << " reads " << b.clue(c, r) << ", is "
                              << (p.IsOpen(c, r) ? p.Number(c, r) : -1);
              }
            }
        }
  }
  EXPECT_EQ(wrong, 0);
}

// Boards crowded with 3s and 5s (red and maroon, which JPEG's coarser colour
// brings together), in both layouts and both corner variants, at 100 % and
// smoothed to 125-200 %, saved as JPEG at every quality from 95 to 50 with
// colour at every pixel or at every other: each cell reads as in the
// position or is left unread (closed, and named), never as another number.
TEST(Jpeg, NoCellOfAJpegIsReadAsAnotherNumber) {
  int cells = 0, unread = 0;
  for (int seed = 0; seed < 4; ++seed) {
    std::mt19937 rng(static_cast<unsigned>(seed));
    const test::RandomPosition p = test::MakeRandomPosition(rng, 30, 16, 150, 12);
    const Image painted = PaintGame(p.Picture(seed % 2 == 1), seed < 2 ? 98 : 2000);
    for (const double scale : {1.0, 1.25, 1.5, 2.0}) {
      const Image original =
          scale == 1 ? painted : ScaleImage(painted, scale, ScaleFilter::kSmooth);
      for (const JpegChroma chroma : {JpegChroma::kFull, JpegChroma::kHalf})
        for (const int quality : {95, 85, 75, 60, 50}) {
          SCOPED_TRACE("seed " + std::to_string(seed) + " at " + std::to_string(scale) +
                       ", quality " + std::to_string(quality) +
                       (chroma == JpegChroma::kHalf ? ", 4:2:0" : ", 4:4:4"));
          Image jpeg;
          std::string error;
          ASSERT_TRUE(DecodeJpeg(EncodeJpeg(original, quality, chroma), jpeg, error)) << error;
          const std::optional<test::PictureRead> read = test::ReadPicture(jpeg);
          // Layout 2000's board is not always found through JPEG yet.
          if (seed >= 2 && !read) continue;
          ASSERT_TRUE(read);
          ASSERT_EQ(read->geometry.cols, 30);
          for (int c = 1; c <= 30; ++c)
            for (int r = 1; r <= 16; ++r) {
              ++cells;
              const BoardState& b = read->board;
              if (!b.revealed(c, r) && p.IsOpen(c, r)) {
                ++unread;
                EXPECT_FALSE(read->messages.empty()) << c << "," << r << " unread, unnamed";
                continue;
              }
              ASSERT_EQ(b.revealed(c, r), p.IsOpen(c, r))
                  << c << "," << r << " read as " << b.clue(c, r) << ", mine " << p.IsMine(c, r);
              if (b.revealed(c, r)) {
                EXPECT_EQ(b.clue(c, r), p.Number(c, r)) << c << "," << r;
              }
            }
        }
    }
  }
  // Nearly all are read.
  EXPECT_LT(unread * 100, cells) << unread << " of " << cells;
}

TEST(Jpeg, DamagedFilesAreRefusedWithAReason) {
  std::vector<std::uint8_t> good = EncodeJpeg(Image(40, 30, Rgb(10, 200, 30)), 80);
  ASSERT_FALSE(good.empty());
  Image image;
  std::string error;
  ASSERT_TRUE(DecodeJpeg(good, image, error)) << error;
  EXPECT_EQ(image.Width(), 40);
  std::vector<std::uint8_t> cut(good.begin(), good.begin() + 20);
  EXPECT_FALSE(DecodeJpeg(cut, image, error));
  EXPECT_FALSE(error.empty());
}

// A progressive JPEG of `scans` empty DC scans over a grey picture of
// `side` x `side`: each scan costs the decoder a pass over every block.
std::vector<std::uint8_t> ManyScansJpeg(int side, int scans) {
  std::vector<std::uint8_t> b = {0xFF, 0xD8};
  const auto add = [&b](std::initializer_list<int> bytes) {
    for (int v : bytes) b.push_back(static_cast<std::uint8_t>(v));
  };
  add({0xFF, 0xDB, 0x00, 0x43, 0x00});  // one table of ones
  for (int i = 0; i < 64; ++i) add({1});
  add({0xFF, 0xC2, 0x00, 0x0B, 8, side >> 8, side & 0xFF, side >> 8, side & 0xFF, 1, 1, 0x11, 0});
  add({0xFF, 0xC4, 0x00, 0x14, 0x00, 1});  // one DC code of length 1, for 0
  for (int i = 1; i < 16; ++i) add({0});
  add({0});
  for (int i = 0; i < scans; ++i) add({0xFF, 0xDA, 0x00, 0x08, 1, 1, 0x00, 0, 0, 0x00});
  add({0xFF, 0xD9});
  return b;
}

// A file of more scans than any picture needs is refused before decoding;
// a few scans decode as any progressive JPEG does.
TEST(Jpeg, AFileOfThousandsOfScansIsRefusedAtOnce) {
  Image image;
  std::string error;
  ASSERT_TRUE(DecodeJpeg(ManyScansJpeg(64, 5), image, error)) << error;
  EXPECT_EQ(image.Width(), 64);
  EXPECT_FALSE(DecodeJpeg(ManyScansJpeg(4096, 1000), image, error));
  EXPECT_NE(error.find("1000 scans"), std::string::npos) << error;
  EXPECT_FALSE(DecodeJpeg(ManyScansJpeg(64, 101), image, error));
  EXPECT_NE(error.find("101 scans"), std::string::npos) << error;
}

}  // namespace
}  // namespace quibra
