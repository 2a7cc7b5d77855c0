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
  Grid<int> index(b.Cols() + 1, b.Rows() + 1, -1);
  for (int j = 0; j < p.n; ++j) index(list[j].col, list[j].row) = j;
  std::vector<CellPos> pending;
  if (!numbers) {
    for (int c = 1; c <= b.Cols(); ++c)
      for (int r = 1; r <= b.Rows(); ++r)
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

  // Counts one component: its cells in a narrow order, the forward pass, the
  // backward pass joined with it at every cut, the counts back in the
  // component's own cell order.
  void Solve(const Problem& problem, Component& component) {
    const Cuts cuts(problem, component);
    value_.assign(static_cast<std::size_t>(cuts.constraintCount), 0);
    const int cellCount = cuts.cellCount;
    const int segment = std::max(1, static_cast<int>(std::sqrt(static_cast<double>(cellCount))));
    std::vector<Map> checkpoints = ForwardPass(cuts, segment);
    std::vector<Poly> safeAt(static_cast<std::size_t>(cellCount)),
        mineAt(static_cast<std::size_t>(cellCount));
    component.total = BackwardPass(cuts, segment, checkpoints, safeAt, mineAt);
    component.safe.assign(static_cast<std::size_t>(cellCount), Poly{});
    component.mine.assign(static_cast<std::size_t>(cellCount), Poly{});
    for (int t = 0; t < cellCount; ++t) {
      const int at = cuts.position[component.cells[t]];
      component.safe[t] = std::move(safeAt[at]);
      component.mine[t] = std::move(mineAt[at]);
    }
  }

 private:
  // The states of one cut: for each count of mines in the open constraints
  // (one char per constraint, in increasing id), the poly of the assignments.
  using Map = std::unordered_map<std::string, Poly>;

  // A component's cells in the order counted, and where each constraint
  // starts and ends along it.
  struct Cuts {
    int cellCount = 0, constraintCount = 0;
    std::vector<int> position;                    // of each listed cell in the order; -1 off it
    std::vector<int> firstAt, lastAt, need;       // per constraint
    std::vector<std::vector<int>> constraintsOf;  // per position
    // open[i]: the constraints with firstAt < i <= lastAt, the cut before
    // position i, in increasing id.
    std::vector<std::vector<int>> open;
    // cellsBefore[k][i]: cells of constraint k at positions < i.
    std::vector<std::vector<int>> cellsBefore;

    Cuts(const Problem& problem, const Component& component)
        : cellCount(static_cast<int>(component.cells.size())),
          constraintCount(static_cast<int>(component.constraints.size())) {
      const std::vector<int> order =
          NarrowOrder(problem.shape, component.cells, component.constraints);
      position.assign(static_cast<std::size_t>(problem.n), -1);
      for (int i = 0; i < cellCount; ++i) position[order[i]] = i;
      firstAt.assign(constraintCount, cellCount);
      lastAt.assign(constraintCount, -1);
      need.assign(constraintCount, 0);
      constraintsOf.assign(static_cast<std::size_t>(cellCount), {});
      for (int k = 0; k < constraintCount; ++k) {
        need[k] = problem.need[component.constraints[k]];
        for (int cell : problem.CellsOf(component.constraints[k])) {
          firstAt[k] = std::min(firstAt[k], position[cell]);
          lastAt[k] = std::max(lastAt[k], position[cell]);
          constraintsOf[position[cell]].push_back(k);
        }
      }
      open.assign(static_cast<std::size_t>(cellCount + 1), {});
      for (int i = 0; i <= cellCount; ++i)
        for (int k = 0; k < constraintCount; ++k)
          if (firstAt[k] < i && i <= lastAt[k]) open[i].push_back(k);
      cellsBefore.assign(constraintCount,
                         std::vector<int>(static_cast<std::size_t>(cellCount + 1), 0));
      for (int k = 0; k < constraintCount; ++k) {
        for (int cell : problem.CellsOf(component.constraints[k]))
          cellsBefore[k][position[cell] + 1]++;
        for (int i = 1; i <= cellCount; ++i) cellsBefore[k][i] += cellsBefore[k][i - 1];
      }
    }
    int CellsOf(int k) const { return cellsBefore[k][cellCount]; }
  };

  // Forward step over the cell at position i: a state counts the mines so far
  // in each open constraint.
  void ForwardStep(const Cuts& cuts, const Map& from, int i, Map& to) {
    std::vector<int>& value = value_;
    for (const auto& [key, poly] : from) {
      for (int mine = 0; mine <= 1; ++mine) {
        for (std::size_t t = 0; t < cuts.open[i].size(); ++t) value[cuts.open[i][t]] = key[t];
        for (int k : cuts.constraintsOf[i])
          if (cuts.firstAt[k] == i) value[k] = 0;
        bool fits = true;
        for (int k : cuts.constraintsOf[i]) {
          value[k] += mine;
          const int remaining = cuts.CellsOf(k) - cuts.cellsBefore[k][i + 1];
          if (value[k] > cuts.need[k] || value[k] + remaining < cuts.need[k]) fits = false;
        }
        if (!fits) continue;
        key_.clear();
        for (int k : cuts.open[i + 1]) key_.push_back(static_cast<char>(value[k]));
        AddInto(to[key_], poly, mine);
        pacer_.Tick();
      }
    }
  }

  // Backward step over the cell at position i: a state counts the mines from
  // the cut on in each open constraint, kept apart by the cell's own value.
  void BackwardStep(const Cuts& cuts, const Map& from, int i, std::array<Map, 2>& byValue) {
    std::vector<int>& value = value_;
    for (const auto& [key, poly] : from) {
      for (int mine = 0; mine <= 1; ++mine) {
        for (std::size_t t = 0; t < cuts.open[i + 1].size(); ++t)
          value[cuts.open[i + 1][t]] = key[t];
        for (int k : cuts.constraintsOf[i])
          if (cuts.lastAt[k] == i) value[k] = 0;
        bool fits = true;
        for (int k : cuts.constraintsOf[i]) {
          value[k] += mine;
          if (value[k] > cuts.need[k] || value[k] + cuts.cellsBefore[k][i] < cuts.need[k])
            fits = false;
          if (cuts.firstAt[k] == i && value[k] != cuts.need[k]) fits = false;
        }
        if (!fits) continue;
        key_.clear();
        for (int k : cuts.open[i]) key_.push_back(static_cast<char>(value[k]));
        AddInto(byValue[mine][key_], poly, mine);
        pacer_.Tick();
      }
    }
  }

  // The forward pass keeps the states of every segment-th cut only; the
  // backward pass recomputes one segment at a time from its first cut as it
  // comes to it. So the states of about 2 sqrt(m) cuts are kept at once, not 2m.
  std::vector<Map> ForwardPass(const Cuts& cuts, int segment) {
    std::vector<Map> checkpoints(static_cast<std::size_t>(cuts.cellCount / segment + 1));
    Map at;
    at.emplace(std::string(), Poly{Num(1)});
    for (int i = 0; i < cuts.cellCount; ++i) {
      Map next;
      ForwardStep(cuts, at, i, next);
      if (i % segment == 0)
        checkpoints[static_cast<std::size_t>(i / segment)] = std::move(at);
      else
        Release(at);
      at = std::move(next);
    }
    Release(at);
    return checkpoints;
  }

  // The backward pass, joined at each cut with the forward states there
  // (forward state s meets backward state need - s): each cell's safe and
  // mine polys. Returns the component's total poly.
  Poly BackwardPass(const Cuts& cuts, int segment, std::vector<Map>& checkpoints,
                    std::vector<Poly>& safeAt, std::vector<Poly>& mineAt) {
    std::vector<Map> segmentStates;  // the forward states of the cuts of one segment
    int loaded = -1;
    Map after;
    after.emplace(std::string(), Poly{Num(1)});
    for (int i = cuts.cellCount - 1; i >= 0; --i) {
      const int seg = i / segment, start = seg * segment;
      if (seg != loaded) {
        for (Map& old : segmentStates) Release(old);
        segmentStates.clear();
        segmentStates.push_back(std::move(checkpoints[static_cast<std::size_t>(seg)]));
        for (int j = start; j + 1 < std::min(start + segment, cuts.cellCount); ++j) {
          Map next;
          ForwardStep(cuts, segmentStates.back(), j, next);
          segmentStates.push_back(std::move(next));
        }
        loaded = seg;
      }
      Map& forwardStates = segmentStates[static_cast<std::size_t>(i - start)];
      std::array<Map, 2> byValue;
      BackwardStep(cuts, after, i, byValue);
      for (const auto& [key, poly] : forwardStates) {
        std::string match(key.size(), 0);
        for (std::size_t t = 0; t < key.size(); ++t)
          match[t] = static_cast<char>(cuts.need[cuts.open[i][t]] - key[t]);
        for (int mine = 0; mine <= 1; ++mine) {
          auto it = byValue[mine].find(match);
          if (it == byValue[mine].end()) continue;
          AddInto(mine == 0 ? safeAt[i] : mineAt[i], Convolve(poly, it->second), 0);
        }
      }
      Map beforeCut;
      for (int mine = 0; mine <= 1; ++mine)
        for (const auto& [key, poly] : byValue[mine]) AddInto(beforeCut[key], poly, 0);
      Release(byValue[0]);
      Release(byValue[1]);
      Release(after);
      Release(forwardStates);
      after = std::move(beforeCut);
    }
    Poly total = after.count(std::string()) ? after[std::string()] : Poly{};
    Release(after);
    return total;
  }

  Arith& a_;
  EventPacer& pacer_;
  std::size_t budget_;
  std::size_t maxLength_;
  std::size_t stored_ = 0;
  // The state being stepped and the key being built, reused: no allocation per step.
  std::vector<int> value_;
  std::string key_;
};

}  // namespace

