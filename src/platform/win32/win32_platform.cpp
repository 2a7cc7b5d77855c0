/*
 * Runs the toolkit's forms as Win32 windows. Show creates a FormState for a form, with the window,
 * its native child controls and timers, and keeps it in forms_ until Close deletes it. Messages go
 * from Run, DoEvents or ShowModal's loop to FormProc, which finds the state through GWLP_USERDATA
 * and passes clicks, typing and ticks to the form; changes to a form reach its window through
 * Refresh and TimerChanged. Buttons, check boxes and text boxes draw themselves, while the rest is
 * taken from one composed picture. The first form shown becomes main_, and closing it ends the
 * process.
 */
#include "platform/win32/win32_platform.h"

#include <windows.h>
#undef MessageBox  // the toolkit's own MessageBox, not the Win32 macro

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "common/titles.h"
#include "platform/win32/dib.h"
#include "platform/win32/gdi_bitmaps.h"
#include "platform/win32/gdi_text.h"
#include "platform/win32/input_box.h"
#include "platform/win32/message_box.h"
#include "platform/win32/utf16.h"
#include "platform/win32/win32_desktop.h"
#include "toolkit/form_composer.h"

namespace quibra {

using toolkit::ControlKind;

namespace {

constexpr wchar_t kFormClass[] = L"QuibraForm";
constexpr int kFirstControlId = 1000;

DWORD FormStyleBits(toolkit::Border border, bool maxButton) {
  if (border == toolkit::Border::FixedDialog)
    return WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
  DWORD style = WS_OVERLAPPEDWINDOW;
  if (!maxButton) style &= ~static_cast<DWORD>(WS_MAXIMIZEBOX);
  return style;
}
DWORD FormExStyle(toolkit::Border border) {
  return border == toolkit::Border::FixedDialog ? WS_EX_DLGMODALFRAME : 0;
}

RECT FrameOf(toolkit::Border border) {
  // The frame is the same for any client size; 100 by 100 is taken here and subtracted again by
  // FrameWidth and FrameHeight. left and top come out negative: with an 8 pixel side border the
  // rectangle runs from -8 to 108, and FrameWidth gives 116 - 100 = 16.
  RECT r = {0, 0, 100, 100};
  AdjustWindowRectEx(&r, FormStyleBits(border, true), FALSE, FormExStyle(border));
  return r;
}

}  // namespace

struct Win32Platform::FormState {
  toolkit::Form* form = nullptr;
  HWND hwnd = nullptr;
  // Only native controls have entries here. A control that is missing is painted into the client,
  // which is how Update tells the two apart.
  std::map<toolkit::Control*, HWND> children;
  std::map<HWND, toolkit::Control*> byHwnd;
  // The state owns these fonts and the bitmaps below: TakeDpi and Update delete the one they
  // replace, and Close deletes the rest.
  std::map<toolkit::Control*, HFONT> fonts;
  std::map<toolkit::Control*, HBITMAP> bitmaps;
  std::map<toolkit::Timer*, UINT_PTR> timerIds;
  std::map<UINT_PTR, toolkit::Timer*> timers;
  HICON icon = nullptr;
  toolkit::Pointer lastPointer = toolkit::Pointer::Arrow;

  GdiText text;

  // The client area as the toolkit composes it, less the native controls,
  // which are child windows that draw themselves over it. Kept until the
  // form or a control changes, so that the labels painted after the form
  // take their parts of the same picture instead of composing it again.
  std::optional<Image> composed;

  const Image& ComposedClient(bool fresh) {
    RECT client;
    GetClientRect(hwnd, &client);
    // A change of size is noticed here, but a change of content at the same size is not: whoever
    // makes one has to reset `composed` or ask for a fresh picture.
    if (fresh || !composed || composed->Width() != client.right ||
        composed->Height() != client.bottom)
      composed = toolkit::ComposeClientArea(*form, client.right, client.bottom, text,
                                            toolkit::ComposeScope::DrawnControlsOnly);
    return *composed;
  }

