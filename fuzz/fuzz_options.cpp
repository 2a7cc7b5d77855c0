// The options dialog saved with any three texts: the settings stay in range
// and the mine count is kept as typed.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/headless/headless_platform.h"
#include "ui/option_dialog.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string texts[3];
  int field = 0;
  for (std::size_t i = 0; i < size && field < 3; ++i) {
    if (data[i] == 0)
      ++field;
    else
      texts[field] += static_cast<char>(data[i]);
  }
  quibra::SimDesktop desktop;
  quibra::HeadlessPlatform platform(desktop);
  // The exact-mode box: ticked when the input's length is odd; it stays as
  // the user left it, whatever the texts.
  const char* boxes[] = {"mineTotalBox", "thresholdBox", "intervalBox"};
  for (int i = 0; i < 3; ++i) platform.QueueTypingOn("optionsDialog", boxes[i], texts[i]);
  if (size % 2) platform.QueueClickOn("optionsDialog", "exactBox");
  platform.QueueClickOn("optionsDialog", "okButton");
  const quibra::Options saved = quibra::ShowOptionDialog(platform, quibra::Options{});
  if (saved.exact != (size % 2 == 1)) std::abort();
  if (saved.mineTotalText != texts[0]) std::abort();
  if (saved.threshold < 0 || saved.autoIntervalMs < 0 || saved.autoIntervalMs > 65535) std::abort();
  if (platform.abandonedModals != 0) std::abort();
  return 0;
}
