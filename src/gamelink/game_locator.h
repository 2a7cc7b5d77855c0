// Finding the game: its executable and layout, its window, and bringing that
// window to the front.
#pragma once

#include <string>

#include "board/board_state.h"
#include "common/titles.h"
#include "gamelink/desktop.h"
#include "gamelink/link_hook.h"

namespace quibra {

inline constexpr const char* kAskGamePath =
    "マインスイーパが見つかりません。パスを入力してください。";
inline constexpr const char* kAskStartGame = "マインスイーパが見つかりません。起動しますか";
inline constexpr const char* kGameWindowMissing =
    "マインスイーパのウィンドウが見つかりません。Quibra を終了します。";
inline constexpr const char* kNoGamePath =
    "マインスイーパの場所がわからないため、Quibra を終了します。";

// Said when a typed path is refused, after the path in brackets.
inline constexpr const char* kPathNotFound = "が見つかりません。";
inline constexpr const char* kPathNotAProgram = "はプログラムではありません。";

// How long start-up waits for a just-started game's window to come up.
constexpr int kAttachWaitMs = 5000;

struct GameLink {
  Desktop& desktop;
  LinkHook& hook;
  // The game's executable, and its window once found.
  std::string gamePath = {};
  WindowHandle gameWindow = 0;
  // Where gamePath came from: kept from an earlier start, or typed now (and
  // kept only once the game's window has come up from it).
  bool pathKept = false;
  bool pathTyped = false;
  // The game's layout: 98 (Winmine.exe in the Windows directory), else 2000,
  // whose board lies 8 pixels lower.
  int layoutVer = kLayout98;
  // Set when a capture could not put the user's clipboard back; cleared once
  // the status area has said so.
  bool clipboardNotRestored = false;
};

// gamePath and layoutVer: the executable of the game's window when the game
// is running (98 when that is the Windows directory's, else 2000); else
// Winmine.exe in the Windows directory (98), else in the System directory
// (2000), else the path typed at an earlier start, else a path the user types
// now (2000), which is kept for the next start. Cancel or an empty answer
// ends the program with a short message: nothing is running yet.
void LocateGame(GameLink& link);

// gameWindow: the running game's window, or the game started. When the window in
// front is not the game, waits for it to appear; if it never does, tells the
// user and ends the program; but a kept path that starts no game's window is
// forgotten and the path asked again. A typed path is kept once the game's
// window came up from it.
void AttachGame(GameLink& link);

// Asks for the game's path until one names a program (a path that names
// nothing, or no program, is said as such); Cancel or an empty answer ends
// the program.
void AskForGamePath(GameLink& link);

// Brings the game to the front (51 tries, a moment apart); else finds it by
// its title; else asks whether to start it (No ends the program) and waits
// for its window as start-up does. Only a window titled exactly as the game
// and not one of this program's own is ever taken for the game.
void FocusGame(GameLink& link);

// The game's window: titled exactly as the game is on some language's Windows
// (kGameWindowTitles, in that order) and not this program's; 0 when there is
// none.
WindowHandle FindGameWindow(GameLink& link);

// The pause between two tries to raise the game.
constexpr int kRaisePauseMs = 2;

}  // namespace quibra
