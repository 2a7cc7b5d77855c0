// The whole program on the simulated desktop.
#include <gtest/gtest.h>

#include "app/analyse.h"
#include "app/simulated_run.h"
#include "board/geometry.h"
#include "gamelink/capture.h"
#include "gamelink/game_locator.h"
#include "ui/hover_inspector.h"
#include "ui/option_dialog.h"
#include "ui/pictures.h"

namespace quibra {
namespace {

using GameFile = SimulatedRunConfig::GameFile;

SimulatedRunConfig Config(GameFile file = GameFile::WindowsDir, bool running = false) {
  SimulatedRunConfig c;
  c.gameFile = file;
  c.gameRunning = running;
  return c;
}

// Whether two pictures agree on every pixel both have.
::testing::AssertionResult SameWhereBothDraw(const Image& a, const Image& b) {
  const int w = std::min(a.Width(), b.Width()), h = std::min(a.Height(), b.Height());
  if (w < 400 || h < 300) return ::testing::AssertionFailure() << "pictures too small";
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (a.Sample(x, y) != b.Sample(x, y))
        return ::testing::AssertionFailure() << "pixel " << x << "," << y << " differs";
  return ::testing::AssertionSuccess();
}

// What `quibra analyse` says of the picture the program last captured.
AnalyseResult AnalyseCapture(SimulatedRun& run) {
  AnalyseOptions options;
  options.layout = run.program->Board().layoutVer;
  options.mines = run.program->Main().txtAllMine->Text();
  options.limit = run.program->Board().slHold;
  AnalyseResult result;
  std::string error;
  EXPECT_TRUE(AnalysePicture(run.program->Main().picture1->Picture(), options, result, error)) << error;
  return result;
}

TEST(Program, StartUpStartsTheGameAndSolvesTheFirstPicture) {
  SimulatedRun run(Config());
  ASSERT_TRUE(run.Start());
  BoardState& b = run.program->Board();
  EXPECT_EQ(b.layoutVer, 98);
  EXPECT_EQ(b.gamePath, "C:\\WINDOWS\\Winmine.exe");
  ASSERT_EQ(run.desktop.startedPrograms.size(), 1u);
  EXPECT_EQ(b.hGame, run.gameWindow);
  EXPECT_EQ(b.slHold, 10);
  EXPECT_EQ(b.boardCols, 30);
  EXPECT_EQ(b.boardRows, 16);
  EXPECT_EQ(run.program->Main().label1->Text(), "確定地雷: 0のこり 480ます");
  EXPECT_TRUE(run.program->Main().timer2->Enabled());
  // The main window took the capture's size: 514 x 391 outer.
  EXPECT_EQ(run.program->Main().form->OuterWidth(), 514);
  EXPECT_EQ(run.program->Main().form->OuterHeight(), 391);
  EXPECT_EQ(run.program->Main().btnOption->Place().left, 514 - 46);
  EXPECT_EQ(run.program->Main().btnCalc->Place().width, 504);
}

TEST(Program, SolvePassMatchesAnalyseOnTheSamePicture) {
  SimulatedRun run(Config(GameFile::WindowsDir, true));
  ASSERT_TRUE(run.Start());
  EXPECT_TRUE(run.desktop.startedPrograms.empty()) << "the running game was found";
  run.ClickGameCell(10, 8);
  run.platform.QueueClick(*run.program->Main().btnCalc);
  ASSERT_TRUE(run.Advance(0));
  const AnalyseResult expected = AnalyseCapture(run);
  EXPECT_EQ(run.program->Main().label1->Text(), expected.status);
  EXPECT_TRUE(SameWhereBothDraw(run.program->Main().form->Drawing().Pixels(), expected.canvas.Pixels()));
  EXPECT_FALSE(expected.canvas.Shapes().empty());
  EXPECT_EQ(run.program->Board().mineProb, expected.board.mineProb);
}

}  // namespace
}  // namespace quibra
