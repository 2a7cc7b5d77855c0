// `quibra demo`: the program on the simulated desktop, with a simulated
// player who acts on its advice.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/first_click.h"
#include "common/guess_policy.h"

namespace quibra {

struct DemoOptions {
  std::string level = "expert";
  unsigned seed = 1;
  int games = 1;
  int threshold = 10;
  bool exact = false;  // "厳密な確率" ticked; the player follows the recommended click
  int threads = 0;     // 0: one per core
  // The game's first-click rule (--rule winmine|uniform), which the assistant
  // is told and weighs its guesses by.
  FirstClickRule rule = FirstClickRule::kWinmine;
  // How the recommended click guesses (--policy progress|safest|secondary), and the
  // policy to measure it against on the same games (--compare-policy).
  GuessPolicy policy = GuessPolicy::kSecondary;
  std::optional<GuessPolicy> comparePolicy;
  std::optional<std::string> framesDir;
  std::optional<std::string> out;
  bool help = false;  // --help: print the usage and do nothing else
};

inline constexpr const char* kDemoUsage =
    "usage: quibra demo [--level beginner|intermediate|expert] [--seed N] [--games N]\n"
    "                   [--threshold N] [--exact] [--threads N] [--frames DIR]\n"
    "                   [--out FILE.png|FILE.bmp] [--rule winmine|uniform]\n"
    "                   [--policy progress|safest|secondary]\n"
    "                   [--compare-policy progress|safest|secondary]\n";

bool ParseDemoOptions(std::span<const std::string_view> args, DemoOptions& options,
                      std::string& error);

// The seed of game g of a run: the run's own for the first, a mix of it and
// g for the others, so that each game is the same whichever thread plays it.
std::uint32_t DemoGameSeed(unsigned seed, int g);

// Plays the games; returns the exit code.
int RunDemo(const std::vector<std::string_view>& args, std::ostream& out, std::ostream& err);

}  // namespace quibra
