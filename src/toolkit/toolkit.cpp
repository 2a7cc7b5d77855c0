/*
 * Holds the state of forms, their controls and their timers, and tells the platform when it
 * changes. A setter stores its value first and then notifies, so the platform finds the new state
 * when it looks. The form owns its controls and timers, which reach the platform through it and so
 * must not outlive it. Handlers run last, after the state is stored and the platform told.
 */
#include "toolkit/toolkit.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace quibra::toolkit {

Control::Control(Form& form, ControlKind kind, std::string name, Rect rect)
    : form_(form), kind_(kind), name_(std::move(name)), rect_(rect) {}

// Names the one control that changed; the form's own changes pass null instead.
void Control::Changed() {
  form_.platform_.Refresh(form_, this);
}

void Control::Move(Rect rect) {
  rect_ = rect;
  Changed();
}
void Control::SetVisible(bool visible) {
  visible_ = visible;
  Changed();
}
void Control::SetEnabled(bool enabled) {
  enabled_ = enabled;
  Changed();
}
void Control::SetText(const std::string& text) {
  text_ = text;
  Changed();
}
void Control::SetBackColour(Colour colour) {
  back_ = colour;
  Changed();
}
void Control::SetForeColour(Colour colour) {
  fore_ = colour;
  Changed();
}
void Control::SetFont(Font font) {
  font_ = std::move(font);
  Changed();
}
Rect Control::ShownPlace() const {
  const double s = form_.LayoutScale();
  // Controls that belong to the drawing keep their unscaled place, as the canvas pixels are not
  // scaled either. For others each number is rounded by itself: at scale 1.25, 17 becomes 21.
  if (inDrawing_ || s == 1.0) return rect_;
  const auto scaled = [s](int v) { return static_cast<int>(std::lround(v * s)); };
  return {scaled(rect_.left), scaled(rect_.top), scaled(rect_.width), scaled(rect_.height)};
}

void Control::SetCentred(bool centred) {
  centred_ = centred;
  Changed();
}
void Control::SetPicture(const Image& picture) {
  picture_ = picture;
  if (kind_ == ControlKind::PictureBox)
    rect_.width = picture.Width() + 4, rect_.height = picture.Height() + 4;
  Changed();
}

void Control::SetValue(int value) {
  // An unchanged value ends here, so a handler that sets the same value again does not call itself
  // without end.
  if (value == value_) return;
  value_ = value;
  Changed();
  if (onClick) onClick(false);
}

void Control::UserClick() {
  if (!enabled_ || !visible_) return;
  if (kind_ == ControlKind::CheckBox) {
    // The box flips before the handler runs, so the handler reads the new value. The true passed
    // on marks a user's click, where SetValue passes false.
    value_ = value_ ? 0 : 1;
    Changed();
  }
  if (onClick) onClick(true);
}

Timer::Timer(Form& form, std::string name, int intervalMs, bool enabled)
    : form_(form), name_(std::move(name)), interval_(intervalMs), enabled_(enabled) {}

void Timer::SetInterval(int ms) {
  interval_ = ms;
  form_.platform_.TimerChanged(*this);
}
void Timer::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  form_.platform_.TimerChanged(*this);
}

Form::Form(Platform& platform, std::string name, FormStyle style)
    : platform_(platform), name_(std::move(name)), style_(std::move(style)) {
  // Reads style_ because the parameter has been moved from. The outer size is the one stored;
  // ClientWidth and ClientHeight take the frame off again.
  outerWidth_ = style_.clientWidth + platform.FrameWidth(style_.border);
  outerHeight_ = style_.clientHeight + platform.FrameHeight(style_.border);
  canvas_ = Canvas(style_.clientWidth, style_.clientHeight);
}

Form::~Form() = default;

Control& Form::Add(ControlKind kind, const std::string& name, Rect rect) {
  // Each control has its own allocation, so references handed out stay valid as the list grows.
  controls_.push_back(std::make_unique<Control>(*this, kind, name, rect));
  return *controls_.back();
}

Control& Form::operator[](const std::string& name) const {
  // With duplicate names the first one added is found.
  for (const auto& control : controls_)
    if (control->Name() == name) return *control;
  throw std::logic_error("no control named " + name + " on " + name_);
}

Timer& Form::AddTimer(const std::string& name, int intervalMs, bool enabled) {
  timers_.push_back(std::make_unique<Timer>(*this, name, intervalMs, enabled));
  return *timers_.back();
}

int Form::ClientWidth() const {
  return outerWidth_ - platform_.FrameWidth(style_.border);
}
int Form::ClientHeight() const {
  return outerHeight_ - platform_.FrameHeight(style_.border);
}

void Form::SetOuterSize(int width, int height) {
  if (width == outerWidth_ && height == outerHeight_) return;
  outerWidth_ = width;
  outerHeight_ = height;
  // The new outer size must be stored by now, since ClientWidth derives from it; a window smaller
  // than its frame gives 0. The canvas grows before the refresh shows it.
  canvas_.Resize(std::max(ClientWidth(), 0), std::max(ClientHeight(), 0));
  platform_.Refresh(*this, nullptr);
  if (onResize) onResize();
}

int Form::LayoutOuterWidth() const {
  // Undoes the layout scale: 500 pixels at 1.25 are 400 layout units.
  return static_cast<int>(std::lround(OuterWidth() / layoutScale_));
}

// Canvas does not notify anyone, so this is called after drawing on it.
void Form::DrawingChanged() {
  platform_.Refresh(*this, nullptr);
}

void Form::SetPointer(toolkit::Pointer pointer) {
  pointer_ = pointer;
  platform_.Refresh(*this, nullptr);
}

}  // namespace quibra::toolkit
