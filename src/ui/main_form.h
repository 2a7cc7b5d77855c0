// The main window: its controls by role, their places and the resize handling.
#pragma once

#include <memory>
#include <string>

#include "toolkit/toolkit.h"

namespace quibra {

inline constexpr int kMainClientWidth = 584;
inline constexpr int kMainClientHeight = 435;

struct MainForm {
  std::unique_ptr<toolkit::Form> form;
  // The hover inspector's label: the probability of the cell under the
  // pointer, with its verdict picture (hoverPicture) at its left.
  toolkit::Control* hoverLabel;
  toolkit::Control* statusLine;   // the status area below the buttons
  toolkit::Control* hoverCircle;  // the circle around the cell under the pointer
  // The verdict pictures that hoverPicture shows: none, undecided, a mine, safe.
  toolkit::Control *blankPicture, *questionPicture, *minePicture, *smilePicture;
  toolkit::Control* hoverPicture;
  toolkit::Control* solveButton;  // "解け": a pass now
  toolkit::Control* deepButton;   // "もっと詳しく": the enumeration without limit
  toolkit::Control* optionsButton;
  toolkit::Control* autoBox;  // "Auto": the automatic passes
  // Exact mode's recommended click, beside the status line; hidden otherwise.
  toolkit::Control* recommendationLine;
  toolkit::Timer* hoverTimer;  // the hover inspector's tick
  toolkit::Timer* autoTimer;   // the automatic pass's tick

  // Fits the window to a capture of that size: the client area holds it all
  // (and at display scaling the layout as it stood at 100 % over it).
  void FitToCapture(int width, int height);
  // Keeps the options button at the right edge and the solve button as wide
  // as the window.
  void ApplyResize();
  // The status area's text; the status line takes a second line only when
  // the text has one, so that it hides no more of the board copy than it must.
  void ShowStatus(const std::string& text);
  // The recommended click's text; an empty one hides its line.
  void ShowRecommendation(const std::string& text);
};

// The main window with every control at its place and with its properties
// at start.
MainForm BuildMainForm(toolkit::Platform& platform);

}  // namespace quibra
