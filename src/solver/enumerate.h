// The exhaustive enumeration of the undecided frontier cells.
#pragma once

#include <cstddef>
#include <functional>

#include "board/board_state.h"
#include "solver/solve_run.h"

namespace quibra {

// The longest frontier list the literal enumeration tries; longer lists are
// refused as the limit refuses them (enumerating them would take days).
constexpr int kLiteralMaxCells = 30;

// Texts of the time warnings, shown before long enumerations.
inline constexpr const char* kWarnForever = "死ぬほど時間かかるよ ;";
inline constexpr const char* kWarnVeryLong = "すげー時間かかるよ ;";
inline constexpr const char* kWarnLong = "時間かかるよ ;";

// Tries every assignment of the unknown frontier cells against the numbers and
// the mine total: marks the cells that are safe or a mine in every valid one,
// gives the others their probability and a circle mark, then runs the density
// fill. A positive `limit` below the list length skips it (the deep analysis
// offered); a cancelled time warning ends it at once.
SolveOutcome Enumerate(BoardState& board, SolveRun& run, int limit);

// The literal algorithm: every combination in order, each written into the
// board and checked by a sweep. The executable definition of Enumerate, kept
// for tests and benchmarks; lists longer than kLiteralMaxCells are refused.
SolveOutcome EnumerateLiteral(BoardState& board, SolveRun& run, int limit);

// The fast implementation with the same observable contract, for lists of
// any length. Enumerate is this one.
SolveOutcome EnumerateFast(BoardState& board, SolveRun& run, int limit);

// The fast implementation keeping at most `maxStoredCounts` partial counts at
// once (EnumerateFast allows 2^24, 256 MiB of counts). Numbers that would need
// more end the enumeration as a list beyond the limit does (the deep analysis
// offered, the density fill over all cells), and the findings say it was refused.
SolveOutcome EnumerateFastWithin(BoardState& board, SolveRun& run, int limit,
                                 std::size_t maxStoredCounts);

// An implementation of the enumeration, chosen by the caller of Deduce.
using EnumerateEngine = std::function<SolveOutcome(BoardState&, SolveRun&, int)>;

}  // namespace quibra
