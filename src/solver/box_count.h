// Counting the arrangements of the listed cells by boxes: cells under exactly
// the same numbers can swap their values, so each box gets a number of mines
// j (in C(size, j) ways) instead of each cell a value, and the boxes of a
// component (joined by shared numbers) are counted by dynamic programming
// over their order: the state at a cut is what the numbers cut there hold so
// far, packed in one 64-bit key.
//
// A forward pass counts each state's arrangements by their number of mines.
// The components' totals then give each component the weight of its number of
// mines (the other components and the cells off the list placed every way
// they can be), and a backward pass folds that weight in, so the tally of a
// box needs one pass over the states, not a product of two counts.
//
// Exact arithmetic is not needed here: only sums and products of
// non-negative values, so a tally is zero exactly when no arrangement puts a
// mine there (or leaves the box safe).
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "solver/component_count.h"

namespace quibra {

// What CountAll counts, in double. Nothing when a cut holds more than 16
// numbers or the states would take more than `maxValues` counts; the
// component counting then takes over.
std::optional<Counts<FloatArith>> CountByBoxes(const Problem& problem,
                                               const std::vector<double>& weight,
                                               std::size_t maxValues);

}  // namespace quibra