  static void Blit(HDC hdc, const Image& picture) {
    if (picture.Empty()) return;
    HBITMAP bitmap = BitmapOf(picture, toolkit::kFaceColour);
    HDC memory = CreateCompatibleDC(hdc);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(hdc, 0, 0, picture.Width(), picture.Height(), memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(bitmap);
  }

  void PaintClient(HDC hdc) { Blit(hdc, ComposedClient(true)); }

  // A label is a child window (its text can be read from outside) that shows
  // its part of the composed client: its face and text, and what lies above.
  void PaintLabel(toolkit::Control& label, HDC hdc, RECT rect) {
    Image part(rect.right, rect.bottom, label.BackColour());
    const toolkit::Rect at = label.ShownPlace();
    // Shifts the picture so that the label's corner falls on 0,0: for a label at 40,10, client
    // pixel 40,10 lands on the first pixel of `part`.
    part.Blit(ComposedClient(false), -at.left, -at.top);
    Blit(hdc, part);
  }

  // The dots per inch of the window, which its layout is scaled to.
  int dpi = 96;

  // Takes the window's dots per inch: the layout's scale, the fonts.
  void TakeDpi(int newDpi) {
    dpi = newDpi;
    form->SetLayoutScale(dpi / 96.0);
    text.SetDpi(dpi);
    // Empty on Show's call, which comes before CreateChild, so the children are made at the right
    // scale from the start. Later calls replace each font in the map through the reference.
    for (auto& [control, font] : fonts) {
      DeleteObject(font);
      font = FontOf(control->TextFont(), dpi);
      SendMessageW(children[control], WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    }
  }

  void CreateChild(toolkit::Control& control, int index) {
    const toolkit::Rect r = control.ShownPlace();
    const wchar_t* cls = L"BUTTON";
    DWORD style = WS_CHILD | WS_CLIPSIBLINGS | (control.Visible() ? WS_VISIBLE : 0);
    switch (control.Kind()) {
      case ControlKind::Button:
        style |= BS_PUSHBUTTON | WS_TABSTOP;
        break;
      case ControlKind::PictureButton:
        style |= BS_PUSHBUTTON | BS_BITMAP;
        break;
      case ControlKind::CheckBox:
        // BS_CHECKBOX does not toggle itself on a click: the mark changes only when Update sends
        // BM_SETCHECK with the control's value.
        style |= BS_CHECKBOX | WS_TABSTOP;
        break;
      case ControlKind::TextBox:
        cls = L"EDIT";
        style |= WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP;
        break;
      case ControlKind::Label:
        cls = L"STATIC";
        // SS_NOTIFY: a click on a label is the label's, not one on the
        // window's surface beneath it.
        style |= SS_OWNERDRAW | SS_NOTIFY;
        break;
      default:
        return;
    }
    HWND child = CreateWindowExW(
        0, cls, Utf16(control.Text()).c_str(), style, r.left, r.top, r.width, r.height, hwnd,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFirstControlId + index)),
        GetModuleHandleW(nullptr), nullptr);
    children[&control] = child;
    byHwnd[child] = &control;
    fonts[&control] = FontOf(control.TextFont(), dpi);
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(fonts[&control]), FALSE);
    Update(control);
  }

  // Where a painted control (shape, line, image) was last drawn, so that a
  // change repaints only its old and new places.
  std::map<toolkit::Control*, RECT> paintedAt;

  static RECT PlaceOf(const toolkit::Control& control) {
    const toolkit::Rect r = control.ShownPlace();
    // One pixel around: an ellipse's or line's pen reaches its bounds.
    return {r.left - 1, r.top - 1, r.left + std::max(r.width, 0) + 2,
            r.top + std::max(r.height, 0) + 2};
  }

  // Repaints a part of the client, and the labels over it (they paint the
  // pictures above them themselves).
  void InvalidatePart(const RECT& part) {
    // The window has WS_CLIPCHILDREN, so this leaves out what lies under a child; labels show
    // parts of the same picture and need their own invalidation.
    InvalidateRect(hwnd, &part, FALSE);
    for (auto& [c, child] : children) {
      if (c->Kind() != ControlKind::Label) continue;
      RECT label = PlaceOf(*c), overlap;
      if (IntersectRect(&overlap, &label, &part)) InvalidateRect(child, nullptr, FALSE);
    }
  }

