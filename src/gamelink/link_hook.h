// What the game link needs of the program that runs it: the clock, moments
// for pending events, and the questions it may have to ask the user. Only the
// program implements it, with its windows.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace quibra {

class LinkHook {
 public:
  virtual ~LinkHook() = default;
  virtual std::int64_t NowMs() = 0;
  // Waits `ms` milliseconds while events run.
  virtual void Wait(int ms) = 0;
  // Lets pending events run once.
  virtual void Pace() = 0;
  // "マインスイーパが見つかりません。起動しますか": true for Yes.
  virtual bool AskToStartGame() = 0;
  // A message with an OK button.
  virtual void Tell(const std::string& text) = 0;
  // The game's path as the user types it; nothing on Cancel.
  virtual std::optional<std::string> AskGamePath() = 0;
  // Tells the user `why` and ends the program; never returns.
  [[noreturn]] virtual void EndProgram(const std::string& why) = 0;
};

}  // namespace quibra
