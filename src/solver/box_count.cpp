#include "solver/box_count.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <unordered_map>

namespace quibra {
namespace {

using Poly = std::vector<double>;  // index: number of mines

struct Box {
  std::vector<int> cells;        // listed-cell indices
  std::vector<int> constraints;  // the numbers over every one of them
  int Size() const { return static_cast<int>(cells.size()); }
};

// Boxes of the listed cells, by the numbers over them (cells under no number
// make one box of their own).
std::vector<Box> MakeBoxes(const Problem& p) {
  std::vector<std::vector<int>> over(static_cast<std::size_t>(p.n));
  for (int q = 0; q < p.Constraints(); ++q)
    for (int cell : p.CellsOf(q)) over[cell].push_back(q);
  std::map<std::vector<int>, int> index;
  std::vector<Box> boxes;
  for (int j = 0; j < p.n; ++j) {
    auto [it, fresh] = index.emplace(over[j], static_cast<int>(boxes.size()));
    if (fresh) boxes.push_back({{}, over[j]});
    boxes[it->second].cells.push_back(j);
  }
  return boxes;
}

// The widest cut of an order (numbers with boxes on both sides), then the
// sum of all cuts: the counting keeps one state per combination of what the
// cut numbers hold, so the narrowest order is the cheapest.
std::pair<std::size_t, std::size_t> Width(const std::vector<Box>& boxes,
                                          const std::vector<int>& order, std::size_t numbers) {
  std::vector<int> first(numbers, -1), last(numbers, -1);
  for (std::size_t i = 0; i < order.size(); ++i)
    for (int q : boxes[order[i]].constraints) {
      if (first[q] < 0) first[q] = static_cast<int>(i);
      last[q] = static_cast<int>(i);
    }
  std::vector<int> opens(order.size() + 1, 0);
  for (std::size_t q = 0; q < numbers; ++q)
    if (first[q] >= 0) ++opens[first[q] + 1], --opens[last[q] + 1];
  std::size_t widest = 0, total = 0, open = 0;
  for (int step : opens) {
    open += static_cast<std::size_t>(step);
    widest = std::max(widest, open);
    total += open;
  }
  return {widest, total};
}

// Breadth-first through shared numbers from `root`.
std::vector<int> WalkFrom(int root, const std::vector<Box>& boxes,
                          const std::vector<std::vector<int>>& boxesOf, std::vector<int>& seenAt,
                          int stamp) {
  seenAt[root] = stamp;
  std::vector<int> order{root};
  for (std::size_t head = 0; head < order.size(); ++head)
    for (int q : boxes[order[head]].constraints)
      for (int b : boxesOf[q])
        if (seenAt[b] != stamp) {
          seenAt[b] = stamp;
          order.push_back(b);
        }
  return order;
}

// Components of boxes joined by shared numbers, each in the narrowest of a
// few orders: breadth-first from one end of the component (the last box a
// walk from anywhere reaches, as for a narrow band of a sparse matrix), and
// sweeps by columns and by rows.
std::vector<std::vector<int>> Components(const Problem& p, const std::vector<Box>& boxes) {
  std::vector<std::vector<int>> boxesOf(p.need.size());
  for (std::size_t b = 0; b < boxes.size(); ++b)
    for (int q : boxes[b].constraints) boxesOf[q].push_back(static_cast<int>(b));
  std::vector<int> seenAt(boxes.size(), -1);
  std::vector<std::vector<int>> comps;
  int stamp = 0;
  for (std::size_t root = 0; root < boxes.size(); ++root) {
    if (seenAt[root] >= 0) continue;
    std::vector<int> any = WalkFrom(static_cast<int>(root), boxes, boxesOf, seenAt, stamp++);
    if (any.size() <= 2) {
      comps.push_back(std::move(any));
      continue;
    }
    std::vector<std::vector<int>> orders;
    orders.push_back(WalkFrom(any.back(), boxes, boxesOf, seenAt, stamp++));
    const auto at = [&](int b) { return p.shape.where[boxes[b].cells.front()]; };
    std::vector<int> byCols = any, byRows = any;
    std::sort(byCols.begin(), byCols.end(), [&](int x, int y) {
      return at(x).col != at(y).col ? at(x).col < at(y).col : at(x).row < at(y).row;
    });
    std::sort(byRows.begin(), byRows.end(), [&](int x, int y) {
      return at(x).row != at(y).row ? at(x).row < at(y).row : at(x).col < at(y).col;
    });
    orders.push_back(std::move(byCols));
    orders.push_back(std::move(byRows));
    orders.push_back(std::move(any));
    std::size_t best = 0;
    auto bestWidth = Width(boxes, orders[0], p.need.size());
    for (std::size_t i = 1; i < orders.size(); ++i) {
      const auto w = Width(boxes, orders[i], p.need.size());
      if (w < bestWidth) bestWidth = w, best = i;
    }
    comps.push_back(std::move(orders[best]));
  }
  return comps;
}

double Choose(int n, int k) {
  double c = 1;
  for (int i = 1; i <= k; ++i) c = c * (n - k + i) / i;
  return c;
}

// One component's counting, over its boxes in order.
class ComponentCount {
 public:
  // The most numbers a cut may hold: 4 bits each in a 128-bit key.
  static constexpr std::size_t kMaxOpen = 32;