  void Update(toolkit::Control& control) {
    auto it = children.find(&control);
    if (it == children.end()) {
      const RECT now = PlaceOf(control);
      auto before = paintedAt.find(&control);
      // A control drawn for the first time has no old place; one that moved needs both, or its
      // former picture would stay on the screen.
      if (before != paintedAt.end()) InvalidatePart(before->second);
      InvalidatePart(now);
      paintedAt[&control] = now;
      return;
    }
    HWND child = it->second;
    const toolkit::Rect r = control.ShownPlace();
    RECT now;
    GetWindowRect(child, &now);
    MapWindowPoints(nullptr, hwnd, reinterpret_cast<POINT*>(&now), 2);
    if (now.left != r.left || now.top != r.top || now.right - now.left != r.width ||
        now.bottom - now.top != r.height)
      MoveWindow(child, r.left, r.top, r.width, r.height, TRUE);
    wchar_t buffer[1024] = {};
    GetWindowTextW(child, buffer, 1024);
    const std::wstring text = Utf16(control.Text());
    // Setting an edit control's text puts its caret at the start, so writing back what was just
    // typed would disturb the typing.
    if (text != buffer) SetWindowTextW(child, text.c_str());
    EnableWindow(child, control.Enabled());
    ShowWindow(child, control.Visible() ? SW_SHOWNA : SW_HIDE);
    if (control.Kind() == ControlKind::CheckBox)
      SendMessageW(child, BM_SETCHECK, control.Value() ? BST_CHECKED : BST_UNCHECKED, 0);
    if (control.Kind() == ControlKind::PictureButton && !control.Picture().Empty()) {
      if (bitmaps.count(&control)) DeleteObject(bitmaps[&control]);
      bitmaps[&control] = BitmapOf(control.Picture(), Rgb(192, 192, 192));
      SendMessageW(child, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmaps[&control]));
    }
    if (control.Kind() == ControlKind::Label) InvalidateRect(child, nullptr, FALSE);
  }

  // Moves the focus from `from` to the next control that takes it, in the
  // order the controls were added (backwards with Shift).
  void TabFrom(HWND from, bool backwards) {
    std::vector<HWND> stops;
    for (const auto& control : form->Controls()) {
      auto it = children.find(control.get());
      if (it != children.end() && (GetWindowLongW(it->second, GWL_STYLE) & WS_TABSTOP) &&
          IsWindowVisible(it->second) && IsWindowEnabled(it->second))
        stops.push_back(it->second);
    }
    if (stops.empty()) return;
    const auto at = std::find(stops.begin(), stops.end(), from);
    // When `from` is not a stop itself, such as a picture button, the first stop is taken.
    std::size_t next = 0;
    if (at != stops.end()) {
      const std::size_t i = static_cast<std::size_t>(at - stops.begin());
      // Wraps at both ends. With three stops, Shift+Tab from stop 0 gives (0 + 3 - 1) % 3 = 2;
      // adding the size first keeps the unsigned index from going below zero.
      next = backwards ? (i + stops.size() - 1) % stops.size() : (i + 1) % stops.size();
    }
    SetFocus(stops[next]);
    wchar_t cls[16] = {};
    GetClassNameW(stops[next], cls, 16);
    if (lstrcmpiW(cls, L"Edit") == 0) SendMessageW(stops[next], EM_SETSEL, 0, -1);
  }

  void SyncTimer(toolkit::Timer& timer) {
    auto it = timerIds.find(&timer);
    if (it == timerIds.end()) {
      // Ids count up from 1, since a window's timer needs a nonzero id; entries are never removed,
      // so an id is not given out twice.
      const UINT_PTR id = 1 + timerIds.size();
      it = timerIds.emplace(&timer, id).first;
      timers[id] = &timer;
    }
    // Stopping first lets one path serve every case: a disabled timer, or one with an interval of
    // 0, stays stopped, and a running one starts its interval afresh.
    KillTimer(hwnd, it->second);
    if (timer.Enabled() && timer.Interval() > 0)
      SetTimer(hwnd, it->second, static_cast<UINT>(timer.Interval()), nullptr);
  }
};

