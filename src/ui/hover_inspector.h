// The hover inspector: each tick of the hover timer shows the verdict of the cell under
// the pointer and keeps the automatic pass running only while the game or
// the main window is in front.
#pragma once

#include <string>

#include "board/board_state.h"
#include "gamelink/desktop.h"
#include "ui/main_form.h"

namespace quibra {

// The caption for a mine probability p >= 0: a line break, then Int(1000 p)/10
// in single precision with a leading blank, then "%".
std::string ProbabilityCaption(float p);

void HoverTick(BoardState& board, MainForm& main, Desktop& desktop);

}  // namespace quibra
