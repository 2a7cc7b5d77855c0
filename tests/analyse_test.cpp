/*
 * Runs the picture analysis and the option parsers through their entry points and checks return
 * values, printed text and JSON. Most pictures are painted from a known position, written to a
 * temporary directory by the fixture and passed to RunAnalyse by path, so one run covers reading,
 * recognising, solving and printing; some tests use stored captures instead. Small boards have
 * probabilities that can be worked out by hand, while large random ones check rules that hold for
 * any cell. A return of 0 means an answer was given, 2 that the input was refused.
 */
#include "app/analyse.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <random>
#include <sstream>

#include "image/image_file.h"
#include "painter/game_painter.h"
#include "support/random_position.h"

namespace quibra {
namespace {

// Taking a vector by value lets the tests write the arguments as a braced list.
bool Parse(std::vector<std::string_view> args, AnalyseOptions& options, std::string& error) {
  return ParseAnalyseOptions(args, options, error);
}

TEST(AnalyseOptions, ParsesEveryOption) {
  AnalyseOptions o;
  std::string error;
  ASSERT_TRUE(Parse({"pic.png", "--layout", "2000", "--mines", "abc", "--limit", "0", "--deep",
                     "--cancel-warnings", "--json", "--out", "x.png"},
                    o, error))
      << error;
  EXPECT_EQ(o.picture, "pic.png");
  EXPECT_EQ(o.layout, 2000);
  // The total stays text and is not checked while parsing, so even "abc" is accepted here; whether
  // it fits the board is found out by the analysis.
  EXPECT_EQ(o.mines, "abc");
  EXPECT_EQ(o.limit, 0);
  EXPECT_TRUE(o.deep && o.cancelWarnings && o.json);
  EXPECT_EQ(o.out, "x.png");
  AnalyseOptions defaults;
  ASSERT_TRUE(Parse({"p.bmp"}, defaults, error));
  EXPECT_EQ(defaults.layout, 98);
  EXPECT_EQ(defaults.mines, "") << "the total the game shows";
  EXPECT_EQ(defaults.limit, 10);
  EXPECT_FALSE(defaults.out.has_value());
}

TEST(AnalyseOptions, RefusesBadArguments) {
  // The first two lack a picture and the third has two. 95 is not an accepted layout, 40000
  // exceeds the 16-bit maximum of 32767, 3.5 is not whole, and the last two are an option without
  // its value and an unknown option.
  const std::vector<std::vector<std::string_view>> cases = {
      {},
      {"--json"},
      {"a.png", "b.png"},
      {"a.png", "--layout", "95"},
      {"a.png", "--limit", "ten"},
      {"a.png", "--limit", "40000"},
      {"a.png", "--limit", "3.5"},
      {"a.png", "--limit"},
      {"a.png", "--frobnicate"},
  };
  for (const auto& args : cases) {
    AnalyseOptions o;
    std::string error;
    // The empty case has no last argument, and back() on an empty vector is undefined, hence the
    // substitute text.
    EXPECT_FALSE(Parse(args, o, error)) << (args.empty() ? "(none)" : args.back());
    EXPECT_FALSE(error.empty());
  }
}

// The cells of an analyse JSON line: (col, row, open, clue, mark, mineProb).
struct JsonCell {
  int col, row;
  bool open;
  // A mark of 0 means no verdict and -1 a mine.
  int clue, mark;
  // -1 stands for no probability, as for open cells.
  double prob;
};
// Collects the entries of the "cells" array in the order printed. Without that key the result is
// empty, and an entry that does not parse ends the list early, so callers check the size before
// they rely on the contents.
std::vector<JsonCell> CellsOf(const std::string& json) {
  std::vector<JsonCell> cells;
  std::size_t at = json.find("\"cells\":[");
  if (at == std::string::npos) return cells;
  // Steps over the nine characters of the key, its colon and the opening bracket, to the first
  // entry.
  at += 9;
  while (json[at] == '[' || json[at] == ',') {
    if (json[at] == ',') ++at;
    JsonCell c{};
    // Room for "false", the longer of the two words, and its terminator; the width 5 in the format
    // keeps sscanf within it.
    char open[6] = {};
    if (std::sscanf(json.c_str() + at, "[%d,%d,%5[a-z],%d,%d,%lf]", &c.col, &c.row, open, &c.clue,
                    &c.mark, &c.prob) != 6)
      break;
    c.open = std::string(open) == "true";
    cells.push_back(c);
    // Moves just past this entry's bracket, to a comma before the next entry or to the bracket
    // that closes the array and ends the loop.
    at = json.find(']', at) + 1;
  }
  return cells;
}

// Gives each test its own directory, removed again afterwards, and keeps what the latest run wrote
// to its two streams.
class AnalyseFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the path, so tests of this fixture running at the same time in
    // separate processes do not touch each other's files.
    dir_ = std::filesystem::temp_directory_path() /
           ("quibra-analyse-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string Write(const std::string& name, const Image& img) {
    std::string path = (dir_ / name).string(), error;
    // EXPECT rather than ASSERT, because ASSERT returns without a value and so cannot stand in a
    // function that returns a string.
    EXPECT_TRUE(WritePictureFile(path, img, error)) << error;
    return path;
  }
  // The views do not own their text. A temporary such as the result of Write lives until the full
  // expression ends, which is long enough for the call.
  int Run(std::vector<std::string_view> args) {
    // Without clearing, a check could match text left by an earlier run in the same test.
    out_.str("");
    err_.str("");
    return RunAnalyse(args, out_, err_);
  }
  std::filesystem::path dir_;
  std::ostringstream out_, err_;
};

TEST_F(AnalyseFiles, PrintsTheStatusLineAndWritesTheAnnotatedPicture) {
  std::mt19937 rng(5);
  test::RandomPosition p = test::MakeRandomPosition(rng, 30, 16, 99, 3);
  const std::string pic = Write("game.png", PaintGame(p.Picture(false), 98));
  const std::string out = (dir_ / "annotated.png").string();
  ASSERT_EQ(Run({pic, "--out", out}), 0) << err_.str();
  // rfind with position 0 can match only at the start, so a result of 0 means "begins with".
  EXPECT_EQ(out_.str().rfind("確定地雷:", 0), 0u) << out_.str();
  Image annotated;
  std::string error;
  ASSERT_TRUE(ReadImageFile(out, annotated, error)) << error;
  // The annotated picture keeps the whole window's size, not just the board's: 30 columns of 16
  // pixels take 480 of the 510.
  EXPECT_EQ(annotated.Width(), 510);
  EXPECT_EQ(annotated.Height(), 367);
}

TEST_F(AnalyseFiles, JsonListsCellsBoxesAndCircles) {
  // Two cells beside a 1 at the board's top-left corner; the rest closed.
  GamePicture pic(3, 2);
  // The 1 at (2, 1) touches all five closed cells of this 3 x 2 board, so with one mine in total
  // each has a chance of 1/5 = 0.2.
  pic.At(2, 1) = {CellLook::Open, 1};
  const std::string path = Write("small.png", PaintGame(pic, 98));
  ASSERT_EQ(Run({path, "--json", "--mines", "1"}), 0) << err_.str();
  const std::string json = out_.str();
  EXPECT_EQ(
      json.rfind("{\"cols\":3,\"rows\":2,\"layout\":98,\"changed\":true,\"gameOver\":false,", 0),
      0u)
      << json;
  // Cells in cell-number order: (1,1), (1,2), (2,1) ...
  EXPECT_NE(json.find("\"cells\":[[1,1,false,0,0,0.200000],[1,2,false,0,0,0.200000],"
                      "[2,1,true,1,0,-1.000000]"),
            std::string::npos)
      << json;
  // A chance of 0.2 decides no cell, so there are circles but no boxes.
  EXPECT_NE(json.find("\"boxes\":[]"), std::string::npos);
  EXPECT_NE(json.find("\"circles\":[[1,1,"), std::string::npos);
  EXPECT_NE(json.find("\"deepOffered\":false"), std::string::npos);
}

TEST_F(AnalyseFiles, ExactModeGivesEveryCellItsValueAndTheRecommendedClick) {
  // A 1 in the corner with three closed cells beside it, four others apart.
  GamePicture pic(4, 2);
  pic.At(1, 1) = {CellLook::Open, 1};
  const std::string path = Write("small.png", PaintGame(pic, 98));
  ASSERT_EQ(Run({path, "--json", "--mines", "2"}), 0) << err_.str();
  EXPECT_EQ(out_.str().find("recommended"), std::string::npos) << "only in exact mode";

  // Two mines: one of the three beside the 1, one of the four apart.
  ASSERT_EQ(Run({path, "--json", "--mines", "2", "--exact"}), 0) << err_.str();
  // The 3 x 4 = 12 arrangements are equally likely. A cell beside the 1 is mined in 4 of them
  // (0.333333), a cell apart in 3 (0.250000).
  const std::string json = out_.str();
  EXPECT_NE(json.find("\"cells\":[[1,1,true,1,0,-1.000000],[1,2,false,0,0,0.333333],"
                      "[2,1,false,0,0,0.333333],[2,2,false,0,0,0.333333],"
                      "[3,1,false,0,0,0.250000],[3,2,false,0,0,0.250000],"
                      "[4,1,false,0,0,0.250000],[4,2,false,0,0,0.250000]]"),
            std::string::npos)
      << json;
  // The guess goes to one of the safer four, under its own key.
  const std::string key = "\"recommended\":{\"col\":";
  const std::size_t at = json.find(key);
  ASSERT_NE(at, std::string::npos) << json;
  EXPECT_NE(json.find(",\"safe\":false,\"mineProb\":0.250000}", at), std::string::npos) << json;
  // The character after the key is the column's first digit. The four cells apart lie in columns 3
  // and 4, and any of them is as good a guess, so the test accepts each.
  EXPECT_GE(json[at + key.size()], '3') << json;
  ASSERT_EQ(Run({path, "--mines", "2", "--exact"}), 0) << err_.str();
  // Seven of the eight cells are closed and none has a verdict.
  EXPECT_EQ(out_.str().rfind("確定地雷: 0のこり 7ます  次: (", 0), 0u) << out_.str();
  EXPECT_NE(out_.str().find(") 25%\n"), std::string::npos) << out_.str();

  // A lost game: no click, not the first click of a fresh board.
  GamePicture lost(4, 2);
  lost.At(1, 1) = {CellLook::Open, 1};
  lost.At(2, 2) = {CellLook::Exploded, 0};
  lost.face = Face::Lost;
  ASSERT_EQ(Run({Write("lost.png", PaintGame(lost, 98)), "--json", "--mines", "2", "--exact"}), 0)
      << err_.str();
  EXPECT_NE(out_.str().find("\"gameOver\":true"), std::string::npos) << out_.str();
  EXPECT_NE(out_.str().find("\"recommended\":null"), std::string::npos) << out_.str();

  // A total the board cannot hold: said, and no click.
  ASSERT_EQ(Run({path, "--json", "--mines", "9", "--exact"}), 0) << err_.str();
  EXPECT_NE(out_.str().find("\"recommended\":null"), std::string::npos) << out_.str();
  EXPECT_NE(out_.str().find(kTotalMisfitText), std::string::npos) << out_.str();
}

TEST_F(AnalyseFiles, MessagesGoToStandardErrorAndJson) {
  // One row of seven groups ".1." side by side: 14 cells that no rule
  // decides, so limit 0 with threshold 0 gives the first warning; Cancel
  // answers it.
  const std::string row = ".1..1..1..1..1..1..1.";
  // Each 1 has two closed neighbours and exactly one mine between them. The groups do not touch,
  // so nothing links one pair to the next and all 14 cells stay open to either verdict.
  GamePicture pic(static_cast<int>(row.size()), 1);
  // Board columns count from 1, string positions from 0.
  for (int c = 1; c <= pic.cols; ++c)
    if (row[static_cast<std::size_t>(c - 1)] != '.')
      pic.At(c, 1) = {CellLook::Open, row[static_cast<std::size_t>(c - 1)] - '0'};
  const std::string path = Write("strip.png", PaintGame(pic, 98));
  ASSERT_EQ(Run({path, "--limit", "0", "--cancel-warnings", "--json"}), 0);
  // The number in the warning is the count of undecided cells. The message goes to standard error,
  // which leaves standard output as pure JSON, and appears in the JSON too.
  EXPECT_EQ(err_.str(), "死ぬほど時間かかるよ ; 14\n");
  EXPECT_NE(out_.str().find("\"messages\":[\"死ぬほど時間かかるよ ; 14\"]"), std::string::npos);
}

TEST_F(AnalyseFiles, LocatesTheBoardOfARealCaptureAndReadsEveryFrameOfARecording) {
  // The Windows 10 window as it stands: its board 5 pixels below layout 98.
  Image screen;
  std::string error;
  ASSERT_TRUE(ReadImageFile(
      std::string(QUIBRA_REALSHOTS) + "/Sorearu__MinesweeperBot__Screenshot@8970f9f.png", screen,
      error));
  // Five rows more than the 367 of a layout 98 window of this board size, to hold the board that
  // lies 5 pixels lower. Blit at (0, 0) keeps the top-left part of the capture.
  Image window(510, 372);
  window.Blit(screen, 0, 0);
  const std::string pic = Write("win10.png", window);
  ASSERT_EQ(Run({pic, "--json"}), 0) << err_.str();
  EXPECT_TRUE(err_.str().empty()) << err_.str();
  // The located origin has y = 101, which is the 96 of layout 98 plus those 5 pixels.
  for (const char* part : {"\"status\":\"確定地雷: 99のこり 0ます\"",
                           "\"geometry\":{\"origin\":[15,101],\"pitch\":16,\"cols\":30,\"rows\":16,"
                           "\"found\":\"located\",\"boardsFound\":1,\"art\":\"game\"}"})
    EXPECT_NE(out_.str().find(part), std::string::npos) << part << " in " << out_.str();
  // Forced to the fixed layout, the cells lie 5 pixels off: refused, not misread.
  EXPECT_EQ(Run({pic, "--layout", "98"}), 2);
  EXPECT_NE(err_.str().find("do not look like the game's"), std::string::npos) << err_.str();

  const std::string gif =
      std::string(QUIBRA_REALSHOTS) + "/JonathanNiehenke__Inspector-Bot__Custom.gif";
  ASSERT_EQ(Run({gif, "--frame", "all", "--mines", "36"}), 0) << err_.str();
  const std::string lines = out_.str();
  // One line for each frame. Frames count from 0, so the last of the 63 is frame 62 and asking for
  // frame 63 is refused.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 63);
  EXPECT_NE(out_.str().find("frame 62: 確定地雷: 36のこり 0ます\n"), std::string::npos);
  // A frame that repeats the one before gets its answer again, said once.
  EXPECT_NE(err_.str().find("is the same picture as frame"), std::string::npos) << err_.str();
  EXPECT_EQ(Run({gif, "--frame", "63"}), 2);
  EXPECT_NE(err_.str().find("has 63 frames, no frame 63"), std::string::npos) << err_.str();
  // A picture with no board in it is refused.
  EXPECT_EQ(Run({Write("grey.png", Image(510, 367, Rgb(192, 192, 192)))}), 2);
  EXPECT_NE(err_.str().find("no board of the game found"), std::string::npos) << err_.str();
}

// Whatever the mine total and the limit, a cell has a probability within 0..1
// or none (-1), an undecided cell is never 0 or 1, and a total that fits no
// arrangement is named.
TEST_F(AnalyseFiles, ProbabilitiesAreProbabilitiesWhateverTheTotal) {
  std::mt19937 rng(14);
  const test::RandomPosition p = test::MakeRandomPosition(rng, 30, 16, 99, 2);
  const std::string pic = Write("mid.png", PaintGame(p.Picture(false), 98));
  // `fits` tells whether the total can be met. 0 fails because the open numbers need mines, and
  // 480 because some of the 480 cells are open. An unreadable total such as "abc" counts as a
  // misfit too; it does not fall back to the total shown in the picture. No case makes the run
  // itself fail.
  struct Case {
    const char* mines;
    bool fits;
  } cases[] = {{"99", true},  {"40", true},  {"0", false},   {"abc", false},
               {"-5", false}, {"-0", false}, {"480", false}, {"1e300", false}};
  for (const Case& c : cases)
    for (const char* limit : {"10", "1"}) {
      ASSERT_EQ(Run({pic, "--mines", c.mines, "--limit", limit, "--json"}), 0) << err_.str();
      const std::string json = out_.str();
      const std::vector<JsonCell> cells = CellsOf(json);
      // This must come before the loop: CellsOf stops at an entry it cannot read, and a short list
      // would let the checks pass on the rest unseen.
      ASSERT_EQ(cells.size(), 480u) << c.mines;
      for (const JsonCell& cell : cells) {
        EXPECT_TRUE(cell.prob == -1 || (cell.prob >= 0 && cell.prob <= 1))
            << c.mines << " " << limit << " (" << cell.col << ", " << cell.row << ") " << cell.prob;
        // Exactly 0 or 1 would be a verdict and belongs with a mark. The value -1 passes here,
        // since a total that does not fit gives no probabilities.
        if (cell.mark == 0 && !cell.open) {
          EXPECT_TRUE(cell.prob != 0 && cell.prob != 1) << c.mines << " " << limit;
        }
      }
      EXPECT_NE(json.find(c.fits ? "\"note\":\"\"" : "\"note\":\"地雷の総数が盤面に合いません\""),
                std::string::npos)
          << c.mines << " " << limit;
      EXPECT_NE(json.find(std::string("\"totalFits\":") + (c.fits ? "true" : "false")),
                std::string::npos);
    }
}

// A number that cannot hold (painted wrong, as a misread gives it) is named:
// nothing is boxed or circled, no cell has a probability.
TEST_F(AnalyseFiles, AContradictionIsNamedAndDecidesNothing) {
  std::mt19937 rng(14);
  const test::RandomPosition p = test::MakeRandomPosition(rng, 30, 16, 99, 2);
  GamePicture pic = p.Picture(false);
  // Cells count from 1, so column 0 means "not found yet". Both loop conditions test it, which
  // stops the search at the first 1.
  CellPos wrong{};
  for (int c = 1; c <= 30 && wrong.col == 0; ++c)
    for (int r = 1; r <= 16 && wrong.col == 0; ++r)
      if (p.IsOpen(c, r) && p.Number(c, r) == 1) {
        pic.At(c, r).number = 8;  // far more mines than closed cells around it
        wrong = {c, r};
      }
  // A position without an open 1 would leave the picture unchanged and the rest of the test
  // without meaning.
  ASSERT_NE(wrong.col, 0);
  ASSERT_EQ(Run({Write("wrong.png", PaintGame(pic, 98)), "--json"}), 0) << err_.str();
  const std::string json = out_.str();
  EXPECT_NE(json.find("\"contradiction\":true,\"conflictingNumbers\":[[" +
                      std::to_string(wrong.col) + "," + std::to_string(wrong.row) + "]]"),
            std::string::npos)
      << json;
  EXPECT_NE(json.find("\"note\":\"盤面が矛盾しています\""), std::string::npos);
  EXPECT_NE(json.find("\"boxes\":[],\"circles\":[]"), std::string::npos);
  for (const JsonCell& cell : CellsOf(json)) EXPECT_EQ(cell.prob, -1);
  // Without --json the note follows the status line in brackets.
  ASSERT_EQ(Run({Write("wrong.png", PaintGame(pic, 98))}), 0);
  // No cell gets a mark, so all closed cells count as remaining: 480 less 37 open ones is 443.
  EXPECT_EQ(out_.str(), "確定地雷: 0のこり 443ます  (盤面が矛盾しています)\n");
}

// A finished board is written as read, and says that it is finished.
TEST_F(AnalyseFiles, AFinishedBoardIsWrittenAsRead) {
  ASSERT_EQ(Run({std::string(QUIBRA_TEST_DATA) + "/expert-won-win10.png", "--json"}), 0)
      << err_.str();
  const std::string json = out_.str();
  EXPECT_NE(json.find("\"finished\":true"), std::string::npos);
  const std::vector<JsonCell> cells = CellsOf(json);
  ASSERT_EQ(cells.size(), 480u);
  EXPECT_EQ(std::count_if(cells.begin(), cells.end(), [](const JsonCell& c) { return c.open; }),
            480 - 99);
  // All 99 closed cells carry the mine mark, which together with the open ones leaves nothing
  // undecided.
  EXPECT_EQ(
      std::count_if(cells.begin(), cells.end(), [](const JsonCell& c) { return c.mark == -1; }),
      99);
}

TEST_F(AnalyseFiles, RefusesPicturesThatGiveNoBoard) {
  // The widths follow 30 + 16 for each column: 526 gives 31 columns, 30 gives none, and 511 fits
  // no whole number. The other two cases have a usable width but too many rows or a negative
  // number of them.
  struct Case {
    int w, h, layout;
    const char* says;
  } cases[] = {
      {526, 367, 98, "31 x 16 cells"},   {510, 520, 98, "30 x 26 cells"},
      {30, 367, 98, "0 x 16 cells"},     {510, 90, 2000, "30 x -1 cells"},
      {511, 367, 98, "511 pixels wide"},
  };
  for (const Case& c : cases) {
    // The same file is overwritten for each case, so it has to be written before each run.
    const std::string path = Write("odd.png", Image(c.w, c.h, 0));
    const std::string layout = std::to_string(c.layout);
    EXPECT_EQ(Run({path, "--layout", layout}), 2) << c.w << "x" << c.h;
    EXPECT_NE(err_.str().find(c.says), std::string::npos) << err_.str();
    // A refusal prints nothing to standard output, so a reader of that stream never gets half an
    // answer.
    EXPECT_TRUE(out_.str().empty());
  }
  EXPECT_EQ(Run({(dir_ / "missing.png").string()}), 2);
  EXPECT_NE(err_.str().find("cannot open"), std::string::npos);
}

}  // namespace
}  // namespace quibra

