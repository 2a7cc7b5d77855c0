#include "solver/component_count.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <string>
#include <unordered_map>

#include "board/block_walk.h"

namespace quibra {

Problem BuildProblem(const BoardState& b, const std::vector<ListedCell>& list,
                     const std::vector<CellPos>* numbers) {
  Problem p;
  p.n = static_cast<int>(list.size());
  for (const ListedCell& cell : list) p.shape.where.push_back({cell.col, cell.row});
  Grid<int> index(b.boardCols + 1, b.boardRows + 1, -1);
  for (int j = 0; j < p.n; ++j) index(list[j].col, list[j].row) = j;
  std::vector<CellPos> pending;
  if (!numbers) {
    for (int c = 1; c <= b.boardCols; ++c)
      for (int r = 1; r <= b.boardRows; ++r)
        if (b.pending(c, r) && b.revealed(c, r)) pending.push_back({c, r});
    numbers = &pending;
  }
  for (const auto [c, r] : *numbers) {
    if (!b.OnBoard(c, r) || !b.revealed(c, r)) continue;
    // Candidates that no combination changes: closed, not listed, not safe.
    int fixed = 0;
    std::vector<int> cells;
    ForEachInBlock(b, c, r, [&](int x, int y) {
      if (b.revealed(x, y)) return;
      if (index(x, y) >= 0)
        cells.push_back(index(x, y));
      else if (b.mark(x, y) != kMarkSafe)
        ++fixed;
    });
    const int need = b.clue(c, r) - fixed;
    if (need < 0 || need > static_cast<int>(cells.size())) {
      p.infeasible = true;
      return p;
    }
    if (!cells.empty()) {
      p.need.push_back(need);
      p.shape.constraintCells.push_back(std::move(cells));
    }
  }
  return p;
}

namespace {

template <typename Arith>
class Counter {
 public:
  using Num = typename Arith::Num;
  using Poly = std::vector<Num>;  // index: number of mines

  // `maxLength`: counts of more than maxLength - 1 mines are never kept, as
  // no allowed combination holds that many (mines only add up).
  Counter(Arith& arith, EventPacer& pacer, std::size_t budget, std::size_t maxLength)
      : a_(arith), pacer_(pacer), budget_(budget), maxLength_(maxLength) {}

  void AddInto(Poly& into, const Poly& from, int shift) {
    const std::size_t s = static_cast<std::size_t>(shift);
    const std::size_t length = std::min(from.size() + s, maxLength_);
    if (length <= s) return;
    if (into.size() < length) {
      stored_ += length - into.size();
      if (stored_ > budget_) throw TooComplex{};
      // Keys meet with lengths one apart (the cell safe or a mine): room for
      // the longer at once.
      if (into.empty()) into.reserve(std::min(length + 1, maxLength_));
      into.resize(length, Num(0));
    }
    for (std::size_t m = 0; m + s < length; ++m) into[m + s] = a_.Add(into[m + s], from[m]);
  }

  // Gives back the counts of a map of states to the budget, and empties it.
  template <typename Map>
  void Release(Map& states) {
    for (const auto& entry : states) stored_ -= std::min(stored_, entry.second.size());
    Map().swap(states);
  }

  Poly Convolve(const Poly& x, const Poly& y) {
    if (x.empty() || y.empty()) return {};
    Poly out(std::min(x.size() + y.size() - 1, maxLength_), Num(0));
    for (std::size_t i = 0; i < x.size() && i < out.size(); ++i) {
      if (x[i] == Num(0)) continue;
      for (std::size_t j = 0; j < y.size() && i + j < out.size(); ++j)
        out[i + j] = a_.Add(out[i + j], a_.Mul(x[i], y[j]));
      pacer_.Tick();
    }
    return out;
  }

  Poly Binomials(int f) {
    Poly row{Num(1)};
    for (int i = 0; i < f; ++i) {
      Poly next(row.size() + 1, Num(0));
      for (std::size_t k = 0; k < row.size(); ++k) {
        next[k] = a_.Add(next[k], row[k]);
        next[k + 1] = a_.Add(next[k + 1], row[k]);
      }
      row = std::move(next);
    }
    return row;
  }

