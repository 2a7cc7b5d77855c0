/*
 * Joins the simulated desktop, the headless platform and the program, and acts as the player. The
 * constructor lays out the files and callbacks before it creates the program; Start then runs it
 * and Advance moves the clock, which also brings up a delayed game window. ProgramEnded thrown
 * from either sets `ended`, after which Advance does nothing. The player's methods use `game` and
 * `gameWindow`, so a game must have been started first.
 */
#include "app/simulated_run.h"

#include "board/geometry.h"
#include "common/titles.h"

namespace quibra {

SimulatedRun::SimulatedRun(SimulatedRunConfig cfg) : config(std::move(cfg)) {
  using GameFile = SimulatedRunConfig::GameFile;
  const std::string inWindows = desktop.windowsDir + "\\Winmine.exe";
  const std::string inSystem = desktop.systemDir + "\\Winmine.exe";
  switch (config.gameFile) {
    case GameFile::WindowsDir:
      desktop.files.insert(inWindows);
      break;
    case GameFile::SystemDir:
      desktop.files.insert(inSystem);
      break;
    case GameFile::Both:
      desktop.files.insert(inWindows), desktop.files.insert(inSystem);
      break;
    case GameFile::Neither:
      desktop.files.insert(config.typedPath);
      break;
  }
  // With the file in both directories the layout is 98: the Windows directory decides.
  layout_ = config.gameFile == GameFile::WindowsDir || config.gameFile == GameFile::Both
                ? kLayout98
                : kLayout2000;
  desktop.gamePaths = {inWindows, inSystem, config.typedPath};
  // The callbacks hold `this`, so the object must stay where it was built; its unique_ptr members
  // and declared destructor keep it from being copied or moved.
  desktop.startGame = [this] {
    if (config.gameStartDelayMs <= 0) return StartGameWindow();
    // Started at 1000 ms with a delay of 500, the window is due at 1500 and opens at the first
    // clock call from then on.
    gameDueAt_ = platform.NowMs() + config.gameStartDelayMs;
  };
  platform.onClock = [this](std::int64_t now) {
    if (gameDueAt_ >= 0 && now >= gameDueAt_) {
      // Cleared first, so that later clock calls don't open the window again.
      gameDueAt_ = -1;
      StartGameWindow();
    }
  };
  if (config.gameRunning) StartGameWindow();
  program = std::make_unique<Program>(platform, desktop);
  program->SimulateAdvice(config.advice);
}

SimulatedRun::~SimulatedRun() = default;

void SimulatedRun::StartGameWindow() {
  // A repeated start keeps the board in play; after CloseGame a new SimGame is made from the same
  // level and seed.
  if (!game)
    game = std::make_unique<SimGame>(config.level, config.seed, layout_, config.lightCorners,
                                     config.advice.firstClick);
  const Image picture = game->Picture();
  const ScreenRect rect{config.gamePosition.x, config.gamePosition.y,
                        config.gamePosition.x + picture.Width(),
                        config.gamePosition.y + picture.Height()};
  gameWindow = desktop.AddWindow(config.gameTitle, rect, [this] { return game->Picture(); });
}

bool SimulatedRun::Start() {
  try {
    program->Start();
  } catch (const ProgramEnded&) {
    ended = true;
  }
  return !ended;
}

bool SimulatedRun::Advance(int ms) {
  if (ended) return false;
  try {
    platform.Advance(ms);
  } catch (const ProgramEnded&) {
    ended = true;
  }
  return !ended;
}

void SimulatedRun::ClickGameCell(int col, int row) {
  desktop.PutInFront(gameWindow);
  PointAtCell(col, row);
  game->Open(col, row);
}

void SimulatedRun::PointAtCell(int col, int row) {
  const Point corner = BoardGeometry::Fixed(layout_, 0, 0).CellCorner(col, row);
  // Seven pixels in is near the middle of a 16-pixel cell. In layout 98 with the window at (600,
  // 40), cell (1, 1) puts the pointer at (622, 143).
  desktop.cursor = {config.gamePosition.x + corner.x + 7, config.gamePosition.y + corner.y + 7};
}

void SimulatedRun::CloseGame() {
  // The window goes first, because its picture callback reads `game`.
  desktop.RemoveWindow(gameWindow);
  gameWindow = 0;
  game.reset();
}

void SimulatedRun::NewGame() {
  desktop.PutInFront(gameWindow);
  game->NewGame();
}

}  // namespace quibra
