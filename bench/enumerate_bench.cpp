// Speed of the enumeration: the literal and the fast engine on the same
// positions, the fast engine on a corpus of expert positions, and a whole pass.
// Prints, after the usual table, the figures as ratios and percentiles.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <random>

#include "painter/game_painter.h"
#include "quiet_run.h"
#include "reader/read_board.h"
#include "solver/deduce.h"
#include "solver/enumerate.h"
#include "solver/enumerate_common.h"
#include "support/board_builder.h"
#include "support/random_position.h"
#include "support/recording_hook.h"
#include "toolkit/canvas.h"
#include "ui/overlay.h"

namespace quibra {
namespace {

using bench::QuietRun;

// Runs the reader on a painted picture and returns the board as a first read leaves it. The
// ReaderMemory is new on each call, so nothing carries over from one position to the next.
BoardState ReadPosition(const test::RandomPosition& p, const Image& picture) {
  BoardState b;
  // The layout has to match the 98 that the callers pass to PaintGame, and the size comes from the
  // position itself.
  b.geometry = BoardGeometry::Fixed(kLayout98, p.cols, p.rows);
  ReaderMemory memory;
  ResetBoard(b, memory);
  ReadBoard(b, memory, picture);
  return b;
}

// An expert board after the rules and hypotheses, just before the enumeration.
BoardState DeducedExpert(std::mt19937& rng, int clicks, test::RandomPosition* out = nullptr) {
  test::RandomPosition p = test::MakeRandomPosition(rng, 30, 16, 99, clicks);
  BoardState b = ReadPosition(p, PaintGame(p.Picture(false), 98));
  QuietRun w;
  // The callback stands in for the enumeration and returns Skipped without touching the board, so
  // the work left over is just what the benchmarks want to time.
  Deduce(b, w, [](BoardState&, SolveRun&, int) { return SolveOutcome::Skipped; });
  if (out) *out = p;
  return b;
}

// Expert positions whose undecided frontier has exactly n cells.
const BoardState& PositionWithList(int n) {
  // Kept for the whole run, so the literal and the fast engine get the same position for the same
  // n. A std::map never moves its elements, so references returned earlier stay valid when another
  // n is added.
  static std::map<int, BoardState> found;
  auto it = found.find(n);
  if (it != found.end()) return it->second;
  // The seed depends on n alone, so the position found for a length does not depend on which
  // benchmarks ran before.
  std::mt19937 rng(static_cast<unsigned>(1000 + n));
  // Cycles through 1 to 6 clicks and has no upper bound: it ends only when a board with a frontier
  // of exactly n turns up, so a new length must be one that such boards can reach.
  for (int tries = 0;; ++tries) {
    BoardState b = DeducedExpert(rng, 1 + tries % 6);
    if (static_cast<int>(FrontierList(b).size()) == n)
      return found.emplace(n, std::move(b)).first->second;
  }
}

void RunEngine(benchmark::State& state, SolveOutcome (*engine)(BoardState&, SolveRun&, int)) {
  const BoardState& start = PositionWithList(static_cast<int>(state.range(0)));
  QuietRun w;
  for (auto _ : state) {
    // The engine changes the board, so each iteration starts from a fresh copy. The copy is inside
    // the measured time, equally for both engines.
    BoardState b = start;
    engine(b, w, 0);
    benchmark::DoNotOptimize(b.mark);
  }
}
void BM_Literal(benchmark::State& state) {
  RunEngine(state, EnumerateLiteral);
}
void BM_Fast(benchmark::State& state) {
  RunEngine(state, EnumerateFast);
}
// One iteration is fixed instead of letting the library choose a count. This also adds
// "/iterations:1" to the reported name, which Summary needs to find these runs.
BENCHMARK(BM_Literal)
    ->Arg(12)
    ->Arg(16)
    ->Arg(20)
    ->Arg(24)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
// The lengths must be the same as for BM_Literal, since Summary pairs the two by length.
BENCHMARK(BM_Fast)->Arg(12)->Arg(16)->Arg(20)->Arg(24)->Unit(benchmark::kMillisecond);

constexpr int kCorpusSize = 1000;

const std::vector<BoardState>& ExpertCorpus() {
  static const std::vector<BoardState> corpus = [] {
    std::mt19937 rng(99);
    std::vector<BoardState> boards;
    // One generator serves all boards, so each depends on those made before it. Clicks cycle from
    // 1 to 12: with 1000 boards, click counts 1 to 4 get 84 boards each and the others 83.
    for (int i = 0; i < kCorpusSize; ++i) boards.push_back(DeducedExpert(rng, 1 + i % 12));
    return boards;
  }();
  return corpus;
}

struct CorpusFigures {
  double medianMs = 0, p99Ms = 0, maxMs = 0;
  std::size_t longestList = 0, maxRssKiB = 0;
};
// Filled by BM_FastExpertCorpus and read by Summary after the run. It stays zero when a filter
// leaves that benchmark out.
CorpusFigures corpusFigures;

void BM_FastExpertCorpus(benchmark::State& state) {
  const std::vector<BoardState>& corpus = ExpertCorpus();
  QuietRun w;
  std::vector<double> ms;
  for (auto _ : state) {
    // Emptied on each iteration, so the median and percentiles describe the last pass over the
    // corpus, while longestList keeps its maximum over all passes.
    ms.clear();
    for (const BoardState& start : corpus) {
      BoardState b = start;
      // Measured before the clock starts, so the per-position times hold the enumeration alone.
      // The library's own time for the row also includes this call and the copy.
      corpusFigures.longestList = std::max(corpusFigures.longestList, FrontierList(b).size());
      const auto t0 = std::chrono::steady_clock::now();
      EnumerateFast(b, w, 0);
      ms.push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
  }
  std::sort(ms.begin(), ms.end());
  corpusFigures.medianMs = ms[ms.size() / 2];
  // With 1000 sorted times this is index 990, the 991st smallest; the median above is index 500.
  corpusFigures.p99Ms = ms[ms.size() * 99 / 100];
  corpusFigures.maxMs = ms.back();
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // Linux gives this in KiB. It is the peak of the whole process so far, including corpora and
  // benchmarks that came earlier.
  corpusFigures.maxRssKiB = static_cast<std::size_t>(usage.ru_maxrss);
  state.counters["median_ms"] = corpusFigures.medianMs;
  state.counters["max_ms"] = corpusFigures.maxMs;
  state.counters["max_rss_MiB"] = static_cast<double>(corpusFigures.maxRssKiB) / 1024.0;
}
BENCHMARK(BM_FastExpertCorpus)->Unit(benchmark::kMillisecond)->Iterations(3);

// Boards of many scattered clicks on numbered cells (nothing floods open):
// the most tangled numbers a real game shows. 20 boards of 30 x 16 with 99
// mines and 80 clicks, 40 of 30 x 24 with 150 mines and 100 to 200 clicks.
struct TangledFigures {
  int positions = 0, refused = 0;
  std::size_t longestList = 0;
  double maxMs = 0;
  double maxDeduceMs = 0;  // the rules, hypotheses and consistency check before it
  std::size_t maxRssKiB = 0;
};
TangledFigures tangledFigures;

const std::vector<BoardState>& TangledCorpus() {
  static const std::vector<BoardState> corpus = [] {
    std::mt19937 rng(2026);
    std::vector<BoardState> boards;
    struct Kind {
      int cols, rows, mines, clicks, count;
    };
    for (const Kind k :
         {Kind{30, 16, 99, 80, 20}, Kind{30, 24, 150, 100, 10}, Kind{30, 24, 150, 130, 10},
          Kind{30, 24, 150, 160, 10}, Kind{30, 24, 150, 200, 10}})
      for (int i = 0; i < k.count; ++i) {
        const test::RandomPosition p =
            test::MakeScatteredPosition(rng, k.cols, k.rows, k.mines, k.clicks);
        // Starts with every cell closed, as '.', then open cells get their digit. Positions count
        // from 1 and the strings from 0, so cell (30, 16) lands in rows[15][29].
        std::vector<std::string> rows(static_cast<std::size_t>(k.rows), std::string(k.cols, '.'));
        for (int c = 1; c <= k.cols; ++c)
          for (int r = 1; r <= k.rows; ++r)
            if (p.IsOpen(c, r)) rows[r - 1][c - 1] = static_cast<char>('0' + p.Number(c, r));
        BoardState b = test::BoardFromRows(rows);
        QuietRun w;
        const auto t0 = std::chrono::steady_clock::now();
        Deduce(b, w, [](BoardState&, SolveRun&, int) { return SolveOutcome::Skipped; });
        // Taken while the corpus is built, which happens once, so this figure cannot be measured
        // again later.
        tangledFigures.maxDeduceMs = std::max(
            tangledFigures.maxDeduceMs,
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                .count());
        boards.push_back(std::move(b));
      }
    return boards;
  }();
  return corpus;
}

void BM_FastTangledBoards(benchmark::State& state) {
  const std::vector<BoardState>& corpus = TangledCorpus();
  QuietRun w;
  w.settings.mineTotal = 99;
  for (auto _ : state) {
    // The reset below makes the counts describe one pass of 60 boards instead of adding up over
    // iterations. The deduction time has to be carried across it, because it was recorded when the
    // corpus was built.
    const double deduceMs = tangledFigures.maxDeduceMs;
    tangledFigures = {};
    tangledFigures.maxDeduceMs = deduceMs;
    for (const BoardState& start : corpus) {
      BoardState b = start;
      // The corpus mixes two kinds of board, told apart by height: 16 rows have 99 mines, 24 rows
      // have 150. A new kind in TangledCorpus needs its mine total here too.
      w.settings.mineTotal = b.Rows() == 16 ? 99 : 150;
      tangledFigures.longestList = std::max(tangledFigures.longestList, FrontierList(b).size());
      const auto t0 = std::chrono::steady_clock::now();
      EnumerateFast(b, w, 0);
      const double ms =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
      tangledFigures.maxMs = std::max(tangledFigures.maxMs, ms);
      // A refused board is counted here, and its time still enters maxMs.
      tangledFigures.refused += b.findings.enumerationRefused;
      ++tangledFigures.positions;
    }
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  tangledFigures.maxRssKiB = static_cast<std::size_t>(usage.ru_maxrss);
  state.counters["refused"] = tangledFigures.refused;
  state.counters["max_ms"] = tangledFigures.maxMs;
}
BENCHMARK(BM_FastTangledBoards)->Unit(benchmark::kMillisecond)->Iterations(1);

// A whole pass on expert positions: read the picture, deduce with the limit 0,
// draw the marks; and the rules and hypotheses alone.
struct PassInput {
  Image picture;
  test::RandomPosition position;
};
const std::vector<PassInput>& PassCorpus() {
  static const std::vector<PassInput> corpus = [] {
    std::mt19937 rng(7);
    std::vector<PassInput> inputs;
    for (int i = 0; i < 100; ++i) {
      test::RandomPosition p = test::MakeRandomPosition(rng, 30, 16, 99, 1 + i % 12);
      // The position is kept beside its picture because ReadPosition takes the board size from it.
      inputs.push_back({PaintGame(p.Picture(false), 98), p});
    }
    return inputs;
  }();
  return corpus;
}

void BM_FullPass(benchmark::State& state) {
  QuietRun w;
  for (auto _ : state)
    for (const PassInput& in : PassCorpus()) {
      BoardState b = ReadPosition(in.position, in.picture);
      // Without a third argument Deduce uses its default enumeration, unlike
      // BM_DeduceWithoutEnumeration, which passes the skipping callback.
      Deduce(b, w);
      Canvas canvas(in.picture.Width(), in.picture.Height());
      benchmark::DoNotOptimize(DrawMarks(b, canvas));
    }
}
BENCHMARK(BM_FullPass)->Unit(benchmark::kMillisecond);

// Reads the picture as well, so its time contains all of BM_ReadOnly; Summary subtracts that to
// get the rules and hypotheses alone.
void BM_DeduceWithoutEnumeration(benchmark::State& state) {
  QuietRun w;
  for (auto _ : state)
    for (const PassInput& in : PassCorpus()) {
      BoardState b = ReadPosition(in.position, in.picture);
      Deduce(b, w, [](BoardState&, SolveRun&, int) { return SolveOutcome::Skipped; });
      benchmark::DoNotOptimize(b.mark);
    }
}
BENCHMARK(BM_DeduceWithoutEnumeration)->Unit(benchmark::kMillisecond);

void BM_ReadOnly(benchmark::State& state) {
  for (auto _ : state)
    for (const PassInput& in : PassCorpus())
      benchmark::DoNotOptimize(ReadPosition(in.position, in.picture));
}
BENCHMARK(BM_ReadOnly)->Unit(benchmark::kMillisecond);

// Collects each run's time to print ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    // The adjusted time is per iteration in the benchmark's own unit, milliseconds for all of them
    // here. A name reported twice keeps the later time.
    for (const Run& run : runs) times_[run.benchmark_name()] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  void Summary() const {
    std::printf("\nliteral / fast, same positions, same run:\n");
    for (int n : {12, 16, 20, 24}) {
      const std::string suffix = "/" + std::to_string(n);
      // The names must match what the library builds from the registration, such as
      // "BM_Literal/12/iterations:1" against "BM_Fast/12". Changing Iterations there breaks the
      // lookup, and the line is then silently left out.
      auto lit = times_.find("BM_Literal" + suffix + "/iterations:1");
      auto fast = times_.find("BM_Fast" + suffix);
      if (lit != times_.end() && fast != times_.end())
        std::printf("  n=%2d  literal %10.3f ms  fast %8.4f ms  ratio %10.0f\n", n, lit->second,
                    fast->second, lit->second / fast->second);
    }
    std::printf(
        "expert corpus (%d positions, limit 0): median %.4f ms, p99 %.4f ms, max %.4f ms, "
        "longest list %zu cells, peak RSS %.1f MiB\n",
        kCorpusSize, corpusFigures.medianMs, corpusFigures.p99Ms, corpusFigures.maxMs,
        corpusFigures.longestList, static_cast<double>(corpusFigures.maxRssKiB) / 1024.0);
    std::printf(
        "tangled boards (%d, scattered clicks): %d refused, longest list %zu cells, slowest "
        "enumeration %.1f ms, slowest deduction before it %.1f ms, peak RSS so far %.1f MiB\n",
        tangledFigures.positions, tangledFigures.refused, tangledFigures.longestList,
        tangledFigures.maxMs, tangledFigures.maxDeduceMs,
        static_cast<double>(tangledFigures.maxRssKiB) / 1024.0);
    auto pass = times_.find("BM_FullPass");
    auto deduce = times_.find("BM_DeduceWithoutEnumeration");
    auto read = times_.find("BM_ReadOnly");
    // Printed only if all three ran. One iteration covers the 100 positions of PassCorpus, hence
    // the division. With 200 ms for the pass, 150 for the deduction and 50 for reading, this gives
    // 2 ms per pass, 25% reading and 50% rules and hypotheses; the rest is enumeration and
    // drawing.
    if (pass != times_.end() && deduce != times_.end() && read != times_.end())
      std::printf(
          "full pass on 100 expert positions: %.3f ms per pass; reading %.0f%%, rules and "
          "hypotheses %.0f%% of it\n",
          pass->second / 100, 100 * read->second / pass->second,
          100 * (deduce->second - read->second) / pass->second);
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace
}  // namespace quibra

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  quibra::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // Must follow the run, which fills both the reporter's times and the global figures.
  reporter.Summary();
  benchmark::Shutdown();
  return 0;
}
