#include "reader/window_cover.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "reader/cell_classifier.h"

namespace quibra {
namespace {

bool Unrecognised(WindowMark m) {
  return m == WindowMark::kFaceless || m == WindowMark::kEdged;
}

// The cells of the rectangle whose mark passes `counts` (by default: any
// mark but read).
int MarkedIn(
    const Grid<WindowMark>& marks, CellPos low, CellPos high,
    bool (*counts)(WindowMark) = [](WindowMark m) { return m != WindowMark::kRead; }) {
  int n = 0;
  for (int r = low.row; r <= high.row; ++r)
    for (int c = low.col; c <= high.col; ++c) n += counts(marks(c, r));
  return n;
}

// `b` stretched to hold `cell`.
void Hold(CellBlock& b, CellPos cell) {
  b.low = {std::min(b.low.col, cell.col), std::min(b.low.row, cell.row)};
  b.high = {std::max(b.high.col, cell.col), std::max(b.high.row, cell.row)};
}

// The four sides of a rectangle, each as the line of cells along it inside
// (`inside`) or just outside it, and the rectangle with that line taken off
// or added.
struct Side {
  CellPos from, to;
  CellBlock changed;
};
Side SideOf(const CellBlock& b, int side, bool inside) {
  const int in = inside ? 0 : 1;
  CellBlock c = b;
  switch (side) {
    case 0:  // top
      c.low.row += inside ? 1 : -1;
      return {{b.low.col, b.low.row - in}, {b.high.col, b.low.row - in}, c};
    case 1:  // bottom
      c.high.row += inside ? -1 : 1;
      return {{b.low.col, b.high.row + in}, {b.high.col, b.high.row + in}, c};
    case 2:  // left
      c.low.col += inside ? 1 : -1;
      return {{b.low.col - in, b.low.row}, {b.low.col - in, b.high.row}, c};
    default:  // right
      c.high.col += inside ? -1 : 1;
      return {{b.high.col + in, b.low.row}, {b.high.col + in, b.high.row}, c};
  }
}

// `b` grown by each side beside it of which half or more are marked.
CellBlock Grown(const Grid<WindowMark>& marks, int cols, int rows, CellBlock b) {
  for (bool grew = true; grew;) {
    grew = false;
    for (int side = 0; side < 4 && !grew; ++side) {
      const Side s = SideOf(b, side, false);
      if (s.from.col < 1 || s.from.row < 1 || s.to.col > cols || s.to.row > rows) continue;
      const int length = (s.to.col - s.from.col + 1) * (s.to.row - s.from.row + 1);
      if (2 * MarkedIn(marks, s.from, s.to) >= length) b = s.changed, grew = true;
    }
  }
  b.marked = MarkedIn(marks, b.low, b.high);
  return b;
}

// `b` less each side of which fewer than half are marked, the thinnest first.
CellBlock Peeled(const Grid<WindowMark>& marks, CellBlock b) {
  for (;;) {
    int thinnest = -1;
    double least = 0.5;
    for (int side = 0; side < 4; ++side) {
      const bool across = side < 2;
      const int length = across ? b.high.col - b.low.col + 1 : b.high.row - b.low.row + 1;
      const int depth = across ? b.high.row - b.low.row + 1 : b.high.col - b.low.col + 1;
      const Side s = SideOf(b, side, true);
      const double share = static_cast<double>(MarkedIn(marks, s.from, s.to)) / length;
      if (depth > 1 && share < least) least = share, thinnest = side;
    }
    if (thinnest < 0) break;
    b = SideOf(b, thinnest, true).changed;
  }
  b.marked = MarkedIn(marks, b.low, b.high);
  return b;
}

}  // namespace

int UnrecognisedIn(const Grid<WindowMark>& marks, CellPos low, CellPos high) {
  return MarkedIn(marks, low, high, Unrecognised);
}

UnknownBlock BlockOfUnknownCells(const Grid<WindowMark>& marks, int cols, int rows) {
  UnknownBlock u;
  u.all = {{cols + 1, rows + 1}, {0, 0}, 0};
  Grid<bool> grouped(cols, rows, false);
  std::size_t largest = 0;
  std::vector<CellPos> group;
  std::vector<std::pair<std::size_t, CellBlock>> groups;  // each group's size and rectangle
  for (int r = 1; r <= rows; ++r)
    for (int c = 1; c <= cols; ++c) {
      if (Unrecognised(marks(c, r))) {
        ++u.unrecognised;
        Hold(u.all, {c, r});
      }
      if (marks(c, r) != WindowMark::kFaceless || grouped(c, r)) continue;
      group.assign(1, {c, r});
      grouped(c, r) = true;
      CellBlock block{{c, r}, {c, r}, 0};
      for (std::size_t i = 0; i < group.size(); ++i) {
        const CellPos at = group[i];
        Hold(block, at);
        for (int y = std::max(1, at.row - 1); y <= std::min(rows, at.row + 1); ++y)
          for (int x = std::max(1, at.col - 1); x <= std::min(cols, at.col + 1); ++x)
            if (marks(x, y) == WindowMark::kFaceless && !grouped(x, y)) {
              grouped(x, y) = true;
              group.push_back({x, y});
            }
      }
      groups.push_back({group.size(), block});
      if (group.size() > largest) largest = group.size();
    }
  if (u.unrecognised > 0) u.all.marked = MarkedIn(marks, u.all.low, u.all.high);
  if (largest == 0) return u;
  std::stable_sort(groups.begin(), groups.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  u.grown = Grown(marks, cols, rows, groups.front().second);
  u.peeled = Peeled(marks, u.grown);
  for (std::size_t i = 1; i < groups.size() && groups[i].first >= 4; ++i) {
    const CellBlock grown = Grown(marks, cols, rows, groups[i].second);
    u.otherGroups.push_back({grown, Peeled(marks, grown)});
  }
  return u;
}

namespace {

// Whether the board's sunken border shows beside the rectangle's cells on
// the board's sides it touches: dark at the top and left, white at the
// bottom and right, halfway through its depth or a sample further out (in
// small cells a measure a pixel short puts the first sample on the cells'
// own edge).
bool BorderShowsBeside(const Image& picture, const BoardGeometry& g, CellPos low, CellPos high) {
  int border = 0, seen = 0;
  const auto shows = [&](Point p, bool dark) {
    const Colour c = picture.Sample(p.x, p.y);
    const int light = c == kNoColour ? -1 : (RedOf(c) + GreenOf(c) + BlueOf(c)) / 3;
    return light >= 0 && (dark ? light < 170 : light > 220);
  };
  const auto lookDark = [&](Point p) {
    ++seen;
    border += shows(p, true);
  };
  const auto lookWhite = [&](Point p, Point further) {
    ++seen;
    border += shows(p, false) || shows(further, false);
  };
  for (int r = low.row; r <= high.row; ++r) {
    if (low.col == 1) lookDark(g.ArtPixel(1, r, -2, 8));
    if (high.col == g.cols) lookWhite(g.ArtPixel(g.cols, r, 17, 8), g.ArtPixel(g.cols, r, 18, 8));
  }
  for (int c = low.col; c <= high.col; ++c) {
    if (low.row == 1) lookDark(g.ArtPixel(c, 1, 8, -2));
    if (high.row == g.rows) lookWhite(g.ArtPixel(c, g.rows, 8, 17), g.ArtPixel(c, g.rows, 8, 18));
  }
  return seen > 0 && 2 * border > seen;
}

// `enoughOutside`: whether that many of the cells outside the rectangle
// recognised are enough for the board (fewer are in the tiniest cells).
std::optional<std::pair<CellPos, CellPos>> Covered(
    int cols, int rows, const Grid<WindowMark>& marks, WindowCover cover,
    const std::function<bool(CellPos, CellPos)>& borderShows,
    const std::function<bool(int, int)>& enoughOutside) {
  const UnknownBlock u = BlockOfUnknownCells(marks, cols, rows);
  std::vector<std::pair<CellBlock, int>> tries = {
      {u.all, cover.tenths}, {u.grown, cover.groupTenths}, {u.peeled, cover.groupTenths}};
  for (const auto& [grown, peeled] : u.otherGroups) {
    tries.push_back({grown, cover.groupTenths});
    tries.push_back({peeled, cover.groupTenths});
  }
  for (const auto& [b, tenths] : tries) {
    if (b.marked == 0) continue;
    const int width = b.high.col - b.low.col + 1, height = b.high.row - b.low.row + 1;
    const int area = width * height, outside = cols * rows - area;
    const int unrecognisedOutside = u.unrecognised - UnrecognisedIn(marks, b.low, b.high);
    // A band across the whole board is no window: the taskbar's case, told by
    // the board's box.
    if (width == cols || height == rows) continue;
    if (10 * b.marked >= tenths * area && width >= cover.side && height >= cover.side &&
        outside >= area && enoughOutside(outside - unrecognisedOutside, outside) &&
        !(borderShows && borderShows(b.low, b.high))) {
      return std::pair{b.low, b.high};
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::pair<CellPos, CellPos>> CoveredByAWindow(int cols, int rows,
                                                            const Grid<WindowMark>& marks,
                                                            WindowCover cover) {
  return Covered(cols, rows, marks, cover, {},
                 [](int recognised, int cells) { return 5 * recognised >= 4 * cells; });
}

std::optional<std::pair<CellPos, CellPos>> CoveredByAWindow(const Image& picture,
                                                            const BoardGeometry& geometry,
                                                            const Grid<WindowMark>& marks,
                                                            WindowCover cover) {
  return Covered(
      geometry.cols, geometry.rows, marks, cover,
      [&](CellPos low, CellPos high) { return BorderShowsBeside(picture, geometry, low, high); },
      [&](int recognised, int cells) {
        // At least four in five, as a scaled board's, however few its own
        // size asks for.
        return 5 * recognised >= 4 * cells || EnoughRecognised(recognised, cells, geometry);
      });
}

}  // namespace quibra
