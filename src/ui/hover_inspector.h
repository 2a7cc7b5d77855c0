// The hover inspector: each tick of the hover timer shows the verdict of the cell under
// the pointer and keeps the automatic pass running only while the game or
// the main window is in front.
#pragma once

#include <string>

#include "board/board_state.h"
#include "gamelink/desktop.h"
#include "ui/main_form.h"

namespace quibra {

// The hover label's caption once the read met an exploded mine.
inline constexpr const char* kDeadCaption = "死んだでしょ";

// The caption for a mine probability p >= 0: a line break, then Int(1000 p)/10
// in single precision with a leading blank, then "%".
std::string ProbabilityCaption(float p);

// The hover circle's place around cell (col, row), scaled with the cell.
toolkit::Rect HoverCircleBox(const BoardGeometry& geometry, int col, int row);

// Where the user is, from the window in front.
enum class FrontWindow {
  Game,     // a window titled as the game
  Quibra,   // one of the program's own windows
  Nothing,  // no window in front (left so after a click on Quibra's own
            // controls, when the raise of the game did not take)
  Other,    // another program's window: the user is elsewhere
};
struct FrontView {
  FrontWindow who = FrontWindow::Nothing;
  WindowHandle window = 0;
};
FrontView LookAtFront(Desktop& desktop);

// The hover label, its picture and the circle for the cell under the pointer,
// over the board copy in Quibra's own window (the window under the pointer,
// whatever is in front) or over the game (`game`, in front or under the
// pointer). Anywhere else no window is guessed at: the circle goes and the
// label stays.
void ShowHover(const BoardState& board, MainForm& main, Desktop& desktop, const FrontView& front,
               WindowHandle game);

}  // namespace quibra
