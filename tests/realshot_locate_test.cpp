// The locator and the reader on every screenshot of the real game we have:
// Windows 10 desktops, 125 % smoothed captures, web-safe and 256-colour GIF
// recordings of whole games. A won game's closed cells are its mines, so every
// number must count them; in a recording, every frame's numbers must agree
// with the last frame's mines, and an open cell stays open with its number.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/analyse.h"
#include "image/image_file.h"
#include "image/jpeg_codec.h"
#include "image/scale.h"
#include "locator/board_locator.h"
#include "support/data_files.h"
#include "support/picture_read.h"

namespace quibra {
namespace {

const std::string kShots = QUIBRA_REALSHOTS;

using test::DataFrames;
using test::PictureRead;
using test::ReadPicture;

std::vector<Image> Frames(const std::string& file) {
  std::vector<Image> frames;
  std::string error;
  EXPECT_TRUE(ReadImageFrames(kShots + "/" + file, frames, error)) << error;
  return frames;
}

// A copy in tests/data/scaled/ (see its SOURCES.md), saved again as JPEG at
// `quality` (4:2:0) unless it is 0; and the reading of the still it was
// scaled from (same name before the first ".s").
Image ScaledCopy(const std::string& name, int quality = 0) {
  const std::vector<Image> frames = DataFrames("scaled/" + name);
  if (frames.empty()) return Image();
  std::string error;
  if (quality == 0) return frames.front();
  Image picture;
  EXPECT_TRUE(DecodeJpeg(EncodeJpeg(frames.front(), quality, JpegChroma::kHalf), picture, error))
      << error;
  return picture;
}
std::optional<PictureRead> ReadOriginalOf(const std::string& scaledName) {
  return ReadPicture(Frames(scaledName.substr(0, scaledName.rfind(".s")) + ".png").front());
}

// The painted mid-game still of examples/.
Image ExampleMidgame() {
  std::vector<Image> still;
  std::string error;
  EXPECT_TRUE(ReadImageFrames(std::string(QUIBRA_EXAMPLES) + "/expert-midgame.png", still, error))
      << error;
  return still.empty() ? Image() : still.front();
}

int ClosedAround(const BoardState& mines, int c, int r) {
  int n = 0;
  for (int k = c - 1; k <= c + 1; ++k)
    for (int l = r - 1; l <= r + 1; ++l) n += mines.OnBoard(k, l) && !mines.revealed(k, l);
  return n;
}

// Every number of `b` counts the mines of the won board `won`.
::testing::AssertionResult NumbersCountTheMines(const BoardState& b, const BoardState& won) {
  for (int c = 1; c <= b.Cols(); ++c)
    for (int r = 1; r <= b.Rows(); ++r) {
      if (!b.revealed(c, r)) continue;
      if (won.revealed(c, r) == false)
        return ::testing::AssertionFailure() << "(" << c << ", " << r << ") open on a mine";
      if (b.clue(c, r) != ClosedAround(won, c, r))
        return ::testing::AssertionFailure() << "(" << c << ", " << r << ") reads " << b.clue(c, r)
                                             << ", mines around: " << ClosedAround(won, c, r);
    }
  return ::testing::AssertionSuccess();
}

// Whether the read reported cell (c, r) as unread.
bool Unread(const PictureRead& read, int c, int r) {
  const std::string name = "(" + std::to_string(c) + ", " + std::to_string(r) + ")";
  for (const std::string& m : read.messages)
    if (m.find(name) != std::string::npos) return true;
  return false;
}

struct Still {
  const char* file;
  int cols, rows, mines;
  double pitch;
};

TEST(RealShots, WonBoardsReadCompletelyAtEveryScaleAndFrame) {
  const Still shots[] = {
      {"Sorearu__MinesweeperBot__Screenshot@3f95880.png", 16, 16, 40, 16},
      {"Sorearu__MinesweeperBot__Screenshot@8970f9f.png", 30, 16, 99, 16},
      {"JonathanNiehenke__Inspector-Bot__Expert.gif.frame067-derived.png", 30, 16, 99, 16},
      {"JonathanNiehenke__Inspector-Bot__Custom.gif.frame062-derived.png", 16, 9, 36, 16},
      {"pdulvp__winmine-solver__solver.gif.frame251-derived.png", 16, 16, 30, 16},
      {"xiapo00__auto_winmine_player__sight.png", 16, 16, 40, 20},
      {"StarPandaBeg__MineMinder__screenshot.png", 9, 9, 10, 20},
  };
  for (const Still& shot : shots) {
    SCOPED_TRACE(shot.file);
    const std::optional<PictureRead> read = ReadPicture(Frames(shot.file).front());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->geometry.cols, shot.cols);
    EXPECT_EQ(read->geometry.rows, shot.rows);
    EXPECT_NEAR(read->geometry.pitch, shot.pitch, 0.1);
    EXPECT_TRUE(read->messages.empty()) << read->messages.front();
    int closed = 0;
    for (int c = 1; c <= shot.cols; ++c)
      for (int r = 1; r <= shot.rows; ++r) closed += !read->board.revealed(c, r);
    EXPECT_EQ(closed, shot.mines);
    EXPECT_TRUE(NumbersCountTheMines(read->board, read->board));
  }
}

// The reader takes the classes the locator gave a located board's cells:
// read so or with every cell classified again, each still at 100 % to 300 %
// (smoothed, and without smoothing) reads the same board with the same
// messages, and at least one of the scales is read from the locator's classes.
TEST(RealShots, TheLocatorsClassesReadAsTheCellsClassifiedAgain) {
  int fromLocator = 0;
  for (const char* file :
       {"Sorearu__MinesweeperBot__Screenshot@3f95880.png",
        "xiapo00__auto_winmine_player__sight.png", "StarPandaBeg__MineMinder__screenshot.png"})
    for (const double scale : {1.0, 1.25, 2.0, 3.0})
      for (const ScaleFilter filter : {ScaleFilter::kNearest, ScaleFilter::kSmooth}) {
        const Image picture = ScaleImage(Frames(file).front(), scale, filter);
        const std::optional<PictureRead> taken = ReadPicture(picture, true);
        const std::optional<PictureRead> again = ReadPicture(picture, false);
        ASSERT_TRUE(taken && again) << file << " at " << scale;
        EXPECT_TRUE(taken->board.revealed == again->board.revealed &&
                    taken->board.clue == again->board.clue &&
                    taken->board.pending == again->board.pending)
            << file << " at " << scale;
        EXPECT_EQ(taken->messages, again->messages) << file << " at " << scale;
        fromLocator += !FindBoard(picture, {kLayout98, kLayout2000}).classified.cells.empty();
      }
  EXPECT_GT(fromLocator, 0);
}

// Smoothed to 175 % (cells of 28 pixels), the board's bottom band of white
// thins by the pixels blended at its sides while its top border's gray
// deepens by as many: still the box's own band, not the taskbar's edge over
// hidden rows.
TEST(RealShots, AWonBoardSmoothedTo175PercentIsReadWhole) {
  const Image still = Frames("Sorearu__MinesweeperBot__Screenshot@3f95880.png").front();
  const std::optional<PictureRead> read =
      ReadPicture(ScaleImage(still, 1.75, ScaleFilter::kSmooth));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->geometry.cols, 16);
  EXPECT_EQ(read->geometry.rows, 16);
  EXPECT_NEAR(read->geometry.pitch, 28, 0.1);
  EXPECT_TRUE(read->messages.empty()) << read->messages.front();
  int closed = 0;
  for (int c = 1; c <= 16; ++c)
    for (int r = 1; r <= 16; ++r) closed += !read->board.revealed(c, r);
  EXPECT_EQ(closed, 40);
}

// The stills saved again as JPEG by libjpeg, as people post screenshots, with
// colour at every pixel and at every other (4:2:0, libjpeg's default): at 60 %
// quality and up every cell reads as in the PNG (web-safe pictures, whose
// colours are shifted already, down to 80 or 85 %) and every board is found;
// below, a cell may be left unread, but none is read wrong, and the board, if
// found, is the same.
TEST(RealShots, StillsSavedAsJpegReadAsTheirPngsOrSayWhatIsNotRead) {
  const struct {
    const char* file;
    // The lowest quality that reads every cell, with colour at every pixel
    // and at every other (4:2:0).
    int completeFrom, completeFromHalfChroma;
  } shots[] = {
      {"Sorearu__MinesweeperBot__Screenshot@3f95880.png", 60, 60},
      {"Sorearu__MinesweeperBot__Screenshot@8970f9f.png", 60, 60},
      {"Sorearu__MinesweeperBot__Screenshot@90b2a93.png", 60, 60},
      {"StarPandaBeg__MineMinder__screenshot.png", 60, 70},
      {"xiapo00__auto_winmine_player__sight.png", 60, 60},
      {"pdulvp__winmine-solver__solver.gif.frame251-derived.png", 60, 60},
      {"JonathanNiehenke__Inspector-Bot__Expert.gif.frame067-derived.png", 80, 85},
      {"JonathanNiehenke__Inspector-Bot__Custom.gif.frame062-derived.png", 80, 85},
  };
  for (const auto& shot : shots) {
    const Image still = Frames(shot.file).front();
    const std::optional<PictureRead> png = ReadPicture(still);
    ASSERT_TRUE(png) << shot.file;
    for (const JpegChroma chroma : {JpegChroma::kFull, JpegChroma::kHalf})
      for (const int quality : {95, 85, 80, 75, 70, 60, 50}) {
        SCOPED_TRACE(std::string(shot.file) + " at " + std::to_string(quality) + " %" +
                     (chroma == JpegChroma::kHalf ? ", 4:2:0" : ", 4:4:4"));
        Image jpeg;
        std::string error;
        ASSERT_TRUE(DecodeJpeg(EncodeJpeg(still, quality, chroma), jpeg, error)) << error;
        const std::optional<PictureRead> read = ReadPicture(jpeg);
        const int completeFrom =
            chroma == JpegChroma::kFull ? shot.completeFrom : shot.completeFromHalfChroma;
        if (!read) {
          EXPECT_LT(quality, std::min(completeFrom, 60)) << "no board found";
          continue;
        }
        ASSERT_EQ(read->geometry.cols, png->geometry.cols);
        ASSERT_EQ(read->geometry.rows, png->geometry.rows);
        EXPECT_EQ(read->geometry.CellCorner(1, 1), png->geometry.CellCorner(1, 1));
        EXPECT_EQ(read->board.gameOver, png->board.gameOver);
        if (png->board.gameOver) continue;  // a lost board is read no further
        int unread = 0;
        for (int c = 1; c <= png->geometry.cols; ++c)
          for (int r = 1; r <= png->geometry.rows; ++r) {
            // A cell not read keeps the fresh board's state: closed, pending.
            if (!read->board.revealed(c, r) && read->board.pending(c, r)) {
              ++unread;
              continue;
            }
            EXPECT_EQ(read->board.revealed(c, r), png->board.revealed(c, r)) << c << "," << r;
            EXPECT_EQ(read->board.clue(c, r), png->board.clue(c, r)) << c << "," << r;
          }
        if (quality >= completeFrom) {
          EXPECT_EQ(unread, 0);
        }
      }
  }
}

