#include <cstdint>
#include <vector>

#include "common/number_text.h"
#include "solver/combo_bits.h"
#include "solver/density.h"
#include "solver/enumerate.h"
#include "solver/mine_total.h"
#include "solver/neighbourhood.h"

namespace quibra {
namespace {

// The warning for a list of n cells, or nullptr when none is due.
const char* WarningFor(int n, int slHold) {
  if (n > slHold + 9) return kWarnForever;
  if (n > slHold + 6) return kWarnVeryLong;
  if (n > slHold + 3) return kWarnLong;
  return nullptr;
}

}  // namespace

void EnumerateLiteral(BoardState& b, SolverWindow& window, int limit) {
  struct Listed {
    int col, row;
  };
  std::vector<Listed> list;
  for (int c = 1; c <= b.boardCols; ++c)
    for (int r = 1; r <= b.boardRows; ++r)
      if (b.mark(c, r) == kMarkUnknown && b.frontier(c, r)) list.push_back({c, r});
  const int n = static_cast<int>(list.size());

  if (n > limit && limit > 0) {
    window.SetCommand1Enabled(true);
    FillDensity(b, window, false);
    return;
  }
  if (const char* warning = WarningFor(n, b.slHold)) {
    if (!window.AskOkCancel(warning + SignedText(n))) {
      window.SetCheck1(1);
      return;
    }
  }
  if (n > kLiteralMaxCells) {
    window.SetCommand1Enabled(true);
    FillDensity(b, window, false);
    return;
  }

  int knownMines = 0, outside = 0;
  for (int c = 1; c <= b.boardCols; ++c)
    for (int r = 1; r <= b.boardRows; ++r) {
      if (b.mark(c, r) == kMarkMine) ++knownMines;
      if (!b.frontier(c, r) && !b.revealed(c, r)) ++outside;
    }

  const int cols = b.boardCols, rows = b.boardRows;
  std::uint64_t valid = 0;
  std::vector<std::uint64_t> safe(list.size(), 0);
  const std::uint64_t combinations = std::uint64_t{1} << n;
  for (std::uint64_t k = 0; k < combinations; ++k) {
    const std::string s = ComboBits(k, n);
    const double total = MineTotal(window.MineTotalText());
    bool fits = true;
    if (total > 0) {
      const int z = CountZeros(s);
      fits = !(knownMines + z > total) && !(knownMines + z + outside < total);
    }
    if (fits) {
      b.busy = true;
      for (int j = 0; j < n; ++j)
        b.mark(list[j].col, list[j].row) =
            s[static_cast<std::size_t>(j)] == '1' ? kMarkSafe : kMarkMine;
      if (CheckAssignment(b)) {
        ++valid;
        for (int j = 0; j < n; ++j)
          if (s[static_cast<std::size_t>(j)] == '1') ++safe[static_cast<std::size_t>(j)];
      }
    }
    window.DoEvents();
    // A nested pass that re-sized the board leaves nothing to finish here.
    if (b.boardCols != cols || b.boardRows != rows || b.mark.LastCol() != cols + 1 ||
        b.mark.LastRow() != rows + 1) {
      b.busy = false;
      return;
    }
  }

  if (valid == 0) {
    for (const Listed& cell : list) b.mark(cell.col, cell.row) = kMarkUnknown;
    b.busy = false;
    return;
  }
  for (int j = 0; j < n; ++j) {
    const auto [c, r] = list[static_cast<std::size_t>(j)];
    const std::uint64_t safeCount = safe[static_cast<std::size_t>(j)];
    const double share = static_cast<double>(safeCount) / static_cast<double>(valid);
    b.mineProb(c, r) = static_cast<float>(1.0 - share);
    if (safeCount == valid) {
      b.mark(c, r) = kMarkSafe;
    } else if (safeCount == 0) {
      b.mark(c, r) = kMarkMine;
    } else {
      window.DrawCircleMark(c, r, static_cast<float>(share));
      b.mark(c, r) = kMarkUnknown;
    }
  }
  b.busy = false;
  FillDensity(b, window, true);
}

}  // namespace quibra
