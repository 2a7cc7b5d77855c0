/*
 * Sizes and clears the board's grids and the reader's memory. The sizes come from board.geometry,
 * so ApplyGeometry must run before a reset for the grids to fit a new board. ResetMarks alone
 * leaves the numbers and the previous read in place.
 */
#include "board/board_state.h"

namespace quibra {

BoardState::BoardState() {
  ReaderMemory memory;
  // This memory is discarded; a reader's own must be reset separately.
  ResetBoard(*this, memory);
}

void ApplyGeometry(BoardState& board, const BoardGeometry& geometry) {
  board.geometry = geometry;
}

void ResetMarks(BoardState& board, ReaderMemory& memory) {
  // The spare ring lets a neighbour of an edge cell be indexed without a check: 30 x 16 cells give
  // columns 0..31 and rows 0..17.
  const int lastCol = board.Cols() + 1, lastRow = board.Rows() + 1;
  board.revealed = Grid<bool>(lastCol, lastRow, false);
  board.mark = Grid<std::int16_t>(lastCol, lastRow, kMarkUnknown);
  memory.sizedCols = board.Cols();
  memory.sizedRows = board.Rows();
  board.findings = {};
}

void ForgetReads(ReaderMemory& memory, int cols, int rows) {
  memory.prevClue = Grid<std::int16_t>(cols + 1, rows + 1, 0);
  memory.prevRevealed = Grid<bool>(cols + 1, rows + 1, false);
}

void ResetBoard(BoardState& board, ReaderMemory& memory) {
  const int lastCol = board.Cols() + 1, lastRow = board.Rows() + 1;
  board.clue = Grid<std::int16_t>(lastCol, lastRow, 0);
  ForgetReads(memory, board.Cols(), board.Rows());
  board.pending = Grid<bool>(lastCol, lastRow, false);
  board.frontier = Grid<bool>(lastCol, lastRow, false);
  board.unread = Grid<bool>(lastCol, lastRow, false);
  board.mineProb = Grid<float>(board.Cols(), board.Rows(), kNoProb);
  ResetMarks(board, memory);
}

}  // namespace quibra