// The stills shrunk below 12 pixels a cell, as people post reduced
// recordings: halved without smoothing, every cell reads as in the PNG (a
// lost game as lost); smoothed to 54 % and 67 %, or halved and saved as
// JPEG, a board found is the same board and a cell not read as in the PNG is
// left unread, never read otherwise. Where four in five cells are read, the
// smoothed board is found and the rest named.
TEST(RealShots, StillsShrunkBelowTwelvePixelsReadAsTheirPngsOrLeaveCellsUnread) {
  const struct {
    const char* file;
    double pitch;
    bool halvedReads;    // halved, found and read completely
    bool smoothedFound;  // smoothed to 54 % and to 67 %, found
  } shots[] = {
      {"Sorearu__MinesweeperBot__Screenshot@3f95880.png", 16, true, false},
      {"Sorearu__MinesweeperBot__Screenshot@8970f9f.png", 16, true, false},
      {"Sorearu__MinesweeperBot__Screenshot@90b2a93.png", 16, true, true},
      {"xiapo00__auto_winmine_player__sight.png", 20, false, true},
      {"JonathanNiehenke__Inspector-Bot__Expert.gif.frame067-derived.png", 16, true, false},
      {"JonathanNiehenke__Inspector-Bot__Custom.gif.frame062-derived.png", 16, true, false},
      // A whole desktop: halved, the window's frame no longer shows the board's border.
      {"pdulvp__winmine-solver__solver.gif.frame251-derived.png", 16, false, true},
      {"StarPandaBeg__MineMinder__screenshot.png", 20, false, true},
  };
  for (const auto& shot : shots) {
    const Image still = Frames(shot.file).front();
    const std::optional<PictureRead> png = ReadPicture(still);
    ASSERT_TRUE(png) << shot.file;
    const Image halved = ScaleImage(still, 0.5, ScaleFilter::kNearest);
    Image halvedJpeg;
    std::string error;
    ASSERT_TRUE(DecodeJpeg(EncodeJpeg(halved, 85, JpegChroma::kHalf), halvedJpeg, error)) << error;
    const struct {
      const char* name;
      Image picture;
      double scale;
      bool complete, found;
    } copies[] = {
        {"halved", halved, 0.5, shot.halvedReads, shot.halvedReads},
        {"halved, JPEG 85 %", halvedJpeg, 0.5, false, false},
        {"smoothed to 54 %", ScaleImage(still, 0.54, ScaleFilter::kSmooth), 0.54, false,
         shot.smoothedFound},
        {"smoothed to 67 %", ScaleImage(still, 0.67, ScaleFilter::kSmooth), 0.67, false,
         shot.smoothedFound},
    };
    for (const auto& copy : copies) {
      SCOPED_TRACE(std::string(shot.file) + ", " + copy.name);
      const std::optional<PictureRead> read = ReadPicture(copy.picture);
      if (!read) {
        EXPECT_FALSE(copy.found) << "no board found";
        continue;
      }
      ASSERT_EQ(read->geometry.cols, png->geometry.cols);
      ASSERT_EQ(read->geometry.rows, png->geometry.rows);
      EXPECT_NEAR(read->geometry.pitch, shot.pitch * copy.scale, 0.2);
      EXPECT_EQ(read->board.gameOver, png->board.gameOver);
      if (png->board.gameOver) continue;
      int unread = 0;
      for (int c = 1; c <= png->geometry.cols; ++c)
        for (int r = 1; r <= png->geometry.rows; ++r) {
          if (Unread(*read, c, r) || (!read->board.revealed(c, r) && read->board.pending(c, r))) {
            ++unread;
            continue;
          }
          EXPECT_EQ(read->board.revealed(c, r), png->board.revealed(c, r)) << c << "," << r;
          EXPECT_EQ(read->board.clue(c, r), png->board.clue(c, r)) << c << "," << r;
        }
      if (copy.complete) {
        EXPECT_EQ(unread, 0);
      }
    }
  }
}

// The board of `picture` found at the size of `png`'s, and every cell read
// as in `png` or left unread, no more of them than a board may leave.
// Whether the read left cell (c, r) unread: named so, or kept closed and
// pending (the message names a dozen cells at most).
bool LeftUnread(const PictureRead& read, int c, int r) {
  return Unread(read, c, r) || (!read.board.revealed(c, r) && read.board.pending(c, r));
}

// `mostUnread`: how many cells may be left unread (-1: as many as the locator
// leaves unrecognised at most while it looks for the board).
void ExpectReadAsThePngOrUnread(const Image& picture, const PictureRead& png, int mostUnread = -1) {
  const std::optional<PictureRead> read = ReadPicture(picture);
  ASSERT_TRUE(read) << "no board found";
  ASSERT_EQ(read->geometry.cols, png.geometry.cols);
  ASSERT_EQ(read->geometry.rows, png.geometry.rows);
  int unread = 0;
  for (int c = 1; c <= png.geometry.cols; ++c)
    for (int r = 1; r <= png.geometry.rows; ++r) {
      if (LeftUnread(*read, c, r)) {
        ++unread;
        continue;
      }
      EXPECT_EQ(read->board.revealed(c, r), png.board.revealed(c, r)) << c << "," << r;
      EXPECT_EQ(read->board.clue(c, r), png.board.clue(c, r)) << c << "," << r;
    }
  EXPECT_LE(unread, mostUnread >= 0
                        ? mostUnread
                        : MostUnrecognised(png.geometry.cols * png.geometry.rows, read->geometry));
}

// Frame `frame` of a recording and a scaled copy of it in tests/data/scaled/:
// the copy reads as the frame or leaves cells unread.
void ExpectFrameCopyReadAsTheFrameOrUnread(const std::string& recording, std::size_t frame,
                                           const std::string& copy) {
  const std::vector<Image> frames = Frames(recording);
  ASSERT_GT(frames.size(), frame);
  const std::optional<PictureRead> png = ReadPicture(frames[frame]);
  ASSERT_TRUE(png);
  ExpectReadAsThePngOrUnread(ScaledCopy(copy), *png);
}

// The stills shrunk to 90, 80, 75 and 67 % without smoothing, as a viewer shrinks
// a posted screenshot, and enlarged to 110 %: whole columns and rows of
// pixels are dropped (with them the one-pixel grid line of every open cell
// beside one) or doubled (the cells after one drawn a pixel off the measure).
// Each board is found at its size, and every cell is read as in the PNG or
// left unread (where both of a cell's lines are lost), never read otherwise.
// So too through JPEG, whose noise leaves the one line left of a cell no
// longer of one exact gray.
TEST(RealShots, StillsScaledWithoutSmoothingAreFoundAndReadAsTheirPngs) {
  const char* const sorearu[] = {"Sorearu__MinesweeperBot__Screenshot@3f95880.png",
                                 "Sorearu__MinesweeperBot__Screenshot@8970f9f.png"};
  const char* const webSafe = "JonathanNiehenke__Inspector-Bot__Expert.gif.frame067-derived.png";
  const char* const desktop = "pdulvp__winmine-solver__solver.gif.frame251-derived.png";
  struct Copy {
    const char* file;
    double scale;
    int quality;  // of the JPEG it is saved as; 0 for none
  };
  std::vector<Copy> copies;
  for (const char* file : {sorearu[0], sorearu[1], webSafe, desktop})
    for (const double scale : {0.9, 0.8, 0.75, 0.67, 0.54, 1.1}) copies.push_back({file, scale, 0});
  for (const int quality : {90, 75}) {
    for (const char* file : sorearu)
      for (const double scale : {0.9, 0.8, 0.75, 1.1}) copies.push_back({file, scale, quality});
    for (const double scale : {0.75, 1.1}) copies.push_back({desktop, scale, quality});
  }
  // Halved: every cell keeps one of its two lines.
  for (const char* file : {sorearu[0], sorearu[1], webSafe}) copies.push_back({file, 0.5, 90});
  // The web-safe frame's grays (153 and 204) enlarged and saved as JPEG:
  // found with four cells in five read, the rest named.
  for (const int quality : {90, 85}) copies.push_back({webSafe, 1.1, quality});
  for (const Copy& copy : copies) {
    SCOPED_TRACE(std::string(copy.file) + " at " + std::to_string(copy.scale) +
                 (copy.quality ? ", JPEG " + std::to_string(copy.quality) : std::string()));
    const Image still = Frames(copy.file).front();
    const std::optional<PictureRead> png = ReadPicture(still);
    ASSERT_TRUE(png);
    Image picture = ScaleImage(still, copy.scale, ScaleFilter::kNearest);
    if (copy.quality) {
      std::string error;
      const std::vector<std::uint8_t> jpeg = EncodeJpeg(picture, copy.quality, JpegChroma::kHalf);
      ASSERT_TRUE(DecodeJpeg(jpeg, picture, error)) << error;
    }
    ExpectReadAsThePngOrUnread(picture, *png);
  }
}

