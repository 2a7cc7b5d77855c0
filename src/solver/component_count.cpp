#include "solver/component_count.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <unordered_map>

#include "board/block_walk.h"
#include "solver/cut_states.h"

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
  using States = CutStates<Num>;

  // `maxLength`: counts of more than maxLength - 1 mines are never kept, as
  // no allowed combination holds that many (mines only add up).
  Counter(Arith& arith, EventPacer& pacer, std::size_t budget, std::size_t maxLength)
      : a_(arith), pacer_(pacer), budget_(budget), maxLength_(maxLength) {}

  // Gives back the counts of a cut's states to the budget, and empties it.
  void Release(States& states) {
    stored_ -= std::min(stored_, states.Stored());
    states = States();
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
    std::vector<States> checkpoints = ForwardPass(cuts, segment);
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
  // A component's cells in the order counted, and where each constraint
  // starts and ends along it.
  struct Cuts {
    int cellCount = 0, constraintCount = 0;
    std::vector<int> position;                    // of each listed cell in the order; -1 off it
    std::vector<int> firstAt, lastAt, need;       // per constraint
    std::vector<std::vector<int>> constraintsOf;  // per position
    // open[i]: the constraints with firstAt < i <= lastAt, the cut before
    // position i, in increasing id; a state's key holds them in that order.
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

  // value_[k] for each constraint k of `open`, from a key over them.
  void Unpack(const std::uint64_t* key, const std::vector<int>& open) {
    for (std::size_t t = 0; t < open.size(); ++t)
      value_[open[t]] = static_cast<int>((key[t / 16] >> (4 * (t % 16))) & 15);
  }

  // The key over `open` of value_, into key_.
  void Pack(const std::vector<int>& open) {
    key_.assign(States::WordsFor(open.size()), 0);
    for (std::size_t t = 0; t < open.size(); ++t)
      key_[t / 16] |= static_cast<std::uint64_t>(value_[open[t]]) << (4 * (t % 16));
  }

  // What flows from a state into a state of the next cut: its counts, shifted
  // by the mines the step adds.
  struct Flow {
    std::uint32_t to, from;
    std::uint8_t shift, source;
  };

  // Names the state of key_ in `to` as reached from state s of `from` with
  // `shift` more mines; nothing when every count would lie beyond the longest.
  void Reach(States& to, const States& from, std::size_t s, int shift, int source) {
    const int first = from.First(s) + shift;
    const int longest = static_cast<int>(maxLength_);
    if (first >= longest) return;
    const std::size_t t = to.Reach(key_.data(), first, std::min(from.End(s) + shift, longest));
    flows_.push_back({static_cast<std::uint32_t>(t), static_cast<std::uint32_t>(s),
                      static_cast<std::uint8_t>(shift), static_cast<std::uint8_t>(source)});
  }

  // Lays out the counts of `to` and adds into them what flows_ names, in the
  // order named: from sources[flow.source].
  void Pour(States& to, const States* const* sources) {
    stored_ += to.Lay();
    if (stored_ > budget_) throw TooComplex{};
    for (const Flow& flow : flows_) {
      const States& from = *sources[flow.source];
      Num* into = to.Counts(flow.to);
      const Num* counts = from.Counts(flow.from);
      const int offset = from.First(flow.from) + flow.shift - to.First(flow.to);
      const int length = std::min(from.End(flow.from) - from.First(flow.from),
                                  to.End(flow.to) - to.First(flow.to) - offset);
      for (int m = 0; m < length; ++m) into[m + offset] = a_.Add(into[m + offset], counts[m]);
      pacer_.Tick();
    }
    flows_.clear();
  }

  // Forward step over the cell at position i: a state counts the mines so far
  // in each open constraint.
  void ForwardStep(const Cuts& cuts, const States& from, int i, States& to) {
    to = States(cuts.open[i + 1].size());
    std::vector<int>& value = value_;
    for (std::size_t s = 0; s < from.Size(); ++s) {
      for (int mine = 0; mine <= 1; ++mine) {
        Unpack(from.Key(s), cuts.open[i]);
        for (int k : cuts.constraintsOf[i])
          if (cuts.firstAt[k] == i) value[k] = 0;
        bool fits = true;
        for (int k : cuts.constraintsOf[i]) {
          value[k] += mine;
          const int remaining = cuts.CellsOf(k) - cuts.cellsBefore[k][i + 1];
          if (value[k] > cuts.need[k] || value[k] + remaining < cuts.need[k]) fits = false;
        }
        if (!fits) continue;
        Pack(cuts.open[i + 1]);
        Reach(to, from, s, mine, 0);
      }
    }
    const States* sources[] = {&from};
    Pour(to, sources);
  }

  // Backward step over the cell at position i: a state counts the mines from
  // the cut on in each open constraint, kept apart by the cell's own value.
  void BackwardStep(const Cuts& cuts, const States& from, int i, std::array<States, 2>& byValue) {
    std::vector<int>& value = value_;
    byValue = {States(cuts.open[i].size()), States(cuts.open[i].size())};
    for (int mine = 0; mine <= 1; ++mine) {
      for (std::size_t s = 0; s < from.Size(); ++s) {
        Unpack(from.Key(s), cuts.open[i + 1]);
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
        Pack(cuts.open[i]);
        Reach(byValue[mine], from, s, mine, 0);
      }
      const States* sources[] = {&from};
      Pour(byValue[mine], sources);
    }
  }

  // The forward pass keeps the states of every segment-th cut only; the
  // backward pass recomputes one segment at a time from its first cut as it
  // comes to it. So the states of about 2 sqrt(m) cuts are kept at once, not 2m.
  std::vector<States> ForwardPass(const Cuts& cuts, int segment) {
    std::vector<States> checkpoints(static_cast<std::size_t>(cuts.cellCount / segment + 1));
    States at = Start();
    for (int i = 0; i < cuts.cellCount; ++i) {
      States next;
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

  // The one state of an empty cut: no mines, one way.
  States Start() {
    States start;
    key_.assign(1, 0);
    start.Reach(key_.data(), 0, 1);
    stored_ += start.Lay();
    start.Counts(0)[0] = Num(1);
    return start;
  }

  // The backward pass, joined at each cut with the forward states there
  // (forward state s meets backward state need - s): each cell's safe and
  // mine polys. Returns the component's total poly.
  Poly BackwardPass(const Cuts& cuts, int segment, std::vector<States>& checkpoints,
                    std::vector<Poly>& safeAt, std::vector<Poly>& mineAt) {
    std::vector<States> segmentStates;  // the forward states of the cuts of one segment
    int loaded = -1;
    States after = Start();
    std::vector<std::uint64_t> needKey;
    for (int i = cuts.cellCount - 1; i >= 0; --i) {
      const int seg = i / segment, start = seg * segment;
      if (seg != loaded) {
        for (States& old : segmentStates) Release(old);
        segmentStates.clear();
        segmentStates.push_back(std::move(checkpoints[static_cast<std::size_t>(seg)]));
        for (int j = start; j + 1 < std::min(start + segment, cuts.cellCount); ++j) {
          States next;
          ForwardStep(cuts, segmentStates.back(), j, next);
          segmentStates.push_back(std::move(next));
        }
        loaded = seg;
      }
      States& forwardStates = segmentStates[static_cast<std::size_t>(i - start)];
      std::array<States, 2> byValue;
      BackwardStep(cuts, after, i, byValue);
      // A forward key holds at most the need of each number, so need - key
      // takes no borrow from one number's four bits to the next.
      for (int k : cuts.open[i]) value_[k] = cuts.need[k];
      Pack(cuts.open[i]);
      needKey = key_;
      for (std::size_t s = 0; s < forwardStates.Size(); ++s) {
        const std::uint64_t* key = forwardStates.Key(s);
        for (std::size_t w = 0; w < key_.size(); ++w) key_[w] = needKey[w] - key[w];
        for (int mine = 0; mine <= 1; ++mine) {
          const std::size_t b = byValue[mine].Find(key_.data());
          if (b == States::kAbsent) continue;
          Join(forwardStates, s, byValue[mine], b, mine == 0 ? safeAt[i] : mineAt[i]);
        }
      }
      States beforeCut(cuts.open[i].size());
      for (int mine = 0; mine <= 1; ++mine)
        for (std::size_t s = 0; s < byValue[mine].Size(); ++s) {
          const std::uint64_t* key = byValue[mine].Key(s);
          key_.assign(key, key + beforeCut.Words());
          Reach(beforeCut, byValue[mine], s, 0, mine);
        }
      const States* sources[] = {&byValue[0], &byValue[1]};
      Pour(beforeCut, sources);
      Release(byValue[0]);
      Release(byValue[1]);
      Release(after);
      Release(forwardStates);
      after = std::move(beforeCut);
    }
    Poly total;
    key_.assign(1, 0);
    if (const std::size_t s = after.Find(key_.data()); s != States::kAbsent) {
      total.assign(static_cast<std::size_t>(after.End(s)), Num(0));
      std::copy(after.Counts(s), after.Counts(s) + (after.End(s) - after.First(s)),
                total.begin() + after.First(s));
    }
    Release(after);
    return total;
  }

  // Adds into `into` the product of forward state f's counts and backward
  // state b's: the assignments through both, by their mines.
  void Join(const States& forward, std::size_t f, const States& backward, std::size_t b,
            Poly& into) {
    const std::size_t first =
        static_cast<std::size_t>(forward.First(f)) + static_cast<std::size_t>(backward.First(b));
    if (first >= maxLength_) return;
    const std::size_t xs = static_cast<std::size_t>(forward.End(f) - forward.First(f)),
                      ys = static_cast<std::size_t>(backward.End(b) - backward.First(b));
    const std::size_t length = std::min(xs + ys - 1, maxLength_ - first);
    const Num *x = forward.Counts(f), *y = backward.Counts(b);
    product_.assign(length, Num(0));
    for (std::size_t i = 0; i < xs && i < length; ++i) {
      if (x[i] == Num(0)) continue;
      for (std::size_t j = 0; j < ys && i + j < length; ++j)
        product_[i + j] = a_.Add(product_[i + j], a_.Mul(x[i], y[j]));
      pacer_.Tick();
    }
    if (into.size() < first + length) {
      stored_ += first + length - into.size();
      if (stored_ > budget_) throw TooComplex{};
      into.resize(first + length, Num(0));
    }
    for (std::size_t m = 0; m < length; ++m) into[first + m] = a_.Add(into[first + m], product_[m]);
  }

  Arith& a_;
  EventPacer& pacer_;
  std::size_t budget_;
  std::size_t maxLength_;
  std::size_t stored_ = 0;
  // The state being stepped, the key being built, the flows of a step and a
  // joined product, reused: no allocation per state.
  std::vector<int> value_;
  std::vector<std::uint64_t> key_;
  std::vector<Flow> flows_;
  Poly product_;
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
