#include "solver/cell_order.h"

#include <algorithm>
#include <cstddef>

namespace quibra {
namespace {

// The width of an order: for each cut between two cells, the numbers that
// have cells on both sides. The counting keeps one partial count per state of
// those numbers, so the order with the narrowest cuts is the cheapest.
struct OrderWidth {
  std::size_t widest = 0, total = 0;
  bool operator<(const OrderWidth& o) const {
    return widest != o.widest ? widest < o.widest : total < o.total;
  }
};

OrderWidth WidthOf(const OrderShape& p, const std::vector<int>& constraints,
                   const std::vector<int>& order) {
  std::vector<int> pos(p.where.size(), -1);
  for (std::size_t i = 0; i < order.size(); ++i) pos[order[i]] = static_cast<int>(i);
  std::vector<int> opens(order.size() + 1, 0);
  for (int k : constraints) {
    int first = static_cast<int>(order.size()), last = -1;
    for (int cell : p.constraintCells[k]) {
      first = std::min(first, pos[cell]);
      last = std::max(last, pos[cell]);
    }
    ++opens[first + 1];
    --opens[last + 1];
  }
  OrderWidth w;
  std::size_t open = 0;
  for (std::size_t i = 0; i <= order.size(); ++i) {
    open += static_cast<std::size_t>(opens[i]);
    w.widest = std::max(w.widest, open);
    w.total += open;
  }
  return w;
}

// Orders the cells of a component for the counting: the narrowest of a sweep
// by columns, a sweep by rows, a breadth-first walk through shared numbers,
// and a greedy walk that always takes the cell leaving the fewest numbers cut.
}  // namespace

std::vector<int> NarrowOrder(const OrderShape& p, const std::vector<int>& cells,
                             const std::vector<int>& constraints) {
  std::vector<std::vector<int>> cellCons(p.where.size());
  for (int k : constraints)
    for (int cell : p.constraintCells[k]) cellCons[cell].push_back(k);

  std::vector<std::vector<int>> candidates;
  candidates.push_back(cells);  // the list's order: by columns
  std::vector<int> byRows = cells;
  std::stable_sort(byRows.begin(), byRows.end(), [&](int a, int b) {
    return p.where[a].row != p.where[b].row ? p.where[a].row < p.where[b].row
                                            : p.where[a].col < p.where[b].col;
  });
  candidates.push_back(byRows);

  // Breadth-first, from the first cell not yet reached (cells that share no
  // number are walked one group after the other).
  std::vector<int> bfs;
  std::vector<char> seen(p.where.size(), 0);
  for (int root : cells) {
    if (seen[root]) continue;
    seen[root] = 1;
    std::size_t head = bfs.size();
    bfs.push_back(root);
    for (; head < bfs.size(); ++head)
      for (int k : cellCons[bfs[head]])
        for (int cell : p.constraintCells[k])
          if (!seen[cell]) {
            seen[cell] = 1;
            bfs.push_back(cell);
          }
  }
  candidates.push_back(bfs);

  // Greedy walks from each end of the two sweeps: each step takes the cell
  // whose numbers are most already begun and least still to come, so cuts
  // close as soon as they can.
  for (int start : {cells.front(), cells.back(), byRows.front(), byRows.back()}) {
    std::vector<int> placedOf(p.constraintCells.size(), 0);
    std::vector<char> placed(p.where.size(), 0);
    std::vector<int> greedy;
    int next = start;
    while (true) {
      greedy.push_back(next);
      placed[next] = 1;
      for (int k : cellCons[next]) ++placedOf[k];
      int best = -1;
      long bestScore = 0;
      // Candidates: unplaced cells of begun numbers; else any unplaced cell.
      for (int k : constraints) {
        if (placedOf[k] == 0) continue;
        for (int cell : p.constraintCells[k]) {
          if (placed[cell]) continue;
          long score = 0;
          for (int q : cellCons[cell]) {
            const int size = static_cast<int>(p.constraintCells[q].size());
            if (placedOf[q] + 1 == size)
              score += 1000;  // closes a number
            else if (placedOf[q] == 0)
              score -= 100;  // opens one
            else
              score += placedOf[q];
          }
          if (best < 0 || score > bestScore || (score == bestScore && cell < best)) {
            best = cell;
            bestScore = score;
          }
        }
      }
      if (best < 0)
        for (int cell : cells)
          if (!placed[cell]) {
            best = cell;
            break;
          }
      if (best < 0) break;
      next = best;
    }
    candidates.push_back(std::move(greedy));
  }

  std::size_t chosen = 0;
  OrderWidth least = WidthOf(p, constraints, candidates[0]);
  for (std::size_t i = 1; i < candidates.size(); ++i) {
    const OrderWidth w = WidthOf(p, constraints, candidates[i]);
    if (w < least) least = w, chosen = i;
  }
  return candidates[chosen];
}

}  // namespace quibra
