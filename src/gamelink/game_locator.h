// Finding the game: its executable and layout, its window, and bringing that
// window to the front.
#pragma once

#include "board/board_state.h"
#include "gamelink/desktop.h"
#include "toolkit/toolkit.h"

namespace quibra {

inline constexpr const char* kGameWindowTitle = "マインスイーパ";
inline constexpr const char* kGameTitlePrefix = "マインス";
inline constexpr const char* kAskGamePath =
    "マインスイーパが見つかりません。パスを入力してください。";
inline constexpr const char* kAskStartGame = "マインスイーパが見つかりません。起動しますか";
inline constexpr const char* kGameWindowMissing =
    "マインスイーパのウィンドウが見つかりません。Quibra を終了します。";
inline constexpr const char* kProgramTitle = "Quibra Ver1.00";

// How long start-up waits for a just-started game's window to come up.
constexpr int kAttachWaitMs = 5000;

struct GameLink {
  BoardState& board;
  Desktop& desktop;
  toolkit::Platform& platform;
  // Whether the last capture brought a picture of the game.
  bool lastCaptureOk = false;
  // Set when a capture could not put the user's clipboard back; cleared once
  // the status area has said so.
  bool clipboardNotRestored = false;
};

// gamePath and layoutVer: Winmine.exe in the Windows directory (98), else in
// the System directory (2000), else a path the user types (2000).
void LocateGame(GameLink& link);

// hGame: the running game's window, or the game started. When the window in
// front is not the game, waits for it to appear; if it never does, tells the
// user and ends the program.
void AttachGame(GameLink& link);

// Brings the game to the front (51 tries); else finds it by its title; else
// asks whether to start it (No ends the program).
void FocusGame(GameLink& link);

}  // namespace quibra
