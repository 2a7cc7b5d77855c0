// Plays the same games with two guess policies on the solver alone (no
// pictures: the board is what the game shows) and prints both win rates and
// their paired difference. A quick way to measure a change to the policy
// before `quibra demo --compare-policy` measures it through the whole program.
//
// usage: quibra_policy_duel LEVEL GAMES SEED RULE POLICY OTHER [THREADS]
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "app/demo.h"
#include "platform/headless/sim_game.h"
#include "solver/deduce.h"
#include "support/board_builder.h"

namespace quibra {
namespace {

bool Play(GameLevel level, std::uint32_t seed, FirstClickRule rule, GuessPolicy policy) {
  SimGame game(level, seed, 98, false, rule);
  while (game.GameState() == SimGame::State::Playing) {
    BoardState b = test::BoardShowing(game, level.cols, level.rows);
    // As the program solves it: the rules' marks first, then the count.
    SolveHook quiet;
    SolveRun run{{static_cast<double>(level.mines), 10}, quiet, false, {}};
    run.settings.advice = {rule, policy};
    if (DeduceExact(b, run) != SolveOutcome::Done) return false;
    const RecommendedClick next = b.findings.next;
    if (!next.Any()) return false;
    game.Open(next.col, next.row);
  }
  return game.GameState() == SimGame::State::Won;
}

}  // namespace
}  // namespace quibra

int main(int argc, char** argv) {
  using namespace quibra;
  if (argc < 7) {
    std::fprintf(stderr, "usage: %s LEVEL GAMES SEED winmine|uniform POLICY OTHER [THREADS]\n",
                 argv[0]);
    return 2;
  }
  const std::string name = argv[1];
  const GameLevel level = name == "beginner"       ? kBeginner
                          : name == "intermediate" ? kIntermediate
                                                   : kExpert;
  const int games = std::atoi(argv[2]);
  const unsigned seed = static_cast<unsigned>(std::strtoul(argv[3], nullptr, 10));
  const FirstClickRule rule =
      std::string(argv[4]) == "uniform" ? FirstClickRule::kUniform : FirstClickRule::kWinmine;
  const auto a = GuessPolicyNamed(argv[5]), b = GuessPolicyNamed(argv[6]);
  if (!a || !b || games < 1) return 2;
  const int threads = argc > 7
                          ? std::atoi(argv[7])
                          : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  std::vector<char> wonA(static_cast<std::size_t>(games)), wonB(wonA.size());
  std::atomic<int> next{0};
  const auto t0 = std::chrono::steady_clock::now();
  std::vector<std::thread> pool;
  for (int t = 0; t < threads; ++t)
    pool.emplace_back([&] {
      for (int g; (g = next++) < games;) {
        const std::uint32_t s = DemoGameSeed(seed, g);
        wonA[static_cast<std::size_t>(g)] = Play(level, s, rule, *a);
        wonB[static_cast<std::size_t>(g)] =
            *a == *b ? wonA[static_cast<std::size_t>(g)] : Play(level, s, rule, *b);
      }
    });
  for (std::thread& t : pool) t.join();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  int winsA = 0, winsB = 0, onlyA = 0, onlyB = 0;
  for (std::size_t g = 0; g < wonA.size(); ++g) {
    winsA += wonA[g];
    winsB += wonB[g];
    onlyA += wonA[g] && !wonB[g];
    onlyB += wonB[g] && !wonA[g];
  }
  const double n = games, mean = (onlyA - onlyB) / n;
  const double var = ((onlyA + onlyB) / n - mean * mean) * n / std::max(1.0, n - 1);
  const double half = 1.96 * std::sqrt(var / n);
  std::printf(
      "%s %s: %.2f%% (%d) vs %s %.2f%% (%d) over %d games; paired %+.2f points "
      "(%+.2f to %+.2f; %d/%d); %.0f s\n",
      argv[5], argv[4], 100.0 * winsA / n, winsA, argv[6], 100.0 * winsB / n, winsB, games,
      100 * mean, 100 * (mean - half), 100 * (mean + half), onlyA, onlyB, seconds);
  return 0;
}
