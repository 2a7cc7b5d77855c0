// The fast enumeration: the same counts as trying every combination, found by
// dynamic programming over the constraints the open numbers make.
//
// The listed cells split into components that share no pending number. Within
// a component the cells are taken in an order that keeps few numbers "open"
// (touched by cells on both sides of the cut); a forward and a backward pass
// over that order count, for every state of the open numbers, the assignments
// by how many mines they hold. Joining the two passes at each cell gives its
// safe and mine counts. Listed cells under no pending number are free.
// Components combine by convolution over the number of mines, and the mine
// total of the board becomes a window on that number.
//
// Counts are exact 128-bit integers; when a count would overflow, the whole
// computation is done in double, where a count is zero exactly when no
// assignment exists (only additions and products of non-negative whole
// values, none above 2^720), so the safe/mine verdicts stay exact and the
// shares keep ~16 digits.
//
// The forward pass keeps the states of one cut in sqrt(m); the backward pass
// recomputes the others a segment at a time and joins at once, so memory
// grows with the square root of the cells, not with their number.
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/number_text.h"
#include "solver/cell_order.h"
#include "solver/density.h"
#include "solver/enumerate.h"
#include "solver/enumerate_common.h"
#include "solver/mine_total.h"

namespace quibra {
namespace {

__extension__ typedef unsigned __int128 U128;

// Counting arithmetic: exact with an overflow flag, or floating.
struct ExactArith {
  using Num = U128;
  bool overflow = false;
  Num Add(Num a, Num b) {
    Num r;
    if (__builtin_add_overflow(a, b, &r)) overflow = true;
    return r;
  }
  Num Mul(Num a, Num b) {
    Num r;
    if (__builtin_mul_overflow(a, b, &r)) overflow = true;
    return r;
  }
  static double ToDouble(Num v) { return static_cast<double>(v); }
};

struct FloatArith {
  using Num = double;
  bool overflow = false;
  Num Add(Num a, Num b) { return a + b; }
  Num Mul(Num a, Num b) { return a * b; }
  static double ToDouble(Num v) { return static_cast<double>(v); }
};

// The pending numbers as constraints on the listed cells: exactly need[k] of
// the cells shape.constraintCells[k] (listed-cell indices) are mines.
struct Problem {
  int n = 0;
  bool infeasible = false;
  std::vector<int> need;
  OrderShape shape;  // where each listed cell lies, the cells of each constraint
  const std::vector<int>& CellsOf(int k) const { return shape.constraintCells[k]; }
  int Constraints() const { return static_cast<int>(need.size()); }
};

// Lets pending events run at least every 50 ms of work.
class EventPacer {
 public:
  explicit EventPacer(SolverWindow& window) : window_(window), last_(Clock::now()) {}
  void Tick() {
    if (++ticks_ % 1024 != 0) return;
    if (Clock::now() - last_ >= std::chrono::milliseconds(50)) Run();
  }
  void Run() {
    window_.DoEvents();
    ++runs_;
    last_ = Clock::now();
  }
  int Runs() const { return runs_; }

