// The game's left counter: three red seven-segment digits on black above the
// board's left edge, showing the mines left minus the flags placed (a minus
// in the first digit for more flags than mines).
#pragma once

#include <optional>

#include "board/geometry.h"
#include "image/image.h"

namespace quibra {

// The counter's value, read from the capture at its place beside the board
// (its black box 5 art pixels right of the board's left edge and 39 above its
// top, 39 x 23, in the board's scale; where it does not read there, where the
// box's own left and top edges put it, within two art pixels); nothing when it
// is not in the picture, not the game's counter, or any segment is neither
// clearly lit nor dark.
std::optional<int> ReadMineCounter(const Image& capture, const BoardGeometry& geometry);

}  // namespace quibra
