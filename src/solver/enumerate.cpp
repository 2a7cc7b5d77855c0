#include "solver/enumerate.h"

namespace quibra {

void Enumerate(BoardState& board, SolverWindow& window, int limit) {
  EnumerateFast(board, window, limit);
}

}  // namespace quibra
