// Whether the numbers read can all hold, and which of them cannot.
#pragma once

#include <cstddef>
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

// The open cells whose pending flag is set: the numbers the reader left to use.
std::vector<CellPos> NumbersToUse(const BoardState& board);

// Whether some arrangement of mines on the closed cells gives each of the
// `numbers` (open cells) its number. With `withMarks`, cells marked mine or
// safe keep their mark and only the others are arranged (the deduction's marks
// are sound whenever the numbers hold, so this decides the same question on a
// smaller board); without, marks play no part. `steps`: the work allowed
// before the answer is "not decided".
NumberCheck CheckNumbers(const BoardState& board, const std::vector<CellPos>& numbers,
                         bool withMarks, std::size_t steps);

}  // namespace quibra
