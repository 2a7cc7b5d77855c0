// The command-line tools fail honestly: every refusal and every write failure
// gives a non-zero exit code and a reason, and nothing blocks.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "app/analyse.h"
#include "app/demo.h"
#include "board/geometry.h"
#include "image/bmp.h"
#include "image/image_file.h"
#include "painter/game_painter.h"
#include "support/random_position.h"

namespace quibra {
namespace {

// An output stream whose every write fails, as standard output on a full disk.
class FailingBuffer : public std::streambuf {
 protected:
  // The buffer has no put area, so a single character lands here, and end-of-file makes the stream
  // set its bad bit.
  int_type overflow(int_type) override { return traits_type::eof(); }
  // Longer text comes this way. Reporting zero characters taken makes the insertion fail too.
  std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

// Gives each test a folder of its own holding one readable picture, board.png, and runs the tools
// in-process through Tool, so that exit codes and both output streams can be compared as values.
class ToolFailures : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together keep tests that run at the same time out of each other's
    // folders.
    dir_ = std::filesystem::temp_directory_path() /
           ("quibra-tools-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
    // The fixed seed paints the same position for every test.
    std::mt19937 rng(5);
    const test::RandomPosition p = test::MakeRandomPosition(rng, 9, 9, 10, 2);
    board_ = Path("board.png");
    std::string error;
    // A fatal failure here makes GoogleTest skip the test body, so no test runs without its
    // picture.
    ASSERT_TRUE(WritePictureFile(board_, PaintGame(p.Picture(false), 98), error)) << error;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  struct Run {
    int code;
    std::string out, err;
  };
  // The first word picks the tool: "demo" runs the demo, any other word the analysis. With
  // failingOut given, the tool writes there and the returned out stays empty, while err is still
  // collected.
  static Run Tool(const std::vector<std::string>& words, std::ostream* failingOut = nullptr) {
    std::ostringstream out, err;
    const std::string_view tool = words.front();
    // These views point into the strings of words, which outlive the call.
    const std::vector<std::string_view> args(words.begin() + 1, words.end());
    std::ostream& o = failingOut ? *failingOut : out;
    const int code = tool == "demo" ? RunDemo(args, o, err) : RunAnalyse(args, o, err);
    return {code, out.str(), err.str()};
  }

  std::filesystem::path dir_;
  std::string board_;
};

TEST_F(ToolFailures, RefusalsAndWriteFailuresSayWhyAndExitNonZero) {
  const std::string fifo = Path("fifo.png"), plain = Path("plain.txt");
  // Nobody opens the other end of this pipe, so a tool that simply opened it would hang the test
  // instead of failing it.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // The temporary stream closes at the end of the statement, so the text is on disk before a case
  // reads it.
  std::ofstream(plain) << "not a picture";
  struct Case {
    std::vector<std::string> args;
    int code;
    const char* says;
  };
  // Code 2 goes with unreadable input pictures and refused values of --limit or --out, code 1 with
  // places the output cannot go, an empty --frames name included. The text is looked for anywhere
  // in the error output, so a path may stand before it.
  const Case cases[] = {
      {{"analyse", fifo}, 2, "not a regular file"},
      {{"analyse", dir_.string()}, 2, "is a folder"},
      {{"analyse", Path("missing.png")}, 2, "missing.png: No such file or directory"},
      {{"analyse", plain}, 2, "not a BMP, PNG, GIF or JPEG file"},
      {{"analyse", board_, "--limit", "-5"}, 2, "--limit must be a whole number from 0"},
      {{"analyse", board_, "--out", Path("x.gif")}, 2, "--out must name a .png or .bmp file"},
      {{"analyse", board_, "--out", Path("missing/x.png")}, 1, "missing does not exist"},
      {{"analyse", board_, "--out", plain + "/x.png"}, 1, "plain.txt does not exist"},
      // Outputs are refused as inputs are, before any work: a pipe would block.
      {{"analyse", board_, "--out", fifo}, 1, "not a regular file"},
      {{"analyse", board_, "--out", dir_.string() + "/"}, 2, "must name a .png or .bmp"},
      {{"demo", "--out", fifo}, 1, "not a regular file"},
      {{"demo", "--frames", fifo}, 1, "Not a directory"},
      {{"demo", "--games", "100000", "--out", Path("missing/x.png")}, 1, "missing does not exist"},
      {{"demo", "--frames", ""}, 1, "--frames needs a folder name"},
      {{"demo", "--frames", plain + "/frames"}, 1, "Not a directory"},
      {{"demo", "--out", "demo.jpg"}, 2, "--out must name a .png or .bmp file"},
      {{"demo", "--level", "beginner", "--out", Path("missing/x.png")}, 1, "does not exist"},
  };
  for (const Case& c : cases) {
    const Run run = Tool(c.args);
    EXPECT_EQ(run.code, c.code) << c.args[1];
    EXPECT_NE(run.err.find(c.says), std::string::npos) << c.args[1] << ": " << run.err;
  }
}

TEST_F(ToolFailures, AFailedStandardOutputIsAFailure) {
  FailingBuffer buffer;
  std::ostream failing(&buffer);
  // The first list names its type because the braced ones after it have none from which the loop
  // could deduce an element type.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"analyse", board_},
                                               {"analyse", board_, "--json"},
                                               {"analyse", "--help"},
                                               {"demo", "--help"}}) {
    const Run run = Tool(args, &failing);
    // The error state stays on a stream until cleared. Without this the next tool would start on a
    // stream that had already failed, and its own write would go untested.
    failing.clear();
    EXPECT_EQ(run.code, 1) << args[1];
    EXPECT_NE(run.err.find("cannot write the standard output"), std::string::npos) << run.err;
  }
}

TEST_F(ToolFailures, HelpPrintsTheUsageAndOutWritesTheTypeItsNameSays) {
  for (std::string tool : {"analyse", "demo"}) {
    const Run run = Tool({tool, "--help"});
    EXPECT_EQ(run.code, 0);
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // output begins with the usage line.
    EXPECT_EQ(run.out.rfind("usage: quibra " + tool, 0), 0u) << run.out;
  }
  for (const char* name : {"annotated.bmp", "annotated.BMP", "annotated.png"}) {
    ASSERT_EQ(Tool({"analyse", board_, "--out", Path(name)}).code, 0);
    std::ifstream file(Path(name), std::ios::binary);
    // Zeroed, so a missing or short file gives a mismatch, not stray bytes.
    char magic[2] = {};
    file.read(magic, 2);
    const bool bmp =
        std::string_view(name).ends_with("MP") || std::string_view(name).ends_with("mp");
    // A PNG file starts with byte 0x89 and then P. The hex escape ends by itself there, as P is no
    // hex digit.
    EXPECT_EQ(std::string(magic, 2), bmp ? "BM" : "\x89P") << name;
  }
}

// A picture of the game window with a small window in front of its board
// (a light-gray face under a navy title bar over cells (3, 3) to (6, 5)) is
// refused with the cells it hides, whether the board is looked for or taken
// at the layout's fixed place: the face is never read as open blank cells.
TEST_F(ToolFailures, AWindowInFrontOfTheBoardIsNamedAndNothingIsRead) {
  Image picture;
  std::string error;
  ASSERT_TRUE(ReadImageFile(board_, picture, error)) << error;
  const BoardGeometry g = BoardGeometry::Fixed(98, 9, 9);
  // The second corner belongs to the cell diagonally past (6, 5), so the two enclose columns 3 to
  // 6 and rows 3 to 5.
  const Point from = g.CellCorner(3, 3), to = g.CellCorner(7, 6);
  picture.FillRect(from.x + 3, from.y + 2, to.x - from.x - 6, to.y - from.y - 4,
                   Rgb(192, 192, 192));
  // Painted after the face, which would otherwise cover it. It starts 2 pixels into row 3 and is
  // 14 high, so with 16-pixel cells it ends where that row ends.
  picture.FillRect(from.x + 3, from.y + 2, to.x - from.x - 6, 14, Rgb(0, 0, 128));
  ASSERT_TRUE(WritePictureFile(Path("covered.png"), picture, error)) << error;
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"analyse", Path("covered.png")},
        {"analyse", Path("covered.png"), "--layout", "98"}}) {
    const Run run = Tool(args);
    // The word count tells the runs apart: 2 when the board is looked for, 4 with --layout.
    EXPECT_EQ(run.code, 2) << args.size();
    EXPECT_NE(run.err.find("a window hides cells (3, 3) to (6, 5): nothing read"),
              std::string::npos)
        << run.err;
    EXPECT_TRUE(run.out.empty()) << run.out;
  }
}

