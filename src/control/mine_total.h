// The total number of mines: as the user typed it in the options dialog, or
// as the game shows it.
#pragma once

#include <string>
#include <string_view>

#include "reader/read_board.h"

namespace quibra {

// The mine-total text read as a number. A text that is not a number counts as
// 0, which makes the enumeration skip its mine-total test and the density fill
// spread no mines.
double MineTotal(std::string_view text);

// Where the total a solve counts with came from.
enum class MineTotalFrom {
  Option,   // typed in the options dialog (or given with --mines)
  Counter,  // the game's counter plus the flags on the board
  Level,    // the standard total of the board's size: 9 x 9 10, 16 x 16 40, 30 x 16 99
  Default,  // none of those: any number the board can hold
};

struct MineTotalChoice {
  double total = 99;
  MineTotalFrom from = MineTotalFrom::Default;
  // How many mines more the total may be: the counter's total leaves out
  // flags on the cells the read did not recognise, so it is only the least.
  int slack = 0;
};

// A typed total when there is one (an empty text means "from the game");
// else the counter plus the flags the read found, and up to as many more as
// the cells it did not recognise or could not tell of a flag, which may hold
// flags (none more when the count is the level's own total); else the
// level's total; else any number from the flags found (at least one) up to
// every cell.
MineTotalChoice ChooseMineTotal(std::string_view typed, const ReadResult& read, int cols, int rows);

// "option", "counter", "level" or "default".
const char* MineTotalFromName(MineTotalFrom from);

// What the status area says of a total taken from the game that is not the
// usual 99, "地雷の数 40 (カウンターから)", or of one that may be more,
// "地雷の数 40〜43 (カウンターから)"; "" otherwise.
std::string MineTotalNote(const MineTotalChoice& choice);

}  // namespace quibra
