// The main window for the benchmarks: answers every question with OK and
// ignores the rest.
#pragma once

#include <string>

#include "reader/reader_window.h"
#include "solver/solver_window.h"

namespace quibra::bench {

class QuietWindow : public SolverWindow, public ReaderWindow {
 public:
  std::string mineTotal = "99";
  std::string MineTotalText() override { return mineTotal; }
  void SetCommand1Enabled(bool) override {}
  void SetCheck1(int) override {}
  bool AskOkCancel(const std::string&) override { return true; }
  void DoEvents() override {}
  void ShowBusy(bool) override {}
  void DrawCircleMark(int, int, float) override {}
  void ShowBackground(const Image&) override {}
  void SetProbLabelCaption(const std::string&) override {}
  void ShowMessage(const std::string&) override {}
};

}  // namespace quibra::bench