// Pictures in which no cell looks like the game's are refused, not read as a
// fresh board; a 16-bit bitmap of the game is read.
TEST_F(ToolFailures, NothingRecognisedIsNotABoard) {
  std::mt19937 rng(3);
  Image noise(254, 207);  // the size of a 9 x 9 board in layout 98
  for (int y = 0; y < noise.Height(); ++y)
    for (int x = 0; x < noise.Width(); ++x) noise.Set(x, y, static_cast<Colour>(rng() & 0xFFFFFF));
  std::string error;
  ASSERT_TRUE(WritePictureFile(Path("noise.png"), noise, error));
  ASSERT_TRUE(WritePictureFile(Path("solid.png"), Image(254, 207, Rgb(20, 200, 40)), error));
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  // Without --layout the search itself fails. With it the place is given, so the look of the cells
  // must cause the refusal, even for a real game picture read at another layout's place.
  const Case cases[] = {
      {{"analyse", Path("noise.png")}, "no board of the game found"},
      {{"analyse", Path("noise.png"), "--layout", "98"}, "do not look like the game's"},
      {{"analyse", Path("solid.png"), "--layout", "98"}, "do not look like the game's"},
      {{"analyse", board_, "--layout", "2000"}, "do not look like the game's"},
  };
  for (const Case& c : cases) {
    const Run run = Tool(c.args);
    EXPECT_EQ(run.code, 2) << c.args[1];
    EXPECT_NE(run.err.find(c.says), std::string::npos) << c.args[1] << ": " << run.err;
    EXPECT_TRUE(run.out.empty()) << run.out;
  }
  // The same board as a 16-bit (5-5-5) bitmap, as a desktop in 16-bit colour
  // captures it: read as the 24-bit one is.
  Image board;
  ASSERT_TRUE(ReadImageFile(board_, board, error)) << error;
  std::vector<std::uint8_t> bmp = {'B', 'M'};
  // Bitmap rows are padded to a multiple of 4 bytes: a width of 5 needs 10 bytes and takes (10 +
  // 3) / 4 * 4 = 12.
  const int w = board.Width(), h = board.Height(), stride = (w * 2 + 3) / 4 * 4;
  // Appends v with its low byte first. Bytes past the fourth are zero, which also avoids shifting
  // a 32-bit value by 32 or more.
  auto put = [&bmp](std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
      bmp.push_back(i < 4 ? static_cast<std::uint8_t>(v >> (8 * i)) : 0);
  };
  // With the two letters this makes the 14-byte file header: file size, reserved zero, and pixels
  // starting at 14 + 40 = 54.
  put(54 + stride * h, 4), put(0, 4), put(54, 4);
  // The 40-byte info header. Compression 0 at 16 bits per pixel means 5-5-5, and a positive height
  // means the bottom row comes first, hence the downward loop.
  put(40, 4), put(w, 4), put(h, 4), put(1, 2), put(16, 2), put(0, 4), put(stride * h, 4);
  put(0, 16);
  for (int y = h - 1; y >= 0; --y) {
    for (int x = 0; x < w; ++x) {
      const Colour c = board.Sample(x, y);
      // Keeps the top five bits of each channel: gray 192 becomes 24 three times, packed as
      // 0x6318.
      put((RedOf(c) >> 3) << 10 | (GreenOf(c) >> 3) << 5 | BlueOf(c) >> 3, 2);
    }
    put(0, stride - 2 * w);
  }
  std::ofstream(Path("board16.bmp"), std::ios::binary)
      .write(reinterpret_cast<const char*>(bmp.data()), static_cast<std::streamsize>(bmp.size()));
  const Run wide = Tool({"analyse", board_}), narrow = Tool({"analyse", Path("board16.bmp")});
  EXPECT_EQ(narrow.code, 0) << narrow.err;
  // The whole report must match, so neither the lost low bits nor the file's name may show in it.
  EXPECT_EQ(narrow.out, wide.out);
}

}  // namespace
}  // namespace quibra
