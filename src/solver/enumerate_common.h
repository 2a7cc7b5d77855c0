// Steps that both implementations of the enumeration share.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "board/board_state.h"
#include "solver/solve_run.h"

namespace quibra {

struct ListedCell {
  int col, row;
};

// The unknown frontier cells, columns outside and rows inside.
std::vector<ListedCell> FrontierList(const BoardState& board);

// The limit and the time warnings: how the enumeration of n cells ends here,
// or nothing when it may run. Skipped: the numbers contradict each other, or
// the list is longer than a positive limit (the deep analysis offered, the
// density fill over every undecided cell). Cancelled: the user cancelled a
// warning.
std::optional<SolveOutcome> EnumerationStopsHere(BoardState& board, SolveRun& run, int limit,
                                                 int n);

struct EnumerationTotals {
  int knownMines = 0;  // cells marked mine
  int outside = 0;     // closed cells off the frontier
};
EnumerationTotals CountKnownAndOutside(const BoardState& board);

// The mine-total test of a combination placing z mines, for a positive total
// that may be up to `slack` more.
inline bool MineCountFits(const EnumerationTotals& t, int z, double total, int slack = 0) {
  return !(t.knownMines + z > total + slack) && !(t.knownMines + z + t.outside < total);
}

// What the counting found for one listed cell: safe in every valid
// combination, a mine in every one, or neither with this safe share.
struct CellVerdict {
  bool allSafe = false;
  bool allMine = false;
  double share = 0;
};

// The last steps after at least one valid combination: each listed cell's
// probability and mark, or its circle; the count ended; the density fill. Done.
SolveOutcome ApplyVerdicts(BoardState& board, SolveRun& run, const std::vector<ListedCell>& list,
                           const std::vector<CellVerdict>& verdicts);

// The way out when no combination was valid: the listed cells unknown again,
// and the findings say that the mine total fits no arrangement. Done.
SolveOutcome ForgetListed(BoardState& board, SolveRun& run, const std::vector<ListedCell>& list);

// The way out for a list the engine cannot count: as for a list beyond the
// limit (the deep analysis offered, the density fill over every undecided
// cell), and the findings say that it was refused. Skipped.
SolveOutcome RefuseList(BoardState& board, SolveRun& run);

}  // namespace quibra
