// A picture read as a pass reads its capture: the board found (the fixed
// layouts first, then the locator), sized, reset and read.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "board/board_state.h"
#include "image/image.h"

namespace quibra::test {

struct PictureRead {
  BoardGeometry geometry;
  BoardState board;
  std::vector<std::string> messages;  // the reader's message boxes
};

// Nothing when no board is found in the picture. `locatorClasses`: the
// reader takes the classes the locator gave the cells, as a pass does; else
// it classifies every cell itself.
std::optional<PictureRead> ReadPicture(const Image& picture, bool locatorClasses = true);

}  // namespace quibra::test