  // One component: its total poly, and for each of its cells the polys of the
  // assignments that leave it safe and that make it a mine.
  struct Component {
    std::vector<int> cells;
    std::vector<int> constraints;
    Poly total;
    std::vector<Poly> safe, mine;
  };

  void Solve(const Problem& p, Component& comp) {
    const int m = static_cast<int>(comp.cells.size());
    const std::vector<int> order = NarrowOrder(p.shape, comp.cells, comp.constraints);
    std::vector<int> pos(static_cast<std::size_t>(p.n), -1);
    for (int i = 0; i < m; ++i) pos[order[i]] = i;

    // For each constraint its first and last position; open sets per cut.
    const int nk = static_cast<int>(comp.constraints.size());
    std::vector<int> first(nk), last(nk), need(nk);
    std::vector<std::vector<int>> cellLocal(static_cast<std::size_t>(m));
    for (int q = 0; q < nk; ++q) {
      need[q] = p.need[comp.constraints[q]];
      first[q] = m, last[q] = -1;
      for (int cell : p.CellsOf(comp.constraints[q])) {
        first[q] = std::min(first[q], pos[cell]);
        last[q] = std::max(last[q], pos[cell]);
        cellLocal[pos[cell]].push_back(q);
      }
    }
    // open[i]: constraints with first < i <= last, in increasing id.
    std::vector<std::vector<int>> open(static_cast<std::size_t>(m + 1));
    for (int i = 0; i <= m; ++i)
      for (int q = 0; q < nk; ++q)
        if (first[q] < i && i <= last[q]) open[i].push_back(q);
    // cellsBefore[q][i]: cells of q at positions < i.
    std::vector<std::vector<int>> before(nk, std::vector<int>(static_cast<std::size_t>(m + 1), 0));
    for (int q = 0; q < nk; ++q) {
      for (int cell : p.CellsOf(comp.constraints[q])) before[q][pos[cell] + 1]++;
      for (int i = 1; i <= m; ++i) before[q][i] += before[q][i - 1];
    }
    const auto total = [&](int q) { return before[q][m]; };

    using Map = std::unordered_map<std::string, Poly>;
    std::vector<int> value(nk, 0);
    std::string next;  // the key being built, reused: no allocation per step
    // Forward step over cell i: state = mines so far in each open constraint.
    auto forward = [&](const Map& from, int i, Map& to) {
      for (const auto& [key, poly] : from) {
        for (int x = 0; x <= 1; ++x) {
          for (std::size_t t = 0; t < open[i].size(); ++t) value[open[i][t]] = key[t];
          for (int q : cellLocal[i])
            if (first[q] == i) value[q] = 0;
          bool ok = true;
          for (int q : cellLocal[i]) {
            value[q] += x;
            const int remaining = total(q) - before[q][i + 1];
            if (value[q] > need[q] || value[q] + remaining < need[q]) ok = false;
          }
          if (!ok) continue;
          next.clear();
          for (int q : open[i + 1]) next.push_back(static_cast<char>(value[q]));
          AddInto(to[next], poly, x);
          pacer_.Tick();
        }
      }
    };
    // Backward step over cell i: state = mines from the cut on in each open
    // constraint, kept apart by the value of cell i.
    auto backward = [&](const Map& from, int i, std::array<Map, 2>& split) {
      for (const auto& [key, poly] : from) {
        for (int x = 0; x <= 1; ++x) {
          for (std::size_t t = 0; t < open[i + 1].size(); ++t) value[open[i + 1][t]] = key[t];
          for (int q : cellLocal[i])
            if (last[q] == i) value[q] = 0;
          bool ok = true;
          for (int q : cellLocal[i]) {
            value[q] += x;
            if (value[q] > need[q] || value[q] + before[q][i] < need[q]) ok = false;
            if (first[q] == i && value[q] != need[q]) ok = false;
          }
          if (!ok) continue;
          next.clear();
          for (int q : open[i]) next.push_back(static_cast<char>(value[q]));
          AddInto(split[x][next], poly, x);
          pacer_.Tick();
        }
      }
    };

    // The forward pass keeps the states of every segment-th cut only; the
    // backward pass recomputes one segment at a time from its first cut as it
    // comes to it, and joins each cut's states as soon as both sides are
    // there. So the states of about 2 sqrt(m) cuts are kept at once, not 2m.
    const int segment = std::max(1, static_cast<int>(std::sqrt(static_cast<double>(m))));
    std::vector<Map> checkpoints(static_cast<std::size_t>(m / segment + 1));
    {
      Map at;
      at.emplace(std::string(), Poly{Num(1)});
      for (int i = 0; i < m; ++i) {
        Map next;
        forward(at, i, next);
        if (i % segment == 0)
          checkpoints[static_cast<std::size_t>(i / segment)] = std::move(at);
        else
          Release(at);
        at = std::move(next);
      }
      Release(at);
    }

    // Backward, with the join at each cut: forward state s meets backward
    // state need - s.
    std::vector<Poly> safeAt(static_cast<std::size_t>(m)), mineAt(static_cast<std::size_t>(m));
    std::vector<Map> loadedStates;  // forward states of the cuts of one segment
    int loaded = -1;
    Map after;
    after.emplace(std::string(), Poly{Num(1)});
    for (int i = m - 1; i >= 0; --i) {
      const int seg = i / segment, start = seg * segment;
      if (seg != loaded) {
        for (Map& old : loadedStates) Release(old);
        loadedStates.clear();
        loadedStates.push_back(std::move(checkpoints[static_cast<std::size_t>(seg)]));
        for (int j = start; j + 1 < std::min(start + segment, m); ++j) {
          Map next;
          forward(loadedStates.back(), j, next);
          loadedStates.push_back(std::move(next));
        }
        loaded = seg;
      }
      Map& forwardStates = loadedStates[static_cast<std::size_t>(i - start)];
      std::array<Map, 2> split;
      backward(after, i, split);
      for (const auto& [key, poly] : forwardStates) {
        std::string match(key.size(), 0);
        for (std::size_t t = 0; t < key.size(); ++t)
          match[t] = static_cast<char>(need[open[i][t]] - key[t]);
        for (int x = 0; x <= 1; ++x) {
          auto it = split[x].find(match);
          if (it == split[x].end()) continue;
          Poly joined = Convolve(poly, it->second);
          AddInto(x == 0 ? safeAt[i] : mineAt[i], joined, 0);
        }
      }
      Map beforeCut;
      for (int x = 0; x <= 1; ++x)
        for (const auto& [key, poly] : split[x]) AddInto(beforeCut[key], poly, 0);
      Release(split[0]);
      Release(split[1]);
      Release(after);
      Release(forwardStates);
      after = std::move(beforeCut);
    }
    comp.total = after.count(std::string()) ? after[std::string()] : Poly{};
    Release(after);

    comp.safe.assign(static_cast<std::size_t>(m), Poly{});
    comp.mine.assign(static_cast<std::size_t>(m), Poly{});
    // Back from positions to the component's own cell order.
    for (int t = 0; t < m; ++t) {
      const int i = pos[comp.cells[t]];
      comp.safe[t] = std::move(safeAt[i]);
      comp.mine[t] = std::move(mineAt[i]);
    }
  }

