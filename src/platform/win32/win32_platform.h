// The forms toolkit on the Win32 API and GDI. Buttons, check boxes and text
// boxes are native child windows, where the user clicks and types; the rest
// of the client area is the toolkit's composed picture (texts drawn by GDI),
// blitted on paint. Labels are child windows too, so that their texts can be
// read from outside, each showing its part of that picture.
#pragma once

#include <map>

#include "toolkit/toolkit.h"

namespace quibra {

class Win32Platform : public toolkit::Platform {
 public:
  Win32Platform();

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
  std::int64_t NowMs() const override;
  [[noreturn]] void EndProgram() override;

  // The message loop of the program; returns when no form is open.
  int Run();

  struct FormState;

 private:
  std::map<toolkit::Form*, FormState*> forms_;
  toolkit::Form* main_ = nullptr;
};

}  // namespace quibra
