// What the solver needs of the main window, in the solver's own terms.
#pragma once

#include <string>

namespace quibra {

class SolverWindow {
 public:
  virtual ~SolverWindow() = default;
  // The mine total as the user entered it, read each time it is needed.
  virtual std::string MineTotalText() = 0;
  // The threshold of the detailed analysis: the longest frontier list that a
  // pass enumerates; the time warnings start 4 cells above it.
  virtual int Threshold() = 0;
  // Whether a count is under way: its combinations being tried (the pass
  // stays busy for the hover inspector), or done.
  virtual void ShowCounting(bool counting) = 0;
  // Offers the deeper analysis (the enumeration without a limit), or
  // withdraws the offer.
  virtual void OfferDeepAnalysis(bool offered) = 0;
  // Warns that a run will take long; true when the user lets it go on.
  virtual bool ConfirmLongRun(const std::string& warning) = 0;
  // Lets pending window events run during a long computation.
  virtual void LetEventsRun() = 0;
  // Shows that a long computation runs (the busy pointer), or that it ended.
  virtual void ShowBusy(bool busy) = 0;
  // Shows an undecided cell's chance of being safe (its circle mark).
  virtual void ShowUndecidedShare(int col, int row, float safeShare) = 0;
};

// How a solve or an enumeration ended.
enum class SolveOutcome {
  Done,       // everything was counted (or nothing was left to count)
  Skipped,    // nothing counted: beyond the limit, refused, contradicting
              // numbers, or a new board read while events ran
  Cancelled,  // the user cancelled a long run's warning
};

}  // namespace quibra
