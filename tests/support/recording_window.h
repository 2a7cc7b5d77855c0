// A main window for solver and reader tests that records what it was asked.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "image/image.h"
#include "reader/reader_window.h"
#include "solver/solver_window.h"

namespace quibra::test {

// Equality compares share exactly, with no tolerance.
struct RecordedCircle {
  int col, row;
  float share;
  bool operator==(const RecordedCircle&) const = default;
};

// Serves reader and solver tests alike: what the code reports is kept in public fields, and what
// it asks is answered from fields a test can set beforehand. Reader messages and long-run warnings
// share one list, in order of arrival.
class RecordingWindow : public ReaderWindow, public SolverWindow {
 public:
  // ReaderWindow
  void ShowBackground(const Image& picture) override {
    background = picture;
    ++backgroundsShown;
  }
  void SetHoverCaption(const std::string& text) override { hoverCaption = text; }
  void ShowMessage(const std::string& text) override { messages.push_back(text); }

  // SolverWindow
  std::string MineTotalText() override {
    ++mineTotalReads;
    return mineTotal;
  }
  int Threshold() override { return threshold; }
  void ShowCounting(bool value) override { counting = value; }
  void OfferDeepAnalysis(bool offered) override { deepOffered = offered; }
  bool ConfirmLongRun(const std::string& warning) override {
    messages.push_back(warning);
    // Each answer is used once: with {false} the first question is cancelled and later ones are
    // accepted.
    if (answers.empty()) return true;
    bool answer = answers.front();
    answers.pop_front();
    return answer;
  }
  void LetEventsRun() override {
    ++doEventsCalls;
    // The count goes up first, so the callback sees the number of the current call. It runs in the
    // middle of the caller's work.
    if (onDoEvents) onDoEvents();
  }
  void ShowBusy(bool value) override {
    busy = value;
    busyHistory.push_back(value);
  }
  void ShowUndecidedShare(int col, int row, float safeShare) override {
    circles.push_back({col, row, safeShare});
  }

  Image background;
  int backgroundsShown = 0;
  std::string hoverCaption = "Label3";
  std::vector<std::string> messages;
  std::string mineTotal = "99";
  int mineTotalReads = 0;
  int threshold = 10;     // the program's threshold at start
  bool counting = false;  // a count under way
  // Starts true, so a false here shows that the offer was withdrawn by a call.
  bool deepOffered = true;
  std::deque<bool> answers;  // OK (true) or Cancel (false), in order; OK when empty
  int doEventsCalls = 0;
  std::function<void()> onDoEvents;
  bool busy = false;
  std::vector<bool> busyHistory;
  std::vector<RecordedCircle> circles;
};

}  // namespace quibra::test
