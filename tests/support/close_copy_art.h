// Pictures in a close copy of the game's art, as the most played browser copy
// draws it: the board's border 2/16 of a cell deep instead of 3/16 and the
// grays 189 and 123 instead of 192 and 128.
#pragma once

#include "image/image.h"
#include "painter/game_painter.h"

namespace quibra::test {

// The game's window for layout 98 as the copy draws it.
Image CloseCopyArt(const GamePicture& picture);

}  // namespace quibra::test