namespace {

LRESULT CALLBACK FormProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  // The first point where the state's address is at hand: Show passes it as CreateWindowExW's last
  // argument. Messages that come earlier find null and get the default handling.
  if (msg == WM_NCCREATE)
    SetWindowLongPtrW(
        hwnd, GWLP_USERDATA,
        reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams));
  auto* state = reinterpret_cast<Win32Platform::FormState*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!state || !state->form) return DefWindowProcW(hwnd, msg, wp, lp);
  toolkit::Form& form = *state->form;
  switch (msg) {
    case WM_COMMAND: {
      auto it = state->byHwnd.find(reinterpret_cast<HWND>(lp));
      if (it == state->byHwnd.end()) break;
      toolkit::Control& control = *it->second;
      // STN_CLICKED has the same value as BN_CLICKED, 0, so a label with SS_NOTIFY would otherwise
      // count as a pressed button. UserClick may lead to Close, which deletes the state, so
      // nothing after it here reads `state`.
      if (HIWORD(wp) == BN_CLICKED && control.Kind() != ControlKind::Label) control.UserClick();
      if (HIWORD(wp) == EN_CHANGE) {
        wchar_t buffer[1024] = {};
        GetWindowTextW(reinterpret_cast<HWND>(lp), buffer, 1024);
        const std::string text = Utf8(buffer);
        // Update's SetWindowTextW also sends EN_CHANGE; the text is equal then, and the control is
        // not set again.
        if (text != control.Text()) control.SetText(text);
      }
      return 0;
    }
    case WM_DRAWITEM: {
      auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lp);
      auto it = state->byHwnd.find(item->hwndItem);
      if (it != state->byHwnd.end()) {
        RECT r = {0, 0, item->rcItem.right - item->rcItem.left,
                  item->rcItem.bottom - item->rcItem.top};
        state->PaintLabel(*it->second, item->hDC, r);
      }
      return TRUE;
    }
    case WM_TIMER: {
      auto it = state->timers.find(wp);
      if (it != state->timers.end() && it->second->onTick) it->second->onTick();
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC hdc = BeginPaint(hwnd, &ps);
      state->PaintClient(hdc);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_PRINTCLIENT:
      state->PaintClient(reinterpret_cast<HDC>(wp));
      return 0;
    case WM_LBUTTONDOWN: {
      const int x = static_cast<short>(LOWORD(lp)), y = static_cast<short>(HIWORD(lp));
      for (const auto& control : form.Controls()) {
        const toolkit::Rect r = control->ShownPlace();
        // A click on a visible image ends here with no surface click; the other painted controls
        // let it through. The right and bottom edges count as outside.
        if (control->Visible() && control->Kind() == ControlKind::ImageBox && x >= r.left &&
            y >= r.top && x < r.left + r.width && y < r.top + r.height)
          return 0;
      }
      if (form.onSurfaceClick) form.onSurfaceClick();
      return 0;
    }
    case WM_SETCURSOR:
      if (LOWORD(lp) == HTCLIENT) {
        SetCursor(LoadCursorW(
            nullptr, form.Pointer() == toolkit::Pointer::Busy ? IDC_APPSTARTING : IDC_ARROW));
        return TRUE;
      }
      break;
    case WM_SIZE: {
      // A minimised window keeps its size and its drawing for its restore.
      if (wp == SIZE_MINIMIZED) return 0;
      RECT r;
      GetWindowRect(hwnd, &r);
      form.SetOuterSize(r.right - r.left, r.bottom - r.top);
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    }
    case WM_CLOSE:
      form.Host().Close(form);
      return 0;
    case WM_DPICHANGED: {
      // Moved to a screen of another scaling: the layout and its fonts follow;
      // the window keeps its size, which the capture's own pixels set.
      state->TakeDpi(LOWORD(wp));
      const RECT* suggested = reinterpret_cast<const RECT*>(lp);
      SetWindowPos(hwnd, nullptr, suggested->left, suggested->top, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      for (const auto& control : form.Controls()) state->Update(*control);
      if (form.onResize) form.onResize();
      // The client has kept its size, so ComposedClient would take the old scale's picture for
      // current.
      state->composed.reset();
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    }
    default:
      break;
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}

void RegisterClasses() {
  WNDCLASSEXW wc = {};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = FormProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = kFormClass;
  RegisterClassExW(&wc);
}

}  // namespace

Win32Platform::Win32Platform() {
  RegisterClasses();
}