// The web-safe recordings' frames shrunk with smoothing to 75 % and saved as
// JPEG: a flag's pennant blends with the ground into reds of no game colour,
// and the thin strokes of a web-safe green 2 (51, 153, 51) lose so much of
// their colour that they lie nearer gray than green. Each board is found, and
// every cell is read as in the PNG or left unread.
TEST(RealShots, WebSafeFramesShrunkWithSmoothingReadThroughJpeg) {
  for (const char* file : {"JonathanNiehenke__Inspector-Bot__Expert.gif.frame067-derived.png",
                           "JonathanNiehenke__Inspector-Bot__Custom.gif.frame062-derived.png"})
    for (const int quality : {95, 85}) {
      SCOPED_TRACE(std::string(file) + ", JPEG " + std::to_string(quality));
      const Image still = Frames(file).front();
      const std::optional<PictureRead> png = ReadPicture(still);
      ASSERT_TRUE(png);
      Image picture;
      std::string error;
      const Image shrunk = ScaleImage(still, 0.75, ScaleFilter::kSmooth);
      ASSERT_TRUE(DecodeJpeg(EncodeJpeg(shrunk, quality, JpegChroma::kHalf), picture, error))
          << error;
      ExpectReadAsThePngOrUnread(picture, *png);
    }
}

// A still enlarged by 5 to 15 % without smoothing: every twentieth to
// seventh column and row of pixels doubled, its cells' grid lines lie a pixel
// off the measure in some columns and rows, and the board is read whole only
// at an origin within half a pixel of its cells. Every cell reads as in the
// still.
TEST(RealShots, AStillEnlargedALittleWithoutSmoothingIsReadWhole) {
  const Image still = Frames("Sorearu__MinesweeperBot__Screenshot@3f95880.png").front();
  const std::optional<PictureRead> png = ReadPicture(still);
  ASSERT_TRUE(png);
  for (const double scale : {1.05, 1.1, 1.15}) {
    SCOPED_TRACE(scale);
    const std::optional<PictureRead> read =
        ReadPicture(ScaleImage(still, scale, ScaleFilter::kNearest));
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->messages.empty()) << read->messages.front();
    for (int c = 1; c <= png->geometry.cols; ++c)
      for (int r = 1; r <= png->geometry.rows; ++r) {
        EXPECT_EQ(read->board.revealed(c, r), png->board.revealed(c, r)) << c << "," << r;
        EXPECT_EQ(read->board.clue(c, r), png->board.clue(c, r)) << c << "," << r;
      }
  }
}

// Mid-game frames of a recording scaled and saved as JPEG leave open cells
// unread, kept closed; the click advised in exact mode is a cell closed in
// the frame itself, never one the read could not read (before, such a cell
// beside a 0 was the safe click most likely to open an area).
TEST(RealShots, TheClickAdvisedOnAScaledFrameIsNeverOnAnUnreadCell) {
  const std::vector<Image> frames = Frames("JonathanNiehenke__Inspector-Bot__Expert.gif");
  struct Copy {
    std::size_t frame;
    double scale;
    ScaleFilter filter;
    int quality;
  };
  for (const Copy& copy :
       {Copy{9, 0.54, ScaleFilter::kSmooth, 85}, Copy{9, 0.8, ScaleFilter::kNearest, 70},
        Copy{9, 0.75, ScaleFilter::kSmooth, 70}}) {
    SCOPED_TRACE("frame " + std::to_string(copy.frame) + " at " + std::to_string(copy.scale));
    ASSERT_GT(frames.size(), copy.frame);
    AnalyseOptions exact;
    exact.exact = true;
    AnalyseResult original, scaled;
    std::string error;
    ASSERT_TRUE(AnalysePicture(frames[copy.frame], exact, original, error)) << error;
    Image picture;
    ASSERT_TRUE(DecodeJpeg(EncodeJpeg(ScaleImage(frames[copy.frame], copy.scale, copy.filter),
                                      copy.quality, JpegChroma::kHalf),
                           picture, error))
        << error;
    ASSERT_TRUE(AnalysePicture(picture, exact, scaled, error)) << error;
    int unreadOpen = 0;
    for (int c = 1; c <= scaled.board.Cols(); ++c)
      for (int r = 1; r <= scaled.board.Rows(); ++r)
        unreadOpen += scaled.board.unread(c, r) && original.board.revealed(c, r);
    EXPECT_GT(unreadOpen, 0);
    const RecommendedClick next = scaled.board.findings.next;
    ASSERT_TRUE(next.Any());
    EXPECT_FALSE(scaled.board.unread(next.col, next.row));
    EXPECT_FALSE(original.board.revealed(next.col, next.row)) << next.col << ", " << next.row;
  }
}

// A still of 20-pixel cells shrunk to 54 %: its cells are 10.8 pixels, and
// the box's measure rounds to 11, a pitch that puts the far cells' samples
// two pixels off. The board is read at the pitch the box measures.
TEST(RealShots, AStillShrunkToCellsOfNoWholePixelsIsReadAtTheirPitch) {
  const Image still = Frames("StarPandaBeg__MineMinder__screenshot.png").front();
  const std::optional<PictureRead> png = ReadPicture(still);
  ASSERT_TRUE(png);
  for (const ScaleFilter filter : {ScaleFilter::kNearest, ScaleFilter::kSmooth}) {
    SCOPED_TRACE(filter == ScaleFilter::kNearest ? "without smoothing" : "smoothed");
    const Image picture = ScaleImage(still, 0.54, filter);
    const std::optional<PictureRead> read = ReadPicture(picture);
    ASSERT_TRUE(read);
    EXPECT_NEAR(read->geometry.pitch, 10.8, 0.1);
    ExpectReadAsThePngOrUnread(picture, *png);
  }
}

// The stills smoothed to 150 % and saved as JPEG at 70: the noise makes the
// pixel above the border's top-left corner gray, and the box measured from
// that row has a top band of no depth. Each board is found and read as its
// PNG, or leaves cells unread.
TEST(RealShots, StillsSmoothedTo150PercentReadThroughJpeg70) {
  for (const char* file : {"Sorearu__MinesweeperBot__Screenshot@3f95880.png",
                           "Sorearu__MinesweeperBot__Screenshot@8970f9f.png",
                           "Sorearu__MinesweeperBot__Screenshot@90b2a93.png"}) {
    SCOPED_TRACE(file);
    const Image still = Frames(file).front();
    const std::optional<PictureRead> png = ReadPicture(still);
    ASSERT_TRUE(png);
    Image picture;
    std::string error;
    ASSERT_TRUE(
        DecodeJpeg(EncodeJpeg(ScaleImage(still, 1.5, ScaleFilter::kSmooth), 70, JpegChroma::kHalf),
                   picture, error))
        << error;
    if (png->board.gameOver) {
      const std::optional<PictureRead> read = ReadPicture(picture);
      ASSERT_TRUE(read);
      EXPECT_TRUE(read->board.gameOver);
    } else {
      ExpectReadAsThePngOrUnread(picture, *png);
    }
  }
}

// A window (a light-gray body under a navy title bar) over the real board's
// top-left corner or across its top side: the board is seen and the cells it
// hides are named. Measured from its top-left corner, the box is lost under
// the first; beside the second, the raised cells' dark right edges next to the
// window pass for the border of a close copy's board of the columns after it.
TEST(RealShots, AWindowOverTheBoardsTopIsSeenWithTheCellsItHides) {
  const Image still = Frames("Sorearu__MinesweeperBot__Screenshot@8970f9f.png").front();
  const struct {
    const char* where;
    int left, right;  // the window's columns; it spans rows 80 to 170
    CellPos low, high;
  } windows[] = {
      {"over the top-left corner", 0, 100, {1, 1}, {6, 5}},
      {"across the top side", 200, 300, {12, 1}, {18, 5}},
  };
  for (const auto& w : windows) {
    SCOPED_TRACE(w.where);
    Image covered = still;
    covered.FillRect(w.left, 80, w.right - w.left + 1, 91, Rgb(192, 192, 192));
    covered.FillRect(w.left, 80, w.right - w.left + 1, 19, Rgb(0, 0, 128));
    const BoardSearch search = FindBoard(covered, {98, 2000});
    EXPECT_FALSE(search.geometry);
    ASSERT_EQ(search.unread.coveredBoards, 1);
    EXPECT_EQ(search.unread.covered, (std::vector<CellPos>{w.low, w.high}));
  }
}

