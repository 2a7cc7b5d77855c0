/*
 * Builds boards in the state a read leaves them, or fills one by running the reader on a picture.
 * Each function makes its own ReaderMemory, so nothing is carried from one call to the next. A new
 * board gets its geometry before ResetBoard, and the frontier is found only once the last cell is
 * filled in.
 */
#include "support/board_builder.h"

#include "board/geometry.h"
#include "control/board_analysis.h"
#include "reader/read_board.h"

namespace quibra::test {

BoardState BoardFromRows(const std::vector<std::string>& rows) {
  BoardState b;
  b.geometry = BoardGeometry::Fixed(kLayout98, rows.empty() ? 0 : static_cast<int>(rows[0].size()),
                                    static_cast<int>(rows.size()));
  ReaderMemory memory;
  ResetBoard(b, memory);
  for (int r = 1; r <= b.Rows(); ++r)
    for (int c = 1; c <= b.Cols(); ++c) {
      // The width comes from the first row, so every row must be as long. A '.' or a character not
      // listed below leaves the cell as ResetBoard made it.
      const char ch = rows[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)];
      if (ch >= '0' && ch <= '8') {
        b.revealed(c, r) = true;
        b.pending(c, r) = true;
        b.clue(c, r) = static_cast<std::int16_t>(ch - '0');
      } else if (ch == 'M') {
        b.mark(c, r) = kMarkMine;
      } else if (ch == 'S') {
        b.mark(c, r) = kMarkSafe;
      }
    }
  FindFrontier(b);
  return b;
}

BoardState BoardForPicture(const Image& picture, int layoutVer) {
  BoardState b;
  const BoardSize size = BoardSizeFromImage(picture.Width(), picture.Height());
  b.geometry = BoardGeometry::Fixed(layoutVer, size.cols, size.rows);
  ReaderMemory memory;
  ResetBoard(b, memory);
  return b;
}

ReadResult ReadInto(BoardState& board, const Image& picture) {
  ReaderMemory memory;
  ForgetReads(memory, board.Cols(), board.Rows());
  return ReadPicture(board, memory, picture).read;
}

}  // namespace quibra::test
