// The settings of one run of the program, as the options dialog edits them.
#pragma once

#include <cstdint>
#include <string>

#include "gamelink/capture.h"

namespace quibra {

// Every setting in one value, owned by the program; the dialog edits a copy
// and hands it back.
struct Options {
  // The mine total as typed ("地雷の数"), shown again as typed; empty (as at
  // start) means the total the game shows.
  std::string mineTotalText;
  // The threshold of the detailed analysis ("詳細解析の閾値").
  std::int16_t threshold = 10;
  // The interval of the automatic pass ("計算間隔").
  int autoIntervalMs = 1000;
  // Exact mine probabilities and the recommended click ("厳密な確率").
  bool exact = false;
  // How the game is photographed ("撮影方法": 直接 or クリップボード).
  CaptureMethod captureMethod = CaptureMethod::Direct;
  bool operator==(const Options&) const = default;
};

}  // namespace quibra
