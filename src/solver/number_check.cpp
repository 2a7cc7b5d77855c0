// The numbers as constraints over the closed cells: each says how many of its
// closed neighbours are mines (less those marked mine, when the marks count). Whether they can all
// hold is decided per tangle of numbers that share cells, by a depth-first search over the cells in
// a narrow order whose partial states are the partial counts of the numbers cut through, after a
// quick search for one fitting arrangement and a test of the numbers' parities. An impossible
// tangle is shrunk to a smallest impossible set by dropping each number in turn and keeping it out
// when the rest still fails.
#include "solver/number_check.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <string>
#include <unordered_set>

#include "board/block_walk.h"
#include "solver/cell_order.h"
#include "solver/fitting_arrangement.h"

namespace quibra {
namespace {

struct Number {
  CellPos at;
  int need;
  std::vector<int> cells;  // closed cells, by index in board order
};

// The closed cells' places, by index.
using Places = std::vector<CellPos>;

// Failed partial states remembered by one search (well under 256 MiB).
constexpr std::size_t kMaxStates = std::size_t{1} << 20;
// Steps of the first, quick search over one tangle's states, then of the
// search for a fitting arrangement.
constexpr std::size_t kQuickSteps = std::size_t{1} << 14;
constexpr std::size_t kFitSteps = std::size_t{1} << 18;
// Checks spent on shrinking the impossible tangles of one board; past them a
// tangle is named as far as it was shrunk.
constexpr int kMaxShrinkChecks = 120;

enum class Verdict { kHolds, kFails, kUndecided };

// What a check of some numbers found; when they fail, the numbers that
// already fail without the others, when the proof shows them (else empty).
struct Finding {
  Verdict verdict;
  std::vector<const Number*> core;
};

// The numbers' parity: each number says that the count of mines on its cells
// is even or odd, which makes a linear system over GF(2). When it has no
// solution the numbers cannot hold (a sum of some of them must be even and
// odd at once, as on a lattice whose sum is even with one number off by one);
// the rows that add up to that contradiction are returned. Empty when the
// parities agree (which proves nothing).
std::vector<int> ParityConflict(const std::vector<std::vector<int>>& cellsOf,
                                const std::vector<int>& need, int cellCount) {
  const std::size_t k = cellsOf.size();
  const std::size_t cellWords = (static_cast<std::size_t>(cellCount) + 1 + 63) / 64;
  const std::size_t rowWords = (k + 63) / 64;
  using Bits = std::vector<std::uint64_t>;
  // Each row: the cells (the last bit the parity), and which numbers it sums.
  std::vector<Bits> eq(k, Bits(cellWords, 0)), from(k, Bits(rowWords, 0));
  auto set = [](Bits& bits, std::size_t i) { bits[i / 64] |= std::uint64_t{1} << (i % 64); };
  auto get = [](const Bits& bits, std::size_t i) { return (bits[i / 64] >> (i % 64)) & 1u; };
  const std::size_t parityBit = static_cast<std::size_t>(cellCount);
  for (std::size_t q = 0; q < k; ++q) {
    for (int cell : cellsOf[q]) set(eq[q], static_cast<std::size_t>(cell));
    if (need[q] % 2 != 0) set(eq[q], parityBit);
    set(from[q], q);
  }
  std::size_t rank = 0;
  for (std::size_t col = 0; col < parityBit && rank < k; ++col) {
    std::size_t pivot = rank;
    while (pivot < k && !get(eq[pivot], col)) ++pivot;
    if (pivot == k) continue;
    std::swap(eq[pivot], eq[rank]);
    std::swap(from[pivot], from[rank]);
    for (std::size_t q = 0; q < k; ++q)
      if (q != rank && get(eq[q], col)) {
        for (std::size_t w = 0; w < cellWords; ++w) eq[q][w] ^= eq[rank][w];
        for (std::size_t w = 0; w < rowWords; ++w) from[q][w] ^= from[rank][w];
      }
    ++rank;
  }
  for (std::size_t q = rank; q < k; ++q)
    if (get(eq[q], parityBit)) {
      std::vector<int> rows;
      for (std::size_t i = 0; i < k; ++i)
        if (get(from[q], i)) rows.push_back(static_cast<int>(i));
      return rows;
    }
  return {};
}

Finding CanHold(const std::vector<const Number*>& given, const Places& places,
                std::size_t& stepsLeft) {
  // The numbers with closed cells around them (the others hold when they ask
  // for no mine), the cells involved in board order, then in the sweep's order.
  std::vector<const Number*> numbers;
  std::vector<int> cells;
  for (const Number* n : given) {
    if (n->need < 0 || n->need > static_cast<int>(n->cells.size())) return {Verdict::kFails, {n}};
    if (n->cells.empty()) continue;
    numbers.push_back(n);
    cells.insert(cells.end(), n->cells.begin(), n->cells.end());
  }
  std::sort(cells.begin(), cells.end());
  cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
  const int m = static_cast<int>(cells.size()), k = static_cast<int>(numbers.size());
  if (m == 0) return {Verdict::kHolds, {}};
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

  // A depth-first search over the cells in the sweep's order for one
  // arrangement that fits; a partial state is the partial counts of the
  // numbers cut, and a state from which no arrangement fits is remembered so
  // that no other path explores it again. So the search finds a fitting
  // arrangement early when there is one, and otherwise visits each reachable
  // state once.
  std::vector<std::unordered_set<std::string>> failed(static_cast<std::size_t>(m + 1));
  std::size_t remembered = 0;
  bool outOfBudget = false;
  std::vector<int> value(k, 0);
  // The child state of `key` at position i with x mines on cell i, or false
  // when a number at i can no longer hold.
  auto child = [&](int i, const std::string& key, int x, std::string& next) {
    for (std::size_t t = 0; t < open[i].size(); ++t) value[open[i][t]] = key[t];
    for (int q : at[i])
      if (first[q] == i) value[q] = 0;
    for (int q : at[i]) {
      value[q] += x;
      // Never more mines than the number, and enough cells left for the rest.
      if (value[q] > numbers[q]->need || value[q] + left[q][i + 1] < numbers[q]->need) return false;
    }
    next.clear();
    for (int q : open[i + 1]) next.push_back(static_cast<char>(value[q]));
    return true;
  };
  // Mine first when the numbers on the cell still want more than half of
  // their cells left as mines.
  auto mineFirst = [&](int i, const std::string& key) {
    for (std::size_t t = 0; t < open[i].size(); ++t) value[open[i][t]] = key[t];
    int want = 0, cellsLeft = 0;
    for (int q : at[i]) {
      want += numbers[q]->need - (first[q] == i ? 0 : value[q]);
      cellsLeft += left[q][i];
    }
    return 2 * want > cellsLeft;
  };
  auto search = [&](auto& self, int i, const std::string& key) -> bool {
    if (i == m) return true;
    const int firstTry = mineFirst(i, key) ? 1 : 0;
    std::string next;
    for (int x : {firstTry, 1 - firstTry}) {
      if (stepsLeft == 0) {
        outOfBudget = true;
        return false;
      }
      --stepsLeft;
      if (!child(i, key, x, next) || failed[i + 1].count(next)) continue;
      if (self(self, i + 1, next)) return true;
      if (outOfBudget) return false;
    }
    if (remembered < kMaxStates) {
      failed[i].insert(key);
      ++remembered;
    }
    return false;
  };
  // The search within `budget` steps of the check's.
  auto sweep = [&](std::size_t budget) {
    for (auto& states : failed) states.clear();
    remembered = 0;
    outOfBudget = false;
    budget = std::min(budget, stepsLeft);
    std::size_t steps = budget;
    std::swap(steps, stepsLeft);
    const bool fits = search(search, 0, std::string());
    std::swap(steps, stepsLeft);
    stepsLeft -= budget - steps;
    return fits ? Verdict::kHolds : outOfBudget ? Verdict::kUndecided : Verdict::kFails;
  };
  // A small tangle is decided at once.
  if (const Verdict v = sweep(kQuickSteps); v != Verdict::kUndecided) return {v, {}};

  // Most numbers hold, and a fitting arrangement shows it at once. The
  // numbers' cells by local index are the order's constraints.
  const std::vector<std::vector<int>>& cellsOf = shape.constraintCells;
  std::vector<int> need;
  for (const Number* n : numbers) need.push_back(n->need);
  std::size_t fitSteps = std::min(stepsLeft, kFitSteps);
  stepsLeft -= fitSteps;
  const bool fitted = FindFittingArrangement(cellsOf, need, m, fitSteps);
  stepsLeft += fitSteps;  // what the search left unused
  if (fitted) return {Verdict::kHolds, {}};
  // Else the numbers' parities may show at once that they fail.
  const std::vector<int> rows = ParityConflict(cellsOf, need, m);
  if (!rows.empty()) {
    Finding fails{Verdict::kFails, {}};
    for (int q : rows) fails.core.push_back(numbers[q]);
    return fails;
  }

  // Else the whole search, within what is left of the budget.
  return {sweep(stepsLeft), {}};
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
    if (without.empty()) {
      ++i;
      continue;
    }
    Finding f = CanHold(without, places, stepsLeft);
    if (f.verdict != Verdict::kFails) {
      ++i;
    } else if (f.core.empty()) {
      tangle = std::move(without);
    } else {
      tangle = std::move(f.core);
      i = 0;
    }
  }
  return tangle;
}

}  // namespace

NumberCheck CheckNumbers(const BoardState& b, const std::vector<CellPos>& at, bool withMarks,
                         std::size_t steps) {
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
  std::size_t stepsLeft = steps;
  for (const auto& tangle : tangles) {
    const Finding f = CanHold(tangle, places, stepsLeft);
    if (f.verdict == Verdict::kUndecided) check.decided = false;
    if (f.verdict != Verdict::kFails) continue;
    check.holds = false;
    for (const Number* n :
         Shrink(f.core.empty() ? tangle : f.core, places, shrinkChecks, stepsLeft))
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
