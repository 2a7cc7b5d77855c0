// Boards whose numbers contradict each other only as a whole: a lattice of
// open numbers in which every closed cell touches an even count of numbers,
// so the numbers must add up to an even sum, with one number one off (as one
// misread digit makes it). No small set of numbers shows the fault.
#pragma once

#include <random>

#include "board/board_state.h"

namespace quibra::test {

// Where the numbers start: at cells whose two coordinates are odd, on every
// odd row, on every cell whose coordinates add up to an even number, or at
// random (a third of the cells).
enum class Lattice { kPoints, kStripes, kChecker, kScattered };

// A cols x rows board (up to 30 x 24) as a read leaves it, its closed cells
// mined with `density`; `offByOne` false gives the true, consistent numbers.
BoardState MakeParityLattice(std::mt19937& rng, Lattice lattice, int cols, int rows, double density,
                             bool offByOne);

}  // namespace quibra::test
