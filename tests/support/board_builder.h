// Boards for tests, drawn as text.
#pragma once

#include <string>
#include <vector>

#include "board/board_state.h"
#include "image/image.h"
#include "reader/read_board.h"
#include "support/random_position.h"

namespace quibra::test {

// One string per row, one character per column: '0'..'8' an open cell with
// that number, '.' a closed cell, 'M' a closed cell marked mine, 'S' a closed
// cell marked safe. The result is as a read leaves it: open cells pending,
// frontier found, mineProb -1.
BoardState BoardFromRows(const std::vector<std::string>& rows);

// The board of anything that says which cells are open and their numbers
// (`IsOpen(c, r)`, `Number(c, r)`), as a read leaves it: open cells pending,
// frontier found, no marks.
template <typename Shown>
BoardState BoardShowing(const Shown& shown, int cols, int rows) {
  BoardState b;
  b.geometry = BoardGeometry::Fixed(kLayout98, cols, rows);
  ReaderMemory memory;
  ResetBoard(b, memory);
  for (int c = 1; c <= cols; ++c)
    for (int r = 1; r <= rows; ++r) {
      b.pending(c, r) = shown.IsOpen(c, r);
      if (shown.IsOpen(c, r)) {
        b.revealed(c, r) = true;
        b.clue(c, r) = static_cast<std::int16_t>(shown.Number(c, r));
      }
    }
  FindFrontier(b);
  return b;
}

// The board of a random position as a read leaves it.
inline BoardState BoardOfPosition(const RandomPosition& position) {
  return BoardShowing(position, position.cols, position.rows);
}

// A reset board of the size a capture of `picture` gives, threshold 10, ready
// for ReadBoard.
BoardState BoardForPicture(const Image& picture, int layoutVer = 98);

// Reads `picture` into `board` as a pass does, with a fresh memory of the
// last read: a lost game leaves a fresh board.
ReadResult ReadInto(BoardState& board, const Image& picture);

}  // namespace quibra::test