// A dialog (a light-gray face outlined in black, a navy title bar, a line of
// black text) over the middle third of real boards, shrunk and enlarged with
// and without smoothing: the board is said to be behind a window and nothing
// is read, although some of the window's cells pass for cells of the game
// (its outline for a grid line, its face for open cells across dropped lines)
// and cells beside it are left unread too.
TEST(RealShots, ADialogOverAScaledBoardIsSaidToHideItsCells) {
  for (const char* file :
       {"Sorearu__MinesweeperBot__Screenshot@8970f9f.png",
        "xiapo00__auto_winmine_player__sight.png", "StarPandaBeg__MineMinder__screenshot.png",
        "JonathanNiehenke__Inspector-Bot__Expert.gif.frame067-derived.png"}) {
    Image still = Frames(file).front();
    const std::optional<PictureRead> bare = ReadPicture(still);
    ASSERT_TRUE(bare) << file;
    const BoardGeometry& g = bare->geometry;
    const Point from = g.CellCorner(g.cols * 35 / 100 + 1, g.rows * 3 / 10 + 1);
    const Point to = g.CellCorner(g.cols * 7 / 10 + 1, g.rows * 3 / 4 + 1);
    still.FillRect(from.x + 3, from.y + 2, to.x - from.x - 6, to.y - from.y - 4, Rgb(0, 0, 0));
    still.FillRect(from.x + 4, from.y + 3, to.x - from.x - 8, to.y - from.y - 6,
                   Rgb(192, 192, 192));
    still.FillRect(from.x + 6, from.y + 5, to.x - from.x - 12, 16, Rgb(0, 0, 128));
    still.FillRect(from.x + 20, from.y + 35, to.x - from.x - 40, 4, Rgb(0, 0, 0));
    for (const double scale : {0.67, 0.75, 1.0, 1.25, 1.5, 3.0})
      for (const ScaleFilter filter : {ScaleFilter::kNearest, ScaleFilter::kSmooth}) {
        SCOPED_TRACE(std::string(file) + " at " + std::to_string(scale) +
                     (filter == ScaleFilter::kSmooth ? " smoothed" : ""));
        AnalyseResult result;
        std::string error;
        EXPECT_FALSE(AnalysePicture(scale == 1 ? still : ScaleImage(still, scale, filter), {},
                                    result, error));
        EXPECT_NE(error.find("a window hides cells"), std::string::npos) << error;
      }
  }
}

// The 9 x 9 board captured at 125 % with a dialog painted over its middle,
// enlarged again to 125 % by ImageMagick's triangle filter: a box measured
// two pixels inside the border, and the other refitted a pixel and a half off
// its cells, read the dialog's face as open cells. The board is said to be
// behind the window, with the cells it hides.
TEST(RealShots, ADialogOverABoardEnlargedByImageMagickIsSaidToHideItsCells) {
  const BoardSearch search = FindBoard(
      ScaledCopy("StarPandaBeg__MineMinder__screenshot.dialog.s125.triangle.png"), {98, 2000});
  EXPECT_FALSE(search.geometry);
  ASSERT_EQ(search.unread.coveredBoards, 1);
  EXPECT_EQ(search.unread.covered, (std::vector<CellPos>{{4, 3}, {6, 6}}));
}

// A lost expert still with a tall dialog over its middle, shrunk to 75 % with
// smoothing: the cells around the dialog are raised or show mines, and no
// open cell in its columns or rows shows a grid line, so its flat face passed
// for blanks across dropped lines. A blank lies only beside open cells: the
// board is said to be behind the window.
TEST(RealShots, ADialogsFlatFaceAmongRaisedCellsIsNoBlanks) {
  const BoardSearch search =
      FindBoard(ScaledCopy("Sorearu__MinesweeperBot__Screenshot@90b2a93.dialog.s75.triangle.png"),
                {98, 2000});
  EXPECT_FALSE(search.geometry);
  ASSERT_EQ(search.unread.coveredBoards, 1);
  EXPECT_EQ(search.unread.covered, (std::vector<CellPos>{{11, 2}, {19, 15}}));
}

// A frame of the web-safe Expert recording early in the game, shrunk to 75 %
// without smoothing: a block of blanks in a band of columns and rows that lost
// their grid lines is flat, as a window's face would be, and passed for one.
// The locator counts those cells as the reader reads them, across the dropped
// lines: the board is read, every cell as in the frame or named unread.
TEST(RealShots, BlanksAcrossDroppedLinesAreNoWindow) {
  ExpectFrameCopyReadAsTheFrameOrUnread(
      "JonathanNiehenke__Inspector-Bot__Expert.gif", 12,
      "JonathanNiehenke__Inspector-Bot__Expert.gif.frame012.s75.point.png");
}

// The painted mid-game still saved by libjpeg-turbo's cjpeg at quality 75
// (4:2:0) and enlarged to 150 % by djpeg's own scaling (-scale 12/8): the
// red 3s' thin strokes are dark reds nearest maroon on a pink ground, and
// JPEG's ringing beside them is near white, where a 5's stem would be. Every
// cell reads as in the still or is left unread, and no 3 as a 5.
TEST(RealShots, AStillScaledByJpegsDecoderReadsAsItself) {
  const std::optional<PictureRead> png = ReadPicture(ExampleMidgame());
  ASSERT_TRUE(png);
  ExpectReadAsThePngOrUnread(ScaledCopy("expert-midgame.q75.djpeg150.png"), *png);
}

// The painted mid-game still at 95 % without smoothing through ImageMagick's
// JPEG 70: below the board's bottom-left corner a pixel of noise just gray
// among the window's light ground lies between two gaps of two pixels, and
// the border's column was followed across them to the window's frame and the
// picture's edge, which then "cut" the board. The column ends at the ground.
TEST(RealShots, TheBordersColumnEndsAtTheWindowsGround) {
  const std::optional<PictureRead> png = ReadPicture(ExampleMidgame());
  ASSERT_TRUE(png);
  ExpectReadAsThePngOrUnread(ScaledCopy("expert-midgame.s95.point.q70.jpg"), *png);
}

// The web-safe recordings scaled by ImageMagick through its JPEG, where the
// noise and the digits' colour break the board's border and its bands. Each
// board is found and read as its PNG where its cells allow.
TEST(RealShots, ABordersRunAndBandAreFoundThroughJpegsNoise) {
  for (const std::string name :
       {// 85 % without smoothing, JPEG 70: two pixels above the bottom band
        // one pixel of the last row's ground went white, and the band was
        // taken to begin there, a pixel thick, the box four pixels short of
        // the board's sixteen rows. The band is the thicker white run.
        "JonathanNiehenke__Inspector-Bot__Expert.gif.frame067-derived.s85.point.q70.jpg",
        // Halved with smoothing, JPEG 70: the border, a pixel and a half
        // deep, takes JPEG's tint and noise (lightness 169-185, or tinted
        // 40 steps), and its top run broke every few pixels.
        "JonathanNiehenke__Inspector-Bot__Custom.gif.frame062-derived.s50.bilinear.q70.jpg",
        // 60 %, triangle, JPEG 70: the top run breaks at a pixel lifted just
        // out of gray a few cells from the corner; it is followed back to
        // the corner, where the box is measured.
        "JonathanNiehenke__Inspector-Bot__Custom.gif.frame062-derived.s60.triangle.q70.jpg",
        // Halved, bilinear, JPEG 75: two rows above the bottom band's single
        // row of white (255) a pixel of the last cells' ground is white too
        // (225); the band is the whiter, and the lower rows are not hidden.
        "JonathanNiehenke__Inspector-Bot__Expert.gif.frame067-derived.s50.bilinear.q75.jpg",
        // 54 %, triangle, JPEG 70: the border's corner pixel lifted out of
        // gray; the top run starts a pixel in, on the blend inside the
        // border's outer column, and the box's left side is the column
        // beside it.
        "JonathanNiehenke__Inspector-Bot__Expert.gif.frame067-derived.s54.triangle.q70.jpg",
        // 54 %, bilinear, JPEG 70: a pixel of the top border beside a digit
        // took the digit's colour (a chroma 52 steps off, of a gray's
        // lightness).
        "JonathanNiehenke__Inspector-Bot__Custom.gif.frame062-derived.s54.bilinear.q70.jpg"}) {
    SCOPED_TRACE(name);
    const std::optional<PictureRead> png = ReadOriginalOf(name);
    ASSERT_TRUE(png);
    ExpectReadAsThePngOrUnread(ScaledCopy(name), *png);
  }
}

// At 54 % (Lanczos, JPEG 70), measured by the game's border half a pixel
// off the close copy's cells, a green 2 between raised cells blurs into gray
// through most of its cell, whose edges, told against its ground, pass for a
// raised cell's. A raised cell's middle is its light ground: no cell is read
// other than in the picture it was shrunk from.
TEST(RealShots, ADigitBlurredIntoGrayIsNoRaisedCell) {
  const std::vector<Image> original = DataFrames("scaled/close-copy-green.png");
  ASSERT_FALSE(original.empty());
  const std::optional<PictureRead> png = ReadPicture(original.front());
  ASSERT_TRUE(png);
  ExpectReadAsThePngOrUnread(ScaledCopy("close-copy-green.s54.lanczos.q70.jpg"), *png);
}

