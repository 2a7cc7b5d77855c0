// The board reader: the capture image into the board state.
#pragma once

#include "board/board_state.h"
#include "image/image.h"
#include "reader/cell_classifier.h"
#include "reader/reader_window.h"

namespace quibra {

// Text written into the hover label when the read meets an exploded mine.
inline constexpr const char* kDeadCaption = "死んだでしょ";

// Opens the one message that lists the cells of a located board that the
// reader could not read.
inline constexpr const char* kUnreadCellsText = "読めないマス:";

// Classifies every board cell of `capture`. True when some clue differs from
// prevClue (the background is then replaced, the frontier found and prevClue
// updated); false when nothing changed, and false after an exploded mine.
// `unrecognised`, when given, receives the number of cells that matched no art
// of the game.
bool ReadBoard(BoardState& board, const Image& capture, ReaderWindow& window,
               int* unrecognised = nullptr);

// Whether a read with that many cells not recognised is a picture of the game
// at all, by the locator's rule.
inline bool MostCellsRecognised(const BoardState& board, int unrecognised) {
  const int cells = board.boardCols * board.boardRows;
  return NineInTenRecognised(cells - unrecognised, cells);
}

// Whether every point where the colour tables look in the cell whose top-left
// pixel is `corner` holds a colour they know.
bool ColourTablesKnowCell(const Image& capture, Point corner);

// Sets frontier for every closed board cell with an open cell in its block.
void FindFrontier(BoardState& board);

}  // namespace quibra