#include "app/demo.h"

namespace quibra {
namespace {

TEST(DemoOptions, ParsesAndRefuses) {
  DemoOptions o;
  std::string error;
  // --exact stands alone between the pairs, which checks that it does not swallow the option after
  // it.
  const std::vector<std::string_view> good = {
      "--level", "beginner", "--seed", "7",       "--games",   "3", "--threshold", "30", "--frames",
      "f",       "--out",    "x.png",  "--exact", "--threads", "2"};
  ASSERT_TRUE(ParseDemoOptions(good, o, error)) << error;
  EXPECT_EQ(o.level, "beginner");
  EXPECT_EQ(o.seed, 7u);
  EXPECT_EQ(o.games, 3);
  EXPECT_EQ(o.threshold, 30);
  EXPECT_EQ(o.framesDir, "f");
  EXPECT_EQ(o.out, "x.png");
  EXPECT_TRUE(o.exact);
  EXPECT_EQ(o.threads, 2);
  // These are an unknown level, a negative seed, counts of 0, a threshold above the 16-bit maximum
  // of 32767, a missing value, an unknown option and a stray argument.
  const std::vector<std::vector<std::string_view>> bad = {
      {"--level", "hard"}, {"--seed", "-1"},      {"--games", "0"}, {"--threshold", "40000"},
      {"--games"},         {"--frobnicate", "1"}, {"extra"},        {"--threads", "0"},
  };
  for (const auto& args : bad) {
    DemoOptions d;
    // args[0] exists because none of these cases is empty.
    EXPECT_FALSE(ParseDemoOptions(args, d, error)) << args[0];
  }
}

}  // namespace
}  // namespace quibra
