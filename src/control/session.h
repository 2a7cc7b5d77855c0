// What the program keeps between its passes that is neither the board, the
// settings nor the game link: the last capture and the passes' flags.
#pragma once

#include "image/image.h"
#include "reader/cell_classifier.h"

namespace quibra {

struct Session {
  // The latest picture of the game, read by every pass.
  Image capture;
  // Its board's cells as the locator classified them (none at a fixed place).
  ClassifiedCells classified;
  // A pass or a count is under way: the hover inspector leaves holdFront alone.
  bool busy = false;
  // The user clicked the board copy: Quibra stays in front after each pass.
  bool holdFront = false;
  // The status line says "読み込み失敗": the next good capture shows the
  // verdicts again even when no number changed.
  bool readFailedShown = false;
  // The last capture brought a picture of the game.
  bool lastCaptureOk = false;
};

}  // namespace quibra
