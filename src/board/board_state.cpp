#include "board/board_state.h"

namespace quibra {

BoardState::BoardState() {
  ResetBoard(*this);
}

BoardGeometry GeometryOf(const BoardState& board) {
  if (board.located) return *board.located;
  return BoardGeometry::Fixed(board.layoutVer, board.boardCols, board.boardRows);
}

void ApplyGeometry(BoardState& board, const BoardGeometry& geometry) {
  board.boardCols = static_cast<std::int16_t>(geometry.cols);
  board.boardRows = static_cast<std::int16_t>(geometry.rows);
  board.located.reset();
  if (!geometry.IsFixed()) board.located = geometry;
}

void ResetMarks(BoardState& board) {
  board.revealed = Grid<bool>(board.boardCols + 1, board.boardRows + 1, false);
  board.mark = Grid<std::int16_t>(board.boardCols + 1, board.boardRows + 1, kMarkUnknown);
  board.sizedCols = board.boardCols;
  board.sizedRows = board.boardRows;
  board.findings = {};
}

void ResetBoard(BoardState& board) {
  const int lastCol = board.boardCols + 1, lastRow = board.boardRows + 1;
  board.clue = Grid<std::int16_t>(lastCol, lastRow, 0);
  board.prevClue = Grid<std::int16_t>(lastCol, lastRow, 0);
  board.pending = Grid<bool>(lastCol, lastRow, false);
  board.frontier = Grid<bool>(lastCol, lastRow, false);
  board.mineProb = Grid<float>(board.boardCols, board.boardRows, kNoProb);
  ResetMarks(board);
  ++board.generation;
}

}  // namespace quibra
