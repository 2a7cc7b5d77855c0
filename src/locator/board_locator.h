// Finds the game's board in any picture: a window capture with any frame, at
// any display scaling, in shifted colours, or a whole desktop with the game
// somewhere among other windows. It looks at the board's own pixels: the
// sunken border around the cells, the border's thickness against the cell
// size, and the cells themselves.
#pragma once

#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

#include "board/geometry.h"
#include "image/image.h"
#include "reader/cell_classifier.h"

namespace quibra {

struct LocatedBoard {
  BoardGeometry geometry;
  int recognised = 0;  // cells the art classifier recognised
  // Of those, black balls on open cells it could not tell (a shown mine's
  // blurred gleam, a digit a palette made black): the game's, but not read.
  int blackBalls = 0;
  // Every cell's class at the geometry, when the count that found it went
  // over the whole board there (else empty).
  ClassifiedCells classified = {};
  int Cells() const { return geometry.cols * geometry.rows; }
};

// The fixed geometry of the layout, when the picture fits it exactly: its
// size gives a board of 1..30 x 1..24 cells (in layout 98 with the width
// test) and the board's sunken border lies where that geometry puts it.
std::optional<BoardGeometry> FixedGeometryFit(const Image& picture, int layoutVer);

// Whether nine cells in ten of the geometry look like cells of the game to
// the art classifier, and at most one shows the mine that was hit: what the
// locator requires of every board it takes.
bool CellsLookLikeTheGame(const Image& picture, const BoardGeometry& geometry);

// The rectangle of cells (top-left and bottom-right) that a window in front of
// the board at `geometry` covers, by the locator's classes of its cells and
// the rules of reader/window_cover.h (those for a read board where nine in
// ten of its cells are recognised). Nothing otherwise.
std::optional<std::pair<CellPos, CellPos>> WindowOverBoard(const Image& picture,
                                                           const BoardGeometry& geometry);

// Boards seen but not read, because only part of them shows.
struct UnreadBoards {
  int hiddenBelow = 0;  // lower rows covered (by the taskbar, another window)
  int cutByEdge = 0;    // cut off by the picture's right or bottom edge
  // Covered in part by a window over the board: how many such boards, and
  // the first one's covered rectangle (its top-left and bottom-right cells).
  int coveredBoards = 0;
  std::vector<CellPos> covered;
};

// Every board found in the picture whose cells are mostly recognised, the
// preferred one first: the larger, then the upper-left. `unread`, when given,
// counts the boards of which only part shows: such a board is never read.
std::vector<LocatedBoard> LocateBoards(const Image& picture, UnreadBoards* unread = nullptr);

// The board of a picture as the program takes it: the fixed geometry of each
// layout in `layouts` that the picture fits exactly, else the preferred board
// the locator finds whose cells are nearly all recognised.
struct BoardSearch {
  std::optional<BoardGeometry> geometry;
  int boardsFound = 0;  // located boards, when the fixed geometry did not fit
  UnreadBoards unread;  // boards seen of which only part shows
  // The located board's cells as the locator classified them, for its read.
  ClassifiedCells classified = {};
};
BoardSearch FindBoard(const Image& picture, std::initializer_list<int> layouts);

}  // namespace quibra
