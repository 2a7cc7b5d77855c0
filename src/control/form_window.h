// The reader's and the solver's view of the main window.
#pragma once

#include "board/board_state.h"
#include "reader/reader_window.h"
#include "solver/solver_window.h"
#include "ui/main_form.h"

namespace quibra {

class FormWindow : public ReaderWindow, public SolverWindow {
 public:
  FormWindow(MainForm& main, const BoardState& board) : main_(main), board_(board) {}

  void ShowBackground(const Image& picture) override;
  void SetProbLabelCaption(const std::string& text) override;
  void ShowMessage(const std::string& text) override;

  std::string MineTotalText() override;
  void SetCommand1Enabled(bool enabled) override;
  void SetCheck1(int state) override;
  bool AskOkCancel(const std::string& text) override;
  void DoEvents() override;
  void ShowBusy(bool busy) override;
  void DrawCircleMark(int col, int row, float safeShare) override;

 private:
  MainForm& main_;
  const BoardState& board_;
};

}  // namespace quibra
