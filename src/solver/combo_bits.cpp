/*
 * Turns a number into fixed-width binary text and counts the zeros in text.
 */
#include "solver/combo_bits.h"

#include <algorithm>

namespace quibra {

std::string ComboBits(std::uint64_t number, int length) {
  std::string text(static_cast<std::size_t>(std::max(length, 0)), '0');
  // Fills from the right; bits beyond `length` are dropped, so 5 at length 2 gives "01".
  for (int j = length - 1; j >= 0 && number != 0; --j, number >>= 1)
    if (number & 1) text[static_cast<std::size_t>(j)] = '1';
  return text;
}

int CountZeros(std::string_view text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '0'));
}

}  // namespace quibra