  // `local`: one entry per number of the problem, all -1, given back so.
  ComponentCount(const Problem& p, const std::vector<Box>& boxes, std::vector<int> order,
                 std::size_t maxLength, std::vector<int>& local)
      : boxes_(boxes), order_(std::move(order)) {
    int cells = 0;
    for (int b : order_) cells += boxes_[b].Size();
    length_ = std::min<std::size_t>(std::max<std::size_t>(maxLength, 1),
                                    static_cast<std::size_t>(cells) + 1);
    // Local numbers, their first and last places.
    const int m = static_cast<int>(order_.size());
    std::vector<int> first, last, numbersUsed;
    for (int i = 0; i < m; ++i)
      for (int q : boxes_[order_[i]].constraints) {
        if (local[q] < 0) {
          local[q] = static_cast<int>(need_.size());
          numbersUsed.push_back(q);
          need_.push_back(p.need[q]);
          first.push_back(i);
          last.push_back(i);
        }
        last[local[q]] = i;
      }
    const int numbers = static_cast<int>(need_.size());
    slot_.assign(static_cast<std::size_t>(m + 1) * numbers, -1);
    open_.assign(static_cast<std::size_t>(m) + 1, {});
    for (int cut = 0; cut <= m; ++cut)
      for (int k = 0; k < numbers; ++k)
        if (first[k] < cut && cut <= last[k]) {
          slot_[cut * numbers + k] = static_cast<int>(open_[cut].size());
          open_[cut].push_back(k);
        }
    // Each box's numbers, local, and the cells each still has after the box.
    boxNumbers_.assign(static_cast<std::size_t>(m), {});
    capacityAfter_.assign(static_cast<std::size_t>(m), {});
    std::vector<int> capacity(static_cast<std::size_t>(numbers), 0);
    for (int i = m - 1; i >= 0; --i) {
      const Box& box = boxes_[order_[i]];
      for (int q : box.constraints) {
        const int k = local[q];
        boxNumbers_[i].push_back(k);
        capacityAfter_[i].push_back(capacity[k]);
        capacity[k] += box.Size();
      }
    }
    for (int q : numbersUsed) local[q] = -1;
  }

  bool TooWide() const {
    for (const auto& open : open_)
      if (open.size() > kMaxOpen) return true;
    return false;
  }

