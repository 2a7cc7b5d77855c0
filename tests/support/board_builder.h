// Boards for tests, drawn as text.
#pragma once

#include <string>
#include <vector>

#include "board/board_state.h"

namespace quibra::test {

// One string per row, one character per column: '0'..'8' an open cell with
// that number, '.' a closed cell, 'M' a closed cell marked mine, 'S' a closed
// cell marked safe. The result is as a read leaves it: open cells pending,
// frontier found, mineProb -1, prevClue equal to clue.
BoardState BoardFromRows(const std::vector<std::string>& rows);

}  // namespace quibra::test
