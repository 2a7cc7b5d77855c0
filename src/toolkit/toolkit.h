// The forms toolkit the program is written against: two kinds of top-level
// window, a handful of control kinds, timers, message and input boxes and the
// event loop. The model lives here; a platform (headless or Win32) shows it,
// feeds user input into it and ticks its timers.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "image/image.h"
#include "toolkit/canvas.h"

namespace quibra::toolkit {

struct Rect {
  int left = 0, top = 0, width = 0, height = 0;
  bool operator==(const Rect&) const = default;
};

enum class ControlKind {
  Button,         // command button with a caption
  PictureButton,  // graphical command button showing a picture
  CheckBox,
  TextBox,
  Label,
  ImageBox,     // shows a picture, no border
  CircleShape,  // a circle outline, transparent inside
  Line,         // from (left, top) to (left + width, top + height)
  PictureBox,   // sizes itself to its picture, sunken 2-pixel border
};

struct Font {
  std::string name;
  double points = 9;
  int charset = 1;
};

// The mouse pointer over a form: the arrow, or the arrow with an hourglass
// while a long computation runs.
enum class Pointer { Arrow, Busy };

class Form;

// One control. The kinds share one property set, as the forms toolkit's
// controls do; each kind uses the properties that make sense for it.
class Control {
 public:
  Control(Form& form, ControlKind kind, std::string name, Rect rect);

  ControlKind Kind() const { return kind_; }
  const std::string& Name() const { return name_; }
  Form& Owner() const { return form_; }

  const Rect& Place() const { return rect_; }
  void Move(Rect rect);
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);

  // Caption of buttons, check boxes and labels; text of text boxes.
  const std::string& Text() const { return text_; }
  void SetText(const std::string& text);

  Colour BackColour() const { return back_; }
  void SetBackColour(Colour colour);
  Colour ForeColour() const { return fore_; }
  void SetForeColour(Colour colour);
  const Font& TextFont() const { return font_; }
  void SetFont(Font font);
  bool Centred() const { return centred_; }
  void SetCentred(bool centred);
  // A control placed in the pixels of the form's drawing (the board copy),
  // not in the layout: display scaling leaves it where the drawing has it.
  bool InDrawing() const { return inDrawing_; }
  void SetInDrawing(bool inDrawing) { inDrawing_ = inDrawing; }
  // Where the platform shows the control: its place scaled by the form's
  // layout scale, unless it lies in the drawing.
  Rect ShownPlace() const;

  // Picture of image boxes, picture buttons and the picture box. A picture
  // box takes the picture's size plus its border.
  const Image& Picture() const { return picture_; }
  void SetPicture(const Image& picture);
  // The picture box's pixel, or -1 outside its picture.
  Colour Point(int x, int y) const { return picture_.Sample(x, y); }

  // Check box state: 0 unticked, 1 ticked. Setting it from code runs the
  // click handling whenever the state changes.
  int Value() const { return value_; }
  void SetValue(int value);

  // The click handling; `byUser` tells a user's click from a change of a
  // check box's state made by code.
  std::function<void(bool byUser)> onClick;

  // A user's click, as the platform reports it: a check box toggles first.
  void UserClick();

 private:
  void Changed();

  Form& form_;
  ControlKind kind_;
  std::string name_;
  Rect rect_;
  bool visible_ = true;
  bool enabled_ = true;
  std::string text_;
  Colour back_ = kWindowColour;
  Colour fore_ = Rgb(0, 0, 0);
  Font font_;
  bool centred_ = false;
  bool inDrawing_ = false;
  Image picture_;
  int value_ = 0;
};

class Timer {
 public:
  Timer(Form& form, std::string name, int intervalMs, bool enabled);
  const std::string& Name() const { return name_; }
  int Interval() const { return interval_; }
  // A new interval starts the countdown again; 0 never ticks.
  void SetInterval(int ms);
  bool Enabled() const { return enabled_; }
  // Enabling a disabled timer starts its countdown; enabling an enabled one
  // changes nothing.
  void SetEnabled(bool enabled);
  std::function<void()> onTick;

  // The platform's bookkeeping: when the countdown started.
  std::int64_t startedAt = 0;

