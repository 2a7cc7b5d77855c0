/*
 * Hands each enumeration to EnumerateFast and returns its outcome unchanged.
 */
#include "solver/enumerate.h"

namespace quibra {

SolveOutcome Enumerate(BoardState& board, SolveRun& run, int limit) {
  return EnumerateFast(board, run, limit);
}

}  // namespace quibra
