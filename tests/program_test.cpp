// The whole program on the simulated desktop.
#include <gtest/gtest.h>

#include "app/analyse.h"
#include "app/simulated_run.h"
#include "board/geometry.h"
#include "gamelink/capture.h"
#include "gamelink/game_locator.h"
#include "ui/hover_inspector.h"
#include "ui/option_dialog.h"
#include "ui/overlay.h"
#include "ui/pictures.h"
#include "ui/prob_color.h"

namespace quibra {
namespace {

using GameFile = SimulatedRunConfig::GameFile;

SimulatedRunConfig Config(GameFile file = GameFile::WindowsDir, bool running = false) {
  SimulatedRunConfig c;
  c.gameFile = file;
  c.gameRunning = running;
  return c;
}

// What `quibra analyse --deep --limit 1` says of a picture: the deep pass with
// threshold 1.
AnalyseResult AnalyseDeep(const Image& picture) {
  AnalyseOptions deep;
  deep.deep = true;
  deep.limit = 1;
  AnalyseResult result;
  std::string error;
  EXPECT_TRUE(AnalysePicture(picture, deep, result, error)) << error;
  return result;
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

// What `quibra analyse` (with `--exact` when asked) says of the picture the
// program last captured.
AnalyseResult AnalyseLastCapture(SimulatedRun& run, bool exact = false) {
  AnalyseOptions options;
  options.exact = exact;
  options.layout = run.program->Link().layoutVer;
  options.mines = run.program->CurrentOptions().mineTotalText;
  options.limit = run.program->CurrentOptions().threshold;
  AnalyseResult result;
  std::string error;
  EXPECT_TRUE(AnalysePicture(run.program->CurrentSession().capture, options, result, error))
      << error;
  return result;
}

TEST(Program, StartUpStartsTheGameAndSolvesTheFirstPicture) {
  SimulatedRun run(Config());
  ASSERT_TRUE(run.Start());
  const BoardState& b = run.program->Board();
  EXPECT_EQ(run.program->Link().layoutVer, 98);
  EXPECT_EQ(run.program->Link().gamePath, "C:\\WINDOWS\\Winmine.exe");
  ASSERT_EQ(run.desktop.startedPrograms.size(), 1u);
  EXPECT_EQ(run.program->Link().gameWindow, run.gameWindow);
  EXPECT_EQ(run.program->CurrentOptions().threshold, 10);
  EXPECT_EQ(b.Cols(), 30);
  EXPECT_EQ(b.Rows(), 16);
  EXPECT_EQ(run.program->Main().statusLine->Text(), "確定地雷: 0のこり 480ます");
  EXPECT_TRUE(run.program->Main().autoTimer->Enabled());
  // The main window took the capture's size: its client area holds the
  // whole 510 x 367 picture.
  const toolkit::Form& form = *run.program->Main().form;
  EXPECT_EQ(form.ClientWidth(), 510);
  EXPECT_EQ(form.ClientHeight(), 367);
  EXPECT_EQ(run.program->Main().optionsButton->Place().left, form.OuterWidth() - 46);
  EXPECT_EQ(run.program->Main().solveButton->Place().width, form.OuterWidth() - 10);
}

TEST(Program, SolvePassMatchesAnalyseOnTheSamePicture) {
  SimulatedRun run(Config(GameFile::WindowsDir, true));
  ASSERT_TRUE(run.Start());
  EXPECT_TRUE(run.desktop.startedPrograms.empty()) << "the running game was found";
  run.ClickGameCell(10, 8);
  run.platform.QueueClick(*run.program->Main().solveButton);
  ASSERT_TRUE(run.Advance(0));
  const AnalyseResult expected = AnalyseLastCapture(run);
  EXPECT_EQ(run.program->Main().statusLine->Text(), expected.status);
  EXPECT_TRUE(
      SameWhereBothDraw(run.program->Main().form->Drawing().Pixels(), expected.canvas.Pixels()));
  EXPECT_FALSE(expected.canvas.Shapes().empty());
  EXPECT_EQ(run.program->Board().mineProb, expected.board.mineProb);
}

// A game position with some numbers: the first cells the player opens.
void OpenSome(SimulatedRun& run) {
  run.ClickGameCell(1, 1);
  run.ClickGameCell(30, 16);
  run.ClickGameCell(15, 8);
}

// Opens the options dialog, types `text` into its box `box` and saves with
// OK, at the next advance of the clock.
void TypeOption(SimulatedRun& run, const char* box, const std::string& text) {
  run.platform.QueueClick(*run.program->Main().optionsButton);
  run.platform.QueueTypingOn("optionsDialog", box, text);
  run.platform.QueueClickOn("optionsDialog", "okButton");
}

// Opens the first closed cell without a mine, in board order.
void OpenASafeCell(SimulatedRun& run) {
  const SimGame& game = *run.game;
  for (int c = 1; c <= game.Level().cols; ++c)
    for (int r = 1; r <= game.Level().rows; ++r)
      if (!game.IsOpen(c, r) && !game.IsMine(c, r)) return run.ClickGameCell(c, r);
}

int BoxCount(const std::vector<HeadlessPlatform::Box>& boxes, const std::string& text) {
  int n = 0;
  for (const auto& box : boxes) n += box.text == text;
  return n;
}

TEST(Program, GameOnlyInTheSystemDirectoryMeansLayout2000) {
  SimulatedRun run(Config(GameFile::SystemDir));
  ASSERT_TRUE(run.Start());
  EXPECT_EQ(run.program->Link().layoutVer, 2000);
  EXPECT_EQ(run.program->Link().gamePath, "C:\\WINDOWS\\SYSTEM32\\Winmine.exe");
  run.ClickGameCell(15, 8);
  run.platform.QueueClick(*run.program->Main().solveButton);
  ASSERT_TRUE(run.Advance(0));
  EXPECT_EQ(run.program->Main().statusLine->Text(), AnalyseLastCapture(run).status);
}

TEST(Program, GameInBothDirectoriesMeansLayout98) {
  SimulatedRun run(Config(GameFile::Both));
  ASSERT_TRUE(run.Start());
  EXPECT_EQ(run.program->Link().layoutVer, 98);
  EXPECT_TRUE(run.platform.boxes.empty());
}

TEST(Program, GameInNeitherDirectoryAsksForThePathUntilItExistsAndKeepsIt) {
  SimulatedRunConfig config = Config(GameFile::Neither);
  SimulatedRun run(config);
  run.platform.inputs = {std::string("C:\\nowhere\\winmine.exe"), config.typedPath};
  ASSERT_TRUE(run.Start());
  EXPECT_EQ(BoxCount(run.platform.boxes, kAskGamePath), 2);
  EXPECT_EQ(run.program->Link().gamePath, config.typedPath);
  EXPECT_EQ(run.program->Link().layoutVer, 2000);
  EXPECT_EQ(run.desktop.startedPrograms, std::vector<std::string>{config.typedPath});
  EXPECT_EQ(run.program->Link().gameWindow, run.gameWindow);
  EXPECT_EQ(run.desktop.rememberedGamePath, config.typedPath) << "kept for the next start";

  // The next start takes the kept path and asks nothing.
  SimulatedRun next(config);
  next.desktop.rememberedGamePath = config.typedPath;
  ASSERT_TRUE(next.Start());
  EXPECT_EQ(BoxCount(next.platform.boxes, kAskGamePath), 0);
  EXPECT_EQ(next.program->Link().gamePath, config.typedPath);
  EXPECT_EQ(next.desktop.gamePathWrites, 0);
}

// A path that exists but starts no game (Notepad) is not kept: the program
// says the window was not found and ends, and the next start asks again. A
// kept path that starts no game is forgotten and asked again at once. A typed
// path that names nothing, or no program, is said as such.
TEST(Program, APathThatStartsNoGameIsNeverKept) {
  const std::string notepad = "C:\\WINDOWS\\notepad.exe";
  SimulatedRunConfig config = Config(GameFile::Neither);
  SimulatedRun run(config);
  run.desktop.files.insert(notepad);
  run.desktop.files.insert("C:\\readme.txt");
  run.platform.inputs = {std::string("C:\\nowhere.exe"), std::string("C:\\readme.txt"), notepad};
  EXPECT_FALSE(run.Start()) << "no game window from Notepad: said, and the program ends";
  EXPECT_EQ(BoxCount(run.platform.boxes, "「C:\\nowhere.exe」" + std::string(kPathNotFound)), 1);
  EXPECT_EQ(BoxCount(run.platform.boxes, "「C:\\readme.txt」" + std::string(kPathNotAProgram)), 1);
  EXPECT_EQ(BoxCount(run.platform.boxes, kGameWindowMissing), 1);
  EXPECT_EQ(run.desktop.startedPrograms, std::vector<std::string>{notepad});
  EXPECT_FALSE(run.desktop.rememberedGamePath.has_value()) << "nothing kept";

  // A start with Notepad kept (as an earlier version kept it): forgotten, and
  // the question asked again; the right path is kept once the game is up.
  SimulatedRun next(config);
  next.desktop.files.insert(notepad);
  next.desktop.rememberedGamePath = notepad;
  next.platform.inputs = {config.typedPath};
  ASSERT_TRUE(next.Start());
  EXPECT_EQ(BoxCount(next.platform.boxes, kAskGamePath), 1);
  EXPECT_EQ(next.desktop.startedPrograms, (std::vector<std::string>{notepad, config.typedPath}));
  EXPECT_EQ(next.program->Link().gameWindow, next.gameWindow);
  EXPECT_EQ(next.desktop.rememberedGamePath, config.typedPath);
}

// Cancel, or an empty answer, at the path prompt ends the program with a
// short message, before any window is shown.
TEST(Program, CancelAtThePathPromptEndsTheProgram) {
  for (std::optional<std::string> answer :
       {std::optional<std::string>(), std::optional<std::string>("")}) {
    SimulatedRun run(Config(GameFile::Neither));
    run.platform.inputs = {answer};
    EXPECT_FALSE(run.Start());
    EXPECT_EQ(BoxCount(run.platform.boxes, kAskGamePath), 1);
    EXPECT_EQ(BoxCount(run.platform.boxes, kNoGamePath), 1);
    EXPECT_FALSE(run.program->StartedUp());
    EXPECT_TRUE(run.desktop.startedPrograms.empty());
  }
}

// A game already running from a folder of its own (as on Windows 10/11) is
// found through its window: no question is asked.
TEST(Program, ARunningGameTellsWhereItLives) {
  SimulatedRunConfig config = Config(GameFile::Neither, true);
  SimulatedRun run(config);
  run.desktop.Find(run.gameWindow)->executable = config.typedPath;
  ASSERT_TRUE(run.Start());
  EXPECT_EQ(BoxCount(run.platform.boxes, kAskGamePath), 0);
  EXPECT_EQ(run.program->Link().gamePath, config.typedPath);
  EXPECT_EQ(run.program->Link().gameWindow, run.gameWindow);
  EXPECT_TRUE(run.desktop.startedPrograms.empty());
}

TEST(Program, AGameWindowThatComesUpLateIsWaitedFor) {
  SimulatedRunConfig config = Config();
  config.gameStartDelayMs = 1200;
  SimulatedRun late(config);
  ASSERT_TRUE(late.Start());
  EXPECT_EQ(late.program->Link().gameWindow, late.gameWindow);
  EXPECT_TRUE(late.program->StartedUp());

  config.gameStartDelayMs = 60000;  // never within the wait
  SimulatedRun never(config);
  EXPECT_FALSE(never.Start());
  EXPECT_EQ(BoxCount(never.platform.boxes, kGameWindowMissing), 1);
  EXPECT_FALSE(never.program->StartedUp());
}

TEST(Program, AutoPassSolvesOnlyWhenANumberChanged) {
  SimulatedRun run(Config());
  ASSERT_TRUE(run.Start());
  MainForm& main = run.program->Main();
  const int capturesBefore = run.desktop.Captures();
  const std::string before = main.statusLine->Text();
  run.desktop.PutInFront(main.form->handle);
  ASSERT_TRUE(run.Advance(1000));  // one automatic pass on the unchanged game
  EXPECT_EQ(run.desktop.Captures(), capturesBefore + 1);
  EXPECT_EQ(main.statusLine->Text(), before);
  EXPECT_EQ(run.desktop.ForegroundWindow(), run.gameWindow) << "the game is brought back";

  OpenSome(run);
  ASSERT_TRUE(run.Advance(1000));
  EXPECT_NE(main.statusLine->Text(), before);
  EXPECT_EQ(main.statusLine->Text(), AnalyseLastCapture(run).status);
  EXPECT_FALSE(run.program->CurrentSession().busy);

  // A click on the copy of the board keeps the main window on top.
  run.desktop.PutInFront(main.form->handle);
  run.platform.QueueSurfaceClick(*main.form);
  ASSERT_TRUE(run.Advance(1000));
  EXPECT_TRUE(run.program->CurrentSession().holdFront);
  EXPECT_EQ(run.desktop.ForegroundWindow(), main.form->handle);
  // Until the user turns to the game again.
  run.desktop.PutInFront(run.gameWindow);
  ASSERT_TRUE(run.Advance(100));
  EXPECT_FALSE(run.program->CurrentSession().holdFront);
}

// A window that gives its own picture is photographed without the
// clipboard: not once opened over a minute of automatic passes, no keystroke.
TEST(Program, DirectCapturesNeverTouchTheClipboard) {
  SimulatedRun run(Config());
  ASSERT_TRUE(run.Start());
  const Image usersPicture(3, 2, Rgb(1, 2, 3));
  run.desktop.clipboard = usersPicture;
  const int opens = run.desktop.clipboardOpens, keys = run.desktop.keyEvents;
  const int pictures = run.desktop.windowPictures;
  OpenSome(run);
  ASSERT_TRUE(run.Advance(60000));
  EXPECT_EQ(run.desktop.windowPictures - pictures, 60);
  EXPECT_EQ(run.desktop.clipboardOpens, opens);
  EXPECT_EQ(run.desktop.keyEvents, keys);
  EXPECT_EQ(run.desktop.clipboard, usersPicture);
  EXPECT_EQ(run.program->Main().statusLine->Text(), AnalyseLastCapture(run).status);
}

// Where the window gives no picture (or one without the board), the
// keystroke takes it: the user's clipboard is put back after every capture,
// and each capture starts from an empty clipboard, so an old picture (or the
// user's) is never taken for the game's.
TEST(Program, CapturesKeepTheUsersClipboard) {
  SimulatedRun run(Config());
  ASSERT_TRUE(run.Start());
  run.desktop.Find(run.gameWindow)->printable = false;  // the keystroke's way
  const Image usersPicture(3, 2, Rgb(1, 2, 3));
  run.desktop.clipboard = usersPicture;
  run.desktop.clipboardText = "the user's text";
  const int restores = run.desktop.clipboardRestores;
  OpenSome(run);
  ASSERT_TRUE(run.Advance(5000));  // five automatic passes
  EXPECT_EQ(run.desktop.clipboardRestores - restores, 5);
  EXPECT_EQ(run.desktop.clipboard, usersPicture);
  EXPECT_EQ(run.desktop.clipboardText, "the user's text");
  EXPECT_EQ(run.program->Main().statusLine->Text(), AnalyseLastCapture(run).status)
      << "the game's picture was read, not the user's";
}

// A copy the user makes while a capture holds the clipboard (after its
// picture came) is what the clipboard holds after it, not what the capture
// kept from before; the next captures keep it in turn.
TEST(Program, ACopyMadeDuringACaptureStays) {
  SimulatedRun run(Config());
  ASSERT_TRUE(run.Start());
  run.desktop.Find(run.gameWindow)->printable = false;  // the keystroke's way
  run.desktop.clipboardText = "copied before";
  OpenSome(run);
  ASSERT_TRUE(run.Advance(1000));
  ASSERT_EQ(run.desktop.clipboardText, "copied before");
  run.desktop.afterClipboardRead = [&run] {
    run.desktop.clipboard.reset();  // a copy replaces every format
    run.desktop.clipboardText = "copied during a capture";
    run.desktop.afterClipboardRead = nullptr;
  };
  ASSERT_TRUE(run.Advance(1000));
  EXPECT_EQ(run.desktop.clipboardText, "copied during a capture");
  EXPECT_FALSE(run.desktop.clipboard.has_value());
  const int restores = run.desktop.clipboardRestores;
  ASSERT_TRUE(run.Advance(3000));
  EXPECT_GT(run.desktop.clipboardRestores, restores);
  EXPECT_EQ(run.desktop.clipboardText, "copied during a capture");
  EXPECT_EQ(run.program->Main().statusLine->Text(), AnalyseLastCapture(run).status);
}

// A clipboard that another program holds for a moment is tried again; one
// held for long makes the capture fail, and the next good capture puts the
// verdicts back although no number changed. One that cannot be put back is
// said once.
TEST(Program, ABusyClipboardIsTriedAgainAndAFailureDoesNotStay) {
  SimulatedRun run(Config());
  ASSERT_TRUE(run.Start());
  run.desktop.Find(run.gameWindow)->printable = false;  // the keystroke's way
  MainForm& main = run.program->Main();
  OpenSome(run);
  ASSERT_TRUE(run.Advance(1000));
  const std::string verdicts = main.statusLine->Text();
  ASSERT_NE(verdicts, kReadFailed);

  run.desktop.clipboardBusyFor = kClipboardTries - 1;
  ASSERT_TRUE(run.Advance(1000));
  EXPECT_EQ(main.statusLine->Text(), verdicts) << "held for a moment: tried again";

  run.desktop.clipboardBusyFor = 1000;
  ASSERT_TRUE(run.Advance(1000));
  EXPECT_EQ(main.statusLine->Text(), kReadFailed);
  run.desktop.clipboardBusyFor = 0;
  ASSERT_TRUE(run.Advance(1000));
  EXPECT_EQ(main.statusLine->Text(), verdicts) << "the good capture replaces the failure";

  // The user's contents cannot be put back: the status area says so, once.
  run.desktop.restoreBusyFor = kClipboardTries;
  OpenASafeCell(run);
  ASSERT_TRUE(run.Advance(1000));
  EXPECT_NE(main.statusLine->Text().find(kClipboardNotRestored), std::string::npos)
      << main.statusLine->Text();
  EXPECT_EQ(main.statusLine->Place().height, 30) << "two lines";
  OpenASafeCell(run);
  ASSERT_TRUE(run.Advance(1000));
  EXPECT_EQ(main.statusLine->Text().find(kClipboardNotRestored), std::string::npos) << "said once";
  EXPECT_EQ(main.statusLine->Place().height, 17) << "one line again";
}

// With no window in front at all (after a click on Quibra's own controls),
// the automatic pass goes on and brings the game back.
TEST(Program, NoWindowInFrontKeepsTheAutomaticPassGoing) {
  SimulatedRun run(Config());
  ASSERT_TRUE(run.Start());
  MainForm& main = run.program->Main();
  run.desktop.nothingInFront = true;
  const int captures = run.desktop.Captures();
  ASSERT_TRUE(run.Advance(1100));
  EXPECT_TRUE(main.autoTimer->Enabled());
  EXPECT_GT(run.desktop.Captures(), captures);
  EXPECT_EQ(run.desktop.ForegroundWindow(), run.gameWindow);
}

TEST(Program, AnotherWindowInFrontStopsTheAutomaticPass) {
  SimulatedRun run(Config());
  ASSERT_TRUE(run.Start());
  MainForm& main = run.program->Main();
  const WindowHandle notepad = run.desktop.AddWindow("メモ - メモ帳", {0, 0, 300, 200}, nullptr);
  ASSERT_TRUE(run.Advance(100));
  EXPECT_FALSE(main.autoTimer->Enabled());
  const int captures = run.desktop.Captures();
  ASSERT_TRUE(run.Advance(3000));
  EXPECT_EQ(run.desktop.Captures(), captures);
  run.desktop.PutInFront(main.form->handle);
  ASSERT_TRUE(run.Advance(100));
  EXPECT_TRUE(main.autoTimer->Enabled());
  run.desktop.PutInFront(notepad);
  ASSERT_TRUE(run.Advance(100));
  run.desktop.PutInFront(run.gameWindow);
  ASSERT_TRUE(run.Advance(100));
  EXPECT_TRUE(main.autoTimer->Enabled());
  // Unticked, the timer stays off whoever is in front.
  run.platform.QueueClick(*main.autoBox);
  ASSERT_TRUE(run.Advance(100));
  EXPECT_EQ(main.autoBox->Value(), 0);
  EXPECT_FALSE(main.autoTimer->Enabled());
}

TEST(Program, CaptureThatNeverGetsABitmapGivesUp) {
  SimulatedRun run(Config());
  ASSERT_TRUE(run.Start());
  run.desktop.Find(run.gameWindow)->printable = false;  // the keystroke's way
  run.desktop.printScreenWorks = false;
  run.desktop.clipboard.reset();
  const int keys = run.desktop.keyEvents, tests = run.desktop.clipboardTests;
  const int focusTries = run.desktop.bringToTopCalls;
  const std::int64_t start = run.platform.NowMs();
  ASSERT_TRUE(run.Advance(1000));  // the automatic pass
  // Rounds of keystrokes, each after raising the game, and clipboard
  // tests 10 ms apart after each: about a second of waiting, not busy work.
  EXPECT_EQ(run.desktop.keyEvents - keys, 3 * kKeystrokeRounds);
  EXPECT_EQ(run.desktop.clipboardTests - tests, kKeystrokeRounds * kPollsPerRound);
  EXPECT_GE(run.desktop.bringToTopCalls - focusTries, kKeystrokeRounds);
  EXPECT_GE(run.platform.NowMs() - start, 1000 + kKeystrokeRounds * kPollsPerRound * kPollMs);
  EXPECT_EQ(run.program->Main().statusLine->Text(), "読み込み失敗");
  EXPECT_EQ(run.program->Board().Cols(), 30);
  EXPECT_EQ(run.program->Board().Rows(), 16);
}

TEST(Program, Layout98WidthMismatchRestartsABoundedNumberOfTimes) {
  SimulatedRun run(Config());
  ASSERT_TRUE(run.Start());
  run.desktop.Find(run.gameWindow)->picture = [] { return Image(511, 367, Rgb(192, 192, 192)); };
  const int captures = run.desktop.captureKeystrokes;
  run.platform.QueueClick(*run.program->Main().solveButton);
  ASSERT_TRUE(run.Advance(0));
  EXPECT_EQ(run.desktop.captureKeystrokes - captures, 1 + kMaxWidthRestarts);
  EXPECT_EQ(run.program->Main().statusLine->Text(), "読み込み失敗");
  EXPECT_EQ(run.program->Board().Cols(), 30) << "no size was taken from the odd picture";
  // A fitting picture ends the chain at once.
  run.desktop.Find(run.gameWindow)->picture = [&run] { return run.game->Picture(); };
  run.platform.QueueClick(*run.program->Main().solveButton);
  ASSERT_TRUE(run.Advance(0));
  EXPECT_EQ(run.program->Main().statusLine->Text(), "確定地雷: 0のこり 480ます");
}

TEST(Program, PicturesThatGiveNoBoardAreRefused) {
  SimulatedRun run(Config(GameFile::SystemDir));  // layout 2000: no width test
  ASSERT_TRUE(run.Start());
  const Image before = run.program->CurrentSession().capture;
  run.desktop.Find(run.gameWindow)->picture = [] { return Image(1000, 800, 0); };
  run.desktop.PutInFront(run.program->Main().form->handle);
  ASSERT_TRUE(run.Advance(1000));
  EXPECT_EQ(run.program->Main().statusLine->Text(), "読み込み失敗");
  EXPECT_EQ(run.program->CurrentSession().capture, before);
  EXPECT_EQ(run.program->Board().Cols(), 30);
}

// Another window in front of the game's board (the keystroke's picture holds
// it): the automatic pass reads nothing into a solve and says the read
// failed; with the window gone, the verdicts come back.
TEST(Program, AWindowInFrontOfTheBoardIsNotSolved) {
  SimulatedRun run(Config());
  ASSERT_TRUE(run.Start());
  run.desktop.Find(run.gameWindow)->printable = false;  // the keystroke's way
  OpenSome(run);
  ASSERT_TRUE(run.Advance(1000));
  MainForm& main = run.program->Main();
  const std::string verdicts = main.statusLine->Text();
  ASSERT_NE(verdicts, kReadFailed);
  const BoardGeometry g = BoardGeometry::Fixed(98, 30, 16);
  run.desktop.Find(run.gameWindow)->picture = [&run, &g] {
    Image picture = run.game->Picture();
    const Point from = g.CellCorner(10, 5), to = g.CellCorner(21, 12);
    picture.FillRect(from.x + 3, from.y + 2, to.x - from.x - 6, to.y - from.y - 4,
                     Rgb(192, 192, 192));
    picture.FillRect(from.x + 3, from.y + 2, to.x - from.x - 6, 18, Rgb(0, 0, 128));
    return picture;
  };
  ASSERT_TRUE(run.Advance(1000));
  EXPECT_EQ(main.statusLine->Text(), kReadFailed);
  run.desktop.Find(run.gameWindow)->picture = [&run] { return run.game->Picture(); };
  ASSERT_TRUE(run.Advance(1000));
  EXPECT_EQ(main.statusLine->Text(), verdicts);
}

TEST(Program, ExplodedMineIsReported) {
  SimulatedRun run(Config());
  ASSERT_TRUE(run.Start());
  run.ClickGameCell(15, 8);
  for (int c = 1; c <= 30 && run.game->GameState() == SimGame::State::Playing; ++c)
    for (int r = 1; r <= 16; ++r)
      if (run.game->IsMine(c, r)) {
        run.ClickGameCell(c, r);
        break;
      }
  ASSERT_EQ(run.game->GameState(), SimGame::State::Lost);
  ASSERT_TRUE(run.Advance(1000));
  EXPECT_EQ(run.program->Main().hoverLabel->Text(), "死んだでしょ");
  EXPECT_TRUE(run.program->Board().gameOver);
  ASSERT_TRUE(run.Advance(1000));
  EXPECT_EQ(run.program->Main().hoverLabel->Text(), "死んだでしょ") << "the hover label stays";
}

// Threshold 1 through the dialog and a solve of a few opened cells, so that
// the limited enumeration skips its list and "もっと詳しく" is offered.
void OfferDeepAnalysis(SimulatedRun& run) {
  MainForm& main = run.program->Main();
  TypeOption(run, "thresholdBox", "1");
  OpenSome(run);
  run.platform.QueueClick(*main.solveButton);
  ASSERT_TRUE(run.Advance(0));
  ASSERT_EQ(run.program->CurrentOptions().threshold, 1);
  ASSERT_TRUE(main.deepButton->Enabled());
}

TEST(Program, DeepPassWithAutoTickedCapturesFirst) {
  SimulatedRun run(Config());
  ASSERT_TRUE(run.Start());
  MainForm& main = run.program->Main();
  OfferDeepAnalysis(run);
  run.platform.answers = {toolkit::Answer::Ok, toolkit::Answer::Ok, toolkit::Answer::Ok};
  const int captures = run.desktop.Captures();
  run.platform.QueueClick(*main.deepButton);
  ASSERT_TRUE(run.Advance(0));
  EXPECT_EQ(main.autoBox->Value(), 0);
  EXPECT_EQ(run.desktop.Captures(), captures + 1) << "one SolvePass with a fresh capture";
  EXPECT_FALSE(main.autoTimer->Enabled());
  EXPECT_EQ(main.form->Pointer(), toolkit::Pointer::Arrow);
  // The deep analysis is the unlimited enumeration of the fresh picture.
  const AnalyseResult expected = AnalyseDeep(run.program->CurrentSession().capture);
  EXPECT_EQ(main.statusLine->Text(), expected.status);
}

TEST(Program, DeepPassWithAutoUntickedReadsTheLastPictureAgain) {
  SimulatedRun run(Config());
  ASSERT_TRUE(run.Start());
  MainForm& main = run.program->Main();
  OfferDeepAnalysis(run);
  run.platform.QueueClick(*main.autoBox);  // untick: one SolvePass
  ASSERT_TRUE(run.Advance(0));
  run.ClickGameCell(2, 16);  // the game moves on, unseen
  run.ClickGameCell(29, 1);
  const int captures = run.desktop.Captures();
  run.platform.QueueClick(*main.deepButton);
  ASSERT_TRUE(run.Advance(0));
  EXPECT_EQ(run.desktop.Captures(), captures);
  const AnalyseResult expected = AnalyseDeep(run.program->CurrentSession().capture);
  EXPECT_EQ(main.statusLine->Text(), expected.status) << "the last picture, solved without limit";
}

TEST(Program, CancelOnATimeWarningDuringDeepPassTicksAuto) {
  SimulatedRun run(Config());
  ASSERT_TRUE(run.Start());
  MainForm& main = run.program->Main();
  OfferDeepAnalysis(run);                  // a short list already warns with threshold 1
  run.platform.QueueClick(*main.autoBox);  // untick, so the deep pass captures nothing
  ASSERT_TRUE(run.Advance(0));
  const std::size_t boxes = run.platform.boxes.size();
  run.platform.answers = {toolkit::Answer::Cancel, toolkit::Answer::Cancel,
                          toolkit::Answer::Cancel};
  run.platform.QueueClick(*main.deepButton);
  ASSERT_TRUE(run.Advance(0));
  ASSERT_GT(run.platform.boxes.size(), boxes);
  EXPECT_NE(run.platform.boxes[boxes].text.find("時間かかるよ ;"), std::string::npos);
  EXPECT_EQ(main.autoBox->Value(), 1);
  EXPECT_TRUE(main.autoTimer->Enabled());
  EXPECT_EQ(main.form->Pointer(), toolkit::Pointer::Arrow);
  EXPECT_TRUE(main.deepButton->Enabled()) << "the limited run inside Deduce skipped the list";
}

TEST(Program, HoverLabelShowsTheCellUnderThePointer) {
  SimulatedRun run(Config(GameFile::WindowsDir, true));
  ASSERT_TRUE(run.Start());
  MainForm& main = run.program->Main();
  // The test sets the values the hover label shows.
  BoardState& b = const_cast<BoardState&>(run.program->Board());
  run.desktop.PutInFront(run.gameWindow);
  struct Case {
    float p;
    const Image* picture;
    const char* caption;
    Colour back, fore;
  } cases[] = {
      {0.25f, &QuestionPicture(), "\r\n 25%", ProbColor(0.75f), Rgb(64, 255, 0)},
      {1.0f, &MinePicture(), "\r\n 100%", Rgb(255, 0, 0), Rgb(255, 255, 0)},
      {0.0f, &SmilePicture(), "\r\n 0%", Rgb(0, 0, 255), Rgb(0, 255, 0)},
      {1.0f / 3, &QuestionPicture(), "\r\n 33.3%", ProbColor(1 - 1.0f / 3), Rgb(85, 255, 0)},
      {0.7f, &QuestionPicture(), "\r\n 70%", ProbColor(1 - 0.7f), Rgb(178, 255, 0)},
      {-0.0f, &SmilePicture(), "\r\n 0%", Rgb(0, 0, 255), Rgb(0, 255, 0)},  // never "-0%"
  };
  for (const Case& c : cases) {
    b.mineProb(4, 5) = c.p;
    run.PointAtCell(4, 5);
    ASSERT_TRUE(run.Advance(100));
    EXPECT_EQ(main.hoverLabel->Text(), c.caption) << c.p;
    EXPECT_EQ(main.hoverLabel->BackColour(), c.back) << c.p;
    EXPECT_EQ(main.hoverLabel->ForeColour(), c.fore) << c.p;
    EXPECT_EQ(main.hoverPicture->Picture(), *c.picture) << c.p;
    EXPECT_EQ(main.hoverCircle->Place(), (toolkit::Rect{64, 159, 14, 14}));
  }
  // An open cell: empty picture and caption, grey, fore colour kept.
  b.mineProb(4, 5) = -1;
  ASSERT_TRUE(run.Advance(100));
  EXPECT_EQ(main.hoverLabel->Text(), "");
  EXPECT_EQ(main.hoverLabel->BackColour(), Rgb(125, 125, 125));
  EXPECT_EQ(main.hoverLabel->ForeColour(), Rgb(0, 255, 0));
  EXPECT_TRUE(main.hoverPicture->Picture().Empty());
  // A value outside 0..1 (none is stored, but the label must not show one
  // either) is shown as no value: no 333333331968%, no overflowing colour.
  for (float wrong : {3.3333333e8f, 1.0001f, -0.5f}) {
    b.mineProb(4, 5) = wrong;
    ASSERT_TRUE(run.Advance(100));
    EXPECT_EQ(main.hoverLabel->Text(), "") << wrong;
    EXPECT_TRUE(main.hoverPicture->Picture().Empty()) << wrong;
    EXPECT_EQ(main.hoverLabel->ForeColour(), Rgb(0, 255, 0)) << wrong;
  }
  // Beside the board no circle is drawn and the label stays.
  EXPECT_TRUE(main.hoverCircle->Visible());
  run.desktop.cursor = {run.config.gamePosition.x + 2, run.config.gamePosition.y + 10};
  ASSERT_TRUE(run.Advance(100));
  EXPECT_FALSE(main.hoverCircle->Visible());
  EXPECT_EQ(main.hoverLabel->Text(), "");
}

// Over Quibra's own window the pointer is mapped through its client area,
// where the copy of the capture lies, not through its frame.
TEST(Program, HoverOverTheBoardCopyNamesTheCellUnderThePointer) {
  SimulatedRun run(Config(GameFile::WindowsDir, true));
  ASSERT_TRUE(run.Start());
  MainForm& main = run.program->Main();
  // The test sets the values the hover label shows.
  BoardState& b = const_cast<BoardState&>(run.program->Board());
  run.desktop.PutInFront(main.form->handle);
  ScreenPoint client;
  ASSERT_TRUE(run.desktop.ClientOrigin(main.form->handle, client));
  const Point corner = BoardGeometry::Fixed(run.GameLayout(), 0, 0).CellCorner(4, 5);
  run.desktop.cursor = {client.x + corner.x + 7, client.y + corner.y + 7};
  b.mineProb(4, 5) = 0.25f;
  ASSERT_TRUE(run.Advance(100));
  EXPECT_EQ(main.hoverLabel->Text(), "\r\n 25%");
  EXPECT_EQ(main.hoverCircle->Place(), (toolkit::Rect{corner.x + 1, corner.y - 1, 14, 14}));
}

TEST(Program, HoverWithoutPointerOrPlacementComputesWithZeros) {
  SimulatedRun run(Config());
  ASSERT_TRUE(run.Start());
  run.desktop.cursorReadable = false;
  run.desktop.PutInFront(run.gameWindow);
  ASSERT_TRUE(run.Advance(100));
  // The pointer counts as (0, 0): column -38 and row -8 of the game at
  // (600, 40), off the board, so no circle is drawn.
  EXPECT_FALSE(run.program->Main().hoverCircle->Visible());
  EXPECT_TRUE(run.program->Main().autoTimer->Enabled());
}

TEST(Program, OptionDialogRoundTripAndRefusals) {
  SimulatedRun run(Config());
  ASSERT_TRUE(run.Start());
  MainForm& main = run.program->Main();
  std::string shown[3];
  auto open = [&](std::vector<std::pair<const char*, const char*>> typing, bool closeBox = false) {
    run.platform.QueueClick(*main.optionsButton);
    run.platform.QueueAction([&] {
      toolkit::Form* dialog = run.platform.OpenForm("optionsDialog");
      ASSERT_NE(dialog, nullptr);
      const char* boxes[] = {"mineTotalBox", "thresholdBox", "intervalBox"};
      for (int i = 0; i < 3; ++i) shown[i] = (*dialog)[boxes[i]].Text();
    });
    for (auto [box, text] : typing) run.platform.QueueTypingOn("optionsDialog", box, text);
    if (closeBox)
      run.platform.QueueCloseOf("optionsDialog");
    else
      run.platform.QueueClickOn("optionsDialog", "okButton");
    ASSERT_TRUE(run.Advance(0));
  };
  open({});
  EXPECT_EQ(shown[0], "") << "the total the game shows";
  EXPECT_EQ(shown[1], "10");
  EXPECT_EQ(shown[2], "10");
  EXPECT_EQ(main.autoTimer->Interval(), 1000);
  EXPECT_TRUE(main.autoTimer->Enabled());

  open({{"mineTotalBox", "40"}, {"thresholdBox", "10.5"}, {"intervalBox", "2.5"}});
  EXPECT_EQ(run.program->CurrentOptions().mineTotalText, "40");
  EXPECT_EQ(run.program->CurrentOptions().threshold, 10);
  EXPECT_EQ(main.autoTimer->Interval(), 250);
  open({{"thresholdBox", "11.5"}}, true);  // the close box saves too
  EXPECT_EQ(shown[2], "2.5");
  EXPECT_EQ(run.program->CurrentOptions().threshold, 12);

  const std::size_t boxes = run.platform.boxes.size();
  open({{"mineTotalBox", "many"}, {"thresholdBox", "abc"}, {"intervalBox", "700"}});
  EXPECT_EQ(run.program->CurrentOptions().mineTotalText, "many")
      << "the mine count is stored as typed";
  EXPECT_EQ(run.program->CurrentOptions().threshold, 12);
  EXPECT_EQ(main.autoTimer->Interval(), 250);
  ASSERT_EQ(run.platform.boxes.size(), boxes + 2);
  EXPECT_EQ(run.platform.boxes[boxes].text, kThresholdRefused);
  EXPECT_EQ(run.platform.boxes[boxes + 1].text, kIntervalRefused);
  open({{"thresholdBox", "40000"}, {"intervalBox", "-1"}});
  EXPECT_EQ(run.program->CurrentOptions().threshold, 12);
  EXPECT_EQ(main.autoTimer->Interval(), 250);
  EXPECT_EQ(run.platform.abandonedModals, 0);
}

// The same game on another language's Windows is watched as the Japanese one;
// a window whose title only begins like the game's is not the game.
TEST(Program, EveryLanguagesGameIsFoundAndFollowed) {
  for (const char* title : {"Minesweeper", "Démineur", "Сапёр", "지뢰 찾기"}) {
    SimulatedRunConfig config = Config();
    config.gameTitle = title;
    SimulatedRun run(config);
    ASSERT_TRUE(run.Start()) << title;
    EXPECT_EQ(run.program->Link().gameWindow, run.gameWindow) << title;
    run.ClickGameCell(15, 8);
    ASSERT_TRUE(run.Advance(1000));
    EXPECT_EQ(run.program->Main().statusLine->Text(), AnalyseLastCapture(run).status) << title;
  }
  SimulatedRunConfig config = Config();
  config.gameTitle = "Minesweeper Clone";
  config.gameRunning = true;
  SimulatedRun run(config);
  EXPECT_FALSE(run.Start()) << "no window of the game: the program says so and ends";
  EXPECT_EQ(BoxCount(run.platform.boxes, kGameWindowMissing), 1);
}

// The capture method of the options dialog: two boxes, one ticked at a time;
// the clipboard's way is then taken on every pass, and 直接 again turns it off.
TEST(Program, TheCaptureMethodIsChosenInTheDialog) {
  SimulatedRun run(Config());
  ASSERT_TRUE(run.Start());
  const auto choose = [&](const char* box) {
    run.platform.QueueClick(*run.program->Main().optionsButton);
    run.platform.QueueClickOn("optionsDialog", box);
    run.platform.QueueClickOn("optionsDialog", "okButton");
    ASSERT_TRUE(run.Advance(0));
  };
  EXPECT_EQ(run.program->CurrentOptions().captureMethod, CaptureMethod::Direct);
  choose("clipboardBox");
  EXPECT_EQ(run.program->CurrentOptions().captureMethod, CaptureMethod::Clipboard);
  const int keys = run.desktop.captureKeystrokes, pictures = run.desktop.windowPictures;
  run.desktop.PutInFront(run.program->Main().form->handle);
  ASSERT_TRUE(run.Advance(3000));
  EXPECT_EQ(run.desktop.captureKeystrokes - keys, 3);
  EXPECT_EQ(run.desktop.windowPictures, pictures);
  choose("directBox");
  EXPECT_EQ(run.program->CurrentOptions().captureMethod, CaptureMethod::Direct);
}

// The exact-mode box of the options dialog, ticked or not, and whether the
// dialog showed it ticked when it opened.
bool ToggleExactMode(SimulatedRun& run) {
  bool shownTicked = false;
  run.platform.QueueClick(*run.program->Main().optionsButton);
  run.platform.QueueAction([&] {
    toolkit::Form* dialog = run.platform.OpenForm("optionsDialog");
    ASSERT_NE(dialog, nullptr);
    shownTicked = (*dialog)["exactBox"].Value() == 1;
  });
  run.platform.QueueClickOn("optionsDialog", "exactBox");
  run.platform.QueueClickOn("optionsDialog", "okButton");
  EXPECT_TRUE(run.Advance(0));
  return shownTicked;
}

TEST(Program, ExactModeShowsTheRecommendedClickAndFollowsTheGame) {
  SimulatedRun run(Config());
  ASSERT_TRUE(run.Start());
  MainForm& main = run.program->Main();
  const BoardGeometry geometry = BoardGeometry::Fixed(98, 30, 16);
  const auto marks = [&] { return DrawnRecommendedMarks(main.form->Drawing(), geometry); };
  EXPECT_FALSE(main.recommendationLine->Visible());
  EXPECT_TRUE(marks().empty());

  // Ticked: the board shown is solved again at once; a fresh game's first
  // click goes to the bottom-right corner, which the game never mines.
  EXPECT_FALSE(ToggleExactMode(run));
  EXPECT_TRUE(main.recommendationLine->Visible());
  EXPECT_EQ(main.recommendationLine->Text(), "次: (30, 16) 安全");
  EXPECT_EQ(marks(), (std::vector<CellPos>{{30, 16}}));

  // The player follows the advice, move after move, as analyse --exact sees
  // each capture; the mark always lies on a closed cell, once.
  for (int move = 0; move < 12 && run.game->GameState() == SimGame::State::Playing; ++move) {
    ASSERT_EQ(marks().size(), 1u) << "move " << move;
    const CellPos next = marks().front();
    ASSERT_FALSE(run.game->IsOpen(next.col, next.row)) << "move " << move;
    run.ClickGameCell(next.col, next.row);
    ASSERT_TRUE(run.Advance(1000));
    const AnalyseResult expected = AnalyseLastCapture(run, true);
    EXPECT_EQ(main.statusLine->Text(), expected.status) << "move " << move;
    EXPECT_EQ(main.recommendationLine->Text(), RecommendedClickText(expected.board.findings.next));
    EXPECT_EQ(run.program->Board().mineProb, expected.board.mineProb);
  }

  // Cleared: the window is as it always was, and as analyse sees it.
  EXPECT_TRUE(ToggleExactMode(run)) << "the box keeps its state while the program runs";
  EXPECT_FALSE(main.recommendationLine->Visible());
  EXPECT_TRUE(marks().empty());
  run.platform.QueueClick(*main.solveButton);
  ASSERT_TRUE(run.Advance(0));
  const AnalyseResult plain = AnalyseLastCapture(run);
  EXPECT_EQ(main.statusLine->Text(), plain.status);
  EXPECT_EQ(run.program->Board().mineProb, plain.board.mineProb);
}

TEST(Program, ExactModeSaysWhenTheMineTotalCannotFit) {
  SimulatedRun run(Config());
  ASSERT_TRUE(run.Start());
  MainForm& main = run.program->Main();
  OpenSome(run);
  ASSERT_TRUE(run.Advance(1000));
  run.platform.QueueClick(*main.optionsButton);
  run.platform.QueueTypingOn("optionsDialog", "mineTotalBox",
                             "900");  // more mines than closed cells
  run.platform.QueueClickOn("optionsDialog", "exactBox");
  run.platform.QueueClickOn("optionsDialog", "okButton");
  ASSERT_TRUE(run.Advance(0));
  EXPECT_NE(main.statusLine->Text().find(kTotalMisfitText), std::string::npos)
      << main.statusLine->Text();
  EXPECT_FALSE(main.recommendationLine->Visible());
  const BoardState& b = run.program->Board();
  for (int c = 1; c <= b.Cols(); ++c)
    for (int r = 1; r <= b.Rows(); ++r)
      if (!b.revealed(c, r) && b.mark(c, r) == kMarkUnknown) {
        ASSERT_EQ(b.mineProb(c, r), kNoProb);
      }
}

// After Yes the game is found when its window comes up, late or not, and
// never Quibra's own window in the meantime; the status then follows it.
TEST(Program, AGameRestartedAfterYesIsFoundWhenItComesUp) {
  for (int delayMs : {0, 1500}) {
    SimulatedRunConfig config = Config();
    SimulatedRun run(config);
    ASSERT_TRUE(run.Start());
    run.CloseGame();
    run.config.gameStartDelayMs = delayMs;
    run.platform.answers = {toolkit::Answer::Yes};
    ASSERT_TRUE(run.Advance(1000 + delayMs));
    ASSERT_NE(run.gameWindow, 0u) << delayMs;
    EXPECT_EQ(run.program->Link().gameWindow, run.gameWindow) << delayMs;
    EXPECT_FALSE(run.desktop.IsOwnWindow(run.program->Link().gameWindow));
    OpenSome(run);
    ASSERT_TRUE(run.Advance(2000));
    EXPECT_EQ(run.program->Main().statusLine->Text(), AnalyseLastCapture(run).status) << delayMs;
  }
}

TEST(Program, GameClosedMidRunIsOfferedAgain) {
  for (bool yes : {true, false}) {
    SimulatedRun run(Config());
    ASSERT_TRUE(run.Start());
    run.CloseGame();
    run.platform.answers = {yes ? toolkit::Answer::Yes : toolkit::Answer::No};
    const bool alive = run.Advance(1000);
    EXPECT_EQ(BoxCount(run.platform.boxes, kAskStartGame), 1);
    if (yes) {
      EXPECT_TRUE(alive);
      EXPECT_NE(run.gameWindow, 0u);
      EXPECT_EQ(run.program->Link().gameWindow, run.gameWindow);
      EXPECT_EQ(run.desktop.startedPrograms.size(), 2u);
    } else {
      EXPECT_FALSE(alive);
      EXPECT_TRUE(run.platform.Ended());
    }
  }
}

TEST(Program, AWindowThatRefusesTheFrontIsFoundByItsTitle) {
  SimulatedRun run(Config());
  ASSERT_TRUE(run.Start());
  run.desktop.PutInFront(run.program->Main().form->handle);
  run.desktop.Find(run.gameWindow)->refusesFront = true;
  const int tries = run.desktop.bringToTopCalls;
  ASSERT_TRUE(run.Advance(1000));
  EXPECT_GE(run.desktop.bringToTopCalls - tries, 51);
  EXPECT_EQ(BoxCount(run.platform.boxes, kAskStartGame), 0);
  EXPECT_EQ(run.program->Link().gameWindow, run.gameWindow);
}

TEST(Program, ClosingTheMainWindowEndsTheProgramAtOnce) {
  SimulatedRun idle(Config());
  ASSERT_TRUE(idle.Start());
  idle.platform.QueueClose(*idle.program->Main().form);
  EXPECT_FALSE(idle.Advance(0));

  // Also from inside a message box of a running pass.
  SimulatedRun busy(Config());
  ASSERT_TRUE(busy.Start());
  busy.platform.QueueClick(*busy.program->Main().optionsButton);
  busy.platform.QueueTypingOn("optionsDialog", "thresholdBox", "x");
  busy.platform.QueueClickOn("optionsDialog", "okButton");
  busy.platform.QueueClose(*busy.program->Main().form);  // runs while the refusal is shown
  EXPECT_FALSE(busy.Advance(0));
  EXPECT_EQ(BoxCount(busy.platform.boxes, kThresholdRefused), 1);
  EXPECT_TRUE(busy.platform.boxes.back().text == kThresholdRefused);
}

TEST(Program, ClicksDuringAPassAreIgnored) {
  SimulatedRun run(Config());
  ASSERT_TRUE(run.Start());
  MainForm& main = run.program->Main();
  int solves = 0;
  // A click on the solve button arrives while the pass processes events: ignored.
  run.platform.QueueClick(*main.solveButton);
  run.platform.QueueAction([&] {
    solves = run.desktop.Captures();
    run.platform.QueueClick(*main.solveButton);
    run.platform.QueueClick(*main.deepButton);
  });
  ASSERT_TRUE(run.Advance(0));
  EXPECT_EQ(run.desktop.Captures(), solves + 1) << "only the first click's pass captured";
}

}  // namespace
}  // namespace quibra

namespace quibra {
namespace {

// Without a typed total the game's counter gives it, on every level; the
// status area names it when it is not the usual 99, and a typed total wins.
TEST(Program, TheMineTotalComesFromTheGameUnlessOneIsTyped) {
  const GameLevel custom{20, 12, 35};  // a board of no standard level
  for (const GameLevel level : {kBeginner, kIntermediate, kExpert, custom}) {
    SimulatedRunConfig config = Config();
    config.level = level;
    SimulatedRun run(config);
    ASSERT_TRUE(run.Start());
    run.ClickGameCell(level.cols / 2, level.rows / 2);
    ASSERT_TRUE(run.Advance(1000));
    const std::string status = run.program->Main().statusLine->Text();
    AnalyseOptions options;
    options.mines = std::to_string(level.mines);
    AnalyseResult typed;
    std::string error;
    ASSERT_TRUE(AnalysePicture(run.program->CurrentSession().capture, options, typed, error));
    EXPECT_EQ(status.substr(0, status.find("\r\n")), typed.status) << level.mines;
    EXPECT_EQ(FindingsText(run.program->Board().findings), "") << "the total fits";
    if (level.mines != 99)
      EXPECT_NE(status.find("地雷の数 " + std::to_string(level.mines) + " (カウンターから)"),
                std::string::npos)
          << status;
    else
      EXPECT_EQ(status.find("\r\n"), std::string::npos) << status;
  }
  SimulatedRunConfig config = Config();
  config.level = kBeginner;
  SimulatedRun run(config);
  ASSERT_TRUE(run.Start());
  TypeOption(run, "mineTotalBox", "99");
  run.ClickGameCell(5, 5);
  ASSERT_TRUE(run.Advance(1000));
  EXPECT_EQ(FindingsText(run.program->Board().findings), kTotalMisfitText)
      << "99 typed on a beginner board is counted with, and does not fit";
}

// The program's values after passes on earlier boards are those a fresh
// start (`quibra analyse`) gives the same picture: with a threshold that
// skips the lists, the even share comes from this pass alone.
TEST(Program, ProbabilitiesDoNotDependOnThePassesBefore) {
  SimulatedRun run(Config());
  ASSERT_TRUE(run.Start());
  TypeOption(run, "thresholdBox", "1");
  ASSERT_TRUE(run.Advance(0));
  int compared = 0, shared = 0;
  for (int move = 0; move < 12 && run.game->GameState() == SimGame::State::Playing; ++move) {
    for (int i = 0; i < 30 * 16; ++i) {
      const int c = i % 30 + 1, r = i / 30 + 1;
      if (!run.game->IsOpen(c, r) && !run.game->IsMine(c, r) && (i * 7 + move * 13) % 5 == 0) {
        run.ClickGameCell(c, r);
        break;
      }
    }
    ASSERT_TRUE(run.Advance(2000));
    const AnalyseResult fresh = AnalyseLastCapture(run);
    EXPECT_EQ(run.program->Board().mineProb, fresh.board.mineProb) << "move " << move;
    ++compared;
    shared += fresh.board.findings.needsDeepAnalysis || !fresh.undecidedShares.empty() ? 0 : 1;
  }
  EXPECT_GE(compared, 8);
  EXPECT_GT(shared, 0) << "some pass spread the even share over a skipped list";
}

// A new game started in the window (F2 or the face) is a fresh board at the
// next pass: nothing boxed, every cell undecided, no old value under the
// pointer.
TEST(Program, ANewGameIsShownAfreshAtTheNextPass) {
  SimulatedRun run(Config());
  ASSERT_TRUE(run.Start());
  MainForm& main = run.program->Main();
  OpenSome(run);
  ASSERT_TRUE(run.Advance(2000));
  ASSERT_NE(main.statusLine->Text(), "確定地雷: 0のこり 480ます");
  run.NewGame();
  ASSERT_TRUE(run.Advance(2000));
  EXPECT_EQ(main.statusLine->Text(), "確定地雷: 0のこり 480ます");
  EXPECT_TRUE(DrawnBoxes(main.form->Drawing(), BoardGeometry::Fixed(98, 0, 0)).empty());
  for (int c = 1; c <= 30; ++c)
    for (int r = 1; r <= 16; ++r) {
      const float p = run.program->Board().mineProb(c, r);
      ASSERT_TRUE(p > 0 && p < 1) << c << "," << r << ": " << p;
    }
  run.PointAtCell(15, 8);
  ASSERT_TRUE(run.Advance(200));
  EXPECT_EQ(main.hoverLabel->Text(), ProbabilityCaption(99.0f / 480.0f));
}

// With no window in front (as after a click on the copy under Wine, or while
// another program is being activated), the pointer over the board copy still
// names the cell under it: the window under the pointer decides.
TEST(Program, HoverOverTheCopyWithNothingInFrontNamesTheRightCell) {
  SimulatedRun run(Config(GameFile::WindowsDir, true));
  ASSERT_TRUE(run.Start());
  MainForm& main = run.program->Main();
  // The test sets the values the hover label shows.
  BoardState& b = const_cast<BoardState&>(run.program->Board());
  run.desktop.PutInFront(main.form->handle);
  run.desktop.nothingInFront = true;
  ScreenPoint client;
  ASSERT_TRUE(run.desktop.ClientOrigin(main.form->handle, client));
  const Point corner = BoardGeometry::Fixed(run.GameLayout(), 0, 0).CellCorner(6, 3);
  run.desktop.cursor = {client.x + corner.x + 7, client.y + corner.y + 7};
  b.mineProb(6, 3) = 0.25f;
  ASSERT_TRUE(run.Advance(100));
  ASSERT_EQ(run.desktop.ForegroundWindow(), 0u);
  EXPECT_EQ(main.hoverLabel->Text(), "\r\n 25%");
  EXPECT_EQ(main.hoverCircle->Place(), HoverCircleBox(BoardGeometry::Fixed(98, 30, 16), 6, 3));
}

}  // namespace
}  // namespace quibra
