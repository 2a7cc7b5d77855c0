/*
 * Builds a modal dialog from a template in memory and turns the button that ended it into a
 * toolkit::Answer. ShowMessageBox fills a BoxState on its stack and passes its address through
 * DialogBoxIndirectParamW; BoxProc keeps that pointer in DWLP_USER and has LayOut create the
 * controls and size the window at WM_INITDIALOG. The state outlives the dialog, because the call
 * returns only after EndDialog, whose value is the id of the answer. The font travels the other
 * way: LayOut makes it, and ShowMessageBox deletes it once no control uses it.
 */
#include "platform/win32/message_box.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/win32/gdi_text.h"
#include "platform/win32/utf16.h"

namespace quibra {
namespace {

struct BoxButton {
  int id;
  const wchar_t* caption;
};

struct BoxState {
  std::wstring text;
  std::vector<BoxButton> buttons;
  // The id that stands for closing without a choice. BoxProc also puts it in place of IDCANCEL,
  // which Esc sends even when the box has no such button.
  int closeAnswer = IDOK;
  HFONT font = nullptr;
};

// Lays the box out for its text: the text measured in the font, the buttons
// in a row below it, centred, all in the window's own pixels.
void LayOut(HWND box, BoxState& state) {
  const int dpi = DpiOf(box);
  // Converts a length given at 96 dots per inch to the window's: px(80) is 80 at 96 and 120 at
  // 144.
  const auto px = [dpi](int at96) { return MulDiv(at96, dpi, 96); };
  state.font = FontOf({}, dpi);
  HDC dc = GetDC(box);
  HGDIOBJ old = SelectObject(dc, state.font);
  RECT measured = {0, 0, px(360), 0};
  // DT_CALCRECT draws nothing: it wraps at the width given, sets the height, and narrows the
  // rectangle when the text is shorter. The font has to be selected first, or another font's
  // widths would be measured.
  DrawTextW(dc, state.text.c_str(), -1, &measured, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
  SelectObject(dc, old);
  ReleaseDC(box, dc);
  const int margin = px(16), buttonW = px(80), buttonH = px(24), gap = px(8);
  // The last button has no gap after it: two buttons at 96 give 2 * 88 - 8 = 168.
  const int rowW = static_cast<int>(state.buttons.size()) * (buttonW + gap) - gap;
  const int clientW = std::max<int>(measured.right, rowW) + 2 * margin;
  const int clientH = margin + measured.bottom + margin + buttonH + margin;
  HWND label = CreateWindowExW(0, L"STATIC", state.text.c_str(),
                               WS_CHILD | WS_VISIBLE | SS_NOPREFIX, margin, margin, measured.right,
                               measured.bottom, box, nullptr, GetModuleHandleW(nullptr), nullptr);
  SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(state.font), FALSE);
  int x = (clientW - rowW) / 2;
  for (std::size_t i = 0; i < state.buttons.size(); ++i) {
    const BoxButton& b = state.buttons[i];
    HWND button = CreateWindowExW(
        0, L"BUTTON", b.caption,
        WS_CHILD | WS_VISIBLE | WS_TABSTOP | (i == 0 ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON), x,
        clientH - margin - buttonH, buttonW, buttonH, box,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(b.id)), GetModuleHandleW(nullptr), nullptr);
    SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(state.font), FALSE);
    if (i == 0) SetFocus(button);
    x += buttonW + gap;
  }
  RECT outer = {0, 0, clientW, clientH};
  // The styles are read back from the window, since the dialog manager can add to those in the
  // template, and the frame depends on them.
  AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongW(box, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongW(box, GWL_EXSTYLE)));
  // Centred over the owner, else over the screen.
  RECT over;
  HWND owner = GetWindow(box, GW_OWNER);
  if (!owner || !GetWindowRect(owner, &over)) SystemParametersInfoW(SPI_GETWORKAREA, 0, &over, 0);
  const int w = outer.right - outer.left, h = outer.bottom - outer.top;
  SetWindowPos(box, nullptr, over.left + (over.right - over.left - w) / 2,
               over.top + (over.bottom - over.top - h) / 2, w, h, SWP_NOZORDER);
}

INT_PTR CALLBACK BoxProc(HWND box, UINT msg, WPARAM wp, LPARAM lp) {
  auto* state = reinterpret_cast<BoxState*>(GetWindowLongPtrW(box, DWLP_USER));
  switch (msg) {
    case WM_INITDIALOG:
      SetWindowLongPtrW(box, DWLP_USER, lp);
      LayOut(box, *reinterpret_cast<BoxState*>(lp));
      return FALSE;  // the focus is set
    case WM_COMMAND:
      if (HIWORD(wp) == BN_CLICKED) {
        const int id = LOWORD(wp);
        EndDialog(box, id == IDCANCEL && state ? state->closeAnswer : id);
        return TRUE;
      }
      break;
    case WM_CLOSE:
      EndDialog(box, state ? state->closeAnswer : IDCANCEL);
      return TRUE;
    default:
      break;
  }
  return FALSE;
}

}  // namespace

toolkit::Answer ShowMessageBox(HWND owner, const std::string& text, const std::string& title,
                               toolkit::Buttons buttons) {
  BoxState state;
  state.text = Utf16(text);
  switch (buttons) {
    case toolkit::Buttons::Ok:
      state.buttons = {{IDOK, L"OK"}};
      state.closeAnswer = IDOK;
      break;
    case toolkit::Buttons::OkCancel:
      state.buttons = {{IDOK, L"OK"}, {IDCANCEL, L"キャンセル"}};
      state.closeAnswer = IDCANCEL;
      break;
    case toolkit::Buttons::YesNo:
      state.buttons = {{IDYES, L"はい"}, {IDNO, L"いいえ"}};
      state.closeAnswer = IDNO;
      break;
  }
  // A dialog template with no controls: a captioned modal box whose controls
  // are made at WM_INITDIALOG, sized to the text.
  std::vector<WORD> tmpl(sizeof(DLGTEMPLATE) / sizeof(WORD), 0);
  // Valid only until the first push_back below, which can move the vector's storage, so the header
  // is filled in before anything is appended. The fields left at zero include the count of
  // controls.
  auto* header = reinterpret_cast<DLGTEMPLATE*>(tmpl.data());
  header->style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFOREGROUND;
  // A provisional size in dialog units; LayOut replaces it with one in pixels.
  header->cx = 200;
  header->cy = 60;
  tmpl.push_back(0);  // no menu
  tmpl.push_back(0);  // the standard dialog class
  for (wchar_t c : Utf16(title)) tmpl.push_back(static_cast<WORD>(c));
  tmpl.push_back(0);
  const INT_PTR answer = DialogBoxIndirectParamW(GetModuleHandleW(nullptr),
                                                 reinterpret_cast<DLGTEMPLATE*>(tmpl.data()), owner,
                                                 BoxProc, reinterpret_cast<LPARAM>(&state));
  if (state.font) DeleteObject(state.font);
  switch (answer) {
    case IDCANCEL:
      return toolkit::Answer::Cancel;
    case IDYES:
      return toolkit::Answer::Yes;
    case IDNO:
      return toolkit::Answer::No;
    default:
      return toolkit::Answer::Ok;
  }
}

}  // namespace quibra
