// The numbers as constraints over the closed cells: each says how many of its
// closed neighbours are mines (less those marked mine, when the marks count). Whether they can all
// hold is decided per tangle of numbers that share cells, by a sweep over the cells in board order
// that keeps, for every cut, the set of reachable partial counts of the numbers cut through. An
// impossible tangle is shrunk to a smallest impossible set by dropping each number in turn and
// keeping it out when the rest still fails.
#include "solver/number_check.h"

#include <algorithm>
#include <numeric>
#include <string>
#include <unordered_set>

#include "board/block_walk.h"
#include "solver/cell_order.h"

namespace quibra {
namespace {

struct Number {
  CellPos at;
  int need;
  std::vector<int> cells;  // closed cells, by index in board order
};

// The closed cells' places, by index.
using Places = std::vector<CellPos>;

// Reachable partial states kept at one cut, and steps taken by all the sweeps
// of one check, before it gives up (well under a second).
constexpr std::size_t kMaxStates = std::size_t{1} << 20;
constexpr std::size_t kMaxSteps = std::size_t{1} << 19;
// Checks spent on shrinking the impossible tangles of one board; past them a
// tangle is named as far as it was shrunk.
constexpr int kMaxShrinkChecks = 120;

enum class Verdict { kHolds, kFails, kUndecided };

Verdict CanHold(const std::vector<const Number*>& given, const Places& places,
                std::size_t& stepsLeft) {
  // The numbers with closed cells around them (the others hold when they ask
  // for no mine), the cells involved in board order, then in the sweep's order.
  std::vector<const Number*> numbers;
  std::vector<int> cells;
  for (const Number* n : given) {
    if (n->need < 0 || n->need > static_cast<int>(n->cells.size())) return Verdict::kFails;
    if (n->cells.empty()) continue;
    numbers.push_back(n);
    cells.insert(cells.end(), n->cells.begin(), n->cells.end());
  }
  std::sort(cells.begin(), cells.end());
  cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
  const int m = static_cast<int>(cells.size()), k = static_cast<int>(numbers.size());
  if (m == 0) return Verdict::kHolds;
  auto local = [&](int cell) {
    return static_cast<int>(std::lower_bound(cells.begin(), cells.end(), cell) - cells.begin());
  };
  OrderShape shape;
  for (int cell : cells) shape.where.push_back(places[cell]);
  std::vector<int> all(static_cast<std::size_t>(m)), allNumbers(static_cast<std::size_t>(k));
  for (int i = 0; i < m; ++i) all[i] = i;
  for (int q = 0; q < k; ++q) {
    allNumbers[q] = q;
    shape.constraintCells.emplace_back();
    for (int cell : numbers[q]->cells) shape.constraintCells.back().push_back(local(cell));
  }
  const std::vector<int> order = NarrowOrder(shape, all, allNumbers);
  std::vector<int> position(static_cast<std::size_t>(m));
  for (int i = 0; i < m; ++i) position[order[i]] = i;
  auto pos = [&](int cell) { return position[local(cell)]; };
  std::vector<int> first(k, m), last(k, -1);
  std::vector<std::vector<int>> at(static_cast<std::size_t>(m));  // numbers on each cell
  std::vector<std::vector<int>> left(k);  // cells of q still to come after position i
  for (int q = 0; q < k; ++q) {
    for (int cell : numbers[q]->cells) {
      const int i = pos(cell);
      first[q] = std::min(first[q], i);
      last[q] = std::max(last[q], i);
      at[i].push_back(q);
    }
    left[q].assign(static_cast<std::size_t>(m + 1), 0);
    for (int cell : numbers[q]->cells) left[q][pos(cell)]++;
    for (int i = m - 1; i >= 0; --i) left[q][i] += left[q][i + 1];
  }
  // open[i]: the numbers cut through between positions i - 1 and i.
  std::vector<std::vector<int>> open(static_cast<std::size_t>(m + 1));
  for (int i = 0; i <= m; ++i)
    for (int q = 0; q < k; ++q)
      if (first[q] < i && i <= last[q]) open[i].push_back(q);

  std::unordered_set<std::string> states{std::string()}, next;
  std::vector<int> value(k, 0);
  for (int i = 0; i < m; ++i) {
    next.clear();
    if (states.size() > stepsLeft) return stepsLeft = 0, Verdict::kUndecided;
    stepsLeft -= states.size();
    for (const std::string& key : states)
      for (int x = 0; x <= 1; ++x) {
        for (std::size_t t = 0; t < open[i].size(); ++t) value[open[i][t]] = key[t];
        for (int q : at[i])
          if (first[q] == i) value[q] = 0;
        bool ok = true;
        for (int q : at[i]) {
          value[q] += x;
          // Never more mines than the number, and enough cells left for the rest.
          if (value[q] > numbers[q]->need || value[q] + left[q][i + 1] < numbers[q]->need)
            ok = false;
        }
        if (!ok) continue;
        std::string key2;
        for (int q : open[i + 1]) key2.push_back(static_cast<char>(value[q]));
        next.insert(std::move(key2));
        if (next.size() > kMaxStates) return Verdict::kUndecided;
      }
    if (next.empty()) return Verdict::kFails;
    states.swap(next);
  }
  return Verdict::kHolds;
}

// A smallest set of the tangle's numbers that still fails, or the whole tangle
// when the budget runs out first.
std::vector<const Number*> Shrink(std::vector<const Number*> tangle, const Places& places,
                                  int& checks, std::size_t& stepsLeft) {
  // A number that cannot hold on its own (more mines than closed cells) is
  // the whole story.
  for (const Number* n : tangle)
    if (n->need < 0 || n->need > static_cast<int>(n->cells.size())) return {n};
  for (std::size_t i = 0; i < tangle.size() && checks < kMaxShrinkChecks && stepsLeft > 0;) {
    std::vector<const Number*> without = tangle;
    without.erase(without.begin() + static_cast<std::ptrdiff_t>(i));
    ++checks;
    if (!without.empty() && CanHold(without, places, stepsLeft) == Verdict::kFails)
      tangle = std::move(without);
    else
      ++i;
  }
  return tangle;
}

}  // namespace

NumberCheck CheckNumbers(const BoardState& b, const std::vector<CellPos>& at, bool withMarks) {
  // Cells left to arrange: closed, and not marked when the marks count.
  auto free = [&](int c, int r) {
    return b.OnBoard(c, r) && !b.revealed(c, r) && (!withMarks || b.mark(c, r) == kMarkUnknown);
  };
  Grid<int> index(b.Cols() + 1, b.Rows() + 1, -1);
  int cellCount = 0;
  Places places;
  for (int c = 1; c <= b.Cols(); ++c)
    for (int r = 1; r <= b.Rows(); ++r)
      if (free(c, r)) {
        index(c, r) = cellCount++;
        places.push_back({c, r});
      }
  std::vector<Number> numbers;
  for (const CellPos& p : at) {
    Number n{p, b.clue(p.col, p.row), {}};
    ForEachInBlock(b, p.col, p.row, [&](int x, int y) {
      if (free(x, y))
        n.cells.push_back(index(x, y));
      else if (withMarks && b.mark(x, y) == kMarkMine)
        --n.need;
    });
    numbers.push_back(std::move(n));
  }

  // Tangles: numbers joined through the cells they share.
  std::vector<int> parent(numbers.size());
  std::iota(parent.begin(), parent.end(), 0);
  auto find = [&](int x) {
    while (parent[x] != x) x = parent[x] = parent[parent[x]];
    return x;
  };
  std::vector<int> owner(static_cast<std::size_t>(cellCount), -1);
  for (std::size_t q = 0; q < numbers.size(); ++q)
    for (int cell : numbers[q].cells) {
      if (owner[cell] >= 0) parent[find(static_cast<int>(q))] = find(owner[cell]);
      owner[cell] = static_cast<int>(q);
    }
  std::vector<std::vector<const Number*>> tangles;
  std::vector<int> tangleOf(numbers.size(), -1);
  for (std::size_t q = 0; q < numbers.size(); ++q) {
    int& t = tangleOf[find(static_cast<int>(q))];
    if (t < 0) {
      t = static_cast<int>(tangles.size());
      tangles.emplace_back();
    }
    tangles[t].push_back(&numbers[q]);
  }

  NumberCheck check;
  int shrinkChecks = 0;
  std::size_t stepsLeft = kMaxSteps;
  for (const auto& tangle : tangles) {
    const Verdict v = CanHold(tangle, places, stepsLeft);
    if (v == Verdict::kUndecided) check.decided = false;
    if (v != Verdict::kFails) continue;
    check.holds = false;
    for (const Number* n : Shrink(tangle, places, shrinkChecks, stepsLeft))
      check.conflicting.push_back(n->at);
  }
  if (!check.holds) check.decided = true;
  std::sort(check.conflicting.begin(), check.conflicting.end(),
            [](CellPos a, CellPos b) { return a.col != b.col ? a.col < b.col : a.row < b.row; });
  return check;
}

std::vector<CellPos> NumbersToUse(const BoardState& b) {
  std::vector<CellPos> numbers;
  for (int c = 1; c <= b.Cols(); ++c)
    for (int r = 1; r <= b.Rows(); ++r)
      if (b.revealed(c, r) && b.pending(c, r)) numbers.push_back({c, r});
  return numbers;
}

}  // namespace quibra