// Frames of a recording with the mouse pointer over a digit, scaled by
// another tool (tests/data/scaled/SOURCES.md): at 90 % (Lanczos, JPEG 75)
// the pointer's white body over a red 3 is no flag on a raised cell (its
// edges are told only against the cell's ground); at 80 % without smoothing
// (JPEG 75) the part of a blue 1 it leaves, darkened to navy, is no 4; at
// 150 % (Lanczos) its body over a 1 is no raised cell; at 60 % without
// smoothing, over the board's bottom band halfway along, it is no part of the
// band (the band's end is the middle of three measures along it); halved
// with smoothing through JPEG 75, its 2 x 2 cells of 8 pixels are no window;
// at 85-90 % (Catmull-Rom, Lanczos) over a red 3, a few white samples of its
// body in sight and its outline beside the 3's low red, it is no flag; at
// 200 % (Catmull-Rom) its tail over a blank is no raised cell. Each cell reads
// as in the frame or is left unread.
TEST(RealShots, ThePointerOverADigitIsNoOtherCell) {
  const std::vector<Image> frames = Frames("pdulvp__winmine-solver__solver.gif");
  ASSERT_GT(frames.size(), 247u);
  const std::pair<int, const char*> copies[] = {
      {100, "pdulvp__winmine-solver__solver.gif.frame100.s90.lanczos.q75.jpg"},
      {68, "pdulvp__winmine-solver__solver.gif.frame068.s80.point.q75.jpg"},
      {247, "pdulvp__winmine-solver__solver.gif.frame247.s150.lanczos.png"},
      {196, "pdulvp__winmine-solver__solver.gif.frame196.s60.point.png"},
      {246, "pdulvp__winmine-solver__solver.gif.frame246.s50.triangle.q75.jpg"},
      {87, "pdulvp__winmine-solver__solver.gif.frame087.s90.lanczos.q95.jpg"},
      {155, "pdulvp__winmine-solver__solver.gif.frame155.s85.catrom.q70.jpg"},
      {140, "pdulvp__winmine-solver__solver.gif.frame140.s200.catrom.png"}};
  for (const auto& [frame, name] : copies) {
    SCOPED_TRACE(name);
    const std::optional<PictureRead> png = ReadPicture(frames[static_cast<std::size_t>(frame)]);
    ASSERT_TRUE(png);
    ExpectReadAsThePngOrUnread(ScaledCopy(name), *png);
  }
}

// The web-safe recordings' stills shrunk to 75 % without smoothing and saved
// as JPEG 80 and 70: whole rows of cells lose their grid lines, and JPEG's
// ringing blurs the digits and flags of many, so that a quarter and more of
// the cells are past telling where no other measure reads more (no board
// was found). Cells of 12 pixels are read where half are recognised: each
// board is read, every cell as in the PNG or named unread.
TEST(RealShots, ShrunkWithoutSmoothingThroughJpegAQuarterAndMoreMayBeUnread) {
  for (const auto& [still, copy] :
       {std::pair{"JonathanNiehenke__Inspector-Bot__Expert.gif.frame067-derived.png",
                  "JonathanNiehenke__Inspector-Bot__Expert.gif.frame067-derived.s75.point.q80.jpg"},
        std::pair{
            "JonathanNiehenke__Inspector-Bot__Custom.gif.frame062-derived.png",
            "JonathanNiehenke__Inspector-Bot__Custom.gif.frame062-derived.s75.point.q70.jpg"}}) {
    SCOPED_TRACE(copy);
    const std::optional<PictureRead> png = ReadPicture(Frames(still).front());
    ASSERT_TRUE(png);
    const int cells = png->geometry.cols * png->geometry.rows;
    const Image shrunk = ScaledCopy(copy);
    const std::optional<PictureRead> read = ReadPicture(shrunk);
    ASSERT_TRUE(read) << "no board found";
    int unread = 0;
    for (int c = 1; c <= png->geometry.cols; ++c)
      for (int r = 1; r <= png->geometry.rows; ++r) unread += LeftUnread(*read, c, r);
    EXPECT_GT(unread, MostUnrecognised(cells, read->geometry));
    ExpectReadAsThePngOrUnread(shrunk, *png, cells / 2);
  }
}

// The painted Windows 10 desktop at 105 % without smoothing through JPEG 70:
// runs of the desktop's patterned ground bound a box from the game's title
// bar down to the board, taller than the counter's panel and wider than the
// board's box. It is no panel: the board is read.
TEST(RealShots, ATallBoxAboveTheBoardIsNoCounterPanel) {
  std::vector<Image> still;
  std::string error;
  ASSERT_TRUE(ReadImageFrames(std::string(QUIBRA_EXAMPLES) + "/win10-desktop.png", still, error))
      << error;
  const std::optional<PictureRead> png = ReadPicture(still.front());
  ASSERT_TRUE(png);
  ExpectReadAsThePngOrUnread(ScaledCopy("win10-desktop.s105.point.q70.jpg"), *png);
}

// The first frame of the web-safe Custom recording, a fresh board of raised
// cells only, halved with smoothing: at an origin half a pixel off either
// way none of its cells of 8 pixels is recognised, and scanned one way at a
// time no origin found any. The board is found, every cell closed.
TEST(RealShots, AFreshBoardHalvedWithSmoothingIsFound) {
  const Image halved = ScaleImage(Frames("JonathanNiehenke__Inspector-Bot__Custom.gif").front(),
                                  0.5, ScaleFilter::kSmooth);
  const std::optional<PictureRead> read = ReadPicture(halved);
  ASSERT_TRUE(read);
  ASSERT_EQ(read->geometry.cols, 16);
  ASSERT_EQ(read->geometry.rows, 9);
  for (int c = 1; c <= 16; ++c)
    for (int r = 1; r <= 9; ++r) EXPECT_FALSE(read->board.revealed(c, r)) << c << "," << r;
  EXPECT_TRUE(read->messages.empty());
}

// The recording's second frame halved by another tool (bilinear): a few
// cells are open, and at the lines' origin, half a pixel off both ways, one
// of them is recognised. Scanned one way at a time no origin recognised more;
// the board is found at the origin both ways, read as the frame or unread.
TEST(RealShots, ABoardOfRaisedCellsHalvedIsFoundAcrossACell) {
  ExpectFrameCopyReadAsTheFrameOrUnread(
      "JonathanNiehenke__Inspector-Bot__Custom.gif", 1,
      "JonathanNiehenke__Inspector-Bot__Custom.gif.frame001.s50.bilinear.png");
}

// The painted mid-game still enlarged to 175 % and shrunk to 57 % by
// ImageMagick without smoothing: cells of 16 pixels again, whose dropped and
// doubled edges leave a block of cells near the top unrecognised, as a window
// would. Runs of open cells under raised ones below that block measure boxes
// of fewer rows inside the board: none is taken for a board of its own (its
// cells would be read rows off), whether the board is read or said covered.
TEST(RealShots, NoBoxInsideACoveredBoardIsABoard) {
  const BoardSearch search = FindBoard(ScaledCopy("expert-midgame.s175.s57.point.png"), {98, 2000});
  if (search.geometry) {
    EXPECT_EQ(search.geometry->cols, 30);
    EXPECT_EQ(search.geometry->rows, 16);
  } else {
    EXPECT_EQ(search.unread.coveredBoards, 1);
  }
}

// A small window (a light-gray body under a navy title bar) over three by two
// cells of real boards, open ones among them, at 100 %, 125 % smoothed and
// 200 %: the board is read around it, the covered cells are named unread, and
// no cell is read otherwise than without the window (the title bar's navy on
// an open cell is no 4).
TEST(RealShots, ASmallWindowOverOpenCellsIsReadAroundNeverAsANumber) {
  for (const char* file : {"Sorearu__MinesweeperBot__Screenshot@8970f9f.png",
                           "xiapo00__auto_winmine_player__sight.png"}) {
    for (const double scale : {1.0, 1.25, 2.0}) {
      SCOPED_TRACE(std::string(file) + " at " + std::to_string(scale));
      const Image still = Frames(file).front();
      const Image picture = scale == 1 ? still : ScaleImage(still, scale, ScaleFilter::kSmooth);
      const std::optional<PictureRead> bare = ReadPicture(picture);
      ASSERT_TRUE(bare);
      const BoardGeometry& g = bare->geometry;
      const int c0 = g.cols * 4 / 10, r0 = g.rows * 4 / 10;
      const Point from = g.CellCorner(c0, r0), to = g.CellCorner(c0 + 3, r0 + 2);
      const int inX = static_cast<int>(0.2 * g.pitch), inY = static_cast<int>(0.13 * g.pitch);
      Image covered = picture;
      covered.FillRect(from.x + inX, from.y + inY, to.x - from.x - 2 * inX, to.y - from.y - 2 * inY,
                       Rgb(192, 192, 192));
      covered.FillRect(from.x + inX, from.y + inY, to.x - from.x - 2 * inX,
                       static_cast<int>(1.1 * g.pitch), Rgb(0, 0, 128));
      const std::optional<PictureRead> read = ReadPicture(covered);
      ASSERT_TRUE(read);
      int open = 0, unread = 0;
      for (int c = 1; c <= g.cols; ++c)
        for (int r = 1; r <= g.rows; ++r) {
          const bool under = c >= c0 && c < c0 + 3 && r >= r0 && r < r0 + 2;
          open += under && bare->board.revealed(c, r);
          if (!read->board.revealed(c, r) && bare->board.revealed(c, r)) {
            ++unread;
            EXPECT_TRUE(under && Unread(*read, c, r)) << c << "," << r;
            continue;
          }
          EXPECT_EQ(read->board.revealed(c, r), bare->board.revealed(c, r)) << c << "," << r;
          EXPECT_EQ(read->board.clue(c, r), bare->board.clue(c, r)) << c << "," << r;
        }
      EXPECT_GT(open, 0);
      EXPECT_EQ(unread, open);
    }
  }
}