 private:
  Arith& a_;
  EventPacer& pacer_;
  std::size_t budget_;
  std::size_t maxLength_;
  std::size_t stored_ = 0;
};

}  // namespace

template <typename Arith>
Counts<Arith> CountAll(const Problem& p, const std::vector<typename Arith::Num>& weight,
                       Arith& arith, EventPacer& pacer, std::size_t budget) {
  using Num = typename Arith::Num;
  using C = Counter<Arith>;
  using Poly = typename C::Poly;
  std::size_t maxLength = 0;  // one past the most mines a counted combination holds
  for (std::size_t z = 0; z < weight.size(); ++z)
    if (weight[z] != Num(0)) maxLength = z + 1;
  C counter(arith, pacer, budget, maxLength);
  Counts<Arith> out;
  out.safe.assign(static_cast<std::size_t>(p.n), Num(0));
  out.mine.assign(static_cast<std::size_t>(p.n), Num(0));

  // Components by union-find over the constraints' cells.
  std::vector<int> parent(static_cast<std::size_t>(p.n));
  std::iota(parent.begin(), parent.end(), 0);
  auto find = [&](int x) {
    while (parent[x] != x) x = parent[x] = parent[parent[x]];
    return x;
  };
  for (const std::vector<int>& cells : p.shape.constraintCells)
    for (int cell : cells) parent[find(cell)] = find(cells.front());
  std::vector<char> constrained(static_cast<std::size_t>(p.n), 0);
  for (const std::vector<int>& cells : p.shape.constraintCells)
    for (int cell : cells) constrained[cell] = 1;
  std::unordered_map<int, std::size_t> compOf;
  std::vector<typename C::Component> comps;
  for (int j = 0; j < p.n; ++j) {
    if (!constrained[j]) continue;
    auto [it, fresh] = compOf.emplace(find(j), comps.size());
    if (fresh) comps.emplace_back();
    comps[it->second].cells.push_back(j);
  }
  for (int q = 0; q < p.Constraints(); ++q)
    comps[compOf[find(p.CellsOf(q).front())]].constraints.push_back(q);
  std::vector<int> freeCells;
  for (int j = 0; j < p.n; ++j)
    if (!constrained[j]) freeCells.push_back(j);

  for (auto& comp : comps) counter.Solve(p, comp);

  // Products of the component totals before and after each component.
  const std::size_t K = comps.size();
  std::vector<Poly> prefix(K + 1), suffix(K + 1);
  prefix[0] = Poly{Num(1)};
  for (std::size_t i = 0; i < K; ++i) prefix[i + 1] = counter.Convolve(prefix[i], comps[i].total);
  suffix[K] = Poly{Num(1)};
  for (std::size_t i = K; i-- > 0;) suffix[i] = counter.Convolve(comps[i].total, suffix[i + 1]);
  const int f = static_cast<int>(freeCells.size());
  const Poly freeAll = counter.Binomials(f);

  // Sum of poly[z] weighted by the weight of z + shift mines on the list.
  auto windowSum = [&](const Poly& poly, int shift) {
    Num sum(0);
    for (std::size_t z = 0; z < poly.size(); ++z) {
      const std::size_t at = z + static_cast<std::size_t>(shift);
      if (at < weight.size() && weight[at] != Num(0))
        sum = arith.Add(sum, arith.Mul(poly[z], weight[at]));
    }
    return sum;
  };
  out.byMines = counter.Convolve(prefix[K], freeAll);
  out.valid = windowSum(out.byMines, 0);

  for (std::size_t i = 0; i < K; ++i) {
    const Poly others = counter.Convolve(counter.Convolve(prefix[i], suffix[i + 1]), freeAll);
    // given[m]: weighted assignments of everything else when this component
    // holds m mines.
    Poly given(comps[i].cells.size() + 1, Num(0));
    for (std::size_t mm = 0; mm < given.size(); ++mm)
      given[mm] = windowSum(others, static_cast<int>(mm));
    for (std::size_t t = 0; t < comps[i].cells.size(); ++t) {
      Num s(0), mi(0);
      for (std::size_t mm = 0; mm < comps[i].safe[t].size(); ++mm)
        s = arith.Add(s, arith.Mul(comps[i].safe[t][mm], given[mm]));
      for (std::size_t mm = 0; mm < comps[i].mine[t].size(); ++mm)
        mi = arith.Add(mi, arith.Mul(comps[i].mine[t][mm], given[mm]));
      out.safe[comps[i].cells[t]] = s;
      out.mine[comps[i].cells[t]] = mi;
    }
  }
  if (f > 0) {
    const Poly rest = counter.Convolve(prefix[K], counter.Binomials(f - 1));
    const Num s = windowSum(rest, 0), mi = windowSum(rest, 1);
    for (int j : freeCells) {
      out.safe[j] = s;
      out.mine[j] = mi;
    }
  }
  return out;
}

template Counts<ExactArith> CountAll(const Problem&, const std::vector<ExactArith::Num>&,
                                     ExactArith&, EventPacer&, std::size_t);
template Counts<FloatArith> CountAll(const Problem&, const std::vector<FloatArith::Num>&,
                                     FloatArith&, EventPacer&, std::size_t);

}  // namespace quibra
