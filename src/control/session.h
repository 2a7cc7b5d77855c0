// What the program keeps between its passes that is neither the board nor
// the game link: the user's threshold and the passes' flags.
#pragma once

#include <cstdint>

namespace quibra {

struct Session {
  // The threshold of the detailed analysis ("詳細解析の閾値").
  std::int16_t threshold = 0;
  // A pass or a count is under way: the hover inspector leaves holdFront alone.
  bool busy = false;
  // The user clicked the board copy: Quibra stays in front after each pass.
  bool holdFront = false;
};

}  // namespace quibra