// A screenshot saved with fewer colours keeps the game's grays exact but may
// move a digit's colour: navy to (7, 8, 131), as a 64-colour palette did, or
// all the way to black, as a 32-colour one did. The first reads as before;
// in the second, the 4s are named unread, never taken for mines.
TEST(RealShots, AStillWithItsDigitColoursMovedReadsOrNamesWhatItCannot) {
  const Image still = Frames("Sorearu__MinesweeperBot__Screenshot@8970f9f.png").front();
  const std::optional<PictureRead> png = ReadPicture(still);
  ASSERT_TRUE(png);
  for (const Colour navy : {Rgb(7, 8, 131), Rgb(0, 0, 0)}) {
    SCOPED_TRACE("navy as " + std::to_string(navy));
    Image moved = still;
    for (int y = 0; y < moved.Height(); ++y)
      for (int x = 0; x < moved.Width(); ++x)
        if (moved.Sample(x, y) == Rgb(0, 0, 128)) moved.Set(x, y, navy);
    const std::optional<PictureRead> read = ReadPicture(moved);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->geometry.cols, png->geometry.cols);
    ASSERT_EQ(read->geometry.rows, png->geometry.rows);
    EXPECT_EQ(read->geometry.CellCorner(1, 1), png->geometry.CellCorner(1, 1));
    EXPECT_FALSE(read->board.gameOver);
    int unread = 0, fours = 0;
    for (int c = 1; c <= png->geometry.cols; ++c)
      for (int r = 1; r <= png->geometry.rows; ++r) {
        fours += png->board.revealed(c, r) && png->board.clue(c, r) == 4;
        if (!read->board.revealed(c, r) && read->board.pending(c, r)) {
          ++unread;
          continue;
        }
        EXPECT_EQ(read->board.revealed(c, r), png->board.revealed(c, r)) << c << "," << r;
        EXPECT_EQ(read->board.clue(c, r), png->board.clue(c, r)) << c << "," << r;
      }
    EXPECT_EQ(unread, navy == Rgb(0, 0, 0) ? fours : 0);
  }
}

// A still converted by another tool (in `folder` of the test data), read as
// its PNG (`still`) reads: the same board, every cell the same, nothing
// unread; at the same place when the conversion kept the size.
void ExpectReadsAsItsPng(const std::string& folder, const std::string& converted,
                         const std::string& still, bool samePlace) {
  SCOPED_TRACE(converted);
  const std::optional<PictureRead> png = ReadPicture(Frames(still).front());
  const std::vector<Image> frames = DataFrames(folder + "/" + converted);
  ASSERT_FALSE(frames.empty());
  const std::optional<PictureRead> read = ReadPicture(frames.front());
  ASSERT_TRUE(png);
  ASSERT_TRUE(read);
  ASSERT_EQ(read->geometry.cols, png->geometry.cols);
  ASSERT_EQ(read->geometry.rows, png->geometry.rows);
  if (samePlace) {
    EXPECT_EQ(read->geometry.CellCorner(1, 1), png->geometry.CellCorner(1, 1));
  }
  EXPECT_TRUE(read->messages.empty()) << read->messages.front();
  for (int c = 1; c <= png->geometry.cols; ++c)
    for (int r = 1; r <= png->geometry.rows; ++r) {
      EXPECT_EQ(read->board.revealed(c, r), png->board.revealed(c, r)) << c << "," << r;
      EXPECT_EQ(read->board.clue(c, r), png->board.clue(c, r)) << c << "," << r;
    }
}

// Stills converted to GIF with fewer colours by ImageMagick (see
// data/reduced/SOURCES.md): dithered to 256 colours, or 64 without a dither.
TEST(RealShots, StillsSavedWithFewerColoursReadAsTheirPngs) {
  for (const std::string name : {"Sorearu__MinesweeperBot__Screenshot@8970f9f.fs256.gif",
                                 "xiapo00__auto_winmine_player__sight.fs256.gif",
                                 "StarPandaBeg__MineMinder__screenshot.riemersma256.gif",
                                 "Sorearu__MinesweeperBot__Screenshot@3f95880.nodither64.gif"})
    ExpectReadsAsItsPng("reduced", name, name.substr(0, name.find('.')) + ".png", true);
}

// Stills scaled by ImageMagick (see data/scaled/SOURCES.md):
// at 150 % most of a 5's maroon blends into a dull red; at 300 % the board's
// blurred border measures its box a pixel off; at 110 % without smoothing
// the measured pitch puts the far columns' samples off their one-pixel grid
// lines; at 200 % (Lanczos) a second run of the border a pixel off measures
// the same board again, a pixel off its cells, where a tenth of them are not
// read. Every cell reads as in the PNG, and no 5 as a 3.
TEST(RealShots, StillsScaledByAnotherToolReadAsTheirPngs) {
  for (const std::string name :
       {"Sorearu__MinesweeperBot__Screenshot@3f95880.s150.triangle.png",
        "Sorearu__MinesweeperBot__Screenshot@8970f9f.s150.triangle.png",
        "JonathanNiehenke__Inspector-Bot__Expert.gif.frame067-derived.s150.catrom.png",
        "JonathanNiehenke__Inspector-Bot__Custom.gif.frame062-derived.s300.triangle.png",
        "JonathanNiehenke__Inspector-Bot__Custom.gif.frame062-derived.s110.point.png",
        "JonathanNiehenke__Inspector-Bot__Expert.gif.frame067-derived.s200.lanczos.png"})
    ExpectReadsAsItsPng("scaled", name, name.substr(0, name.rfind(".s")) + ".png", false);
}

