#include "support/board_builder.h"

#include "board/geometry.h"
#include "reader/read_board.h"

namespace quibra::test {

BoardState BoardFromRows(const std::vector<std::string>& rows) {
  BoardState b;
  b.boardRows = static_cast<std::int16_t>(rows.size());
  b.boardCols = static_cast<std::int16_t>(rows.empty() ? 0 : rows[0].size());
  ResetBoard(b);
  for (int r = 1; r <= b.boardRows; ++r)
    for (int c = 1; c <= b.boardCols; ++c) {
      const char ch = rows[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)];
      if (ch >= '0' && ch <= '8') {
        b.revealed(c, r) = true;
        b.pending(c, r) = true;
        b.clue(c, r) = static_cast<std::int16_t>(ch - '0');
        b.prevClue(c, r) = b.clue(c, r);
      } else if (ch == 'M') {
        b.mark(c, r) = kMarkMine;
      } else if (ch == 'S') {
        b.mark(c, r) = kMarkSafe;
      }
    }
  FindFrontier(b);
  return b;
}

BoardState BoardOfPosition(const RandomPosition& p) {
  BoardState b;
  b.boardCols = static_cast<std::int16_t>(p.cols);
  b.boardRows = static_cast<std::int16_t>(p.rows);
  ResetBoard(b);
  for (int c = 1; c <= p.cols; ++c)
    for (int r = 1; r <= p.rows; ++r) {
      b.pending(c, r) = p.IsOpen(c, r);
      if (p.IsOpen(c, r)) {
        b.revealed(c, r) = true;
        b.clue(c, r) = static_cast<std::int16_t>(p.Number(c, r));
        b.prevClue(c, r) = b.clue(c, r);
      }
    }
  FindFrontier(b);
  return b;
}

BoardState BoardForPicture(const Image& picture, int layoutVer) {
  BoardState b;
  b.layoutVer = static_cast<std::int16_t>(layoutVer);
  const BoardSize size = BoardSizeFromImage(picture.Width(), picture.Height());
  b.boardCols = static_cast<std::int16_t>(size.cols);
  b.boardRows = static_cast<std::int16_t>(size.rows);
  ResetBoard(b);
  return b;
}

}  // namespace quibra::test
