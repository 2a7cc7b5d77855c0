// What one solve is given and what it hands back beside the board's marks and
// probabilities, and the one hook through which a long solve reaches the
// program that runs it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "common/guess_policy.h"

namespace quibra {

// How a solve or an enumeration ended.
enum class SolveOutcome {
  Done,       // everything was counted (or nothing was left to count)
  Skipped,    // nothing counted: beyond the limit, refused or contradicting numbers
  Cancelled,  // the user cancelled a long run's warning
};

// Where a solve stands, for the program to show (the busy pointer while it
// works; the busy flag while a count is under way).
enum class SolveProgress {
  Started,   // the deduction began
  Counting,  // combinations are being counted
  Counted,   // the count is over
  Ended,     // the deduction is over
};

// The solve's way out to the program: progress, the question whether a long
// run may go on, and a moment for pending events during a long count. The
// defaults report nothing, answer OK and let nothing run: a solve off the
// window (tests, benchmarks, the analyse tool's quiet runs).
class SolveHook {
 public:
  virtual ~SolveHook() = default;
  virtual void Progress(SolveProgress) {}
  // True when the user lets a run announced by `warning` go on.
  virtual bool ConfirmLongRun(const std::string& /*warning*/) { return true; }
  // Lets pending events run.
  virtual void Pace() {}
};

// What the solve reads of the settings: the mine total as a number (0 or less,
// or not a number: not given) and the threshold of the detailed analysis,
// the longest frontier list that a limited pass enumerates, and the work the
// check whether the numbers can all hold may do before it says that it could
// not tell (steps of its searches; the default is well under a second).
struct SolveSettings {
  double mineTotal = 99;
  int threshold = 10;
  std::size_t checkSteps = std::size_t{1} << 20;
  // The first-click rule whose weighting the recommended click takes, and
  // how it guesses.
  AdviceRules advice = {};
  // How many mines more the total may be: the counter's total leaves out
  // flags on cells the read could not recognise, so it is only the least.
  int mineTotalSlack = 0;
};

// An undecided frontier cell and its chance of being safe: a circle on the
// board copy, in that chance's colour.
struct UndecidedShare {
  int col, row;
  float safeShare;
  bool operator==(const UndecidedShare&) const = default;
};

// One solve under way: its settings and hook in, and, beside what it writes
// into the board's solution, whether it offers the deep analysis and the
// undecided shares in the order they were found.
struct SolveRun {
  SolveSettings settings;
  SolveHook& hook;
  bool deepOffered = false;
  std::vector<UndecidedShare> undecidedShares;
};

}  // namespace quibra
