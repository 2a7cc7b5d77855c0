#include "gamelink/game_locator.h"

#include <cstdlib>

namespace quibra {
namespace {

constexpr const char* kExecutable = "\\Winmine.exe";
constexpr int kFocusTries = 51;

// Starts the game only when its path names an existing file.
void StartGame(GameLink& link) {
  if (link.desktop.FileExists(link.gamePath)) link.desktop.StartProgram(link.gamePath);
}

// Whether a path names a program Windows starts: it ends in ".exe".
bool IsProgramPath(const std::string& path) {
  if (path.size() < 4) return false;
  std::string ending = path.substr(path.size() - 4);
  for (char& c : ending)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return ending == ".exe";
}

// Paths compare without regard to case, as Windows compares them.
bool SamePath(std::string a, std::string b) {
  auto lower = [](std::string& s) {
    for (char& c : s)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  };
  lower(a);
  lower(b);
  return a == b;
}

// The game's window once it is up, waited for as long as start-up waits for
// a game just started; 0 when it never comes.
WindowHandle AwaitGameWindow(GameLink& link) {
  const std::int64_t start = link.hook.NowMs();
  while (true) {
    if (const WindowHandle game = FindGameWindow(link)) return game;
    if (link.hook.NowMs() - start >= kAttachWaitMs) return 0;
    link.hook.Wait(100);
  }
}

[[noreturn]] void EndForMissingWindow(GameLink& link) {
  link.hook.EndProgram(kGameWindowMissing);
  std::abort();  // not reached: the hook ends the program
}

}  // namespace

WindowHandle FindGameWindow(GameLink& link) {
  for (std::string_view title : kGameWindowTitles) {
    const WindowHandle window = link.desktop.FindWindowByTitle(std::string(title));
    if (window != 0 && !link.desktop.IsOwnWindow(window)) return window;
  }
  return 0;
}

void LocateGame(GameLink& link) {
  Desktop& d = link.desktop;
  const std::string inWindows = d.WindowsDirectory() + kExecutable;
  // A game already running tells where it lives.
  if (const WindowHandle running = FindGameWindow(link)) {
    const std::string path = d.ExecutableOf(running);
    if (!path.empty() && d.FileExists(path)) {
      link.gamePath = path;
      link.layoutVer = SamePath(path, inWindows) ? kLayout98 : kLayout2000;
      return;
    }
  }
  link.gamePath = inWindows;
  link.layoutVer = kLayout98;
  if (d.FileExists(link.gamePath)) return;
  link.gamePath = d.SystemDirectory() + kExecutable;
  link.layoutVer = kLayout2000;
  if (d.FileExists(link.gamePath)) return;
  if (const std::optional<std::string> kept = d.RememberedGamePath(); kept && d.FileExists(*kept)) {
    link.gamePath = *kept;
    link.pathKept = true;
    return;
  }
  AskForGamePath(link);
}

void AskForGamePath(GameLink& link) {
  while (true) {
    const std::optional<std::string> typed = link.hook.AskGamePath();
    if (!typed || typed->empty()) link.hook.EndProgram(kNoGamePath);
    // A path that names nothing, or no program, is said as such.
    if (!link.desktop.FileExists(*typed)) {
      link.hook.Tell("「" + *typed + "」" + kPathNotFound);
    } else if (!IsProgramPath(*typed)) {
      link.hook.Tell("「" + *typed + "」" + kPathNotAProgram);
    } else {
      link.gamePath = *typed;
      link.pathTyped = true;  // kept once the game's window has come up from it
      return;
    }
  }
}

void AttachGame(GameLink& link) {
  link.gameWindow = FindGameWindow(link);
  if (link.gameWindow != 0) return;
  while (true) {
    StartGame(link);
    // The game just started: its window may not be up yet.
    link.gameWindow = AwaitGameWindow(link);
    if (link.gameWindow != 0) {
      if (link.pathTyped) link.desktop.RememberGamePath(link.gamePath);
      return;
    }
    if (!link.pathKept) EndForMissingWindow(link);
    // A kept path that starts no game's window is forgotten, and asked again.
    link.desktop.ForgetGamePath();
    link.pathKept = false;
    AskForGamePath(link);
  }
}

void FocusGame(GameLink& link) {
  for (int tries = 1; tries <= kFocusTries; ++tries) {
    link.desktop.BringWindowToTop(link.gameWindow);
    link.hook.Pace();
    if (link.gameWindow != 0 && link.desktop.ForegroundWindow() == link.gameWindow) return;
    link.hook.Wait(kRaisePauseMs);
  }
  link.gameWindow = FindGameWindow(link);
  if (link.gameWindow != 0) return;
  if (link.hook.AskToStartGame()) {
    StartGame(link);
    link.gameWindow = AwaitGameWindow(link);
    if (link.gameWindow == 0) EndForMissingWindow(link);
    return;
  }
  link.hook.EndProgram("");
}

}  // namespace quibra
