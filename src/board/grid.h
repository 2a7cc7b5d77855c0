// A two-dimensional array indexed (column, row) from 0 to its last column and row.
#pragma once

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <memory>

namespace quibra {

// Owns its elements in one block, a column after another. Copies are deep, and a default-made grid
// has no elements until one is assigned to it.
template <typename T>
class Grid {
 public:
  Grid() = default;
  // Columns 0..lastCol and rows 0..lastRow, every element `fill`.
  Grid(int lastCol, int lastRow, T fill)
      : lastCol_(lastCol), lastRow_(lastRow), cells_(std::make_unique<T[]>(Size())) {
    assert(lastCol >= 0 && lastRow >= 0);
    std::fill_n(cells_.get(), Size(), fill);
  }
  Grid(const Grid& other)
      : lastCol_(other.lastCol_),
        lastRow_(other.lastRow_),
        cells_(other.cells_ ? std::make_unique<T[]>(other.Size()) : nullptr) {
    if (cells_) std::copy_n(other.cells_.get(), Size(), cells_.get());
  }
  // Moving takes the elements but leaves the old bounds in the source, so assign to a moved-from
  // grid before using it again.
  Grid(Grid&&) noexcept = default;
  Grid& operator=(const Grid& other) {
    // The copy is built in full before it is moved in, so a failed allocation leaves this grid as
    // it was.
    if (this != &other) *this = Grid(other);
    return *this;
  }
  Grid& operator=(Grid&&) noexcept = default;

  int LastCol() const { return lastCol_; }
  int LastRow() const { return lastRow_; }
  bool Holds(int col, int row) const {
    return col >= 0 && row >= 0 && col <= lastCol_ && row <= lastRow_;
  }

  // The caller must keep to the bounds; Index checks them only by assert, which NDEBUG removes.
  T& operator()(int col, int row) { return cells_[Index(col, row)]; }
  const T& operator()(int col, int row) const { return cells_[Index(col, row)]; }

  // Bounds are compared first, so equal never reads past the smaller grid.
  bool operator==(const Grid& other) const {
    return lastCol_ == other.lastCol_ && lastRow_ == other.lastRow_ &&
           std::equal(cells_.get(), cells_.get() + Size(), other.cells_.get());
  }

 private:
  std::size_t Size() const {
    return static_cast<std::size_t>(lastCol_ + 1) * static_cast<std::size_t>(lastRow_ + 1);
  }
  std::size_t Index(int col, int row) const {
    assert(Holds(col, row));
    // With rows 0..17, cell (2, 3) is element 2 * 18 + 3 = 39. Loops with rows inside therefore
    // walk adjacent memory.
    return static_cast<std::size_t>(col) * static_cast<std::size_t>(lastRow_ + 1) +
           static_cast<std::size_t>(row);
  }

  // The bounds must stay declared before cells_, whose initialiser calls Size(). At -1 they make
  // Size() 0 and Holds() false everywhere.
  int lastCol_ = -1;
  int lastRow_ = -1;
  std::unique_ptr<T[]> cells_;
};

}  // namespace quibra
