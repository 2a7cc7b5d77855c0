// Speed of exact mode on expert positions: the analysis (rules and every
// closed cell's exact probability, the picture already read) beside the
// standard analysis (exact mode off: rules, hypotheses, the enumeration with no limit)
// on the same positions, and the recommended click after it. Prints the
// medians, the worst cases and their ratios after the usual table.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <sstream>

#include "app/demo.h"
#include "painter/game_painter.h"
#include "platform/headless/sim_game.h"
#include "quiet_run.h"
#include "reader/read_board.h"
#include "solver/deduce.h"
#include "solver/exact_probability.h"
#include "solver/next_click.h"
#include "support/board_builder.h"
#include "support/random_position.h"

namespace quibra {
namespace {

using bench::QuietRun;

constexpr int kPositions = 1000;

// Expert positions as a read leaves them: 1 to 12 random clicks, each
// flooding open as in the game.
const std::vector<BoardState>& Positions() {
  static const std::vector<BoardState> positions = [] {
    std::mt19937 rng(99);
    std::vector<BoardState> out;
    for (int i = 0; i < kPositions; ++i) {
      const test::RandomPosition p = test::MakeRandomPosition(rng, 30, 16, 99, 1 + i % 12);
      BoardState b;
      b.geometry = BoardGeometry::Fixed(kLayout98, 30, 16);
      ReaderMemory memory;
      ResetBoard(b, memory);
      ReadBoard(b, memory, PaintGame(p.Picture(false), 98));
      out.push_back(std::move(b));
    }
    return out;
  }();
  return positions;
}

// Expert positions from games played on the recommended click: the board as
// read before each move of 60 games, 1,000 of them taken evenly. Later
// positions of a game have long frontiers that a few random clicks never make.
const std::vector<BoardState>& PlayedPositions() {
  static const std::vector<BoardState> positions = [] {
    std::vector<BoardState> all;
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
      SimGame game(kExpert, seed, 98);
      while (game.GameState() == SimGame::State::Playing) {
        BoardState b;
        b.geometry = BoardGeometry::Fixed(kLayout98, 30, 16);
        ReaderMemory memory;
        ResetBoard(b, memory);
        for (int c = 1; c <= 30; ++c)
          for (int r = 1; r <= 16; ++r) {
            b.revealed(c, r) = b.pending(c, r) = game.IsOpen(c, r);
            if (game.IsOpen(c, r)) b.clue(c, r) = static_cast<std::int16_t>(game.Number(c, r));
          }
        FindFrontier(b);
        const RecommendedClick next = RecommendClick(b, ComputeExactProbabilities(b, 99), 99);
        all.push_back(b);
        if (!next.Any()) break;
        game.Open(next.col, next.row);
      }
    }
    std::vector<BoardState> out;
    for (int i = 0; i < kPositions; ++i)
      out.push_back(all[static_cast<std::size_t>(i) * all.size() / kPositions]);
    return out;
  }();
  return positions;
}

// Tangled boards: 30 x 24 with 150 mines and 200 numbered cells opened
// one by one, scattered so that nothing floods open (some 450-490 frontier
// cells, tied together in long chains).
constexpr int kTangledBoards = 17;
const std::vector<BoardState>& TangledPositions() {
  static const std::vector<BoardState> positions = [] {
    std::vector<BoardState> out;
    for (int seed = 1; seed <= kTangledBoards; ++seed) {
      std::mt19937 rng(static_cast<std::uint32_t>(seed));
      out.push_back(test::BoardOfPosition(test::MakeScatteredPosition(rng, 30, 24, 150, 200)));
    }
    return out;
  }();
  return positions;
}

struct Figures {
  double medianMs = 0, worstMs = 0;
  int answered = 0;   // positions that ended with every probability counted
  int positions = 0;  // positions timed
};
Figures exactFigures, standardFigures, recommendFigures, playedExact, playedStandard, tangledExact,
    tangledStandard;

// The median and the worst of times in ms, and how many there are.
Figures FiguresOf(std::vector<double>& ms) {
  if (ms.empty()) return {};
  std::sort(ms.begin(), ms.end());
  return {ms[ms.size() / 2], ms.back(), 0, static_cast<int>(ms.size())};
}

template <typename Step>
Figures TimeEach(benchmark::State& state, Step step,
                 const std::vector<BoardState>& positions = Positions()) {
  std::vector<double> ms;
  int answered = 0;
  for (auto _ : state) {
    ms.clear();
    for (const BoardState& start : positions) {
      BoardState b = start;
      const auto t0 = std::chrono::steady_clock::now();
      answered += step(b) == SolveOutcome::Done && !b.findings.enumerationRefused;
      ms.push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
      benchmark::DoNotOptimize(b.mark);
    }
  }
  Figures f = FiguresOf(ms);
  f.answered = answered / static_cast<int>(state.iterations());
  state.counters["median_ms"] = f.medianMs;
  state.counters["worst_ms"] = f.worstMs;
  return f;
}

void BM_ExactAnalysis(benchmark::State& state) {
  QuietRun w;
  exactFigures = TimeEach(state, [&](BoardState& b) { return DeduceExact(b, w, false); });
}
BENCHMARK(BM_ExactAnalysis)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_StandardAnalysis(benchmark::State& state) {
  QuietRun w;
  standardFigures = TimeEach(state, [&](BoardState& b) { return Deduce(b, w); });
}
BENCHMARK(BM_StandardAnalysis)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ExactAnalysisPlayed(benchmark::State& state) {
  QuietRun w;
  playedExact = TimeEach(
      state, [&](BoardState& b) { return DeduceExact(b, w, false); }, PlayedPositions());
}
BENCHMARK(BM_ExactAnalysisPlayed)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_StandardAnalysisPlayed(benchmark::State& state) {
  QuietRun w;
  playedStandard = TimeEach(
      state, [&](BoardState& b) { return Deduce(b, w); }, PlayedPositions());
}
BENCHMARK(BM_StandardAnalysisPlayed)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ExactAnalysisTangled(benchmark::State& state) {
  QuietRun w;
  w.settings.mineTotal = 150;
  tangledExact = TimeEach(
      state, [&](BoardState& b) { return DeduceExact(b, w, false); }, TangledPositions());
}
BENCHMARK(BM_ExactAnalysisTangled)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_StandardAnalysisTangled(benchmark::State& state) {
  QuietRun w;
  w.settings.mineTotal = 150;
  tangledStandard = TimeEach(
      state, [&](BoardState& b) { return Deduce(b, w); }, TangledPositions());
}
BENCHMARK(BM_StandardAnalysisTangled)->Unit(benchmark::kMillisecond)->Iterations(1);

// The recommended click alone, after the exact analysis (its look-ahead
// counts the board again for each number a guess may show): on every
// position, and on those of played games where no cell is certain to be safe
// (a guess, or the endgame's search).
Figures playedRecommend, playedGuess;

Figures RecommendEach(benchmark::State& state, const std::vector<BoardState>& positions,
                      Figures* guesses = nullptr, AdviceRules advice = {}) {
  QuietRun w;
  std::vector<double> ms, guessMs;
  for (auto _ : state) {
    ms.clear();
    guessMs.clear();
    for (const BoardState& start : positions) {
      BoardState b = start;
      DeduceExact(b, w, false);
      const ExactProbabilities e = ComputeExactProbabilities(b, 99);
      const auto t0 = std::chrono::steady_clock::now();
      const RecommendedClick click = RecommendClick(b, e, 99, advice);
      ms.push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
      benchmark::DoNotOptimize(click);
      if (!click.safe) guessMs.push_back(ms.back());
    }
  }
  if (guesses) *guesses = FiguresOf(guessMs);
  const Figures f = FiguresOf(ms);
  state.counters["median_ms"] = f.medianMs;
  state.counters["worst_ms"] = f.worstMs;
  return f;
}

void BM_RecommendedClick(benchmark::State& state) {
  recommendFigures = RecommendEach(state, Positions());
}
BENCHMARK(BM_RecommendedClick)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_RecommendedClickPlayed(benchmark::State& state) {
  playedRecommend = RecommendEach(state, PlayedPositions(), &playedGuess);
}
BENCHMARK(BM_RecommendedClickPlayed)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same positions with the earlier policy's guesses (safety and a tenth
// of progress, fewer cells looked at): the reference for the default's cost.
Figures playedRecommendProgress, playedGuessProgress;
void BM_RecommendedClickPlayedProgressPolicy(benchmark::State& state) {
  playedRecommendProgress = RecommendEach(state, PlayedPositions(), &playedGuessProgress,
                                          {FirstClickRule::kWinmine, GuessPolicy::kProgress});
}
BENCHMARK(BM_RecommendedClickPlayedProgressPolicy)->Unit(benchmark::kMillisecond)->Iterations(1);

// Whole expert games as `quibra demo` plays them on one thread (the program
// on the simulated desktop, a picture captured, read, solved and drawn after
// every move), following the recommended click and in standard mode.
double exactGameMs = 0, standardGameMs = 0;
constexpr int kGames = 40;

double PlayGames(benchmark::State& state, bool exact) {
  const std::string games = std::to_string(kGames);
  std::vector<std::string_view> args = {"--games", games, "--threads", "1"};
  if (exact) args.push_back("--exact");
  double ms = 0;
  for (auto _ : state) {
    std::ostringstream out, err;
    const auto t0 = std::chrono::steady_clock::now();
    if (RunDemo(args, out, err) != 0) state.SkipWithError("the demo failed");
    ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  }
  state.counters["ms_per_game"] = ms / kGames;
  return ms / kGames;
}
void BM_ExpertGamesExact(benchmark::State& state) {
  exactGameMs = PlayGames(state, true);
}
void BM_ExpertGamesStandard(benchmark::State& state) {
  standardGameMs = PlayGames(state, false);
}
BENCHMARK(BM_ExpertGamesExact)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ExpertGamesStandard)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace quibra

