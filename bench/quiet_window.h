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
  int threshold = 0;  // no limit
  std::string MineTotalText() override { return mineTotal; }
  int Threshold() override { return threshold; }
  void ShowCounting(bool) override {}
  void OfferDeepAnalysis(bool) override {}
  bool ConfirmLongRun(const std::string&) override { return true; }
  void LetEventsRun() override {}
  void ShowBusy(bool) override {}
  void ShowUndecidedShare(int, int, float) override {}
  void ShowBackground(const Image&) override {}
  void SetHoverCaption(const std::string&) override {}
  void ShowMessage(const std::string&) override {}
};

}  // namespace quibra::bench
