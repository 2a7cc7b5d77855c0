/*
 * Runs forms without a real screen: windows stand on a simulated desktop, time is the counter
 * now_, and user input is a queue of functions. Open enters a form in forms_ and on the desktop,
 * and Close takes it off both. Queued input runs while a modal form or a box is open, and in
 * DoEvents and Advance; Advance also moves the clock, stopping at each timer tick on its way.
 * Handlers may call back into these loops.
 */
#include "platform/headless/headless_platform.h"

#include <algorithm>

#include "toolkit/form_composer.h"

namespace quibra {

using toolkit::Answer;
using toolkit::Buttons;

namespace {
// Frame of a sizable window: 4-pixel borders and a 19-pixel title bar; of a
// dialog: 3-pixel borders and the same title bar.
constexpr int kBorderSizable = 4, kBorderDialog = 3, kTitleBar = 19;
}  // namespace

int HeadlessPlatform::FrameWidth(toolkit::Border border) const {
  return 2 * (border == toolkit::Border::Sizable ? kBorderSizable : kBorderDialog);
}
int HeadlessPlatform::FrameHeight(toolkit::Border border) const {
  return FrameWidth(border) + kTitleBar;
}

Image HeadlessPlatform::WindowPicture(const toolkit::Form& form) const {
  Image picture(form.OuterWidth(), form.OuterHeight(), kWindowColour);
  const int border = FrameWidth(form.Style().border) / 2;
  picture.FillRect(border, border, form.OuterWidth() - 2 * border, kTitleBar, Rgb(10, 36, 106));
  picture.Blit(ClientPicture(form), border, border + kTitleBar);
  return picture;
}

Image HeadlessPlatform::ClientPicture(const toolkit::Form& form) const {
  if (!text_) text_ = std::make_unique<FreeTypeText>();
  return toolkit::ComposeClientArea(form, form.ClientWidth(), form.ClientHeight(), *text_);
}

void HeadlessPlatform::Open(toolkit::Form& form) {
  // Timers count from the opening of their form, not from their creation.
  for (const auto& timer : form.Timers()) timer->startedAt = now_;
  forms_.push_back(&form);
  form.open = true;
  const toolkit::FormStyle& s = form.Style();
  const int border = FrameWidth(s.border) / 2;
  // The style's left and top place the client area, and the frame goes outwards from there: a
  // sizable form at (100, 100) gets a window at (96, 77).
  const ScreenRect rect{s.left - border, s.top - border - kTitleBar,
                        s.left - border + form.OuterWidth(),
                        s.top - border - kTitleBar + form.OuterHeight()};
  form.handle = desktop_.AddWindow(s.title, rect, [this, &form] { return WindowPicture(form); });
  desktop_.Find(form.handle)->own = true;
  desktop_.Find(form.handle)->clientOffset = {border, border + kTitleBar};
}

void HeadlessPlatform::Show(toolkit::Form& form) {
  Open(form);
  if (form.onLoad) form.onLoad();
}

// Checks the form after each input, so whatever is queued behind the closing one is left for the
// caller. Timers do not tick here; once the queue is empty no input is left to close the form, so
// it is counted as abandoned and closed.
void HeadlessPlatform::ShowModal(toolkit::Form& form) {
  Open(form);
  if (form.onLoad) form.onLoad();
  while (form.open) {
    if (queue_.empty()) {
      ++abandonedModals;
      Close(form);
      break;
    }
    auto input = std::move(queue_.front());
    queue_.pop_front();
    input();
  }
}

void HeadlessPlatform::Close(toolkit::Form& form) {
  if (!form.open) return;
  // Cleared before onUnload runs, so that a Close from that handler returns at once.
  form.open = false;
  forms_.erase(std::remove(forms_.begin(), forms_.end(), &form), forms_.end());
  desktop_.RemoveWindow(form.handle);
  if (form.onUnload) form.onUnload();
}

void HeadlessPlatform::Refresh(toolkit::Form& form, toolkit::Control*) {
  if (SimDesktop::Window* w = desktop_.Find(form.handle)) {
    w->rect.right = w->rect.left + form.OuterWidth();
    w->rect.bottom = w->rect.top + form.OuterHeight();
  }
}

void HeadlessPlatform::TimerChanged(toolkit::Timer& timer) {
  timer.startedAt = now_;
}

toolkit::Form* HeadlessPlatform::OpenForm(const std::string& name) const {
  for (toolkit::Form* form : forms_)
    if (form->Name() == name) return form;
  return nullptr;
}

void HeadlessPlatform::QueueAction(std::function<void()> action) {
  queue_.push_back(std::move(action));
}
void HeadlessPlatform::QueueClick(toolkit::Control& control) {
  QueueAction([&control] { control.UserClick(); });
}
void HeadlessPlatform::QueueSurfaceClick(toolkit::Form& form) {
  QueueAction([&form] {
    if (form.onSurfaceClick) form.onSurfaceClick();
  });
}
void HeadlessPlatform::QueueClose(toolkit::Form& form) {
  QueueAction([this, &form] { Close(form); });
}
void HeadlessPlatform::QueueTyping(toolkit::Control& textBox, const std::string& text) {
  QueueAction([&textBox, text] { textBox.SetText(text); });
}
// The form is looked up when the input runs, so a click can be queued before its form opens; if
// the form is not open by then, the click is dropped.
void HeadlessPlatform::QueueClickOn(const std::string& form, const std::string& control) {
  QueueAction([this, form, control] {
    if (toolkit::Form* f = OpenForm(form)) (*f)[control].UserClick();
  });
}
void HeadlessPlatform::QueueTypingOn(const std::string& form, const std::string& control,
                                     const std::string& text) {
  QueueAction([this, form, control, text] {
    if (toolkit::Form* f = OpenForm(form)) (*f)[control].SetText(text);
  });
}
void HeadlessPlatform::QueueCloseOf(const std::string& form) {
  QueueAction([this, form] {
    if (toolkit::Form* f = OpenForm(form)) Close(*f);
  });
}

// The answer is taken after the queue has run, so boxes opened by that input use up `answers`
// first, although they are recorded later in `boxes`. With no answer left, YesNo gets Yes and the
// rest Ok.
Answer HeadlessPlatform::MessageBox(const std::string& text, Buttons buttons) {
  boxes.push_back({text, buttons, false});
  RunQueued();  // events run while the box is open
  Answer answer = buttons == Buttons::YesNo ? Answer::Yes : Answer::Ok;
  if (!answers.empty()) {
    answer = answers.front();
    answers.pop_front();
  }
  return answer;
}

std::optional<std::string> HeadlessPlatform::InputBox(const std::string& prompt,
                                                      const std::string&) {
  boxes.push_back({prompt, Buttons::OkCancel, true});
  RunQueued();
  if (inputs.empty()) return std::nullopt;
  std::optional<std::string> text = inputs.front();
  inputs.pop_front();
  return text;
}

// Finds the earliest tick at or before `until`; among equal ones the form opened first wins. `due`
// is written only when a timer is found. An interval of 0 would be due without end, so it is
// skipped.
toolkit::Timer* HeadlessPlatform::NextDue(std::int64_t until, std::int64_t& due) const {
  toolkit::Timer* next = nullptr;
  for (toolkit::Form* form : forms_)
    for (const auto& timer : form->Timers()) {
      if (!timer->Enabled() || timer->Interval() <= 0) continue;
      const std::int64_t at = timer->startedAt + timer->Interval();
      if (at <= until && (!next || at < due)) {
        next = timer.get();
        due = at;
      }
    }
  return next;
}

void HeadlessPlatform::RunQueued() {
  while (!queue_.empty() && !ended_) {
    auto input = std::move(queue_.front());
    queue_.pop_front();
    input();
  }
}

void HeadlessPlatform::DoEvents() {
  RunQueued();
  std::int64_t due = 0;
  while (toolkit::Timer* timer = NextDue(now_, due)) {
    timer->startedAt = due;
    if (timer->onTick) timer->onTick();
  }
}

void HeadlessPlatform::Wait(int ms) {
  Advance(ms);
}

// With an interval of 1000 started at 0, Advance(2500) from 0 ticks at 1000 and 2000 and leaves
// the clock at 2500.
void HeadlessPlatform::Advance(int ms) {
  const std::int64_t until = now_ + ms;
  RunQueued();
  std::int64_t due = 0;
  while (!ended_) {
    toolkit::Timer* timer = NextDue(until, due);
    if (!timer) break;
    if (due > now_) {
      now_ = due;
      if (onClock) onClock(now_);
    }
    // Set before onTick, or a handler that waits would find the same tick due again.
    timer->startedAt = now_;  // a late tick is not made up for
    if (timer->onTick) timer->onTick();
    RunQueued();
  }
  // A handler may itself have waited past `until`; the clock then stays there instead of going
  // back.
  if (until > now_) {
    now_ = until;
    if (onClock) onClock(now_);
  }
}

// The exception unwinds through whichever loops are running. The current input was moved out of
// the queue before its call, so clearing the queue does not destroy it.
void HeadlessPlatform::EndProgram() {
  ended_ = true;
  queue_.clear();
  throw ProgramEnded{};
}

}  // namespace quibra
