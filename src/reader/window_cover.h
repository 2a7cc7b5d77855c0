// A window in front of the board (a dialog, a menu, another game's window)
// hides a rectangle of its cells: they match no art of the game, packed
// together, where the board's other cells read. Such a board is seen but
// never read, since the cells in sight say nothing of those hidden.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "board/geometry.h"
#include "board/grid.h"
#include "image/image.h"
#include "reader/cell_classifier.h"

namespace quibra {

// How a cell of the board counts towards a window's block.
enum class WindowMark : std::uint8_t {
  kRead,      // read as a cell of the game
  kFaceless,  // matched no art and shows none of its edges, as a window's face
  kEdged,     // matched no art but shows an edge (a digit not told, a window's
              // outline taken for a grid line)
  kFlat,      // read open only as flat across dropped grid lines, as a
              // window's face would be
};

// The mark of a cell: `unread` whether the read (or the locator's count) left
// it unread, `reading` the art classifier's reading of it (none when the
// colour tables read the board, whose unread cells show an unknown colour).
inline WindowMark MarkOf(bool unread, const CellReading* reading) {
  if (!reading) return unread ? WindowMark::kFaceless : WindowMark::kRead;
  if (unread) return reading->faceless ? WindowMark::kFaceless : WindowMark::kEdged;
  return reading->flat ? WindowMark::kFlat : WindowMark::kRead;
}

// How many cells of the rectangle from `low` to `high` are marked faceless or
// edged: not recognised.
int UnrecognisedIn(const Grid<WindowMark>& marks, CellPos low, CellPos high);

// A rectangle of cells (its top-left and bottom-right cells) and how many of
// them are marked.
struct CellBlock {
  CellPos low, high;
  int marked = 0;
};

// Where a window may be on a board whose cells (columns 1..cols, rows
// 1..rows) are marked so: around the largest group of faceless cells that
// touch each other (by a side or a corner), first its rectangle grown by
// each side beside it of which half or more are marked (the window's edges,
// where its outline passes for a grid line), then that less each side of
// which fewer than half are, the thinnest first (cells unread beside the
// window, a row whose lines were dropped, joined its group). Marked cells of other kinds count
// in a rectangle but make no group: digits left unread where the numbers are
// thick are no window. `unrecognised`: the cells faceless or edged.
struct UnknownBlock {
  int unrecognised = 0;
  CellBlock all;  // around every cell not recognised
  CellBlock grown, peeled;
  // The same for each other group of four faceless cells and more, the
  // larger first: a window's face beside a larger group of blurred blanks.
  std::vector<std::pair<CellBlock, CellBlock>> otherGroups;
};
UnknownBlock BlockOfUnknownCells(const Grid<WindowMark>& marks, int cols, int rows);

// The rectangle a window covers: at least `side` cells each way, and at
// least `tenths` tenths of its cells marked when it is the one around every
// cell not recognised, `groupTenths` when it is one around a group (small
// cells blur digits' edges away, and a few of them not told pass for a
// group; a window's face is solid).
struct WindowCover {
  int side, tenths, groupTenths;
};
// Over a board of which too many cells are not recognised for it to be read;
inline constexpr WindowCover kCoverOfAnUnreadBoard{2, 9, 9};
// over one whose other cells are nearly all recognised (it hides less than a
// tenth of them): three cells each way, more than the pointer of a recording
// covers, and the cells at its corners, of which the window leaves the most
// in sight, may be recognised.
inline constexpr WindowCover kCoverOfAReadBoard{3, 7, 8};

// The rectangle (around every cell not recognised, else the grown one, else
// the peeled one) that a window covers: the game's cells beside it at least
// as many as under it, and four in five of them recognised (as many as the
// board at `geometry` needs, where that is fewer). Else nothing.
std::optional<std::pair<CellPos, CellPos>> CoveredByAWindow(int cols, int rows,
                                                            const Grid<WindowMark>& marks,
                                                            WindowCover cover);
// The same for the board at `geometry` in `picture`, where a rectangle at the
// board's side is a window's only if the window covers the board's border
// beside it too: a band of cells unread along a side whose border shows is
// the board measured a little off there, not a window.
std::optional<std::pair<CellPos, CellPos>> CoveredByAWindow(const Image& picture,
                                                            const BoardGeometry& geometry,
                                                            const Grid<WindowMark>& marks,
                                                            WindowCover cover);

}  // namespace quibra
