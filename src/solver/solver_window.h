// What the solver needs of the main window.
#pragma once

#include <string>

namespace quibra {

class SolverWindow {
 public:
  virtual ~SolverWindow() = default;
  // The text of the hidden mine-total box TxtAllMine, read each time it is needed.
  virtual std::string MineTotalText() = 0;
  virtual void SetCommand1Enabled(bool enabled) = 0;
  // Sets the "Auto" box; a change of state runs its click handling at once.
  virtual void SetCheck1(int state) = 0;
  // A message box with OK and Cancel and the program's title; true for OK.
  virtual bool AskOkCancel(const std::string& text) = 0;
  // Lets pending window events run.
  virtual void DoEvents() = 0;
  // Shows that a long computation runs (the busy pointer), or that it ended.
  virtual void ShowBusy(bool busy) = 0;
  // The circle mark of an undecided cell, coloured by its safe share.
  virtual void DrawCircleMark(int col, int row, float safeShare) = 0;
};

}  // namespace quibra
