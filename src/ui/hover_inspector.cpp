#include "ui/hover_inspector.h"

#include <cmath>

#include "common/number_text.h"
#include "common/titles.h"
#include "ui/prob_color.h"

namespace quibra {

std::string ProbabilityCaption(float p) {
  return "\r\n" + PercentText(p) + "%";
}

toolkit::Rect HoverCircleBox(const BoardGeometry& geometry, int col, int row) {
  // 14 pixels of the game's art across, from one pixel right of the cell's
  // corner and one above it, as the circle has always stood.
  const Point corner = geometry.CellCorner(col, row);
  const int size = geometry.Scaled(14);
  return {corner.x + 1, corner.y - 1, size, size};
}

FrontView LookAtFront(Desktop& desktop) {
  const WindowHandle front = desktop.ForegroundWindow();
  const std::string title = front ? desktop.WindowTitle(front) : std::string();
  if (IsGameWindowTitle(title)) return {FrontWindow::Game, front};
  if (front == 0) return {FrontWindow::Nothing, front};
  if (title.starts_with(kProgramTitlePrefix)) return {FrontWindow::Quibra, front};
  return {FrontWindow::Other, front};
}

void ShowHover(const BoardState& b, MainForm& main, Desktop& desktop, const FrontView& front,
               WindowHandle game) {
  ScreenPoint pointer;
  if (!desktop.CursorPos(pointer)) pointer = {};
  // Where picture coordinates start on the screen: over Quibra's own window,
  // at its client area, where the copy of the capture is drawn; over the
  // game, at its frame (what the capture holds).
  const WindowHandle under = desktop.WindowAt(pointer);
  ScreenPoint origin;
  ScreenRect placement;
  // Over neither, no cell is under the pointer: no circle, the label stays.
  const auto overNoBoard = [&main] { main.hoverCircle->SetVisible(false); };
  if (under != 0 && under == main.form->handle) {
    if (!desktop.ClientOrigin(under, origin)) return overNoBoard();
  } else if (front.who == FrontWindow::Game || (game != 0 && under == game)) {
    const WindowHandle gameWindow = front.who == FrontWindow::Game ? front.window : game;
    if (!desktop.WindowPlacement(gameWindow, placement)) return overNoBoard();
    origin = {placement.left, placement.top};
  } else {
    return overNoBoard();
  }
  // The pointer in picture coordinates, then the cell of the board there.
  const BoardGeometry& geometry = b.geometry;
  const CellPos cell = geometry.PixelToCell(pointer.x - origin.x, pointer.y - origin.y);
  const int c = cell.col, r = cell.row;
  // Off the board (the window larger than the picture, the pointer on the
  // frame) no circle is drawn.
  const bool onBoard = b.OnBoard(c, r);
  main.hoverCircle->SetVisible(onBoard);
  if (!onBoard) return;
  main.hoverCircle->Move(HoverCircleBox(geometry, c, r));

  // Only a probability is shown; anything else (none stored, but a guard
  // against a value outside 0..1) is shown as no value.
  const float stored = b.mineProb(c, r);
  const float p = stored >= 0.0f && stored <= 1.0f ? stored : kNoProb;
  main.hoverLabel->SetBackColour(ProbColor(1.0f - p));
  if (p >= 0) {
    const float redPart = 255.0f * p;  // single precision
    const int red = std::min(static_cast<int>(RoundHalfEven(redPart)), 255);
    main.hoverLabel->SetForeColour(Rgb(red, 255, 0));
  }
  if (p == 1.0f) {
    main.hoverPicture->SetPicture(main.minePicture->Picture());
    main.hoverLabel->SetText(ProbabilityCaption(p));
  } else if (p == 0.0f) {
    main.hoverPicture->SetPicture(main.smilePicture->Picture());
    main.hoverLabel->SetText(ProbabilityCaption(p));
  } else if (p < 0) {
    main.hoverPicture->SetPicture(main.blankPicture->Picture());
    main.hoverLabel->SetText("");
  } else {
    main.hoverPicture->SetPicture(main.questionPicture->Picture());
    main.hoverLabel->SetText(ProbabilityCaption(p));
  }
}

}  // namespace quibra
