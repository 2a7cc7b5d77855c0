// The whole program on the simulated desktop against the simulated game:
// what the demo plays on and what the end-to-end tests drive.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "common/guess_policy.h"
#include "common/titles.h"
#include "control/program.h"
#include "platform/headless/headless_platform.h"
#include "platform/headless/sim_desktop.h"
#include "platform/headless/sim_game.h"

namespace quibra {

struct SimulatedRunConfig {
  GameLevel level = kExpert;
  std::uint32_t seed = 1;
  // Where Winmine.exe lies: the Windows directory (layout 98), the System
  // directory (2000), both, or neither (the user types a path; 2000).
  enum class GameFile { WindowsDir, SystemDir, Both, Neither } gameFile = GameFile::WindowsDir;
  std::string typedPath = "D:\\GAMES\\WINMINE.EXE";  // exists when gameFile is Neither
  bool gameRunning = false;                  // the game is running before the program starts
  std::string gameTitle = kGameWindowTitle;  // the game's title on this Windows
  bool lightCorners = false;
  // The game's first-click rule, which the assistant is told, and how its
  // recommended click guesses.
  AdviceRules advice = {};
  ScreenPoint gamePosition{600, 40};
  // A started game's window comes up this long after the start (0: at once).
  int gameStartDelayMs = 0;
};

class SimulatedRun {
 public:
  explicit SimulatedRun(SimulatedRunConfig config = {});
  ~SimulatedRun();

  // Starts the program; false when it ended during start-up.
  bool Start();
  // Advances the clock; false when the program has ended.
  bool Advance(int ms);

  // The player: puts the game in front and opens a cell.
  void ClickGameCell(int col, int row);
  // Moves the pointer over a cell of the game window.
  void PointAtCell(int col, int row);
  // Closes the game window (the game ends).
  void CloseGame();
  // Starts a new game in the game window (the face button).
  void NewGame();

  int GameLayout() const { return layout_; }

  SimulatedRunConfig config;
  SimDesktop desktop;
  HeadlessPlatform platform{desktop};
  std::unique_ptr<SimGame> game;
  WindowHandle gameWindow = 0;
  std::unique_ptr<Program> program;
  bool ended = false;

 private:
  void StartGameWindow();
  int layout_ = kLayout98;
  std::int64_t gameDueAt_ = -1;
};

}  // namespace quibra
