#include "gamelink/game_locator.h"

namespace quibra {
namespace {

constexpr const char* kExecutable = "\\Winmine.exe";
constexpr int kFocusTries = 51;

bool IsGameTitle(const std::string& title) {
  return title.starts_with(kGameTitlePrefix);
}

// Starts the game only when its path names an existing file.
void StartGame(GameLink& link) {
  if (link.desktop.FileExists(link.board.gamePath)) link.desktop.StartProgram(link.board.gamePath);
}

}  // namespace

void LocateGame(GameLink& link) {
  BoardState& b = link.board;
  b.gamePath = link.desktop.WindowsDirectory() + kExecutable;
  b.layoutVer = kLayout98;
  if (!link.desktop.FileExists(b.gamePath)) {
    b.gamePath = link.desktop.SystemDirectory() + kExecutable;
    b.layoutVer = kLayout2000;
  }
  while (!link.desktop.FileExists(b.gamePath))
    b.gamePath = link.platform.InputBox(kAskGamePath, kProgramTitle).value_or("");
}

void AttachGame(GameLink& link) {
  BoardState& b = link.board;
  b.hGame = link.desktop.FindWindowByTitle(kGameWindowTitle);
  if (b.hGame == 0) {
    StartGame(link);
    b.hGame = link.desktop.ForegroundWindow();
  }
  if (IsGameTitle(link.desktop.WindowTitle(b.hGame))) return;
  // The game was just started and its window is not up yet: wait for it.
  const std::int64_t start = link.platform.NowMs();
  while (true) {
    b.hGame = link.desktop.FindWindowByTitle(kGameWindowTitle);
    if (b.hGame != 0) return;
    if (link.platform.NowMs() - start >= kAttachWaitMs) break;
    link.platform.Wait(100);
  }
  link.platform.MessageBox(kGameWindowMissing, toolkit::Buttons::Ok);
  link.platform.EndProgram();
}

void FocusGame(GameLink& link) {
  BoardState& b = link.board;
  for (int tries = 1; tries <= kFocusTries; ++tries) {
    link.desktop.BringWindowToTop(b.hGame);
    link.platform.DoEvents();
    if (link.desktop.ForegroundWindow() == b.hGame) return;
  }
  b.hGame = link.desktop.FindWindowByTitle(kGameWindowTitle);
  if (IsGameTitle(b.hGame ? link.desktop.WindowTitle(b.hGame) : std::string())) return;
  if (link.platform.MessageBox(kAskStartGame, toolkit::Buttons::YesNo) == toolkit::Answer::Yes) {
    StartGame(link);
    b.hGame = link.desktop.ForegroundWindow();
    return;
  }
  link.platform.EndProgram();
}

}  // namespace quibra
