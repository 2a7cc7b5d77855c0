#include "control/mine_total.h"

#include <algorithm>

#include "common/number_text.h"

namespace quibra {

double MineTotal(std::string_view text) {
  return ParseNumber(text).value_or(0.0);
}

namespace {

// The standard total of a level of that size; 0 for none.
int LevelTotal(int cols, int rows) {
  if (cols == 9 && rows == 9) return 10;
  if (cols == 16 && rows == 16) return 40;
  if (cols == 30 && rows == 16) return 99;
  return 0;
}

}  // namespace

MineTotalChoice ChooseMineTotal(std::string_view typed, const ReadResult& read, int cols,
                                int rows) {
  if (!typed.empty()) return {MineTotal(typed), MineTotalFrom::Option};
  const int level = LevelTotal(cols, rows);
  if (read.mineCounter && *read.mineCounter + read.flags >= 0) {
    const int counted = *read.mineCounter + read.flags;
    // A flag on a cell the read could not read, or could not tell, is not
    // counted: the counter and the flags seen then give no more than the
    // least the total can be, and it may be up to those cells more. Only a
    // count of the level's own total is taken for the board's whole total.
    const int unsure = read.unrecognised + read.maybeFlags;
    return {static_cast<double>(counted), MineTotalFrom::Counter, level == counted ? 0 : unsure};
  }
  if (level > 0) return {static_cast<double>(level), MineTotalFrom::Level};
  // Nothing tells the total of a board of no level's size without its
  // counter: it is any number from the flags seen (and at least one) up to
  // every cell, so that no cell is certain by the total alone.
  const int least = std::max(read.flags, 1);
  return {static_cast<double>(least), MineTotalFrom::Default, std::max(cols * rows - least, 0)};
}

const char* MineTotalFromName(MineTotalFrom from) {
  switch (from) {
    case MineTotalFrom::Option:
      return "option";
    case MineTotalFrom::Counter:
      return "counter";
    case MineTotalFrom::Level:
      return "level";
    case MineTotalFrom::Default:
      break;
  }
  return "default";
}

std::string MineTotalNote(const MineTotalChoice& choice) {
  if (choice.from == MineTotalFrom::Option || (choice.total == 99 && choice.slack == 0)) return {};
  if (choice.from == MineTotalFrom::Default) return "地雷の数 不明";
  const char* where =
      choice.from == MineTotalFrom::Counter ? "(カウンターから)" : "(盤の大きさから)";
  std::string total = "地雷の数" + SignedText(static_cast<int>(choice.total));
  if (choice.slack > 0)
    total += "〜" + std::to_string(static_cast<int>(choice.total) + choice.slack);
  return total + " " + where;
}

}  // namespace quibra
