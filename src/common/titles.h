// The window titles that the program shows and looks for.
#pragma once

namespace quibra {

// The main window's title, and the title of the program's message boxes.
inline constexpr const char* kProgramTitle = "Quibra Ver1.00";
// What every title of the program's own windows starts with.
inline constexpr const char* kProgramTitlePrefix = "Quibra";
// The game window's title.
inline constexpr const char* kGameWindowTitle = "マインスイーパ";

}  // namespace quibra
