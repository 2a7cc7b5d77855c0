// A local search of the min-conflicts kind: start from an arrangement that
// gives each cell about its numbers' share of mines, then, while some number
// is off, take one such number and flip the one of its cells that brings the
// numbers closest to holding (now and then a random one of them, to leave a
// dead end). The draws come from a fixed seed, so a board is always decided
// the same way.
#include "solver/fitting_arrangement.h"

#include <cstdint>
#include <cstdlib>
#include <random>

namespace quibra {

bool FindFittingArrangement(const std::vector<std::vector<int>>& cellsOf,
                            const std::vector<int>& need, int cellCount, std::size_t& stepsLeft) {
  const int k = static_cast<int>(cellsOf.size());
  for (int q = 0; q < k; ++q)
    if (need[q] < 0 || need[q] > static_cast<int>(cellsOf[q].size())) return false;
  std::vector<std::vector<int>> numbersOf(static_cast<std::size_t>(cellCount));
  for (int q = 0; q < k; ++q)
    for (int cell : cellsOf[q]) numbersOf[cell].push_back(q);

  std::mt19937 rng(12345);
  std::vector<std::uint8_t> mine(static_cast<std::size_t>(cellCount), 0);
  for (int cell = 0; cell < cellCount; ++cell) {
    double share = 0;
    for (int q : numbersOf[cell]) share += double(need[q]) / double(cellsOf[q].size());
    if (!numbersOf[cell].empty()) share /= double(numbersOf[cell].size());
    mine[cell] = std::bernoulli_distribution(share)(rng) ? 1 : 0;
  }
  // off[q]: mines on q's cells less its number; the numbers off, with each
  // one's place in that list.
  std::vector<int> off(k, 0), offList, offAt(k, -1);
  auto track = [&](int q) {
    if (off[q] != 0 && offAt[q] < 0) {
      offAt[q] = static_cast<int>(offList.size());
      offList.push_back(q);
    } else if (off[q] == 0 && offAt[q] >= 0) {
      const int moved = offList.back();
      offList[offAt[q]] = moved;
      offAt[moved] = offAt[q];
      offList.pop_back();
      offAt[q] = -1;
    }
  };
  for (int q = 0; q < k; ++q) {
    off[q] = -need[q];
    for (int cell : cellsOf[q]) off[q] += mine[cell];
    track(q);
  }
  // How far the numbers move towards holding when `cell` flips.
  auto gain = [&](int cell) {
    const int d = mine[cell] ? -1 : 1;
    int g = 0;
    for (int q : numbersOf[cell]) g += std::abs(off[q]) - std::abs(off[q] + d);
    return g;
  };
  std::bernoulli_distribution wander(0.2);
  std::vector<int> candidates;
  while (!offList.empty()) {
    if (stepsLeft == 0) return false;
    --stepsLeft;
    const int q = offList[std::uniform_int_distribution<std::size_t>(0, offList.size() - 1)(rng)];
    // Cells whose flip moves q towards its number.
    candidates.clear();
    for (int cell : cellsOf[q])
      if ((off[q] > 0) == (mine[cell] == 1)) candidates.push_back(cell);
    int pick =
        candidates[std::uniform_int_distribution<std::size_t>(0, candidates.size() - 1)(rng)];
    if (!wander(rng)) {
      int best = gain(pick);
      for (int cell : candidates)
        if (const int g = gain(cell); g > best) best = g, pick = cell;
    }
    const int d = mine[pick] ? -1 : 1;
    mine[pick] = static_cast<std::uint8_t>(1 - mine[pick]);
    for (int r : numbersOf[pick]) {
      off[r] += d;
      track(r);
    }
  }
  return true;
}

}  // namespace quibra