// Stills scaled by ImageMagick (see data/scaled/SOURCES.md) and read as they
// are or through JPEG: shrunk to 67 % by Lanczos, a flag's
// red pennant, two or three pixels wide, blends with the cell's gray into reds
// of no game colour where the samples fall; enlarged to 110 %, the filter's
// ringing brightens the ground beside a digit's strokes to near white;
// enlarged to 125 % by Catmull-Rom, its ringing lightens the board border's
// outer row out of gray here and there, so that its gray run is broken;
// shrunk to 67 % and saved as JPEG, the border blends into the row and column
// just outside it, which no longer look like the window's plain ground; shrunk
// to 67 % by a triangle filter and saved as JPEG, the row above the border's
// corner is gray in a few pixels, and the same box is measured from that
// column and row as well. Each board is found, and every cell reads as in the
// PNG or is left unread.
TEST(RealShots, StillsScaledByImageMagickReadAsTheirPngsOrLeaveCellsUnread) {
  const struct {
    const char* scaled;
    int quality;  // of the JPEG the copy is saved as; 0 for none
  } copies[] = {
      {"Sorearu__MinesweeperBot__Screenshot@3f95880.s67.lanczos.png", 0},
      {"JonathanNiehenke__Inspector-Bot__Expert.gif.frame067-derived.s110.lanczos.png", 95},
      {"JonathanNiehenke__Inspector-Bot__Expert.gif.frame067-derived.s110.lanczos.png", 85},
      {"StarPandaBeg__MineMinder__screenshot.s125.catrom.png", 75},
      {"Sorearu__MinesweeperBot__Screenshot@8970f9f.s67.lanczos.png", 80},
      {"Sorearu__MinesweeperBot__Screenshot@8970f9f.s67.lanczos.png", 75},
      {"Sorearu__MinesweeperBot__Screenshot@3f95880.s67.triangle.png", 75},
      // Halved without smoothing, every cell keeps one of its two grid lines.
      {"pdulvp__winmine-solver__solver.gif.frame251-derived.s50.point.png", 0},
      {"pdulvp__winmine-solver__solver.gif.frame251-derived.s50.point.png", 85},
      {"JonathanNiehenke__Inspector-Bot__Expert.gif.frame067-derived.s54.point.png", 0},
      // Through JPEG 90 the one line each cell keeps is lifted in part out
      // of gray (web-safe 153): it is whole against the cell's ground.
      {"JonathanNiehenke__Inspector-Bot__Expert.gif.frame067-derived.s54.point.png", 90},
      // Catmull-Rom's ringing and JPEG make the pixel left of the border's
      // corner gray, or the column left of the border a blend as dark.
      {"xiapo00__auto_winmine_player__sight.s90.catrom.png", 90},
      {"xiapo00__auto_winmine_player__sight.s110.catrom.png", 70},
      // On the web-safe ground (204) a sharpening filter's ringing beside
      // the digits of cells under 12 pixels is nearer white than gray.
      {"JonathanNiehenke__Inspector-Bot__Expert.gif.frame067-derived.s67.lanczos.png", 95},
      {"JonathanNiehenke__Inspector-Bot__Expert.gif.frame067-derived.s67.lanczos.png", 75},
      {"JonathanNiehenke__Inspector-Bot__Custom.gif.frame062-derived.s54.catrom.png", 85},
      // There a web-safe green 2 (51, 153, 51) through JPEG 70 keeps too few
      // green samples to be told by them, but its chroma shows it.
      {"JonathanNiehenke__Inspector-Bot__Custom.gif.frame062-derived.s54.catrom.png", 70},
      // Through JPEG the lines between these cells of 8 pixels put the
      // origin two pixels off; the origins across a whole cell find them.
      {"JonathanNiehenke__Inspector-Bot__Expert.gif.frame067-derived.s50.catrom.png", 95},
      {"JonathanNiehenke__Inspector-Bot__Expert.gif.frame067-derived.s50.catrom.png", 70},
      // Halved by the triangle filter, the web-safe grid line is a gray only
      // a little darker than the cells' ground.
      {"JonathanNiehenke__Inspector-Bot__Expert.gif.frame067-derived.s50.triangle.png", 0},
      // Halved by Lanczos: its ringing, made white by JPEG, lies a pixel
      // inside the border's white band.
      {"JonathanNiehenke__Inspector-Bot__Expert.gif.frame067-derived.s50.lanczos.png", 95},
      // Through JPEG 80 the noise lifts pixels of the web-safe border's gray
      // (153) just out of gray: its run is followed across them.
      {"JonathanNiehenke__Inspector-Bot__Expert.gif.frame067-derived.s50.bilinear.png", 80},
      // A won board halved so: every flag's white edges blend into it.
      {"Sorearu__MinesweeperBot__Screenshot@8970f9f.s50.triangle.png", 0},
      // At 60 % through JPEG 80 a web-safe blue 1's strokes lie nearest
      // teal, the colour of 6; the cell's chroma as a whole is still blue.
      {"JonathanNiehenke__Inspector-Bot__Custom.gif.frame062-derived.s60.triangle.png", 80},
      // At 85 % through ImageMagick's JPEG 70 a green 2's blur outnumbers the
      // ground, and measured against it the cell's edges look raised; its
      // inside is tinted green, which no raised cell is.
      {"JonathanNiehenke__Inspector-Bot__Expert.gif.frame067-derived.s85.triangle.q70.jpg", 0},
      // Through ImageMagick's JPEG the box is measured a pixel inside the
      // border's left side, whose blend lies just outside it, and its
      // origin a pixel off the cells' far rows: the refit is still tried.
      {"StarPandaBeg__MineMinder__screenshot.s85.bilinear.q90.jpg", 0},
      {"JonathanNiehenke__Inspector-Bot__Custom.gif.frame062-derived.s133.bilinear.q70.jpg", 0},
      // There the border's outer column is a blend just gray at the corner
      // and a little lighter below it: the column inside it runs down.
      {"JonathanNiehenke__Inspector-Bot__Custom.gif.frame062-derived.s54.bilinear.q75.jpg", 0},
      // At 133 % through JPEG 70 the row above the border is gray and the
      // row below its bottom band white: the box is measured two pixels too
      // high, a twelfth of a cell.
      {"xiapo00__auto_winmine_player__sight.s133.bilinear.q70.jpg", 0},
      // At 80 % and 85 % (Lanczos) the ringing beside the web-safe digits'
      // strokes is white where the cells are 13 pixels; the 1s and 4s are
      // told by their chroma, and a red 3 whose ringing passes for a raised
      // cell's white edges has red low in the cell, where a flag has black.
      {"JonathanNiehenke__Inspector-Bot__Custom.gif.frame062-derived.s80.lanczos.q90.jpg", 0},
      {"JonathanNiehenke__Inspector-Bot__Custom.gif.frame062-derived.s85.lanczos.q80.jpg", 0},
      // Unscaled through ImageMagick's JPEG 60, the border's corner is lifted
      // out of gray and the row above it made gray: both boxes measured lie
      // a pixel or two off the cells.
      {"JonathanNiehenke__Inspector-Bot__Expert.gif.frame067-derived.s100.q60.jpg", 0},
      // At 67 % without smoothing through ImageMagick's JPEG 70, a navy 4 is
      // black in 45 samples and more, with three samples of white ringing:
      // its open middle is no mine's ball, and the won game is not lost.
      {"Sorearu__MinesweeperBot__Screenshot@8970f9f.s67.point.q70.jpg", 0},
      // At 75 % without smoothing (75.1 %: the picture's width rounded) the rows
      // and columns of pixels dropped drift across the board: over its right
      // half both grid lines of every cell are lost, and its open cells are
      // flat.
      {"JonathanNiehenke__Inspector-Bot__Expert.gif.frame067-derived.s75.point.png", 0},
      {"JonathanNiehenke__Inspector-Bot__Expert.gif.frame067-derived.s75.point.png", 95},
      // A capture at 125 % shown at 80 % without smoothing: cells of 16
      // pixels again, but with the top grid line of most rows dropped.
      {"xiapo00__auto_winmine_player__sight.s80.point.png", 0},
      {"xiapo00__auto_winmine_player__sight.s80.point.png", 80},
      // At 76 % without smoothing through ImageMagick's JPEG 75, a blue 1's
      // samples are nearest navy: its chroma is still a 1's, and it is no 4.
      {"pdulvp__winmine-solver__solver.gif.frame251-derived.s76.point.q75.jpg", 0},
      // At 80 % without smoothing through ImageMagick's JPEG 70, the ringing
      // beside the web-safe digits darkens a pixel or two of a cell's rim
      // and spreads its ground's lightness over 30 steps; a blue 1's chroma
      // lies between the twins' bounds, on the side its foot shows.
      {"JonathanNiehenke__Inspector-Bot__Custom.gif.frame062-derived.s80.point.q70.jpg", 0},
      // Halved with smoothing through JPEG 95 and 85, a quarter of the
      // web-safe cells of 8 pixels is too blurred to tell: the board is
      // found, and they are named unread.
      {"JonathanNiehenke__Inspector-Bot__Custom.gif.frame062-derived.s50.triangle.png", 95},
      {"JonathanNiehenke__Inspector-Bot__Custom.gif.frame062-derived.s50.triangle.png", 85},
  };
  for (const auto& copy : copies) {
    const std::string name = copy.scaled;
    SCOPED_TRACE(name + (copy.quality ? ", JPEG " + std::to_string(copy.quality) : ""));
    const std::optional<PictureRead> png = ReadOriginalOf(name);
    ASSERT_TRUE(png);
    ExpectReadAsThePngOrUnread(ScaledCopy(name, copy.quality), *png);
  }
}

// Smoothed to 85 % (Catmull-Rom) and shrunk to 80 % without smoothing, then
// saved by ImageMagick's JPEG 85, these boxes measure a fraction of a pixel
// off the cells: blanks there lose their grid lines, forty cells in all. Refit
// onto the cells, the boards read as their PNGs but for a cell in a hundred.
TEST(RealShots, ABoxMeasuredAFractionOffIsRefitOntoItsCells) {
  for (const char* name :
       {"JonathanNiehenke__Inspector-Bot__Expert.gif.frame067-derived.s85.catrom.q85.jpg",
        "Sorearu__MinesweeperBot__Screenshot@8970f9f.s80.point.q85.jpg"}) {
    SCOPED_TRACE(name);
    const std::optional<PictureRead> png = ReadOriginalOf(name);
    ASSERT_TRUE(png);
    const Image copy = ScaledCopy(name);
    ExpectReadAsThePngOrUnread(copy, *png);
    const std::optional<PictureRead> read = ReadPicture(copy);
    ASSERT_TRUE(read);
    int unread = 0;
    for (int c = 1; c <= read->board.Cols(); ++c)
      for (int r = 1; r <= read->board.Rows(); ++r) unread += Unread(*read, c, r);
    EXPECT_LE(unread, read->board.Cols() * read->board.Rows() / 100);
  }
  // The painted mid-game still at 80 % (bilinear) through JPEG 85: its box
  // lies 0.8 pixels off, a block of 3 x 3 blanks there lost its lines and
  // passed for a window, and the refit, as near, reads every cell.
  const std::optional<PictureRead> midgame = ReadPicture(ExampleMidgame());
  ASSERT_TRUE(midgame);
  const Image copy = ScaledCopy("expert-midgame.s80.bilinear.q85.jpg");
  ExpectReadAsThePngOrUnread(copy, *midgame);
  const std::optional<PictureRead> read = ReadPicture(copy);
  ASSERT_TRUE(read);
  for (int c = 1; c <= 30; ++c)
    for (int r = 1; r <= 16; ++r) EXPECT_FALSE(Unread(*read, c, r)) << c << "," << r;
}

// A recording in a web-safe palette is the game's own art, whatever its
// border measures: its grays (204 and 153) are lighter than the game's, and
// the close copy's are darker. At 80 % (Lanczos) through JPEG 90 its border
// measures two pixels, nearer the copy's depth, and the copy's measure reads
// more of its cells.
TEST(RealShots, AWebSafeRecordingIsNeverTakenForTheCloseCopy) {
  for (const char* name :
       {"JonathanNiehenke__Inspector-Bot__Custom.gif.frame062-derived.s80.lanczos.q90.jpg",
        "JonathanNiehenke__Inspector-Bot__Custom.gif.frame062-derived.s85.lanczos.q80.jpg",
        "JonathanNiehenke__Inspector-Bot__Custom.gif.frame062-derived.s80.point.q70.jpg",
        "JonathanNiehenke__Inspector-Bot__Expert.gif.frame067-derived.s85.triangle.q70.jpg",
        "JonathanNiehenke__Inspector-Bot__Expert.gif.frame067-derived.s110.lanczos.png"}) {
    const std::optional<PictureRead> read = ReadPicture(ScaledCopy(name));
    ASSERT_TRUE(read) << name;
    EXPECT_FALSE(read->geometry.closeCopy) << name;
  }
}

// A flat face of the cells' ground (a window's, with nothing on it) over
// cells whose columns keep their left grid lines elsewhere is no open cell,
// though the picture lost every top line: only a cell in a column and a row
// that both lost their lines is read as open when it is flat, and only beside
// open cells. The face is said to be a window's over those cells.
TEST(RealShots, AFlatFaceWhereTheLinesAreKeptIsNoOpenCell) {
  Image picture =
      ScaledCopy("JonathanNiehenke__Inspector-Bot__Expert.gif.frame067-derived.s75.point.png");
  const std::optional<PictureRead> scaled = ReadPicture(picture);
  ASSERT_TRUE(scaled);
  const BoardGeometry& g = scaled->geometry;
  // Cells (3, 3) to (8, 5) under a face of the web-safe ground (204).
  const Point from = g.CellCorner(3, 3), to = g.CellCorner(9, 6);
  picture.FillRect(from.x, from.y, to.x - from.x, to.y - from.y, Rgb(204, 204, 204));
  const BoardSearch search = FindBoard(picture, {kLayout98, kLayout2000});
  EXPECT_FALSE(search.geometry);
  ASSERT_EQ(search.unread.coveredBoards, 1);
  EXPECT_EQ(search.unread.covered, (std::vector<CellPos>{{3, 3}, {8, 5}}));
}

