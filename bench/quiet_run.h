// A solve run for the benchmarks: answers every question with OK, lets no
// events run, and keeps no circles from one solve to the next (the solver
// reports progress before it hands them back).
#pragma once

#include "solver/solve_run.h"

namespace quibra::bench {

class QuietRun : public SolveHook, public SolveRun {
 public:
  // No limit on the enumeration and the expert total, unless set otherwise.
  QuietRun() : SolveRun{{99, 0}, *this, false, {}} {}
  QuietRun(const QuietRun&) = delete;
  QuietRun& operator=(const QuietRun&) = delete;
  void Progress(SolveProgress) override { undecidedShares.clear(); }
};

}  // namespace quibra::bench
