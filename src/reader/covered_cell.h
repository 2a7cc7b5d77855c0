// Reads a cell that something drawn over the board partly covers: the mouse
// pointer in a screen recording (white with a black outline, blended at its
// edges), or a recorder's click highlight.
#pragma once

#include "reader/cell_classifier.h"

namespace quibra {

// The cell's reading from the samples nothing covers, or kUnknown unless they
// settle it. Samples that are white, black or of no game colour, and every
// sample next to one, count as covered. The rest must fit one art alone:
// - closed: the raised cell's two gray rows and columns at its bottom and
//   right seen, and no grid line at its top or left;
// - open, gray grid line at its top and left seen (or a little of it, and the
//   ground along the bottom and right, where raised and light-corner cells
//   have their gray edges), its ground seen, and
//   - a coloured digit seen (three samples or more): the number of that colour;
//   - no ink seen, and both points of the cell that every number but 4 and 7,
//     and 4 and 7, cover ((6, 11) and (6, 4)) seen as ground: a blank;
//   - no ink seen otherwise: kOpenNumberCovered.
// Black digits (the 7) and mines are covered along with the pointer, so a cell
// that could hold one is never read as a number.
CellReading ClassifyCoveredCell(const CellSamples& samples);

}  // namespace quibra
