// Counting the arrangements of listed cells under the pending numbers, by
// dynamic programming over the constraints the open numbers make.
//
// The listed cells split into components that share no pending number. Within
// a component the cells are taken in an order that keeps few numbers "open"
// (touched by cells on both sides of the cut); a forward and a backward pass
// over that order count, for every state of the open numbers, the assignments
// by how many mines they hold. Joining the two passes at each cell gives its
// safe and mine counts. Listed cells under no pending number are free.
// Components combine by convolution over the number of mines, and a weight by
// the list's number of mines (the mine total's window, or the ways to place
// the other mines off the list) makes the counts.
//
// The forward pass keeps the states of one cut in sqrt(m); the backward pass
// recomputes the others a segment at a time and joins at once, so memory
// grows with the square root of the cells, not with their number. A state
// keeps its counts only over the numbers of mines that can reach it.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "board/board_state.h"
#include "solver/cell_order.h"
#include "solver/enumerate_common.h"
#include "solver/solve_run.h"

namespace quibra {

__extension__ typedef unsigned __int128 U128;

// Counting arithmetic: exact with an overflow flag, or floating.
struct ExactArith {
  using Num = U128;
  bool overflow = false;
  Num Add(Num a, Num b) {
    Num r;
    if (__builtin_add_overflow(a, b, &r)) overflow = true;
    return r;
  }
  Num Mul(Num a, Num b) {
    Num r;
    if (__builtin_mul_overflow(a, b, &r)) overflow = true;
    return r;
  }
  static double ToDouble(Num v) { return static_cast<double>(v); }
};

struct FloatArith {
  using Num = double;
  bool overflow = false;
  Num Add(Num a, Num b) { return a + b; }
  Num Mul(Num a, Num b) { return a * b; }
  static double ToDouble(Num v) { return static_cast<double>(v); }
};

// The pending numbers as constraints on the listed cells: exactly need[k] of
// the cells shape.constraintCells[k] (listed-cell indices) are mines.
struct Problem {
  int n = 0;
  bool infeasible = false;
  std::vector<int> need;
  OrderShape shape;  // where each listed cell lies, the cells of each constraint
  const std::vector<int>& CellsOf(int k) const { return shape.constraintCells[k]; }
  int Constraints() const { return static_cast<int>(need.size()); }
};

// The numbers of the open cells `numbers` (null: the pending ones) over the
// listed cells. `infeasible` when a number needs more (or fewer) mines than
// its listed cells can give.
Problem BuildProblem(const BoardState& board, const std::vector<ListedCell>& list,
                     const std::vector<CellPos>* numbers = nullptr);

// Lets pending events run at least every 50 ms of work.
class EventPacer {
 public:
  // `hook` may be null: nothing to let run (a computation off the window).
  explicit EventPacer(SolveHook* hook) : hook_(hook), last_(Clock::now()) {}
  void Tick() {
    if (++ticks_ % 1024 != 0) return;
    if (Clock::now() - last_ >= std::chrono::milliseconds(50)) Run();
  }
  void Run() {
    if (hook_) hook_->Pace();
    last_ = Clock::now();
  }

 private:
  using Clock = std::chrono::steady_clock;
  SolveHook* hook_;
  Clock::time_point last_;
  std::uint64_t ticks_ = 0;
};

// Thrown when the counting would keep more partial counts than its budget: a
// picture whose numbers leave a huge number of open states (never a real
// game's boundary). The enumeration then ends as for a list beyond its limit.
struct TooComplex {};
constexpr std::size_t kDefaultStoredCounts = std::size_t{1} << 24;  // 256 MiB of 128-bit counts

// The partial counts that exact mode's deduction lets a board keep before it
// tries the hypotheses first (half a MiB of them). Scattered openings on a large board tie hundreds
// of cells together, and a count that would keep more takes up to a second where the hypotheses,
// which make certain what they can, take milliseconds and leave it a fraction of that; a board of a
// played game counts within this at once.
constexpr std::size_t kUntangledCounts = std::size_t{1} << 16;

// Counts of every listed cell, safe and a mine, and of all assignments, each
// assignment counted weight[z] times for its z mines on the list (no count
// beyond the weight's size). `byMines` is the number of assignments for each z,
// unweighted.
template <typename Arith>
struct Counts {
  typename Arith::Num valid{0};
  std::vector<typename Arith::Num> safe, mine;
  std::vector<typename Arith::Num> byMines;
};

// Throws TooComplex when it would keep more than `budget` partial counts.
template <typename Arith>
Counts<Arith> CountAll(const Problem& problem, const std::vector<typename Arith::Num>& weight,
                       Arith& arith, EventPacer& pacer, std::size_t budget);

}  // namespace quibra
