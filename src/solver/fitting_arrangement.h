// A search for one arrangement of mines that fits a set of numbers: the
// quick way to show that numbers hold when they do (a real game's numbers
// always do, and they are usually fitted at once). It cannot show that
// numbers fail.
#pragma once

#include <cstddef>
#include <vector>

namespace quibra {

// Cells 0..cellCount-1; number q asks for need[q] mines among cellsOf[q].
// True when an arrangement was found within `steps` cell flips (each costs
// one step of `stepsLeft`).
bool FindFittingArrangement(const std::vector<std::vector<int>>& cellsOf,
                            const std::vector<int>& need, int cellCount, std::size_t& stepsLeft);

}  // namespace quibra
