// The total number of mines, as the user typed it in the options dialog.
#pragma once

#include <string_view>

namespace quibra {

// The mine-total text read as a number. A text that is not a number counts as
// 0, which makes the enumeration skip its mine-total test and the density fill
// spread no mines.
double MineTotal(std::string_view text);

}  // namespace quibra
