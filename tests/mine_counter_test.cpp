// The game's mine counter read from captures: every still and recording of
// the real game, and painted counters of every digit, a minus and a blank.
#include "reader/mine_counter.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "image/image_file.h"
#include "image/jpeg_codec.h"
#include "image/scale.h"
#include "locator/board_locator.h"
#include "painter/game_painter.h"
#include "support/board_builder.h"
#include "support/random_position.h"

namespace quibra {
namespace {

std::vector<Image> Frames(const std::string& name) {
  std::vector<Image> frames;
  std::string error;
  EXPECT_TRUE(ReadImageFrames(std::string(QUIBRA_REALSHOTS) + "/" + name, frames, error)) << error;
  return frames;
}

// The counter and the flags a read finds, as the total they make.
struct CounterRead {
  std::optional<int> counter;
  int flags = 0;
  int unsure = 0;  // cells unread or that may hold a flag not told
};
CounterRead ReadCounter(const Image& picture) {
  CounterRead read;
  const BoardSearch search = FindBoard(picture, {kLayout98, kLayout2000});
  if (!search.geometry) return read;
  BoardState b;
  b.geometry = *search.geometry;
  ReaderMemory memory;
  ResetBoard(b, memory);
  const ReadResult result = ReadBoard(b, memory, picture);
  read.counter = result.mineCounter;
  read.flags = result.flags;
  read.unsure = result.unrecognised + result.maybeFlags;
  return read;
}

TEST(MineCounter, EveryRealStillShowsItsCounterAndFlagsMakeTheTotal) {
  struct Case {
    const char* name;
    int counter, flags;
  } cases[] = {
      {"Sorearu__MinesweeperBot__Screenshot@3f95880.png", 0, 40},
      {"Sorearu__MinesweeperBot__Screenshot@8970f9f.png", 0, 99},
      {"Sorearu__MinesweeperBot__Screenshot@90b2a93.png", 96, 0},  // lost: the read stops
      {"JonathanNiehenke__Inspector-Bot__Custom.gif.frame062-derived.png", 0, 36},
      {"JonathanNiehenke__Inspector-Bot__Expert.gif.frame067-derived.png", 0, 99},
      {"pdulvp__winmine-solver__solver.gif.frame251-derived.png", 0, 30},
      {"xiapo00__auto_winmine_player__sight.png", 0, 40},   // 125 %, smoothed
      {"StarPandaBeg__MineMinder__screenshot.png", 0, 10},  // 125 %, smoothed
  };
  for (const Case& c : cases) {
    const CounterRead read = ReadCounter(Frames(c.name).front());
    ASSERT_TRUE(read.counter.has_value()) << c.name;
    EXPECT_EQ(*read.counter, c.counter) << c.name;
    EXPECT_EQ(read.flags, c.flags) << c.name;
  }
}

// Saved again as JPEG, the stills keep their counters and their flags: JPEG
// darkens a pennant's red towards maroon, which is still a flag. Through our
// own encoder (full colour) and ImageMagick's (4:2:0 chroma, quality 70).
TEST(MineCounter, TheStillsThroughJpegKeepTheirTotals) {
  struct Case {
    const char* name;
    int total;
  } cases[] = {
      {"Sorearu__MinesweeperBot__Screenshot@3f95880.png", 40},
      {"Sorearu__MinesweeperBot__Screenshot@8970f9f.png", 99},
      {"pdulvp__winmine-solver__solver.gif.frame251-derived.png", 30},
  };
  for (const Case& c : cases)
    for (const int quality : {85, 70, 60}) {
      Image jpeg;
      std::string error;
      ASSERT_TRUE(DecodeJpeg(EncodeJpeg(Frames(c.name).front(), quality), jpeg, error)) << error;
      const CounterRead read = ReadCounter(jpeg);
      ASSERT_TRUE(read.counter.has_value()) << c.name << " at " << quality;
      EXPECT_EQ(*read.counter + read.flags, c.total) << c.name << " at " << quality;
    }
  for (const Case& c : {Case{"Sorearu__MinesweeperBot__Screenshot@8970f9f.q70.jpg", 99},
                        Case{"pdulvp__winmine-solver__solver.gif.frame251-derived.q70.jpg", 30}}) {
    Image jpeg;
    std::string error;
    ASSERT_TRUE(ReadImageFile(std::string(QUIBRA_REALSHOTS) + "/../reduced/" + c.name, jpeg, error))
        << error;
    const CounterRead read = ReadCounter(jpeg);
    ASSERT_TRUE(read.counter.has_value()) << c.name;
    EXPECT_EQ(*read.counter + read.flags, c.total) << c.name;
  }
}

// In the recordings every frame's counter plus its flags is the game's total,
// but where the pointer hides a flag's pennant (the French recording: 18 of
// 252 frames, one fewer) and in the frame where the won game has flagged its
// last mines before the counter caught up (one more).
TEST(MineCounter, EveryFrameOfTheRecordingsAddsUpToItsTotal) {
  struct Case {
    const char* name;
    int total, fewerByOne, other;
  } cases[] = {
      {"JonathanNiehenke__Inspector-Bot__Custom.gif", 36, 0, 0},
      {"JonathanNiehenke__Inspector-Bot__Expert.gif", 99, 0, 0},
      {"pdulvp__winmine-solver__solver.gif", 30, 18, 1},
  };
  for (const Case& c : cases) {
    int right = 0, fewer = 0, other = 0;
    const std::vector<Image> frames = Frames(c.name);
    for (const Image& frame : frames) {
      const CounterRead read = ReadCounter(frame);
      ASSERT_TRUE(read.counter.has_value()) << c.name;
      const int total = *read.counter + read.flags;
      right += total == c.total;
      fewer += total == c.total - 1;
      other += total != c.total && total != c.total - 1;
    }
    EXPECT_EQ(right, static_cast<int>(frames.size()) - c.fewerByOne - c.other) << c.name;
    EXPECT_EQ(fewer, c.fewerByOne) << c.name;
    EXPECT_EQ(other, c.other) << c.name;
  }
}

// Scaled as display scaling does (125 % of a frameless capture is left to the
// locator's own tests; the real 125 % stills above read).
TEST(MineCounter, PaintedCountersOfEveryDigitAndAMinusReadAtEveryScale) {
  std::mt19937 rng(5);
  const test::RandomPosition position = test::MakeRandomPosition(rng, 30, 16, 99, 3);
  for (int value : {0, 1, 23, 45, 67, 89, 99, 100, 777, 999, -1, -9, -42, -99})
    for (const int layout : {98, 2000}) {
      GamePicture pic = position.Picture(false);
      pic.mineCounter = value;
      const Image capture = PaintGame(pic, layout);
      const BoardGeometry fixed = BoardGeometry::Fixed(layout, 30, 16);
      EXPECT_EQ(ReadMineCounter(capture, fixed), value) << value;
      if (layout == kLayout2000) continue;  // scaled, the locator's own tests hold it
      for (const int percent : {150, 200}) {
        const Image scaled =
            ScaleImage(capture, percent / 100.0,
                       percent == 150 ? ScaleFilter::kSmooth : ScaleFilter::kNearest);
        const BoardSearch search = FindBoard(scaled, {});
        ASSERT_TRUE(search.geometry) << value << " at " << percent << " layout " << layout;
        EXPECT_EQ(ReadMineCounter(scaled, *search.geometry), value) << value << " at " << percent;
      }
    }
}

// A scaled board measured a fraction of a pixel off puts the counter's thin
// segments' samples on their edges: its box's own edges place them again.
// Smoothed to 90 % and 125 %, with the measure moved up to half an art pixel
// each way, the counter reads its own value.
TEST(MineCounter, ACounterIsReadWhereTheBoardsMeasureIsAFractionOff) {
  std::mt19937 rng(7);
  const test::RandomPosition position = test::MakeRandomPosition(rng, 30, 16, 99, 3);
  for (const int value : {56, 99, 80}) {
    GamePicture pic = position.Picture(false);
    pic.mineCounter = value;
    const Image capture = PaintGame(pic, 98);
    for (const double factor : {0.9, 1.25}) {
      const Image scaled = ScaleImage(capture, factor, ScaleFilter::kSmooth);
      const BoardSearch search = FindBoard(scaled, {});
      ASSERT_TRUE(search.geometry) << factor;
      for (const double dx : {-0.5, 0.0, 0.5})
        for (const double dy : {-0.5, 0.0, 0.5}) {
          BoardGeometry moved = *search.geometry;
          moved.originX += dx * moved.pitch / 16;
          moved.originY += dy * moved.pitch / 16;
          EXPECT_EQ(ReadMineCounter(scaled, moved), value)
              << value << " at " << factor << " moved " << dx << ", " << dy;
        }
    }
  }
}

// Shrunk and enlarged, a lit segment's blurred edge must not pass for a dark
// one: a still's counter reads as its own value or not at all, never as
// another number (at 140 % smoothed a 99 was read as 93).
TEST(MineCounter, AScaledStillsCounterIsItsOwnOrNone) {
  Image still;
  std::string error;
  ASSERT_TRUE(ReadImageFile(std::string(QUIBRA_EXAMPLES) + "/expert-midgame.png", still, error))
      << error;
  int read = 0;
  for (const ScaleFilter filter : {ScaleFilter::kSmooth, ScaleFilter::kNearest})
    for (const double factor : {0.6, 0.67, 0.9, 1.1, 1.25, 1.4, 1.75, 2.25, 2.75}) {
      const Image scaled = ScaleImage(still, factor, filter);
      const BoardSearch search = FindBoard(scaled, {});
      if (!search.geometry) continue;
      const std::optional<int> counter = ReadMineCounter(scaled, *search.geometry);
      if (!counter) continue;
      EXPECT_EQ(*counter, 99) << factor
                              << (filter == ScaleFilter::kSmooth ? " smooth" : " nearest");
      ++read;
    }
  EXPECT_GE(read, 12);
}

// Scaled with smoothing and saved as JPEG, a flag's pennant blurs and its
// pole may pass for a pointer over the cell: the flags told and the cells
// that may hold one not told reach the total, and the flags told never pass
// it.
TEST(MineCounter, ScaledStillsFlagsToldAndUnsureHoldTheTotal) {
  struct Case {
    const char* name;
    int total;
  } cases[] = {
      {"JonathanNiehenke__Inspector-Bot__Expert.gif.frame067-derived.png", 99},
      {"Sorearu__MinesweeperBot__Screenshot@8970f9f.png", 99},
      {"Sorearu__MinesweeperBot__Screenshot@3f95880.png", 40},
  };
  int counted = 0;
  for (const Case& c : cases)
    for (const double factor : {1.1, 1.33})
      for (const int quality : {0, 90, 70}) {
        Image scaled = ScaleImage(Frames(c.name).front(), factor, ScaleFilter::kSmooth);
        std::string error;
        if (quality) {
          ASSERT_TRUE(DecodeJpeg(EncodeJpeg(scaled, quality, JpegChroma::kHalf), scaled, error));
        }
        const CounterRead read = ReadCounter(scaled);
        if (!read.counter) continue;
        const std::string what =
            std::string(c.name) + " at " + std::to_string(factor) + ", " + std::to_string(quality);
        EXPECT_LE(*read.counter + read.flags, c.total) << what;
        EXPECT_GE(*read.counter + read.flags + read.unsure, c.total) << what;
        ++counted;
      }
  EXPECT_GE(counted, 12);
}

// A real frame in a web-safe palette (dark red 153) scaled to 110 % without
// smoothing (see data/scaled/SOURCES.md): the middle segments' points all
// fall on the dark red of their checkerboard, and still read as dark.
TEST(MineCounter, ADarkSegmentSampledOnlyOnItsDarkRedReadsAsDark) {
  Image capture;
  std::string error;
  ASSERT_TRUE(ReadImageFile(
      std::string(QUIBRA_TEST_DATA) +
          "/scaled/JonathanNiehenke__Inspector-Bot__Custom.gif.frame062-derived.s110.point.png",
      capture, error))
      << error;
  const BoardSearch search = FindBoard(capture, {});
  ASSERT_TRUE(search.geometry);
  EXPECT_EQ(ReadMineCounter(capture, *search.geometry), 0);
}

// Two frames of the custom 16 x 16 recording (30 mines) shrunk by another
// tool and saved as JPEG (see data/scaled/SOURCES.md): beside the black, a lit
// segment's red blurs just short of a lit one's. It is lit beside dark
// segments far less red, and the counter reads as in the frame (it was unread,
// and the board's size gave a total of 40).
TEST(MineCounter, ALitSegmentBlurredShortOfLitReadsLitBesideDarkOnes) {
  const std::vector<Image> frames = Frames("pdulvp__winmine-solver__solver.gif");
  ASSERT_GT(frames.size(), 155u);
  for (const auto& [frame, name] :
       {std::pair{68, "pdulvp__winmine-solver__solver.gif.frame068.s80.point.q75.jpg"},
        std::pair{155, "pdulvp__winmine-solver__solver.gif.frame155.s85.catrom.q70.jpg"}}) {
    SCOPED_TRACE(name);
    const CounterRead original = ReadCounter(frames[static_cast<std::size_t>(frame)]);
    ASSERT_TRUE(original.counter);
    Image copy;
    std::string error;
    ASSERT_TRUE(ReadImageFile(std::string(QUIBRA_TEST_DATA) + "/scaled/" + name, copy, error))
        << error;
    EXPECT_EQ(ReadCounter(copy).counter, original.counter);
  }
}

// Frame 59 of the web-safe Custom recording shrunk to 75 % without smoothing
// (see data/scaled/SOURCES.md): at the board's measure the counter lies a
// pixel off, and two placements' samples missed its lit segments and fell on
// the box's black, taken for dark segments (a 3 read as 111). The counter
// reads as in the frame.
TEST(MineCounter, SamplesOnTheBoxsBlackAreNoDarkSegment) {
  const std::vector<Image> frames = Frames("JonathanNiehenke__Inspector-Bot__Custom.gif");
  ASSERT_GT(frames.size(), 59u);
  const CounterRead original = ReadCounter(frames[59]);
  ASSERT_TRUE(original.counter);
  Image copy;
  std::string error;
  ASSERT_TRUE(ReadImageFile(
      std::string(QUIBRA_TEST_DATA) +
          "/scaled/JonathanNiehenke__Inspector-Bot__Custom.gif.frame059.s75.point.png",
      copy, error))
      << error;
  EXPECT_EQ(ReadCounter(copy).counter, original.counter);
}

TEST(MineCounter, ABlankCounterOrNoCounterIsNotRead) {
  GamePicture pic(9, 9);
  Image capture = PaintGame(pic, 98);
  const BoardGeometry g = BoardGeometry::Fixed(98, 9, 9);
  ASSERT_EQ(ReadMineCounter(capture, g), 0);
  // Every segment dark: a blank.
  for (int y = g.CellCorner(1, 1).y - 39; y < g.CellCorner(1, 1).y - 16; ++y)
    for (int x = g.CellCorner(1, 1).x + 5; x < g.CellCorner(1, 1).x + 44; ++x)
      if (capture.Sample(x, y) == Rgb(255, 0, 0)) capture.Set(x, y, Rgb(0, 0, 0));
  EXPECT_EQ(ReadMineCounter(capture, g), std::nullopt);
  // The board alone, cut out of its window: no counter in the picture.
  EXPECT_EQ(ReadMineCounter(Image(200, 200, Rgb(192, 192, 192)), BoardGeometry::Fixed(98, 9, 9)),
            std::nullopt);
}

}  // namespace
}  // namespace quibra
