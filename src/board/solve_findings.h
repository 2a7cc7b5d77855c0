// What a solve found that the marks and probabilities cannot show: the
// numbers contradict each other or could not be checked, the mine total fits
// no arrangement, or a list was refused. The status line and the tools say it in one short line.
#pragma once

#include <string>
#include <vector>

#include "board/geometry.h"

namespace quibra {

inline constexpr const char* kContradictionText = "盤面が矛盾しています";
inline constexpr const char* kUncheckedText = "数字が込み入っていて盤面を確かめきれませんでした";
inline constexpr const char* kTotalMisfitText = "地雷の総数が盤面に合いません";
inline constexpr const char* kEnumerationRefusedText = "候補が多すぎて計算しませんでした";
inline constexpr const char* kNeedsDeepAnalysisText = "確率は「もっと詳しく」で計算できます";

// The one cell that exact mode recommends opening next.
struct RecommendedClick {
  int col = 0, row = 0;  // 0: none
  bool safe = false;     // certain to be safe (as the game's first click is)
  double mineProb = -1;  // its mine probability when not certain
  bool Any() const { return col > 0; }
  bool operator==(const RecommendedClick&) const = default;
};

struct SolveFindings {
  // No arrangement of mines satisfies every number read: nothing is marked
  // certain and no cell has a probability.
  bool contradiction = false;
  // Numbers that cannot all hold together, a smallest such set when it was
  // found (often one misread number), by cell.
  std::vector<CellPos> conflictingNumbers;
  // The numbers were too tangled for the check to tell within its budget
  // whether they can all hold: as with a contradiction, nothing is marked
  // certain and no cell has a probability, but no number is blamed.
  bool unchecked = false;
  // The mine total (not given, too small or too large for the board) fits no
  // arrangement that the numbers allow: the cells that would take a share of
  // it have no probability.
  bool totalMisfit = false;
  // The list was skipped by the limit and the even share of the mines left,
  // spread as if none lay on it, is no probability: those cells have none
  // until the detailed analysis ("もっと詳しく") counts them.
  bool needsDeepAnalysis = false;
  // The enumeration refused its list (too long for the literal engine, or
  // beyond what the fast one can count): those cells have no probability.
  bool enumerationRefused = false;
  // Exact mode only: the cell to open next.
  RecommendedClick next;

  bool operator==(const SolveFindings&) const = default;
};

// The line that tells the user of the findings, or "" when there are none.
inline std::string FindingsText(const SolveFindings& f) {
  if (f.contradiction) return kContradictionText;
  if (f.unchecked) return kUncheckedText;
  if (f.enumerationRefused) return kEnumerationRefusedText;
  if (f.totalMisfit) return kTotalMisfitText;
  if (f.needsDeepAnalysis) return kNeedsDeepAnalysisText;
  return {};
}

}  // namespace quibra