// ImageMagick's Lanczos copies of two stills at 67 % (cells of 10.7 pixels):
// the blur of a digit's stroke is a run of one lighter gray along it, which
// outnumbers the ground in a cell that small. The ground is still told, and
// every cell reads as in the PNG.
TEST(RealShots, StillsSmoothedToSmallCellsReadWhole) {
  for (const std::string name : {"Sorearu__MinesweeperBot__Screenshot@3f95880.s67.lanczos.png",
                                 "Sorearu__MinesweeperBot__Screenshot@8970f9f.s67.lanczos.png"}) {
    SCOPED_TRACE(name);
    const std::optional<PictureRead> png = ReadOriginalOf(name);
    ASSERT_TRUE(png);
    const std::optional<PictureRead> read = ReadPicture(ScaledCopy(name));
    ASSERT_TRUE(read);
    ASSERT_EQ(read->geometry.cols, png->geometry.cols);
    ASSERT_EQ(read->geometry.rows, png->geometry.rows);
    for (int c = 1; c <= png->geometry.cols; ++c)
      for (int r = 1; r <= png->geometry.rows; ++r) {
        EXPECT_FALSE(Unread(*read, c, r)) << c << "," << r;
        EXPECT_EQ(read->board.revealed(c, r), png->board.revealed(c, r)) << c << "," << r;
        EXPECT_EQ(read->board.clue(c, r), png->board.clue(c, r)) << c << "," << r;
      }
  }
}

// A lost game halved with smoothing by ImageMagick:
// - by bilinear interpolation, saved as JPEG 75: the origin at the lines
//   between cells and one a quarter pixel off recognise as many of every
//   seventh cell, and the board is found only at the second; counted whole,
//   the origins around the first find it;
// - by the triangle filter: the mines shown are blurred into dark grays of
//   no game colour, black balls all the same.
// Each is found, and found lost.
TEST(RealShots, ALostGameHalvedWithSmoothingIsFoundLost) {
  const struct {
    const char* scaled;
    int quality;  // of the JPEG it is saved as; 0 for none
  } copies[] = {{"Sorearu__MinesweeperBot__Screenshot@90b2a93.s50.bilinear.png", 75},
                {"Sorearu__MinesweeperBot__Screenshot@90b2a93.s50.triangle.png", 0}};
  for (const auto& copy : copies) {
    SCOPED_TRACE(copy.scaled);
    const std::optional<PictureRead> read = ReadPicture(ScaledCopy(copy.scaled, copy.quality));
    ASSERT_TRUE(read) << "no board found";
    EXPECT_EQ(read->geometry.cols, 30);
    EXPECT_EQ(read->geometry.rows, 16);
    EXPECT_TRUE(read->board.gameOver);
  }
}

// The painted mid-game still enlarged to 250 % by ImageMagick's Catmull-Rom
// filter and saved as JPEG 95: the ringing darkens the window's ground under
// the box, and the left border's gray column runs on a pixel past the
// bottom band. The band is still the box's: the board is read as the copy
// itself reads, not said to be hidden.
TEST(RealShots, ABoardWhoseBorderRingsBelowItIsNotHidden) {
  const std::string name = "expert-midgame.s250.catrom.png";
  const std::optional<PictureRead> png = ReadPicture(ScaledCopy(name));
  ASSERT_TRUE(png);
  const std::optional<PictureRead> read = ReadPicture(ScaledCopy(name, 95));
  ASSERT_TRUE(read) << "no board found";
  ASSERT_EQ(read->geometry.cols, 30);
  ASSERT_EQ(read->geometry.rows, 16);
  for (int c = 1; c <= 30; ++c)
    for (int r = 1; r <= 16; ++r) {
      EXPECT_EQ(read->board.revealed(c, r), png->board.revealed(c, r)) << c << "," << r;
      EXPECT_EQ(read->board.clue(c, r), png->board.clue(c, r)) << c << "," << r;
    }
}

// A won expert board shrunk to 67 % by the triangle filter and saved as
// JPEG 70: the pixel above the border's corner is gray, so the box's top is
// a row above the border's band. The band's depth is measured where its
// gray begins, and the board is read as the capture itself reads.
TEST(RealShots, ABoardMeasuredFromARowAboveItsBorderIsRead) {
  const std::vector<Image> capture = DataFrames("expert-won-win10.png");
  ASSERT_FALSE(capture.empty());
  const std::optional<PictureRead> original = ReadPicture(capture.front());
  ASSERT_TRUE(original);
  ExpectReadAsThePngOrUnread(ScaledCopy("expert-won-win10.s67.triangle.png", 70), *original);
}

TEST(RealShots, TheWindows10CaptureOfTheWindowAsItStandsIsLocated) {
  // The window cropped from the desktop as Alt+PrintScreen gives it: the
  // Windows 10 title bar puts the board 5 pixels lower than layout 98.
  Image screen = Frames("Sorearu__MinesweeperBot__Screenshot@8970f9f.png").front();
  Image window(510, 372);
  window.Blit(screen, 0, 0);
  const std::optional<PictureRead> read = ReadPicture(window);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->geometry.found, GeometryFound::kLocated);
  EXPECT_EQ(read->geometry.CellCorner(1, 1), (Point{15, 101}));
  EXPECT_TRUE(read->geometry.exactArt);
  EXPECT_TRUE(read->messages.empty());
}

// The Windows 2000 desktop, at 1x and as published at 2x: the taskbar hides
// the front board's last two rows, so it is seen but not read.
TEST(RealShots, TheBoardUnderTheTaskbarIsSeenButNotRead) {
  for (const char* file : {"AlexAegis__minesweeper__w2k-comparison.1x-derived.png",
                           "AlexAegis__minesweeper__w2k-comparison.png"}) {
    const BoardSearch search = FindBoard(Frames(file).front(), {98, 2000});
    EXPECT_FALSE(search.geometry) << file;
    EXPECT_GE(search.unread.hiddenBelow, 1) << file;
  }
}

// At its size and scaled: smoothing blurs the shown mines' white gleam,
// but their black balls are still the game's, and the mine that was hit,
// on red darkened towards maroon, ends the read.
TEST(RealShots, TheXpGamesLostBoardIsSeenAsLostAtEveryScale) {
  const Image still = Frames("Sorearu__MinesweeperBot__Screenshot@90b2a93.png").front();
  const struct {
    double scale;
    ScaleFilter filter;
  } scalings[] = {
      {1.0, ScaleFilter::kNearest}, {1.25, ScaleFilter::kSmooth},
      {1.75, ScaleFilter::kSmooth}, {3.0, ScaleFilter::kSmooth},  // 4098 pixels wide, cells of 60
      {0.5, ScaleFilter::kNearest}, {0.54, ScaleFilter::kSmooth}};
  for (const auto& s : scalings) {
    SCOPED_TRACE(s.scale);
    const std::optional<PictureRead> read =
        ReadPicture(s.scale == 1.0 ? still : ScaleImage(still, s.scale, s.filter));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->geometry.cols, 30);
    EXPECT_TRUE(read->board.gameOver);
  }
}

TEST(RealShots, EveryFrameOfARecordedGameAgreesWithItsEnd) {
  // The screen recording shows the pointer over 213 cells of its frames. A
  // cell it covers is read from what it leaves in sight; where that could be
  // more than one art (a blank's ink points, a digit's colour covered) the
  // cell is reported as unread (in one message) and left closed, never
  // guessed. That leaves 8 cells of the recording.
  const struct {
    const char* file;
    std::size_t frames;
    int mostUnread;
  } recordings[] = {
      {"JonathanNiehenke__Inspector-Bot__Expert.gif", 68, 0},
      {"JonathanNiehenke__Inspector-Bot__Custom.gif", 63, 0},
      {"pdulvp__winmine-solver__solver.gif", 252, 8},
  };
  for (const auto& recording : recordings) {
    SCOPED_TRACE(recording.file);
    const std::vector<Image> frames = Frames(recording.file);
    ASSERT_EQ(frames.size(), recording.frames);
    const std::optional<PictureRead> won = ReadPicture(frames.back());
    ASSERT_TRUE(won);
    std::optional<PictureRead> before;
    int unread = 0;
    for (std::size_t i = 0; i < frames.size(); ++i) {
      SCOPED_TRACE("frame " + std::to_string(i));
      const std::optional<PictureRead> read = ReadPicture(frames[i]);
      ASSERT_TRUE(read);
      ASSERT_EQ(read->geometry, won->geometry);
      EXPECT_LE(read->messages.size(), 1u);
      for (int c = 1; c <= read->geometry.cols; ++c)
        for (int r = 1; r <= read->geometry.rows; ++r) unread += Unread(*read, c, r);
      EXPECT_FALSE(read->board.gameOver);
      EXPECT_TRUE(NumbersCountTheMines(read->board, won->board));
      if (before)
        for (int c = 1; c <= read->geometry.cols; ++c)
          for (int r = 1; r <= read->geometry.rows; ++r)
            if (before->board.revealed(c, r) && !Unread(*read, c, r)) {
              EXPECT_TRUE(read->board.revealed(c, r)) << c << "," << r;
              EXPECT_EQ(read->board.clue(c, r), before->board.clue(c, r)) << c << "," << r;
            }
      before = read;
    }
    EXPECT_LE(unread, recording.mostUnread);
  }
}

}  // namespace
}  // namespace quibra
