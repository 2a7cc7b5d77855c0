/*
 * Makes the board as rows of text: it opens cells until the parity rule holds, mines some of the
 * closed ones, writes the counts and may then shift one of them. A mine adds one to each number it
 * touches, an even count, so a shift by one gives a sum that no placing of mines can reach.
 * BoardFromRows turns the text into the board at the end.
 */
#include "support/parity_lattice.h"

#include <vector>

#include "support/board_builder.h"

namespace quibra::test {

BoardState MakeParityLattice(std::mt19937& rng, Lattice lattice, int cols, int rows, double density,
                             bool offByOne) {
  // The lattice's numbers; closed cells that touch an odd count of numbers
  // (along the edges) are opened too until none is left.
  std::vector<std::string> shape(static_cast<std::size_t>(rows), std::string(cols, '.'));
  auto open = [&](int c, int r) { return shape[r - 1][c - 1] != '.'; };
  std::bernoulli_distribution scattered(1.0 / 3);
  for (int r = 1; r <= rows; ++r)
    for (int c = 1; c <= cols; ++c)
      if (lattice == Lattice::kScattered ? scattered(rng)
          : lattice == Lattice::kPoints  ? c % 2 == 1 && r % 2 == 1
          : lattice == Lattice::kStripes ? r % 2 == 1
                                         : (c + r) % 2 == 0)
        shape[r - 1][c - 1] = '0';
  // Opening a cell changes the count for closed neighbours already passed, so the sweep repeats
  // until one opens nothing. It ends because cells are opened and never closed again.
  for (bool changed = true; changed;) {
    changed = false;
    for (int r = 1; r <= rows; ++r)
      for (int c = 1; c <= cols; ++c) {
        if (open(c, r)) continue;
        int touching = 0;
        for (int k = c - 1; k <= c + 1; ++k)
          for (int l = r - 1; l <= r + 1; ++l)
            if (k >= 1 && l >= 1 && k <= cols && l <= rows && open(k, l)) ++touching;
        if (touching % 2 == 1) {
          shape[r - 1][c - 1] = '0';
          changed = true;
        }
      }
  }
  std::bernoulli_distribution mined(density);
  // The mines go into a copy, so that shape still tells open from closed.
  std::vector<std::string> mines = shape;
  for (auto& row : mines)
    for (char& ch : row)
      if (ch == '.' && mined(rng)) ch = '*';
  std::vector<std::string> rowsText = shape;
  std::vector<std::pair<int, int>> adjustable;
  for (int r = 1; r <= rows; ++r)
    for (int c = 1; c <= cols; ++c) {
      if (!open(c, r)) continue;
      int n = 0, closed = 0;
      for (int k = c - 1; k <= c + 1; ++k)
        for (int l = r - 1; l <= r + 1; ++l)
          if (k >= 1 && l >= 1 && k <= cols && l <= rows && !open(k, l)) {
            ++closed;
            if (mines[l - 1][k - 1] == '*') ++n;
          }
      rowsText[r - 1][c - 1] = static_cast<char>('0' + n);
      // A number with no closed neighbour is 0, and the step down below would take it under '0'.
      if (closed > 1) adjustable.push_back({c, r});
    }
  if (offByOne && !adjustable.empty()) {
    // One number off by one, never past what its closed neighbours allow on
    // their own (that would be a fault in plain sight).
    auto [c, r] =
        adjustable[std::uniform_int_distribution<std::size_t>(0, adjustable.size() - 1)(rng)];
    char& digit = rowsText[r - 1][c - 1];
    int closed = 0;
    for (int k = c - 1; k <= c + 1; ++k)
      for (int l = r - 1; l <= r + 1; ++l)
        if (k >= 1 && l >= 1 && k <= cols && l <= rows && !open(k, l)) ++closed;
    // A number under its closed count goes up, one equal to it goes down: with 3 closed neighbours
    // a 2 becomes 3 and a 3 becomes 2.
    digit = static_cast<char>(digit - '0' < closed ? digit + 1 : digit - 1);
  }
  return BoardFromRows(rowsText);
}

}  // namespace quibra::test
