#include "control/mine_total.h"

#include "common/number_text.h"

namespace quibra {

double MineTotal(std::string_view text) {
  return ParseNumber(text).value_or(0.0);
}

MineTotalChoice ChooseMineTotal(std::string_view typed, const ReadResult& read, int cols,
                                int rows) {
  if (!typed.empty()) return {MineTotal(typed), MineTotalFrom::Option};
  if (read.mineCounter && *read.mineCounter + read.flags >= 0)
    return {static_cast<double>(*read.mineCounter + read.flags), MineTotalFrom::Counter};
  if (cols == 9 && rows == 9) return {10, MineTotalFrom::Level};
  if (cols == 16 && rows == 16) return {40, MineTotalFrom::Level};
  if (cols == 30 && rows == 16) return {99, MineTotalFrom::Level};
  return {99, MineTotalFrom::Default};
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
  if (choice.from == MineTotalFrom::Option || choice.total == 99) return {};
  const char* where =
      choice.from == MineTotalFrom::Counter ? "(カウンターから)" : "(盤の大きさから)";
  return "地雷の数" + SignedText(static_cast<int>(choice.total)) + " " + where;
}

}  // namespace quibra
