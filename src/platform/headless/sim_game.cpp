/*
 * Plays minesweeper on a grid and paints its window. NewGame lays the mines, Open applies the
 * first-click rule and then decides between a loss and a flood that may win, and Picture turns the
 * resulting state into cells for PaintGame. Columns and rows count from 1, and mine_ and open_
 * share one index. All draws come from rng_, so the same seed, level, rule and clicks give the
 * same boards.
 */
#include "platform/headless/sim_game.h"

#include <algorithm>

#include "common/portable_random.h"

namespace quibra {

SimGame::SimGame(GameLevel level, std::uint32_t seed, int layoutVer, bool lightCorners,
                 FirstClickRule rule)
    : level_(level), rng_(seed), layoutVer_(layoutVer), lightCorners_(lightCorners), rule_(rule) {
  NewGame();
}

void SimGame::NewGame() {
  const std::size_t cells = static_cast<std::size_t>(level_.cols * level_.rows);
  mine_.assign(cells, false);
  open_.assign(cells, false);
  std::vector<std::size_t> order(cells);
  for (std::size_t i = 0; i < cells; ++i) order[i] = i;
  PortableShuffle(order.begin(), order.end(), rng_);
  // Taking the head of a shuffled list puts no two mines on one cell. The limit leaves at least
  // one cell free: 81 cells take at most 80 mines.
  for (int i = 0; i < std::min<int>(level_.mines, static_cast<int>(cells) - 1); ++i)
    mine_[order[static_cast<std::size_t>(i)]] = true;
  firstClick_ = true;
  state_ = State::Playing;
}

int SimGame::Number(int col, int row) const {
  int n = 0;
  // The cell itself is counted too, so the result is a neighbour count only for a cell without a
  // mine.
  for (int c = col - 1; c <= col + 1; ++c)
    for (int r = row - 1; r <= row + 1; ++r)
      if (c >= 1 && r >= 1 && c <= level_.cols && r <= level_.rows && IsMine(c, r)) ++n;
  return n;
}

int SimGame::OpenedCells() const {
  return static_cast<int>(std::count(open_.begin(), open_.end(), true));
}

void SimGame::Flood(int col, int row) {
  std::vector<std::pair<int, int>> stack{{col, row}};
  while (!stack.empty()) {
    auto [c, r] = stack.back();
    stack.pop_back();
    // Neighbours are pushed unchecked and sorted out here. The bounds come first because IsOpen
    // and IsMine would index outside the vectors, and the IsOpen test is what makes the loop end.
    if (c < 1 || r < 1 || c > level_.cols || r > level_.rows || IsOpen(c, r) || IsMine(c, r))
      continue;
    open_[Index(c, r)] = true;
    if (Number(c, r) == 0)
      for (int k = c - 1; k <= c + 1; ++k)
        for (int l = r - 1; l <= r + 1; ++l) stack.push_back({k, l});
  }
}

void SimGame::Open(int col, int row) {
  if (state_ != State::Playing || col < 1 || row < 1 || col > level_.cols || row > level_.rows ||
      IsOpen(col, row))
    return;
  if (firstClick_ && IsMine(col, row) && rule_ == FirstClickRule::kUniform) {
    // A free cell other than the clicked one, drawn uniformly.
    std::vector<std::size_t> free;
    for (std::size_t i = 0; i < mine_.size(); ++i)
      if (!mine_[i]) free.push_back(i);
    if (!free.empty()) {
      mine_[free[UniformBelow(rng_, free.size())]] = true;
      mine_[Index(col, row)] = false;
    }
  } else if (firstClick_ && IsMine(col, row)) {
    // The classic game moves the mine to the first free cell, row by row from
    // the top-left corner.
    bool moved = false;
    // The clicked cell still counts as a mine during the search, so it cannot be picked as the new
    // place.
    for (int r = 1; r <= level_.rows && !moved; ++r)
      for (int c = 1; c <= level_.cols && !moved; ++c)
        if (!IsMine(c, r)) {
          mine_[Index(c, r)] = true;
          moved = true;
        }
    mine_[Index(col, row)] = false;
  }
  firstClick_ = false;
  if (IsMine(col, row)) {
    state_ = State::Lost;
    explodedCol_ = col, explodedRow_ = row;
    return;
  }
  Flood(col, row);
  // A beginner board is won at 81 - 10 = 71 open cells.
  if (OpenedCells() == level_.cols * level_.rows - level_.mines) state_ = State::Won;
}

Image SimGame::Picture() const {
  GamePicture pic(level_.cols, level_.rows);
  pic.lightCorners = lightCorners_;
  pic.mineCounter = state_ == State::Won ? 0 : level_.mines;
  pic.face = state_ == State::Won ? Face::Won : state_ == State::Lost ? Face::Lost : Face::Smile;
  for (int c = 1; c <= level_.cols; ++c)
    for (int r = 1; r <= level_.rows; ++r) {
      PaintedCell& cell = pic.At(c, r);
      // Open cells are never mines: Open returns on a mine before flooding, and Flood skips them.
      if (IsOpen(c, r)) {
        cell = {CellLook::Open, Number(c, r)};
      } else if (IsMine(c, r) && state_ == State::Won) {
        cell = {CellLook::Flagged, 0};
      } else if (IsMine(c, r) && state_ == State::Lost) {
        cell = {c == explodedCol_ && r == explodedRow_ ? CellLook::Exploded : CellLook::Mine, 0};
      }
    }
  return PaintGame(pic, layoutVer_);
}

}  // namespace quibra
