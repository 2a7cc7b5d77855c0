// The options dialog: the mine total, the threshold of the detailed
// analysis, the interval of the automatic pass and exact mode.
#pragma once

#include <string>

#include "toolkit/toolkit.h"
#include "ui/options.h"

namespace quibra {

inline constexpr const char* kOptionTitle = "Option";

inline constexpr const char* kExactCaption = "厳密な確率";
inline constexpr const char* kCaptureMethodCaption = "撮影方法";
inline constexpr const char* kDirectCaption = "直接";
inline constexpr const char* kClipboardCaption = "クリップボード";

// Messages for a setting that is refused; the old value stays.
inline constexpr const char* kThresholdRefused =
    "詳細解析の閾値には 0 から 32767 までの数を入れてください。";
inline constexpr const char* kIntervalRefused =
    "計算間隔には 0 から 655.35 までの数を入れてください。";

// Shows the dialog modally with `options`; returns them as saved when it has
// been closed (by OK or its close box, both of which save). A refused
// threshold or interval keeps its old value.
Options ShowOptionDialog(toolkit::Platform& platform, const Options& options);

// The interval text shown for an interval in milliseconds: tenths of a
// second, shortest form (1000 -> "10", 250 -> "2.5").
std::string IntervalText(int ms);

}  // namespace quibra
