#include "platform/win32/win32_desktop.h"

#include <dwmapi.h>
#include <windows.h>
#undef MessageBox  // the toolkit's own MessageBox, not the Win32 macro

#include <span>

#include "image/bmp.h"
#include "platform/win32/utf16.h"

namespace quibra {

WindowHandle ToHandle(void* hwnd) {
  return static_cast<WindowHandle>(reinterpret_cast<std::uintptr_t>(hwnd));
}
void* ToHwnd(WindowHandle handle) {
  return reinterpret_cast<void*>(static_cast<std::uintptr_t>(handle));
}

namespace {
HWND Hwnd(WindowHandle handle) {
  return static_cast<HWND>(ToHwnd(handle));
}
}  // namespace

WindowHandle Win32Desktop::FindWindowByTitle(const std::string& title) {
  return ToHandle(FindWindowW(nullptr, Utf16(title).c_str()));
}

std::string Win32Desktop::WindowTitle(WindowHandle window) {
  wchar_t buffer[1024] = {};
  const int n = window ? GetWindowTextW(Hwnd(window), buffer, 1024) : 0;
  return Utf8(std::wstring(buffer, static_cast<std::size_t>(n > 0 ? n : 0)));
}

WindowHandle Win32Desktop::ForegroundWindow() {
  return ToHandle(GetForegroundWindow());
}

namespace {
// Windows lets only the foreground thread hand the foreground on. Joining the
// input of the thread in front for the moment of the raise lets the program
// put the game (or itself) in front from behind, as the passes need.
void RaiseToFront(HWND hwnd) {
  const DWORD front = GetWindowThreadProcessId(GetForegroundWindow(), nullptr);
  const DWORD self = GetCurrentThreadId();
  const bool joined = front != 0 && front != self && AttachThreadInput(self, front, TRUE);
  ::BringWindowToTop(hwnd);
  SetForegroundWindow(hwnd);
  if (joined) AttachThreadInput(self, front, FALSE);
}
}  // namespace

void Win32Desktop::BringWindowToTop(WindowHandle window) {
  RaiseToFront(Hwnd(window));
}

void Win32Desktop::ShowWindow(WindowHandle window, int showCommand) {
  ::ShowWindow(Hwnd(window), showCommand);
  RaiseToFront(Hwnd(window));
}

void Win32Desktop::KeyEvent(int virtualKey, int scanCode, int flags, int extra) {
  keybd_event(static_cast<BYTE>(virtualKey), static_cast<BYTE>(scanCode), static_cast<DWORD>(flags),
              static_cast<ULONG_PTR>(extra));
}

bool Win32Desktop::CursorPos(ScreenPoint& point) {
  POINT p;
  if (!GetCursorPos(&p)) return false;
  point = {p.x, p.y};
  return true;
}

bool Win32Desktop::WindowPlacement(WindowHandle window, ScreenRect& normal) {
  // Where the window's picture lies on the screen, in screen coordinates: the
  // visible frame that Alt+PrintScreen captures (on Windows 10/11 the window
  // rectangle also holds invisible resize borders), else the window
  // rectangle. The placement's normal position is in workspace coordinates
  // and serves only a window that has neither.
  RECT r = {};
  if (DwmGetWindowAttribute(Hwnd(window), DWMWA_EXTENDED_FRAME_BOUNDS, &r, sizeof r) == S_OK ||
      GetWindowRect(Hwnd(window), &r)) {
    normal = {r.left, r.top, r.right, r.bottom};
    return true;
  }
  WINDOWPLACEMENT placement = {};
  placement.length = sizeof placement;
  if (!GetWindowPlacement(Hwnd(window), &placement)) return false;
  const RECT& p = placement.rcNormalPosition;
  normal = {p.left, p.top, p.right, p.bottom};
  return true;
}

std::string Win32Desktop::WindowsDirectory() {
  wchar_t buffer[260] = {};
  GetWindowsDirectoryW(buffer, 260);
  return Utf8(buffer);
}

std::string Win32Desktop::SystemDirectory() {
  wchar_t buffer[260] = {};
  GetSystemDirectoryW(buffer, 260);
  return Utf8(buffer);
}

bool Win32Desktop::ClipboardHasBitmap() {
  return IsClipboardFormatAvailable(CF_BITMAP);
}

std::optional<Image> Win32Desktop::ClipboardBitmap() {
  if (!OpenClipboard(nullptr)) return std::nullopt;
  std::optional<Image> picture;
  // The system turns a bitmap on the clipboard into a device-independent one
  // on request; our decoder takes every depth and both row orders.
  if (HANDLE dib = GetClipboardData(CF_DIB)) {
    const auto* bytes = static_cast<const std::uint8_t*>(GlobalLock(dib));
    if (bytes) {
      Image image;
      std::string error;
      if (DecodeDib(std::span<const std::uint8_t>(bytes, GlobalSize(dib)), image, error))
        picture = image;
      GlobalUnlock(dib);
    }
  }
  CloseClipboard();
  return picture;
}

void Win32Desktop::StartProgram(const std::string& path) {
  // One quoted executable path, never handed to a shell.
  std::wstring exe = Utf16(path);
  std::wstring commandLine = L"\"" + exe + L"\"";
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWNORMAL;
  PROCESS_INFORMATION process = {};
  if (CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                     &startup, &process)) {
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
}

bool Win32Desktop::FileExists(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(Utf16(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace quibra
