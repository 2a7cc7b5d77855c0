// The forms toolkit in memory: a virtual clock that tests and the demo
// advance, timers that tick on it, queued user input, scripted answers for
// message and input boxes, and a record of every box shown. Its windows live
// on a simulated desktop.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless/freetype_text.h"
#include "platform/headless/sim_desktop.h"
#include "toolkit/toolkit.h"

namespace quibra {

// Thrown when the program ends at once; the harness catches it.
struct ProgramEnded {};

class HeadlessPlatform : public toolkit::Platform {
 public:
  explicit HeadlessPlatform(SimDesktop& desktop) : desktop_(desktop) {}

  // The clock: runs every timer tick and queued input due until now + ms.
  void Advance(int ms);
  // Runs the queued input at the current time.
  void RunQueued();

  // User input, run in order at the next point where events are processed.
  void QueueClick(toolkit::Control& control);
  void QueueSurfaceClick(toolkit::Form& form);
  void QueueClose(toolkit::Form& form);
  void QueueTyping(toolkit::Control& textBox, const std::string& text);
  // Clicks on a control of a form that is not open yet (the modal dialog),
  // found by name when the input runs.
  void QueueClickOn(const std::string& form, const std::string& control);
  void QueueTypingOn(const std::string& form, const std::string& control, const std::string& text);
  void QueueCloseOf(const std::string& form);
  void QueueAction(std::function<void()> action);

  // Answers for the next message boxes and input boxes, in order. A message
  // box without a scripted answer gets OK or Yes; an input box gets Cancel.
  std::deque<toolkit::Answer> answers;
  std::deque<std::optional<std::string>> inputs;

  struct Box {
    std::string text;
    toolkit::Buttons buttons = toolkit::Buttons::Ok;
    bool input = false;
  };
  std::vector<Box> boxes;
  // Modal forms that were left open with no input queued to close them.
  int abandonedModals = 0;
  bool Ended() const { return ended_; }
  // Called whenever the clock moves on (the simulated desktop's own events).
  std::function<void(std::int64_t now)> onClock;
  toolkit::Form* OpenForm(const std::string& name) const;
  // The client area of a form as the user sees it: every control's face and
  // text over the persistent drawing.
  Image ClientPicture(const toolkit::Form& form) const;

  // toolkit::Platform
  int FrameWidth(toolkit::Border border) const override;
  int FrameHeight(toolkit::Border border) const override;
  void Show(toolkit::Form& form) override;
  void ShowModal(toolkit::Form& form) override;
  void Close(toolkit::Form& form) override;
  void Refresh(toolkit::Form& form, toolkit::Control* control) override;
  void TimerChanged(toolkit::Timer& timer) override;
  toolkit::Answer MessageBox(const std::string& text, toolkit::Buttons buttons) override;
  std::optional<std::string> InputBox(const std::string& prompt, const std::string& title) override;
  void DoEvents() override;
  void Wait(int ms) override;
  std::int64_t NowMs() const override { return now_; }
  [[noreturn]] void EndProgram() override;

 private:
  // The earliest tick due at or before `until`: its timer, or nullptr.
  toolkit::Timer* NextDue(std::int64_t until, std::int64_t& due) const;
  Image WindowPicture(const toolkit::Form& form) const;
  void Open(toolkit::Form& form);

  SimDesktop& desktop_;
  std::int64_t now_ = 0;
  std::deque<std::function<void()>> queue_;
  std::vector<toolkit::Form*> forms_;
  bool ended_ = false;
  // Made at the first picture that needs a text: most runs draw none.
  mutable std::unique_ptr<FreeTypeText> text_;
};

}  // namespace quibra
