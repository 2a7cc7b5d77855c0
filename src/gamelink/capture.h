// Capturing the game window through Alt+PrintScreen and the clipboard.
#pragma once

#include <optional>

#include "board/geometry.h"
#include "gamelink/game_locator.h"
#include "image/image.h"
#include "reader/cell_classifier.h"
#include "toolkit/toolkit.h"

namespace quibra {

inline constexpr const char* kReadFailed = "読み込み失敗";
// Said once in the status line when the user's clipboard could not be put back.
inline constexpr const char* kClipboardNotRestored = "クリップボードを元に戻せませんでした";

// The capture waits for the game's picture this way: up to kKeystrokeRounds
// times the game is raised and the keystrokes sent, then the clipboard tested
// kPollsPerRound times, kPollMs apart, while events run (about a second in
// all; a quarter of a second before the keystrokes are sent again, so that a
// late answer to the first rarely comes after the user's clipboard is back).
// A clipboard held by another program is tried kClipboardTries times,
// kClipboardRetryMs apart.
constexpr int kKeystrokeRounds = 4;
constexpr int kPollsPerRound = 25;
constexpr int kPollMs = 10;
constexpr int kClipboardTries = 5;
constexpr int kClipboardRetryMs = 20;

enum class CaptureResult {
  Taken,         // a picture with the board found in it
  Failed,        // no picture, or no board in it
  WidthMisfits,  // in layout 98, a picture whose width fits no board
};

// How the game's picture is taken: from the window's own pixels (the user's
// clipboard untouched), or by the system's Alt+PrintScreen through the
// clipboard, for a game whose window gives no picture.
enum class CaptureMethod { Direct, Clipboard };

struct GameCapture {
  CaptureResult result = CaptureResult::Failed;
  // The picture (Taken and WidthMisfits).
  Image picture;
  // Where the board lies in it (Taken): at the layout's fixed place when the
  // picture fits it exactly, else wherever the locator found it.
  std::optional<BoardGeometry> geometry;
  // The located board's cells as the locator classified them, for the read.
  ClassifiedCells classified;
};

// A fresh picture of the game, the game brought to the front for it.
// Direct: the window's own picture, taken when the board is found in it,
// else the keystroke as below. Clipboard: Alt+PrintScreen; what the clipboard
// held before is put back after (the capture empties it first, so an old
// picture is never taken for new), and a clipboard that could not be put back
// sets the link's flag.
GameCapture CaptureGame(GameLink& link, CaptureMethod method);

}  // namespace quibra