template <typename Arith>
Counts<Arith> CountAll(const Problem& problem, const std::vector<typename Arith::Num>& weight,
                       Arith& arith, EventPacer& pacer, std::size_t budget) {
  using Num = typename Arith::Num;
  using Count = Counter<Arith>;
  using Poly = typename Count::Poly;
  std::size_t maxLength = 0;  // one past the most mines a counted combination holds
  for (std::size_t z = 0; z < weight.size(); ++z)
    if (weight[z] != Num(0)) maxLength = z + 1;
  Count counter(arith, pacer, budget, maxLength);
  Counts<Arith> out;
  out.safe.assign(static_cast<std::size_t>(problem.n), Num(0));
  out.mine.assign(static_cast<std::size_t>(problem.n), Num(0));

  // The steps of the header: the components, by union-find over the
  // constraints' cells, and the free cells under no number;
  std::vector<int> parent(static_cast<std::size_t>(problem.n));
  std::iota(parent.begin(), parent.end(), 0);
  auto find = [&](int x) {
    while (parent[x] != x) x = parent[x] = parent[parent[x]];
    return x;
  };
  for (const std::vector<int>& cells : problem.shape.constraintCells)
    for (int cell : cells) parent[find(cell)] = find(cells.front());
  std::vector<char> constrained(static_cast<std::size_t>(problem.n), 0);
  for (const std::vector<int>& cells : problem.shape.constraintCells)
    for (int cell : cells) constrained[cell] = 1;
  std::unordered_map<int, std::size_t> componentOf;
  std::vector<typename Count::Component> components;
  for (int j = 0; j < problem.n; ++j) {
    if (!constrained[j]) continue;
    auto [it, fresh] = componentOf.emplace(find(j), components.size());
    if (fresh) components.emplace_back();
    components[it->second].cells.push_back(j);
  }
  for (int q = 0; q < problem.Constraints(); ++q)
    components[componentOf[find(problem.CellsOf(q).front())]].constraints.push_back(q);
  std::vector<int> freeCells;
  for (int j = 0; j < problem.n; ++j)
    if (!constrained[j]) freeCells.push_back(j);

  // each component counted;
  for (auto& component : components) counter.Solve(problem, component);

  // then the components combined by convolution over their mines, and the
  // weight applied: the products of the totals before and after each one.
  const std::size_t componentCount = components.size();
  std::vector<Poly> prefix(componentCount + 1), suffix(componentCount + 1);
  prefix[0] = Poly{Num(1)};
  for (std::size_t i = 0; i < componentCount; ++i)
    prefix[i + 1] = counter.Convolve(prefix[i], components[i].total);
  suffix[componentCount] = Poly{Num(1)};
  for (std::size_t i = componentCount; i-- > 0;)
    suffix[i] = counter.Convolve(components[i].total, suffix[i + 1]);
  const int freeCount = static_cast<int>(freeCells.size());
  const Poly freeAll = counter.Binomials(freeCount);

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
  out.byMines = counter.Convolve(prefix[componentCount], freeAll);
  out.valid = windowSum(out.byMines, 0);

  for (std::size_t i = 0; i < componentCount; ++i) {
    const Poly others = counter.Convolve(counter.Convolve(prefix[i], suffix[i + 1]), freeAll);
    // given[m]: weighted assignments of everything else when this component
    // holds m mines.
    Poly given(components[i].cells.size() + 1, Num(0));
    for (std::size_t mines = 0; mines < given.size(); ++mines)
      given[mines] = windowSum(others, static_cast<int>(mines));
    for (std::size_t t = 0; t < components[i].cells.size(); ++t) {
      Num safeCount(0), mineCount(0);
      for (std::size_t mines = 0; mines < components[i].safe[t].size(); ++mines)
        safeCount = arith.Add(safeCount, arith.Mul(components[i].safe[t][mines], given[mines]));
      for (std::size_t mines = 0; mines < components[i].mine[t].size(); ++mines)
        mineCount = arith.Add(mineCount, arith.Mul(components[i].mine[t][mines], given[mines]));
      out.safe[components[i].cells[t]] = safeCount;
      out.mine[components[i].cells[t]] = mineCount;
    }
  }
  if (freeCount > 0) {
    const Poly rest = counter.Convolve(prefix[componentCount], counter.Binomials(freeCount - 1));
    const Num safeCount = windowSum(rest, 0), mineCount = windowSum(rest, 1);
    for (int j : freeCells) {
      out.safe[j] = safeCount;
      out.mine[j] = mineCount;
    }
  }
  return out;
}

template Counts<ExactArith> CountAll(const Problem&, const std::vector<ExactArith::Num>&,
                                     ExactArith&, EventPacer&, std::size_t);
template Counts<FloatArith> CountAll(const Problem&, const std::vector<FloatArith::Num>&,
                                     FloatArith&, EventPacer&, std::size_t);

}  // namespace quibra
