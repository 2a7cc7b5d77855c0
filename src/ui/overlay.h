// The overlay of verdicts on the copy of the board, and the status line.
#pragma once

#include <string>

#include "board/board_state.h"
#include "image/image.h"
#include "ui/canvas.h"

namespace quibra {

// "確定地雷: 10のこり 50ます": confirmed mines and closed cells still undecided.
std::string StatusLineText(int mines, int remaining);

// Boxes every marked closed cell and returns the status line for Label1. When
// every cell is open or marked mine, the board is finished and is reset.
std::string DrawMarks(BoardState& board, Canvas& canvas);

// The circle mark of cell (col, row) in the given colour.
void DrawCircleMark(Canvas& canvas, int layoutVer, int col, int row, Colour colour);

}  // namespace quibra