int Win32Platform::FrameWidth(toolkit::Border border) const {
  const RECT r = FrameOf(border);
  return (r.right - r.left) - 100;
}
int Win32Platform::FrameHeight(toolkit::Border border) const {
  const RECT r = FrameOf(border);
  return (r.bottom - r.top) - 100;
}

void Win32Platform::Show(toolkit::Form& form) {
  auto* state = new FormState;
  state->form = &form;
  forms_[&form] = state;
  if (!main_) main_ = &form;
  const toolkit::FormStyle& s = form.Style();
  const RECT frame = FrameOf(s.border);
  HWND owner = (&form != main_ && forms_.count(main_)) ? forms_[main_]->hwnd : nullptr;
  // frame.left and frame.top are negative, so the style's position is that of the client's corner:
  // left 200 with an 8 pixel border puts the window at 192. WS_CLIPCHILDREN keeps the client's
  // painting off the child controls. Without WS_VISIBLE the window stays hidden while it is
  // filled.
  state->hwnd =
      CreateWindowExW(FormExStyle(s.border), kFormClass, Utf16(s.title).c_str(),
                      FormStyleBits(s.border, s.maxButton) | WS_CLIPCHILDREN, s.left + frame.left,
                      s.top + frame.top, form.OuterWidth(), form.OuterHeight(), owner, nullptr,
                      GetModuleHandleW(nullptr), state);
  form.handle = ToHandle(state->hwnd);
  form.open = true;
  // At display scaling the layout is shown larger: the client area too, as
  // the form's own size asks it (a capture later sizes the main window in
  // its own pixels).
  state->TakeDpi(DpiOf(state->hwnd));
  if (state->dpi != 96) {
    const double scale = state->dpi / 96.0;
    // Only the client part is scaled here: at 144 dots per inch a client 400 wide becomes 600,
    // plus the frame.
    form.SetOuterSize(
        FrameWidth(s.border) + static_cast<int>(std::lround(s.clientWidth * scale)),
        FrameHeight(s.border) + static_cast<int>(std::lround(s.clientHeight * scale)));
  }
  if (s.icon) {
    state->icon = IconOf(*s.icon);
    SendMessageW(state->hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(state->icon));
    SendMessageW(state->hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(state->icon));
  }
  int index = 0;
  for (const auto& control : form.Controls()) state->CreateChild(*control, index++);
  // Later controls lie above earlier ones.
  for (const auto& control : form.Controls())
    if (state->children.count(control.get()))
      SetWindowPos(state->children[control.get()], HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  for (const auto& timer : form.Timers()) state->SyncTimer(*timer);
  if (form.onLoad) form.onLoad();
  // onLoad may close the form, and Close deletes the state; testing form.open first keeps `state`
  // from being read after that. onLoad may also have shown the window already.
  if (form.open && !IsWindowVisible(state->hwnd)) ShowWindow(state->hwnd, SW_SHOWNORMAL);
}

void Win32Platform::ShowModal(toolkit::Form& form) {
  HWND mainHwnd = main_ && forms_.count(main_) ? forms_[main_]->hwnd : nullptr;
  // Disabling the main window makes the form modal: it takes no mouse or keyboard input, but it
  // still repaints and its timers still run in the loop below.
  if (mainHwnd) EnableWindow(mainHwnd, FALSE);
  Show(form);
  HWND dialog = forms_[&form]->hwnd;
  SetForegroundWindow(dialog);
  // The first control in tab order has the focus when the dialog opens.
  if (!form.Controls().empty() && forms_[&form]->children.count(form.Controls().front().get()))
    SetFocus(forms_[&form]->children[form.Controls().front().get()]);
  MSG msg;
  while (form.open && GetMessageW(&msg, nullptr, 0, 0) > 0) {
    // Tab moves through the controls in the form's own order (the window
    // order serves the stacking, later controls above earlier ones).
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_TAB && IsChild(dialog, msg.hwnd)) {
      forms_[&form]->TabFrom(msg.hwnd, GetKeyState(VK_SHIFT) < 0);
      continue;
    }
    if (!IsDialogMessageW(dialog, &msg)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  if (mainHwnd) {
    // Close destroys the dialog while this window is still disabled, so Windows may have activated
    // another program's window by now. Enabling comes first, so that the window brought to the
    // front can take input.
    EnableWindow(mainHwnd, TRUE);
    SetForegroundWindow(mainHwnd);
  }
}

void Win32Platform::Close(toolkit::Form& form) {
  if (!form.open) return;
  // Cleared before onUnload, so a Close made from there returns at once. onUnload itself still
  // finds the window and its controls.
  form.open = false;
  if (form.onUnload) form.onUnload();
  auto it = forms_.find(&form);
  if (it == forms_.end()) return;
  FormState* state = it->second;
  for (auto& [timer, id] : state->timerIds) KillTimer(state->hwnd, id);
  // DestroyWindow sends messages to FormProc; with no form they get the default handling and reach
  // no handler of the form being closed.
  state->form = nullptr;
  DestroyWindow(state->hwnd);
  forms_.erase(it);
  // Does not return: ExitProcess ends the process, so what follows runs for the other forms only.
  if (&form == main_) EndProgram();
  // Everything the form made goes with it: fonts, bitmaps, its icon, its state.
  for (auto& [control, font] : state->fonts) DeleteObject(font);
  for (auto& [control, bitmap] : state->bitmaps) DeleteObject(bitmap);
  if (state->icon) DestroyIcon(state->icon);
  delete state;
}

void Win32Platform::Refresh(toolkit::Form& form, toolkit::Control* control) {
  auto it = forms_.find(&form);
  if (it == forms_.end() || !it->second->hwnd) return;
  FormState& state = *it->second;
  // Done before Update, whose label repaint reads the picture back with ComposedClient(false).
  state.composed.reset();
  if (control) return state.Update(*control);
  RECT r;
  GetWindowRect(state.hwnd, &r);
  if (r.right - r.left != form.OuterWidth() || r.bottom - r.top != form.OuterHeight())
    SetWindowPos(state.hwnd, nullptr, 0, 0, form.OuterWidth(), form.OuterHeight(),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  InvalidateRect(state.hwnd, nullptr, FALSE);
  UpdateWindow(state.hwnd);  // repainted at once, not at the next idle moment
  if (form.Pointer() != state.lastPointer) {
    state.lastPointer = form.Pointer();
    POINT p;
    GetCursorPos(&p);
    // WM_SETCURSOR comes with mouse movement, so a mouse at rest gets the new pointer here; over a
    // child control or another window it is left alone.
    if (WindowFromPoint(p) == state.hwnd)
      SetCursor(LoadCursorW(
          nullptr, form.Pointer() == toolkit::Pointer::Busy ? IDC_APPSTARTING : IDC_ARROW));
  }
}

void Win32Platform::TimerChanged(toolkit::Timer& timer) {
  for (auto& [form, state] : forms_)
    for (const auto& t : form->Timers())
      if (t.get() == &timer && state->hwnd) state->SyncTimer(timer);
}

toolkit::Answer Win32Platform::MessageBox(const std::string& text, toolkit::Buttons buttons) {
  HWND owner = main_ && forms_.count(main_) ? forms_[main_]->hwnd : nullptr;
  return ShowMessageBox(owner, text, kProgramTitle, buttons);
}

std::optional<std::string> Win32Platform::InputBox(const std::string& prompt,
                                                   const std::string& title) {
  return ShowInputBox(prompt, title);
}

void Win32Platform::DoEvents() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    // PeekMessageW has taken WM_QUIT off the queue, so Run would never see it; the program ends
    // here instead.
    if (msg.message == WM_QUIT) EndProgram();
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

void Win32Platform::Wait(int ms) {
  const std::int64_t end = NowMs() + ms;
  for (std::int64_t now = NowMs(); now < end; now = NowMs()) {
    // The queue is emptied before the sleep because MsgWaitForMultipleObjects wakes for new input
    // only. `now` is below `end` inside the loop, so the time passed to it is positive, and the
    // sleep ends at the first message or when that time runs out.
    DoEvents();
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(end - now), QS_ALLINPUT);
  }
  DoEvents();
}

std::int64_t Win32Platform::NowMs() const {
  // Milliseconds since the system started, fit for measuring differences and not for the time of
  // day; the 64-bit count does not wrap after 49.7 days as the 32-bit one does.
  return static_cast<std::int64_t>(GetTickCount64());
}

void Win32Platform::EndProgram() {
  ExitProcess(0);
}

int Win32Platform::Run() {
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return 0;
}

}  // namespace quibra
