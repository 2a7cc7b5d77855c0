// How the recommended click chooses a guess when no cell is certain to be
// safe: the named policies, so that a simulation can play the same games with
// two of them and measure the difference.
#pragma once

#include <optional>
#include <string_view>

#include "common/first_click.h"

namespace quibra {

enum class GuessPolicy {
  kProgress,   // the safest few, scored by safety and a tenth of the chance of progress
  kSafest,     // the safest cell alone
  kSecondary,  // the chance to survive this guess and the next, and a little progress
};

inline std::optional<GuessPolicy> GuessPolicyNamed(std::string_view name) {
  if (name == "progress") return GuessPolicy::kProgress;
  if (name == "safest") return GuessPolicy::kSafest;
  if (name == "secondary") return GuessPolicy::kSecondary;
  return std::nullopt;
}

// What the recommended click is told of the game and how it guesses: the
// classic game's rule and the default policy, but in a simulation that
// measures others.
struct AdviceRules {
  FirstClickRule firstClick = FirstClickRule::kWinmine;
  GuessPolicy guess = GuessPolicy::kSecondary;
};

}  // namespace quibra
