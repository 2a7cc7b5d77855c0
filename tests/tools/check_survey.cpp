// Runs the consistency check over generated families and prints a line per
// family: how the boards were named, the slowest solve and the peak memory.
// Lattices whose numbers must add up to an even sum, one number off by one
// (contradictory), at 16-30 x 16-24; the same lattices true; and real games'
// boards of 30 x 24 with 150 mines and many scattered clicks (consistent).
// usage: quibra_check_survey [SEEDS]
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "solver/deduce.h"
#include "support/board_builder.h"
#include "support/parity_lattice.h"
#include "support/random_position.h"
#include "support/recording_hook.h"

using namespace quibra;

namespace {

struct Tally {
  int boards = 0, contradiction = 0, unchecked = 0, certainWhenNotNamed = 0;
  double slowestMs = 0;
};

void Solve(const BoardState& board, bool exact, const char* total, Tally& t) {
  BoardState b = board;
  test::RecordingHook run;
  run.SetMineTotal(total);
  const auto start = std::chrono::steady_clock::now();
  exact ? DeduceExact(b, run) : Deduce(b, run);
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  ++t.boards;
  t.slowestMs = std::max(t.slowestMs, ms);
  t.contradiction += b.findings.contradiction;
  t.unchecked += b.findings.unchecked;
  if (!b.findings.contradiction && !b.findings.unchecked)
    for (int c = 1; c <= b.Cols(); ++c)
      for (int r = 1; r <= b.Rows(); ++r)
        if (b.mark(c, r) != kMarkUnknown) {
          ++t.certainWhenNotNamed;
          return;
        }
}

void Print(const char* family, const Tally& t) {
  std::printf(
      "%-44s %4d boards: %4d contradictory, %3d unchecked, %4d with certain marks; "
      "slowest %.0f ms\n",
      family, t.boards, t.contradiction, t.unchecked, t.certainWhenNotNamed, t.slowestMs);
}

}  // namespace

int main(int argc, char** argv) {
  const int seeds = argc > 1 ? std::atoi(argv[1]) : 20;
  const int sizes[][2] = {{16, 16}, {22, 22}, {24, 24}, {30, 20}, {30, 24}};
  const char* names[] = {"points", "stripes", "checker"};
  for (bool offByOne : {true, false})
    for (test::Lattice lattice :
         {test::Lattice::kPoints, test::Lattice::kStripes, test::Lattice::kChecker})
      for (const auto& size : sizes) {
        Tally t;
        for (int seed = 0; seed < seeds; ++seed)
          for (bool exact : {false, true}) {
            std::mt19937 rng(static_cast<unsigned>(seed));
            Solve(test::MakeParityLattice(rng, lattice, size[0], size[1], 0.3, offByOne), exact, "",
                  t);
          }
        char family[96];
        std::snprintf(family, sizeof family, "%s lattice %dx%d%s", names[static_cast<int>(lattice)],
                      size[0], size[1], offByOne ? ", one number off" : ", true");
        Print(family, t);
      }
  for (int clicks : {50, 100, 200, 300}) {
    Tally t;
    for (int seed = 0; seed < seeds; ++seed) {
      std::mt19937 rng(static_cast<unsigned>(seed));
      Solve(test::BoardOfPosition(test::MakeScatteredPosition(rng, 30, 24, 150, clicks)), false,
            "150", t);
    }
    char family[96];
    std::snprintf(family, sizeof family, "real game 30x24/150, %d scattered clicks", clicks);
    Print(family, t);
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("peak memory %ld MiB\n", usage.ru_maxrss / 1024);
  return 0;
}
