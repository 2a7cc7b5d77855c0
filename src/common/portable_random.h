// Random choices that are the same on every standard library: std::mt19937 is
// specified to the bit, but std::shuffle and the standard distributions are
// not, so a seed would give another game under another library. These are.
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <utility>

namespace quibra {

// A uniform whole number in 0 .. n - 1 (n from 1 to 2^32), by rejection of the
// draws that would favour the low values.
inline std::uint32_t UniformBelow(std::mt19937& rng, std::uint64_t n) {
  const std::uint64_t range = std::uint64_t{1} << 32;
  const std::uint64_t limit = range - range % n;  // a multiple of n
  std::uint64_t draw;
  do {
    draw = rng();
  } while (draw >= limit);
  return static_cast<std::uint32_t>(draw % n);
}

// Fisher-Yates from the back, with UniformBelow.
template <typename RandomIt>
void PortableShuffle(RandomIt first, RandomIt last, std::mt19937& rng) {
  for (auto n = last - first; n > 1; --n) {
    const auto pick = static_cast<decltype(n)>(UniformBelow(rng, static_cast<std::uint64_t>(n)));
    using std::swap;
    swap(first[n - 1], first[pick]);
  }
}

}  // namespace quibra
