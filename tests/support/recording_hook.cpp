/*
 * Puts the typed mine total, converted by MineTotal, into the run's settings.
 */
#include "support/recording_hook.h"

#include "control/mine_total.h"

namespace quibra::test {

void RecordingHook::SetMineTotal(const std::string& text) {
  settings.mineTotal = MineTotal(text);
}

}  // namespace quibra::test
