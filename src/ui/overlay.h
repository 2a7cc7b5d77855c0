// The overlay of verdicts on the copy of the board, and the status line.
#pragma once

#include <string>
#include <vector>

#include "board/board_state.h"
#include "image/image.h"
#include "solver/solve_run.h"
#include "toolkit/canvas.h"

namespace quibra {

// "確定地雷: 10のこり 50ます": confirmed mines and closed cells still undecided.
std::string StatusLineText(int mines, int remaining);

// Boxes every marked closed cell, outlines the numbers that cannot hold, and
// returns the status line.
std::string DrawMarks(const BoardState& board, Canvas& canvas);

// The circle of each undecided cell, in the colour of its chance to be safe.
void DrawUndecidedShares(Canvas& canvas, const BoardGeometry& geometry,
                         const std::vector<UndecidedShare>& shares);

// Whether every cell is open or marked mine: the game is over and the
// program starts afresh.
bool BoardFinished(const BoardState& board);

// The text of the status area (the status line): the status line, and on a second line
// what the findings tell, if anything.
std::string StatusAreaText(const std::string& statusLine, const SolveFindings& findings);

// The box around cell (col, row): red for a mine mark, blue for a safe one.
// It covers the cell's pixels exactly, whatever its size.
void DrawBox(Canvas& canvas, const BoardGeometry& geometry, int col, int row, int mark);

// The circle mark of cell (col, row) in the given colour: radius 3 at the
// game's 16-pixel cells, scaled with the cell.
void DrawCircleMark(Canvas& canvas, const BoardGeometry& geometry, int col, int row, Colour colour);

// Exact mode's mark of the recommended cell: a black diamond two pixels thick
// around a white one, apart in shape from the boxes and the circles (and so readable without
// telling colours apart).
void DrawRecommendedMark(Canvas& canvas, const BoardGeometry& geometry, int col, int row);

// "次: (12, 5) 安全" or "次: (3, 1) 12.3%"; "" when there is no click.
std::string RecommendedClickText(const RecommendedClick& click);

// The boxes and circle marks drawn on a canvas, by cell.
struct DrawnBox {
  int col, row, mark;
  bool operator==(const DrawnBox&) const = default;
};
struct DrawnCircle {
  int col, row;
  Colour colour;
  bool operator==(const DrawnCircle&) const = default;
};
std::vector<DrawnBox> DrawnBoxes(const Canvas& canvas, const BoardGeometry& geometry);
std::vector<DrawnCircle> DrawnCircles(const Canvas& canvas, const BoardGeometry& geometry);
std::vector<CellPos> DrawnRecommendedMarks(const Canvas& canvas, const BoardGeometry& geometry);

}  // namespace quibra