  // The forward pass; false when the states would take more than maxValues.
  bool Forward(std::size_t& values, std::size_t maxValues) {
    const int m = static_cast<int>(order_.size());
    const int numbers = static_cast<int>(need_.size());
    keys_.assign(static_cast<std::size_t>(m) + 1, {});
    counts_.assign(static_cast<std::size_t>(m) + 1, {});
    edges_.assign(static_cast<std::size_t>(m), {});
    keys_[0] = {Key(0)};
    counts_[0] = Poly(length_, 0.0);
    counts_[0][0] = 1;
    std::vector<int> sums(static_cast<std::size_t>(numbers), 0);
    std::unordered_map<Key, std::uint32_t, KeyHash> rowOf;
    for (int i = 0; i < m; ++i) {
      const int size = boxes_[order_[i]].Size();
      const std::vector<int>& mine = boxNumbers_[i];
      const std::vector<int>& next = open_[i + 1];
      rowOf.clear();
      keys_[i + 1].reserve(2 * keys_[i].size());
      counts_[i + 1].reserve(2 * keys_[i].size() * length_);
      edges_[i].reserve(2 * keys_[i].size());
      for (std::uint32_t row = 0; row < keys_[i].size(); ++row) {
        const Key key = keys_[i][row];
        // What each number of the box and of the next cut holds so far.
        for (int k : mine) sums[k] = SumIn(key, i, k);
        for (int k : next) sums[k] = SumIn(key, i, k);
        int lo = 0, hi = size;
        for (std::size_t t = 0; t < mine.size(); ++t) {
          const int still = need_[mine[t]] - sums[mine[t]];
          hi = std::min(hi, still);
          lo = std::max(lo, still - capacityAfter_[i][t]);
        }
        for (int j = lo; j <= hi; ++j) {
          for (int k : mine) sums[k] += j;
          Key nextKey = 0;
          for (std::size_t t = 0; t < next.size(); ++t)
            nextKey |= static_cast<Key>(sums[next[t]]) << (4 * t);
          for (int k : mine) sums[k] -= j;
          auto [it, fresh] =
              rowOf.emplace(nextKey, static_cast<std::uint32_t>(keys_[i + 1].size()));
          if (fresh) {
            keys_[i + 1].push_back(nextKey);
            values += length_;
            if (values > maxValues) return false;
            counts_[i + 1].resize(counts_[i + 1].size() + length_, 0.0);
          }
          const double ways = Choose(size, j);
          const double* from = &counts_[i][row * length_];
          double* to = &counts_[i + 1][it->second * length_];
          for (std::size_t a = 0; a + static_cast<std::size_t>(j) < length_; ++a)
            to[a + j] += ways * from[a];
          edges_[i].push_back({row, it->second, j, ways});
        }
      }
    }
    total_.assign(length_, 0.0);
    if (!keys_[m].empty()) std::copy_n(counts_[m].begin(), length_, total_.begin());
    return true;
  }

  const Poly& Total() const { return total_; }

  // The backward pass with `given` (the weight of each number of mines of
  // this component) folded in: the weighted mines and safe cells of each box.
  void Backward(const Poly& given, std::vector<double>& boxMines, std::vector<double>& boxSafe) {
    const int m = static_cast<int>(order_.size());
    boxMines.assign(static_cast<std::size_t>(m), 0.0);
    boxSafe.assign(static_cast<std::size_t>(m), 0.0);
    Poly after(keys_[m].size() * length_, 0.0);
    for (std::size_t a = 0; a < after.size() && a < given.size(); ++a) after[a] = given[a];
    for (int i = m - 1; i >= 0; --i) {
      const int size = boxes_[order_[i]].Size();
      Poly before(keys_[i].size() * length_, 0.0);
      double mines = 0, safe = 0;
      for (const Edge& e : edges_[i]) {
        const double* from = &counts_[i][e.from * length_];
        const double* later = &after[e.to * length_];
        double* into = &before[e.from * length_];
        double joined = 0;
        for (std::size_t a = 0; a + static_cast<std::size_t>(e.mines) < length_; ++a) {
          const double v = e.ways * later[a + e.mines];
          into[a] += v;
          joined += from[a] * v;
        }
        mines += joined * e.mines;
        safe += joined * (size - e.mines);
      }
      boxMines[i] = mines;
      boxSafe[i] = safe;
      after = std::move(before);
    }
  }

  const std::vector<int>& Order() const { return order_; }

 private:
  __extension__ typedef unsigned __int128 Key;
  struct KeyHash {
    std::size_t operator()(Key k) const {
      const std::uint64_t lo = static_cast<std::uint64_t>(k),
                          hi = static_cast<std::uint64_t>(k >> 64);
      return static_cast<std::size_t>((lo ^ (hi * 0x9E3779B97F4A7C15ULL)) * 0xBF58476D1CE4E5B9ULL);
    }
  };
  struct Edge {
    std::uint32_t from, to;
    int mines;
    double ways;
  };

