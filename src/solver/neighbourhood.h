// The solver's primitive steps over the 3 x 3 block of a cell.
#pragma once

#include <cstdint>

#include "board/board_state.h"

namespace quibra {

// -1 for a closed centre; else the closed block cells not marked safe.
std::int16_t CountCandidates(const BoardState& board, int col, int row);

// Block cells marked mine, the centre included.
std::int16_t CountMarkedMines(const BoardState& board, int col, int row);

// Marks every unknown closed block cell a mine.
void MarkNeighboursMine(BoardState& board, int col, int row);

// Marks every unknown closed block cell safe, unless the centre's clue is 0.
void MarkNeighboursSafe(BoardState& board, int col, int row);

// True when every open pending cell sees as many candidates as its clue.
bool CheckAssignment(const BoardState& board);

}  // namespace quibra
