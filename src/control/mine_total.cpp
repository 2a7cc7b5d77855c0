#include "control/mine_total.h"

#include "common/number_text.h"

namespace quibra {

double MineTotal(std::string_view text) {
  return ParseNumber(text).value_or(0.0);
}

}  // namespace quibra
