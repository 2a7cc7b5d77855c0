// Whether the numbers read can all hold, and which of them cannot.
#pragma once

#include <vector>

#include "board/board_state.h"

namespace quibra {

struct NumberCheck {
  bool holds = true;
  // False when the numbers were too tangled to decide within the check's
  // budget; `holds` is then true (nothing is claimed).
  bool decided = true;
  // When they do not hold: a smallest set of numbers that cannot hold together
  // in each tangle of numbers found to contradict itself.
  std::vector<CellPos> conflicting;
};

// Checks every open cell whose pending flag is set (the numbers the reader
// left to use) against the closed cells around it: whether some arrangement of
// mines on the closed cells gives each its number. Marks play no part.
NumberCheck CheckNumbers(const BoardState& board);

}  // namespace quibra