 private:
  Form& form_;
  std::string name_;
  int interval_;
  bool enabled_;
};

enum class Border { Sizable, FixedDialog };

struct FormStyle {
  std::string title;
  Border border = Border::Sizable;
  bool maxButton = true;
  bool minButton = true;
  bool inTaskbar = true;
  int clientWidth = 0, clientHeight = 0;
  int left = 0, top = 0;  // outer top-left on the screen
  const Image* icon = nullptr;
};

class Platform;

class Form {
 public:
  Form(Platform& platform, std::string name, FormStyle style);
  ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  const std::string& Name() const { return name_; }
  const FormStyle& Style() const { return style_; }
  Platform& Host() const { return platform_; }

  // Controls in creation order; later ones lie above earlier ones.
  Control& Add(ControlKind kind, const std::string& name, Rect rect);
  Control& operator[](const std::string& name) const;
  const std::vector<std::unique_ptr<Control>>& Controls() const { return controls_; }
  Timer& AddTimer(const std::string& name, int intervalMs, bool enabled);
  const std::vector<std::unique_ptr<Timer>>& Timers() const { return timers_; }

  // Outer size, frame included; changing it runs onResize.
  int OuterWidth() const { return outerWidth_; }
  int OuterHeight() const { return outerHeight_; }
  void SetOuterSize(int width, int height);
  int ClientWidth() const;
  int ClientHeight() const;

  // Display scaling of the layout: controls' places and texts are in 96-DPI
  // units and shown `LayoutScale()` times as large (1 headless); the drawing
  // and the window's size are in device pixels. Set by the platform.
  double LayoutScale() const { return layoutScale_; }
  void SetLayoutScale(double scale) { layoutScale_ = scale; }
  // The outer width in layout units.
  int LayoutOuterWidth() const;

  // The persistent drawing of the client area.
  Canvas& Drawing() { return canvas_; }
  const Canvas& Drawing() const { return canvas_; }
  void DrawingChanged();

  toolkit::Pointer Pointer() const { return pointer_; }
  void SetPointer(toolkit::Pointer pointer);

  std::function<void()> onLoad, onResize, onSurfaceClick, onUnload;

  // Set by the platform.
  std::uint32_t handle = 0;
  bool open = false;

 private:
  friend class Control;
  friend class Timer;
  Platform& platform_;
  std::string name_;
  FormStyle style_;
  int outerWidth_ = 0, outerHeight_ = 0;
  double layoutScale_ = 1.0;
  std::vector<std::unique_ptr<Control>> controls_;
  std::vector<std::unique_ptr<Timer>> timers_;
  Canvas canvas_;
  toolkit::Pointer pointer_ = toolkit::Pointer::Arrow;
};

enum class Buttons { Ok, OkCancel, YesNo };
enum class Answer { Ok, Cancel, Yes, No };

// What a platform provides.
class Platform {
 public:
  virtual ~Platform() = default;

  // Frame sizes of each border style: outer = client + these.
  virtual int FrameWidth(Border border) const = 0;
  virtual int FrameHeight(Border border) const = 0;

  // Creates the window of a form (Load runs first) and shows it.
  virtual void Show(Form& form) = 0;
  // Shows a form modally: returns when it has been closed.
  virtual void ShowModal(Form& form) = 0;
  // Closes a form (its Unload runs).
  virtual void Close(Form& form) = 0;
  // A property of a form or control changed and should be shown.
  virtual void Refresh(Form& form, Control* control) = 0;
  virtual void TimerChanged(Timer& timer) = 0;

  // Message box with the program's title; events run while it is open.
  virtual Answer MessageBox(const std::string& text, Buttons buttons) = 0;
  // Input box; nullopt for Cancel.
  virtual std::optional<std::string> InputBox(const std::string& prompt,
                                              const std::string& title) = 0;
  // Runs the events that are waiting, then returns.
  virtual void DoEvents() = 0;
  // Runs events for the given time.
  virtual void Wait(int ms) = 0;
  virtual std::int64_t NowMs() const = 0;
  // Ends the program at once; never returns.
  [[noreturn]] virtual void EndProgram() = 0;
};

}  // namespace quibra::toolkit
