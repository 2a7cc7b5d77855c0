/*
 * Asks for a line of text in a small window and runs its own message loop until there is an
 * answer. ShowInputBox keeps the state on its stack and passes its address to InputProc, which
 * fills in the answer and sets done to end the loop. Cancelling or closing gives no value, while
 * OK on an empty field gives an empty string.
 */
#include "platform/win32/input_box.h"

#include <windows.h>

#include "platform/win32/gdi_text.h"
#include "platform/win32/utf16.h"

namespace quibra {

namespace {

constexpr wchar_t kInputClass[] = L"QuibraInputBox";

struct InputBoxState {
  HWND edit = nullptr;
  bool done = false;
  std::optional<std::string> answer;
};

LRESULT CALLBACK InputProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  // Null until WM_NCCREATE has stored the pointer, and some messages come earlier; hence the tests
  // of state below.
  auto* state = reinterpret_cast<InputBoxState*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (msg == WM_NCCREATE) {
    SetWindowLongPtrW(
        hwnd, GWLP_USERDATA,
        reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams));
  } else if (state && msg == WM_COMMAND && HIWORD(wp) == BN_CLICKED) {
    if (LOWORD(wp) == IDOK) {
      wchar_t buffer[1024] = {};
      // Takes at most 1023 characters and the terminator; longer input is cut.
      GetWindowTextW(state->edit, buffer, 1024);
      state->answer = Utf8(buffer);
    }
    state->done = true;
    return 0;
  } else if (state && msg == WM_CLOSE) {
    // Not passed on to DefWindowProcW, which would destroy the window; ShowInputBox does that
    // after its loop.
    state->done = true;
    return 0;
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}

}  // namespace

std::optional<std::string> ShowInputBox(const std::string& prompt, const std::string& title) {
  // A class name can be registered only once per process.
  static bool registered = false;
  if (!registered) {
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = InputProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kInputClass;
    RegisterClassExW(&wc);
    registered = true;
  }
  InputBoxState state;
  HINSTANCE instance = GetModuleHandleW(nullptr);
  HWND box = CreateWindowExW(WS_EX_DLGMODALFRAME, kInputClass, Utf16(title).c_str(),
                             WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 200, 200, 420, 170,
                             nullptr, nullptr, instance, &state);
  HFONT font = FontOf({});
  HWND label = CreateWindowExW(0, L"STATIC", Utf16(prompt).c_str(), WS_CHILD | WS_VISIBLE, 12, 10,
                               300, 60, box, nullptr, instance, nullptr);
  state.edit = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"",
                               WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, 12, 90, 380, 22,
                               box, nullptr, instance, nullptr);
  // For a child window the menu argument is its control id, which InputProc gets back in the low
  // word of wp.
  HWND ok =
      CreateWindowExW(0, L"BUTTON", L"OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                      320, 10, 72, 24, box, reinterpret_cast<HMENU>(IDOK), instance, nullptr);
  HWND cancel =
      CreateWindowExW(0, L"BUTTON", L"キャンセル", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 320, 40, 72,
                      24, box, reinterpret_cast<HMENU>(IDCANCEL), instance, nullptr);
  for (HWND child : {label, state.edit, ok, cancel})
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  SetForegroundWindow(box);
  SetFocus(state.edit);
  MSG msg;
  // GetMessageW gives 0 for WM_QUIT and -1 on an error; both end the wait.
  while (!state.done && GetMessageW(&msg, nullptr, 0, 0) > 0) {
    // Handles Tab, Enter and Escape; a message it has processed must not be dispatched again.
    if (!IsDialogMessageW(box, &msg)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  DestroyWindow(box);
  return state.answer;
}

}  // namespace quibra
