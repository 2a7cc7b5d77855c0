// The window titles that the program shows and looks for.
#pragma once

#include <array>
#include <string_view>

namespace quibra {

// The main window's title, and the title of the program's message boxes.
inline constexpr const char* kProgramTitle = "Quibra Ver1.00";
// What every title of the program's own windows starts with.
inline constexpr const char* kProgramTitlePrefix = "Quibra";
// The game window's title on Japanese Windows.
inline constexpr const char* kGameWindowTitle = "マインスイーパ";

// The same game's title on every language's Windows, in the order the game
// window is looked for: the Japanese first.
inline constexpr std::array<std::string_view, 12> kGameWindowTitles = {
    "マインスイーパ", "Minesweeper",  "Démineur", "Buscaminas", "Campo minato", "Campo Minado",
    "Mijnenveger",    "Saper",        "Сапёр",    "扫雷",       "踩地雷",       "지뢰 찾기",
};

// Whether a window title is one of the game's, exactly.
inline bool IsGameWindowTitle(std::string_view title) {
  for (std::string_view game : kGameWindowTitles)
    if (title == game) return true;
  return false;
}

}  // namespace quibra