int main(int argc, char** argv) {
  using quibra::exactFigures, quibra::standardFigures, quibra::recommendFigures;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  std::printf("\n%d expert positions, same run:\n", quibra::kPositions);
  std::printf("  exact analysis      median %.4f ms, worst %.4f ms\n", exactFigures.medianMs,
              exactFigures.worstMs);
  std::printf("  standard (exact off) median %.4f ms, worst %.4f ms\n", standardFigures.medianMs,
              standardFigures.worstMs);
  if (standardFigures.medianMs > 0 && standardFigures.worstMs > 0)
    std::printf("  exact / standard    median %.2f, worst %.2f\n",
                exactFigures.medianMs / standardFigures.medianMs,
                exactFigures.worstMs / standardFigures.worstMs);
  std::printf("  recommended click   median %.4f ms, worst %.4f ms (after the analysis)\n",
              recommendFigures.medianMs, recommendFigures.worstMs);
  std::printf("%d positions from played games, same run:\n", quibra::kPositions);
  std::printf("  exact analysis      median %.4f ms, worst %.4f ms\n", quibra::playedExact.medianMs,
              quibra::playedExact.worstMs);
  std::printf("  standard (exact off) median %.4f ms, worst %.4f ms\n",
              quibra::playedStandard.medianMs, quibra::playedStandard.worstMs);
  std::printf("  recommended click   median %.4f ms, worst %.4f ms (after the analysis)\n",
              quibra::playedRecommend.medianMs, quibra::playedRecommend.worstMs);
  std::printf("    where it guesses  median %.4f ms, worst %.4f ms (%d positions)\n",
              quibra::playedGuess.medianMs, quibra::playedGuess.worstMs,
              quibra::playedGuess.positions);
  if (quibra::playedGuessProgress.medianMs > 0 && quibra::playedGuessProgress.worstMs > 0)
    std::printf("    with the progress policy: median %.4f ms, worst %.4f ms (ratios %.2f, %.2f)\n",
                quibra::playedGuessProgress.medianMs, quibra::playedGuessProgress.worstMs,
                quibra::playedGuess.medianMs / quibra::playedGuessProgress.medianMs,
                quibra::playedGuess.worstMs / quibra::playedGuessProgress.worstMs);
  std::printf("%d tangled boards (30 x 24, 150 mines, 200 scattered numbers), same run:\n",
              quibra::kTangledBoards);
  std::printf("  exact analysis      median %.1f ms, worst %.1f ms, %d answered\n",
              quibra::tangledExact.medianMs, quibra::tangledExact.worstMs,
              quibra::tangledExact.answered);
  std::printf("  standard (exact off) median %.1f ms, worst %.1f ms, %d answered\n",
              quibra::tangledStandard.medianMs, quibra::tangledStandard.worstMs,
              quibra::tangledStandard.answered);
  if (quibra::standardGameMs > 0)
    std::printf(
        "%d expert games on one thread: %.1f ms a game following the recommended click, "
        "%.1f ms in standard mode (ratio %.2f)\n",
        quibra::kGames, quibra::exactGameMs, quibra::standardGameMs,
        quibra::exactGameMs / quibra::standardGameMs);
  benchmark::Shutdown();
  return 0;
}