 private:
  using Clock = std::chrono::steady_clock;
  SolverWindow& window_;
  Clock::time_point last_;
  std::uint64_t ticks_ = 0;
  int runs_ = 0;
};

Problem BuildProblem(const BoardState& b, const std::vector<ListedCell>& list) {
  Problem p;
  p.n = static_cast<int>(list.size());
  for (const ListedCell& cell : list) p.shape.where.push_back({cell.col, cell.row});
  Grid<int> index(b.boardCols + 1, b.boardRows + 1, -1);
  for (int j = 0; j < p.n; ++j) index(list[j].col, list[j].row) = j;
  for (int c = 1; c <= b.boardCols; ++c)
    for (int r = 1; r <= b.boardRows; ++r) {
      if (!b.pending(c, r) || !b.revealed(c, r)) continue;
      // Candidates that no combination changes: closed, not listed, not safe.
      int fixed = 0;
      std::vector<int> cells;
      for (int x = c - 1; x <= c + 1; ++x)
        for (int y = r - 1; y <= r + 1; ++y) {
          if (!b.OnBoard(x, y) || b.revealed(x, y)) continue;
          if (index(x, y) >= 0)
            cells.push_back(index(x, y));
          else if (b.mark(x, y) != kMarkSafe)
            ++fixed;
        }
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

// Thrown when the counting would keep more partial counts than its budget: a
// picture whose numbers leave a huge number of open states (never a real
// game's boundary). The enumeration then ends as for a list beyond its limit.
struct TooComplex {};
constexpr std::size_t kDefaultStoredCounts = std::size_t{1} << 24;  // 256 MiB of 128-bit counts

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

// Safe and mine counts of every listed cell, and the valid count, over the
// combinations whose number of mines z passes `allowed`.
template <typename Arith>
struct Counts {
  typename Arith::Num valid{0};
  std::vector<typename Arith::Num> safe, mine;
};

template <typename Arith>
Counts<Arith> CountAll(const Problem& p, const std::vector<bool>& allowed, Arith& arith,
                       EventPacer& pacer, std::size_t budget) {
  using Num = typename Arith::Num;
  using C = Counter<Arith>;
  using Poly = typename C::Poly;
  std::size_t maxLength = 0;  // one past the most mines an allowed combination holds
  for (std::size_t z = 0; z < allowed.size(); ++z)
    if (allowed[z]) maxLength = z + 1;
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

  // Sum of poly[z] over the allowed z, with z offset by `shift`.
  auto windowSum = [&](const Poly& poly, int shift) {
    Num sum(0);
    for (std::size_t z = 0; z < poly.size(); ++z)
      if (z + static_cast<std::size_t>(shift) < allowed.size() &&
          allowed[z + static_cast<std::size_t>(shift)])
        sum = arith.Add(sum, poly[z]);
    return sum;
  };
  out.valid = windowSum(counter.Convolve(prefix[K], freeAll), 0);

  for (std::size_t i = 0; i < K; ++i) {
    const Poly others = counter.Convolve(counter.Convolve(prefix[i], suffix[i + 1]), freeAll);
    // weight[m]: allowed assignments of everything else when this component
    // holds m mines.
    Poly weight(comps[i].cells.size() + 1, Num(0));
    for (std::size_t mm = 0; mm < weight.size(); ++mm)
      weight[mm] = windowSum(others, static_cast<int>(mm));
    for (std::size_t t = 0; t < comps[i].cells.size(); ++t) {
      Num s(0), mi(0);
      for (std::size_t mm = 0; mm < comps[i].safe[t].size(); ++mm)
        s = arith.Add(s, arith.Mul(comps[i].safe[t][mm], weight[mm]));
      for (std::size_t mm = 0; mm < comps[i].mine[t].size(); ++mm)
        mi = arith.Add(mi, arith.Mul(comps[i].mine[t][mm], weight[mm]));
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

// Results as the literal algorithm's step 7 needs them.
struct Outcome {
  bool anyValid = false;
  std::vector<char> allSafe, allMine;
  std::vector<double> share;
};

template <typename Arith>
Outcome ToOutcome(const Counts<Arith>& counts) {
  using Num = typename Arith::Num;
  Outcome o;
  o.anyValid = counts.valid != Num(0);
  const std::size_t n = counts.safe.size();
  o.allSafe.resize(n);
  o.allMine.resize(n);
  o.share.resize(n);
  for (std::size_t j = 0; j < n; ++j) {
    o.allSafe[j] = counts.mine[j] == Num(0);
    o.allMine[j] = counts.safe[j] == Num(0);
  }
  return o;
}

// The verdicts and shares: exact counts, or double ones when 128 bits
// overflow. Every count is one of assignments of the n listed cells, at most
// 2^n: below 128 cells the exact count cannot overflow; from 128 on it almost
// always does, so those lists are counted in double at once rather than twice.
Outcome CountOutcome(const Problem& problem, const std::vector<bool>& allowed, EventPacer& pacer,
                     std::size_t budget) {
  Outcome outcome;
  const std::size_t n = static_cast<std::size_t>(problem.n);
  if (n < 128) {
    ExactArith exact;
    Counts<ExactArith> counts = CountAll(problem, allowed, exact, pacer, budget);
    if (!exact.overflow) {
      outcome = ToOutcome(counts);
      for (std::size_t j = 0; j < n && outcome.anyValid; ++j)
        outcome.share[j] =
            ExactArith::ToDouble(counts.safe[j]) / ExactArith::ToDouble(counts.valid);
      return outcome;
    }
  }
  FloatArith floating;
  Counts<FloatArith> approx = CountAll(problem, allowed, floating, pacer, budget);
  outcome = ToOutcome(approx);
  for (std::size_t j = 0; j < n && outcome.anyValid; ++j)
    outcome.share[j] = static_cast<double>(approx.safe[j] / approx.valid);
  return outcome;
}

}  // namespace

void EnumerateFast(BoardState& b, SolverWindow& window, int limit) {
  EnumerateFastWithin(b, window, limit, kDefaultStoredCounts);
}

void EnumerateFastWithin(BoardState& b, SolverWindow& window, int limit, std::size_t budget) {
  std::vector<ListedCell> list = FrontierList(b);
  const int n = static_cast<int>(list.size());
  if (!EnumerationMayRun(b, window, limit, n)) return;

  const EnumerationTotals totals = CountKnownAndOutside(b);
  const double total = MineTotal(window.MineTotalText());
  std::vector<bool> allowed(static_cast<std::size_t>(n) + 1);
  bool anyAllowed = false;
  for (int z = 0; z <= n; ++z) {
    allowed[z] = total > 0 ? MineCountFits(totals, z, total) : true;
    anyAllowed = anyAllowed || allowed[z];
  }
  // As seen from outside, busy is set once a combination passes the mine count.
  b.busy = anyAllowed;
  const int cols = b.boardCols, rows = b.boardRows;

  EventPacer pacer(window);
  const Problem problem = BuildProblem(b, list);
  Outcome outcome;
  try {
    if (!problem.infeasible && anyAllowed) outcome = CountOutcome(problem, allowed, pacer, budget);
  } catch (const TooComplex&) {
    return RefuseList(b, window);
  }
  pacer.Run();
  if (BoardResized(b, cols, rows)) {
    b.busy = false;
    return;
  }
  if (!outcome.anyValid) return ForgetListed(b, list);
  std::vector<CellVerdict> verdicts(list.size());
  for (std::size_t j = 0; j < list.size(); ++j) {
    // A certain cell has the share the exact counts give it: 1 or 0.
    const bool allSafe = outcome.allSafe[j], allMine = outcome.allMine[j];
    verdicts[j] = {allSafe, allMine, allSafe ? 1.0 : allMine ? 0.0 : outcome.share[j]};
  }
  ApplyVerdicts(b, window, list, verdicts);
}

}  // namespace quibra
