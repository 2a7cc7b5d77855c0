// The board reader: the capture image into the board state.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "board/board_state.h"
#include "image/image.h"
#include "reader/cell_classifier.h"

namespace quibra {

// Opens the one message that lists the cells of a board read by its art that
// the reader could not read.
inline constexpr const char* kUnreadCellsText = "読めないマス:";

// A cell the read left as it was, with the colour it did not know ("" when
// the cell matched no art at all).
struct UnreadCell {
  CellPos cell;
  std::string unknownColour;
};

// What one read found beside the grids it wrote.
struct ReadResult {
  // Some cell differs from the last read (a number, or a cell opened or
  // closed again): the capture is the new background, the frontier was found
  // and the memory updated.
  bool changed = false;
  // Fewer cells are open than at the last read: a new game was started.
  bool newGame = false;
  // The read met an exploded mine, shown mines or a crossed-out flag: the
  // game is lost (the read stopped there; nothing changed).
  bool lost = false;
  // Cells that matched no art of the game, those named in `unread` among them.
  int unrecognised = 0;
  std::vector<UnreadCell> unread;
  // The board was read by its art (located, or at a layout's fixed place
  // with its colours shifted), not by the colour tables: its unread cells are
  // named together in one message rather than one message per colour.
  bool readByArt = false;
  // A window in front of the board hides the cells of this rectangle (its
  // top-left and bottom-right cells): they are unread, packed together, and
  // the board is not to be solved from the cells in sight.
  std::optional<std::pair<CellPos, CellPos>> windowOver;
  // Closed cells with the player's flag on them, and those that may have one
  // (CellReading::maybeFlagged).
  int flags = 0;
  int maybeFlags = 0;
  // The game's mine counter above the board (mines left minus flags), when
  // it is in the picture and reads clearly.
  std::optional<int> mineCounter;
};

// The message boxes a read asks for, in order: at the fixed place, the colour
// of each cell not known, as the game's two layouts were always read; for a
// board read by its art one message naming its unread cells (at most 12).
std::vector<std::string> ReadMessages(const ReadResult& read);

// Classifies every board cell of `capture` into the read. Sets `changed`
// when some cell differs from the memory's (then the frontier is found and
// the memory updated), and `newGame` when fewer cells are open than before;
// nothing changed after an exploded mine. A board read by its art takes each
// cell's class from `classified` when those are the cells at its geometry.
ReadResult ReadBoard(BoardRead& board, ReaderMemory& memory, const Image& capture,
                     const ClassifiedCells* classified = nullptr);

// Whether a read with that many cells not recognised is a picture of the game
// at all, by the locator's rule.
inline bool MostCellsRecognised(const BoardRead& board, int unrecognised) {
  const int cells = board.Cols() * board.Rows();
  return EnoughRecognisedToRead(cells - unrecognised, cells, board.geometry);
}

// Whether every point where the colour tables look in the cell whose top-left
// pixel is `corner` holds a colour they know.
bool ColourTablesKnowCell(const Image& capture, Point corner);

// Sets frontier for every closed board cell with an open cell in its block.
void FindFrontier(BoardRead& board);

}  // namespace quibra
