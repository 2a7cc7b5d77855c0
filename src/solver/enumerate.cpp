#include "solver/enumerate.h"

namespace quibra {

SolveOutcome Enumerate(BoardState& board, SolverWindow& window, int limit) {
  return EnumerateFast(board, window, limit);
}

}  // namespace quibra
