// The states of one cut of a count over cells in order. A state is a key, what
// each number open at the cut holds so far (four bits apiece, packed into
// 64-bit words), and the counts of its assignments by number of mines, kept
// only from the fewest to the most mines that reach it: a board's states span
// a dozen mine counts where the whole range runs to a hundred.
//
// The states are filled in two rounds: every state a step reaches is named
// with the span of what flows into it (`Reach`), then the counts are laid out
// at once (`Lay`) and the step adds into them. The states lie in the order
// they were first reached; an open-addressed index over the packed keys
// finds them.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace quibra {

template <typename Num>
class CutStates {
 public:
  static constexpr std::size_t kAbsent = ~std::size_t{0};

  // The states of a cut where `open` numbers are open.
  explicit CutStates(std::size_t open = 0) : words_(WordsFor(open)) {}

  static std::size_t WordsFor(std::size_t open) {
    return std::max<std::size_t>(1, (open + 15) / 16);
  }

  std::size_t Words() const { return words_; }
  std::size_t Size() const { return first_.size(); }
  const std::uint64_t* Key(std::size_t s) const { return keys_.data() + s * words_; }
  // The fewest mines of state s's counts, and one past the most.
  int First(std::size_t s) const { return first_[s]; }
  int End(std::size_t s) const { return end_[s]; }
  // Counts()[m]: the assignments with First(s) + m mines.
  const Num* Counts(std::size_t s) const { return values_.data() + at_[s]; }
  Num* Counts(std::size_t s) { return values_.data() + at_[s]; }
  // The counts laid out, the measure of the states' memory.
  std::size_t Stored() const { return values_.size(); }

  std::size_t Find(const std::uint64_t* key) const {
    if (slots_.empty()) return kAbsent;
    for (std::size_t slot = Hash(key) & mask_;; slot = (slot + 1) & mask_) {
      const std::uint32_t s = slots_[slot];
      if (s == 0) return kAbsent;
      if (SameKey(s - 1, key)) return s - 1;
    }
  }

  // The state of `key` (added when new), its span widened to [first, end).
  std::size_t Reach(const std::uint64_t* key, int first, int end) {
    if (2 * (Size() + 1) > slots_.size()) Grow();
    std::size_t slot = Hash(key) & mask_;
    for (; slots_[slot] != 0; slot = (slot + 1) & mask_) {
      const std::size_t s = slots_[slot] - 1;
      if (SameKey(s, key)) {
        first_[s] = std::min(first_[s], first);
        end_[s] = std::max(end_[s], end);
        return s;
      }
    }
    const std::size_t s = Size();
    slots_[slot] = static_cast<std::uint32_t>(s + 1);
    keys_.insert(keys_.end(), key, key + words_);
    first_.push_back(first);
    end_.push_back(end);
    return s;
  }

  // Zero counts for every state's span; returns how many were laid out.
  std::size_t Lay() {
    at_.resize(Size());
    std::size_t total = 0;
    for (std::size_t s = 0; s < Size(); ++s) {
      at_[s] = total;
      total += static_cast<std::size_t>(end_[s] - first_[s]);
    }
    values_.assign(total, Num(0));
    return total;
  }

 private:
  std::uint64_t Hash(const std::uint64_t* key) const {
    std::uint64_t h = 0x9E3779B97F4A7C15ULL;
    for (std::size_t w = 0; w < words_; ++w) h = (h ^ key[w]) * 0xBF58476D1CE4E5B9ULL;
    return h ^ (h >> 31);
  }

  bool SameKey(std::size_t s, const std::uint64_t* key) const {
    const std::uint64_t* own = Key(s);
    if (words_ == 1) return *own == *key;  // the usual cut: up to 16 numbers
    return std::equal(key, key + words_, own);
  }

  void Grow() {
    const std::size_t size = std::max<std::size_t>(16, 2 * slots_.size());
    slots_.assign(size, 0);
    mask_ = size - 1;
    for (std::size_t s = 0; s < Size(); ++s) {
      std::size_t slot = Hash(Key(s)) & mask_;
      while (slots_[slot] != 0) slot = (slot + 1) & mask_;
      slots_[slot] = static_cast<std::uint32_t>(s + 1);
    }
  }

  std::size_t words_;
  std::vector<std::uint64_t> keys_;  // words_ per state
  std::vector<int> first_, end_;
  std::vector<std::size_t> at_;  // where each state's counts start
  std::vector<Num> values_;
  std::vector<std::uint32_t> slots_;  // state + 1; 0: empty
  std::size_t mask_ = 0;
};

}  // namespace quibra
