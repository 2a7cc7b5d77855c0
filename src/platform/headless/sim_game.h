// A minesweeper game for the simulated desktop: mines laid out from a seed,
// the first click never a mine, blanks flooding open, a win and a loss, and
// pictures of its window painted as the real game paints them.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "common/first_click.h"
#include "image/image.h"
#include "painter/game_painter.h"

namespace quibra {

struct GameLevel {
  int cols = 9, rows = 9, mines = 10;
};
inline constexpr GameLevel kBeginner{9, 9, 10};
inline constexpr GameLevel kIntermediate{16, 16, 40};
inline constexpr GameLevel kExpert{30, 16, 99};

class SimGame {
 public:
  SimGame(GameLevel level, std::uint32_t seed, int layoutVer, bool lightCorners = false,
          FirstClickRule rule = FirstClickRule::kWinmine);

  // A new game with the next layout of the seed's sequence.
  void NewGame();
  // The player opens a cell. The first opening of a game never hits a mine:
  // a mine there moves to the first free cell from the top-left corner, or
  // under the uniform rule to a free cell drawn from the game's draws.
  void Open(int col, int row);

  enum class State { Playing, Won, Lost };
  State GameState() const { return state_; }
  const GameLevel& Level() const { return level_; }
  bool IsMine(int col, int row) const { return mine_[Index(col, row)]; }
  bool IsOpen(int col, int row) const { return open_[Index(col, row)]; }
  int Number(int col, int row) const;
  int OpenedCells() const;

  // The picture of the game window, as Alt+PrintScreen would give it.
  Image Picture() const;
  int LayoutVer() const { return layoutVer_; }

 private:
  std::size_t Index(int col, int row) const {
    return static_cast<std::size_t>((col - 1) * level_.rows + (row - 1));
  }
  void Flood(int col, int row);

  GameLevel level_;
  std::mt19937 rng_;
  int layoutVer_;
  bool lightCorners_;
  std::vector<bool> mine_, open_;
  bool firstClick_ = true;
  FirstClickRule rule_ = FirstClickRule::kWinmine;
  State state_ = State::Playing;
  int explodedCol_ = 0, explodedRow_ = 0;
};

}  // namespace quibra
