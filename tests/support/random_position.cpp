/*
 * Lays out mines and opens cells, with every random choice drawn from the caller's generator.
 * MakeRandomPosition opens through a flood that spreads from cells with no mine around them;
 * MakeScatteredPosition keeps only its mines and opens numbered cells one at a time.
 */
#include "support/random_position.h"

#include <algorithm>

namespace quibra::test {

// The cell itself is counted too, so the result is the neighbour count only for a cell without a
// mine.
int RandomPosition::Number(int c, int r) const {
  int n = 0;
  for (int k = c - 1; k <= c + 1; ++k)
    for (int l = r - 1; l <= r + 1; ++l)
      if (k >= 1 && l >= 1 && k <= cols && l <= rows && IsMine(k, l)) ++n;
  return n;
}

GamePicture RandomPosition::Picture(bool lightCorners) const {
  GamePicture pic(cols, rows);
  pic.lightCorners = lightCorners;
  for (int c = 1; c <= cols; ++c)
    for (int r = 1; r <= rows; ++r)
      if (IsOpen(c, r)) pic.At(c, r) = {CellLook::Open, Number(c, r)};
  return pic;
}

namespace {
void Open(RandomPosition& p, int c, int r) {
  std::vector<std::pair<int, int>> stack{{c, r}};
  while (!stack.empty()) {
    auto [x, y] = stack.back();
    stack.pop_back();
    // The bounds come first because IsOpen and IsMine index without a check. Skipping open cells
    // is what ends the flood.
    if (x < 1 || y < 1 || x > p.cols || y > p.rows || p.IsOpen(x, y) || p.IsMine(x, y)) continue;
    p.open[p.Index(x, y)] = true;
    if (p.Number(x, y) == 0)
      for (int k = x - 1; k <= x + 1; ++k)
        for (int l = y - 1; l <= y + 1; ++l) stack.push_back({k, l});
  }
}
}  // namespace

RandomPosition MakeRandomPosition(std::mt19937& rng, int cols, int rows, int mines, int clicks) {
  RandomPosition p;
  p.cols = cols;
  p.rows = rows;
  const int cells = cols * rows;
  p.mine.assign(static_cast<std::size_t>(cells), false);
  p.open.assign(static_cast<std::size_t>(cells), false);
  const int first = std::uniform_int_distribution<int>(0, cells - 1)(rng);
  std::vector<int> order;
  for (int i = 0; i < cells; ++i)
    if (i != first) order.push_back(i);
  // The first cell is not in the list, so taking mines from its front gives distinct cells and
  // never that one. The cap at cells - 1 covers a mine count larger than the board.
  std::shuffle(order.begin(), order.end(), rng);
  for (int i = 0; i < std::min(mines, cells - 1); ++i)
    p.mine[static_cast<std::size_t>(order[i])] = true;
  // Undoes Index: with 5 rows, 7 gives column 2, row 3.
  Open(p, first / rows + 1, first % rows + 1);
  for (int click = 1; click < clicks; ++click) {
    // The list is rebuilt for each click, since the last flood may have opened many cells.
    std::vector<int> safe;
    for (int i = 0; i < cells; ++i)
      if (!p.mine[static_cast<std::size_t>(i)] && !p.open[static_cast<std::size_t>(i)])
        safe.push_back(i);
    if (safe.empty()) break;
    const int pick = safe[std::uniform_int_distribution<std::size_t>(0, safe.size() - 1)(rng)];
    Open(p, pick / rows + 1, pick % rows + 1);
  }
  return p;
}

}  // namespace quibra::test

namespace quibra::test {

RandomPosition MakeScatteredPosition(std::mt19937& rng, int cols, int rows, int mines, int clicks) {
  RandomPosition p = MakeRandomPosition(rng, cols, rows, mines, 0);
  // Even with 0 clicks the first cell has been opened, so the openings are cleared.
  std::fill(p.open.begin(), p.open.end(), false);
  std::vector<int> numbered;
  for (int c = 1; c <= cols; ++c)
    for (int r = 1; r <= rows; ++r)
      if (!p.IsMine(c, r) && p.Number(c, r) > 0)
        numbered.push_back(static_cast<int>(p.Index(c, r)));
  std::shuffle(numbered.begin(), numbered.end(), rng);
  // With fewer numbered cells than clicks, all of them are opened.
  for (int i = 0; i < clicks && i < static_cast<int>(numbered.size()); ++i)
    p.open[static_cast<std::size_t>(numbered[static_cast<std::size_t>(i)])] = true;
  return p;
}

}  // namespace quibra::test
