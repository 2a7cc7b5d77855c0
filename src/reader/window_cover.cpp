#include "reader/window_cover.h"

#include <algorithm>
#include <vector>

namespace quibra {
namespace {

// Cells marked in `unknown` (1 or 2: not recognised, 3: read only as the
// window's face would be) in the rectangle.
int UnknownIn(const Grid<std::uint8_t>& unknown, CellPos low, CellPos high) {
  int n = 0;
  for (int r = low.row; r <= high.row; ++r)
    for (int c = low.col; c <= high.col; ++c) n += unknown(c, r) != 0;
  return n;
}

// `block` less each side of which fewer than half matched no art, as long
// as one does.
CellBlock Peeled(const Grid<std::uint8_t>& unknown, CellBlock b) {
  for (bool peeled = true; peeled;) {
    peeled = false;
    const int width = b.high.col - b.low.col + 1, height = b.high.row - b.low.row + 1;
    const auto thin = [&](CellPos from, CellPos to, int length) {
      return 2 * UnknownIn(unknown, from, to) < length;
    };
    if (height > 1 && thin(b.low, {b.high.col, b.low.row}, width))
      ++b.low.row, peeled = true;
    else if (height > 1 && thin({b.low.col, b.high.row}, b.high, width))
      --b.high.row, peeled = true;
    else if (width > 1 && thin(b.low, {b.low.col, b.high.row}, height))
      ++b.low.col, peeled = true;
    else if (width > 1 && thin({b.high.col, b.low.row}, b.high, height))
      --b.high.col, peeled = true;
  }
  b.unknown = UnknownIn(unknown, b.low, b.high);
  return b;
}

}  // namespace

UnknownBlock BlockOfUnknownCells(Grid<std::uint8_t> unknown, int cols, int rows) {
  UnknownBlock u;
  for (int r = 1; r <= rows; ++r)
    for (int c = 1; c <= cols; ++c) u.count += unknown(c, r) == 1;
  // Each group once: its cells are marked 2 as they are reached.
  std::size_t largest = 0;
  std::vector<CellPos> group;
  for (int r = 1; r <= rows; ++r)
    for (int c = 1; c <= cols; ++c) {
      if (unknown(c, r) != 1) continue;
      group.assign(1, {c, r});
      unknown(c, r) = 2;
      CellPos low{c, r}, high{c, r};
      for (std::size_t i = 0; i < group.size(); ++i) {
        const CellPos at = group[i];
        low = {std::min(low.col, at.col), std::min(low.row, at.row)};
        high = {std::max(high.col, at.col), std::max(high.row, at.row)};
        for (int y = at.row - 1; y <= at.row + 1; ++y)
          for (int x = at.col - 1; x <= at.col + 1; ++x)
            if (x >= 1 && x <= cols && y >= 1 && y <= rows && unknown(x, y) == 1) {
              unknown(x, y) = 2;
              group.push_back({x, y});
            }
      }
      if (group.size() > largest) {
        largest = group.size();
        u.group = {low, high, 0};
      }
    }
  if (largest == 0) return u;
  u.group.unknown = UnknownIn(unknown, u.group.low, u.group.high);
  u.peeled = Peeled(unknown, u.group);
  return u;
}

std::optional<std::pair<CellPos, CellPos>> CoveredByAWindow(int cols, int rows,
                                                            const UnknownBlock& u,
                                                            WindowCover cover) {
  for (const CellBlock& b : {u.group, u.peeled}) {
    if (b.unknown == 0) continue;
    const int width = b.high.col - b.low.col + 1, height = b.high.row - b.low.row + 1;
    const int area = width * height;
    if (10 * b.unknown >= cover.tenths * area && width >= cover.side && height >= cover.side &&
        cols * rows - area >= area)
      return std::pair{b.low, b.high};
  }
  return std::nullopt;
}

std::optional<std::pair<CellPos, CellPos>> WindowOverCells(const Grid<std::uint8_t>& unknown,
                                                           int cols, int rows,
                                                           bool otherCellsRead) {
  Grid<std::uint8_t> marked(cols, rows, 0);
  for (int r = 1; r <= rows; ++r)
    for (int c = 1; c <= cols; ++c) marked(c, r) = unknown(c, r) == 3 ? 3 : unknown(c, r) != 0;
  return CoveredByAWindow(cols, rows, BlockOfUnknownCells(std::move(marked), cols, rows),
                          otherCellsRead ? kCoverOfAReadBoard : kCoverOfAnUnreadBoard);
}

}  // namespace quibra
