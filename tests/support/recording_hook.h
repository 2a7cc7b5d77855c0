// A solve run for solver tests that records what the solver reported and
// answers its questions as told.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "solver/solve_run.h"

namespace quibra::test {

class RecordingHook : public SolveHook, public SolveRun {
 public:
  RecordingHook() : SolveRun{{}, *this, true, {}} {}
  RecordingHook(const RecordingHook&) = delete;
  RecordingHook& operator=(const RecordingHook&) = delete;

  // The mine total as typed in the options dialog, read as the program reads it.
  void SetMineTotal(const std::string& text);

  void Progress(SolveProgress progress) override {
    if (progress == SolveProgress::Counting) counting = true;
    if (progress == SolveProgress::Counted) counting = false;
    if (progress == SolveProgress::Started || progress == SolveProgress::Ended) {
      busy = progress == SolveProgress::Started;
      busyHistory.push_back(busy);
    }
  }
  bool ConfirmLongRun(const std::string& warning) override {
    messages.push_back(warning);
    if (answers.empty()) return true;
    bool answer = answers.front();
    answers.pop_front();
    return answer;
  }
  void Pace() override {
    ++doEventsCalls;
    if (onDoEvents) onDoEvents();
  }

  std::vector<std::string> messages;  // the time warnings, in order
  bool counting = false;              // a count under way
  std::deque<bool> answers;           // OK (true) or Cancel (false), in order; OK when empty
  int doEventsCalls = 0;
  std::function<void()> onDoEvents;
  bool busy = false;
  std::vector<bool> busyHistory;
};

}  // namespace quibra::test