  // What local number k holds in a key of the cut (0 when it is not open there).
  int SumIn(Key key, int cut, int k) const {
    const int at = slot_[static_cast<std::size_t>(cut) * need_.size() + k];
    return at < 0 ? 0 : static_cast<int>((key >> (4 * at)) & 15);
  }

  const std::vector<Box>& boxes_;
  std::vector<int> order_;
  std::size_t length_ = 1;
  std::vector<int> need_;                        // by local number
  std::vector<int> slot_;                        // [cut][number]: place in the key, or -1
  std::vector<std::vector<int>> open_;           // numbers open at each cut
  std::vector<std::vector<int>> boxNumbers_;     // each box's local numbers
  std::vector<std::vector<int>> capacityAfter_;  // their cells after the box
  std::vector<std::vector<Key>> keys_;
  std::vector<Poly> counts_;
  std::vector<std::vector<Edge>> edges_;
  Poly total_;
};

}  // namespace

std::optional<Counts<FloatArith>> CountByBoxes(const Problem& p, const std::vector<double>& weight,
                                               std::size_t maxValues) {
  std::size_t maxLength = 0;  // one past the most mines a counted arrangement holds
  for (std::size_t z = 0; z < weight.size(); ++z)
    if (weight[z] != 0) maxLength = z + 1;
  const std::vector<Box> boxes = MakeBoxes(p);
  std::vector<ComponentCount> comps;
  std::size_t values = 0;
  std::vector<int> local(p.need.size(), -1);
  for (std::vector<int>& order : Components(p, boxes)) {
    comps.emplace_back(p, boxes, std::move(order), maxLength, local);
    if (comps.back().TooWide() || !comps.back().Forward(values, maxValues)) return std::nullopt;
  }

  // prefix[i]: the components before i together, by their number of mines;
  // later[i](z): the weight of z mines in the components before i, once the
  // components from i on are placed every way they can be.
  const std::size_t K = comps.size(), n = weight.size();
  std::vector<Poly> prefix(K + 1), later(K + 1);
  prefix[0] = Poly{1.0};
  for (std::size_t i = 0; i < K; ++i) {
    const Poly& t = comps[i].Total();
    prefix[i + 1].assign(
        std::min(prefix[i].size() + t.size() - 1, std::max<std::size_t>(maxLength, 1)), 0.0);
    for (std::size_t z = 0; z < prefix[i].size(); ++z)
      for (std::size_t k = 0; k < t.size() && z + k < prefix[i + 1].size(); ++k)
        prefix[i + 1][z + k] += prefix[i][z] * t[k];
  }
  later[K].assign(n, 0.0);
  for (std::size_t z = 0; z < n; ++z) later[K][z] = weight[z];
  for (std::size_t i = K; i-- > 0;) {
    const Poly& t = comps[i].Total();
    later[i].assign(n, 0.0);
    for (std::size_t z = 0; z < prefix[i].size() && z < n; ++z)
      for (std::size_t k = 0; k < t.size() && z + k < n; ++k)
        later[i][z] += t[k] * later[i + 1][z + k];
  }

  Counts<FloatArith> out;
  out.byMines = prefix[K];
  out.valid = 0;
  for (std::size_t z = 0; z < out.byMines.size() && z < n; ++z)
    out.valid += out.byMines[z] * weight[z];
  out.safe.assign(static_cast<std::size_t>(p.n), 0.0);
  out.mine.assign(static_cast<std::size_t>(p.n), 0.0);
  std::vector<double> boxMines, boxSafe;
  for (std::size_t i = 0; i < K; ++i) {
    // given[m]: the weighted arrangements of everything else when this
    // component holds m mines.
    Poly given(comps[i].Total().size(), 0.0);
    for (std::size_t m = 0; m < given.size(); ++m)
      for (std::size_t z = 0; z < prefix[i].size() && z + m < n; ++z)
        given[m] += prefix[i][z] * later[i + 1][z + m];
    comps[i].Backward(given, boxMines, boxSafe);
    const std::vector<int>& order = comps[i].Order();
    for (std::size_t t = 0; t < order.size(); ++t) {
      const Box& box = boxes[order[t]];
      for (int cell : box.cells) {
        out.mine[cell] = boxMines[t] / box.Size();
        out.safe[cell] = boxSafe[t] / box.Size();
      }
    }
  }
  return out;
}

}  // namespace quibra
