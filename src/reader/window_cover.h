// A window in front of the board (a dialog, a menu, another game's window)
// hides a rectangle of its cells: they match no art of the game, packed
// together, where the board's other cells read. Such a board is seen but
// never read, since the cells in sight say nothing of those hidden.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>

#include "board/geometry.h"
#include "board/grid.h"

namespace quibra {

// A rectangle of cells (its top-left and bottom-right cells) and how many of
// them matched no art.
struct CellBlock {
  CellPos low, high;
  int unknown = 0;
};

// The cells of a board that matched no art: how many, and where a window may
// be: the rectangle around the largest group of them that touch each other
// (by a side or a corner), and the same less its sides of which fewer than
// half matched no art. Cells unread beside the window (a row whose lines were
// dropped, a number JPEG blurred) join its group and widen the first; cells
// of the window that pass for open ones (its edge taken for a grid line) thin
// a side of it that the second then loses.
struct UnknownBlock {
  int count = 0;
  CellBlock group, peeled;
};
// `unknown`: 1 where a cell (columns 1..cols, rows 1..rows) matched no art;
// 3 where it was read only as a window's flat face would be (an open cell
// across dropped grid lines), which counts in a rectangle but joins no
// group; else 0.
UnknownBlock BlockOfUnknownCells(Grid<std::uint8_t> unknown, int cols, int rows);

// The rectangle a window covers: at least `side` cells each way, and at
// least `tenths` tenths of its cells not recognised.
struct WindowCover {
  int side, tenths;
};
// Over a board of which too many cells are not recognised for it to be read;
inline constexpr WindowCover kCoverOfAnUnreadBoard{2, 9};
// over one whose other cells are nearly all recognised (it hides less than a
// tenth of them): three cells each way, more than the pointer of a recording
// covers, and the cells at its corners, of which the window leaves the most
// in sight, may be recognised.
inline constexpr WindowCover kCoverOfAReadBoard{3, 7};

// The rectangle of the block (the group's whole one first) that a window covers,
// the game's cells beside it at least as many as under it; else nothing.
std::optional<std::pair<CellPos, CellPos>> CoveredByAWindow(int cols, int rows,
                                                            const UnknownBlock& block,
                                                            WindowCover cover);

// The rectangle that a window covers on a board of which the cells in
// `unknown` (marked as for BlockOfUnknownCells) were not recognised, by the
// rule for a board whose other cells were (`otherCellsRead`) or were not.
std::optional<std::pair<CellPos, CellPos>> WindowOverCells(const Grid<std::uint8_t>& unknown,
                                                           int cols, int rows, bool otherCellsRead);

}  // namespace quibra
