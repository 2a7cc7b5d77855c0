// Capturing the game window through Alt+PrintScreen and the clipboard.
#pragma once

#include "gamelink/game_locator.h"
#include "toolkit/toolkit.h"

namespace quibra {

inline constexpr const char* kReadFailed = "読み込み失敗";

struct CaptureTargets {
  toolkit::Control& picture1;  // receives the capture
  toolkit::Form& main;         // takes the capture's size
  toolkit::Control& label1;    // the status line
};

// A fresh picture of the game in Picture1, the main window fitted to it and
// the board sized from it. True when, in layout 98, the picture's width fits
// no board (no size set); false otherwise, also after giving up. A picture
// whose size gives a board outside 1..30 x 1..24 is refused like a capture
// that gives up: the status line says so and the old picture stays.
bool CaptureGame(GameLink& link, CaptureTargets targets);

}  // namespace quibra
