#include "platform/win32/win32_desktop.h"

#include <dwmapi.h>
#include <windows.h>
#undef MessageBox  // the toolkit's own MessageBox, not the Win32 macro

#include <algorithm>
#include <cstring>
#include <span>

#include "image/bmp.h"
#include "platform/win32/dib.h"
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
// A hung window's thread is never joined: joining could wait on it.
void RaiseToFront(HWND hwnd) {
  HWND frontWindow = GetForegroundWindow();
  const DWORD front = GetWindowThreadProcessId(frontWindow, nullptr);
  const DWORD self = GetCurrentThreadId();
  const bool joined = front != 0 && front != self && !IsHungAppWindow(frontWindow) &&
                      AttachThreadInput(self, front, TRUE);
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

WindowHandle Win32Desktop::WindowAt(ScreenPoint point) {
  HWND under = WindowFromPoint({point.x, point.y});
  return ToHandle(under ? GetAncestor(under, GA_ROOT) : nullptr);
}

bool Win32Desktop::ClientOrigin(WindowHandle window, ScreenPoint& origin) {
  POINT p = {0, 0};
  if (!window || !ClientToScreen(Hwnd(window), &p)) return false;
  origin = {p.x, p.y};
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

Win32Desktop::~Win32Desktop() {
  DropKept();
  if (owner_) DestroyWindow(static_cast<HWND>(owner_));
}

void Win32Desktop::DropKept() {
  for (KeptFormat& k : kept_)
    if (k.metafile) DeleteEnhMetaFile(static_cast<HENHMETAFILE>(k.metafile));
  kept_.clear();
}

void* Win32Desktop::ClipboardOwner() {
  // SetClipboardData needs a window as the clipboard's owner; a message-only
  // one is never shown.
  if (!owner_)
    owner_ = CreateWindowExW(0, L"STATIC", L"Quibra clipboard", 0, 0, 0, 0, 0, HWND_MESSAGE,
                             nullptr, GetModuleHandleW(nullptr), nullptr);
  return owner_;
}

namespace {

// Formats whose data is a handle of another kind than global memory, or that
// the system makes from others on request (the bitmap from the DIB, the
// palette): not kept; what they carry comes back through the formats kept.
bool KeptAsMemory(UINT format) {
  switch (format) {
    case CF_BITMAP:
    case CF_PALETTE:
    case CF_METAFILEPICT:
    case CF_OWNERDISPLAY:
    case CF_DSPBITMAP:
    case CF_DSPMETAFILEPICT:
    case CF_DSPENHMETAFILE:
    case CF_ENHMETAFILE:
      return false;
    default:
      return !(format >= CF_PRIVATEFIRST && format <= CF_PRIVATELAST) &&
             !(format >= CF_GDIOBJFIRST && format <= CF_GDIOBJLAST);
  }
}

// Marks what is put on the clipboard as not for clipboard history, the cloud
// clipboard or clipboard monitors: the user's contents, put back, are already
// there once.
void MarkNotForHistory() {
  for (const wchar_t* name : {L"ExcludeClipboardContentFromMonitorProcessing",
                              L"CanIncludeInClipboardHistory", L"CanUploadToCloudClipboard"}) {
    const UINT format = RegisterClipboardFormatW(name);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, sizeof(DWORD));
    if (!format || !memory) continue;
    if (auto* value = static_cast<DWORD*>(GlobalLock(memory))) {
      *value = 0;
      GlobalUnlock(memory);
    }
    if (!SetClipboardData(format, memory)) GlobalFree(memory);
  }
}

// With the clipboard open: whether it holds a format that no picture of the
// capture's has. The hold left it empty, and Alt+PrintScreen puts a bitmap
// there, which the system also offers as a DIB (and a palette); any other
// format is another program's.
bool HoldsMoreThanAPicture() {
  for (UINT format = EnumClipboardFormats(0); format != 0; format = EnumClipboardFormats(format))
    if (format != CF_BITMAP && format != CF_DIB && format != CF_DIBV5 && format != CF_PALETTE)
      return true;
  return false;
}

}  // namespace

bool Win32Desktop::HoldClipboard() {
  DropKept();
  if (!OpenClipboard(static_cast<HWND>(ClipboardOwner()))) return false;
  for (UINT format = EnumClipboardFormats(0); format != 0; format = EnumClipboardFormats(format)) {
    HANDLE data = GetClipboardData(format);  // asks a delayed-rendering owner to render
    if (!data) continue;
    KeptFormat k;
    k.format = format;
    if (format == CF_ENHMETAFILE) {
      k.metafile = CopyEnhMetaFileW(static_cast<HENHMETAFILE>(data), nullptr);
      if (k.metafile) kept_.push_back(std::move(k));
      continue;
    }
    if (!KeptAsMemory(format)) continue;
    const SIZE_T size = GlobalSize(data);
    const void* bytes = size ? GlobalLock(data) : nullptr;
    if (!bytes) continue;
    k.bytes.assign(static_cast<const std::uint8_t*>(bytes),
                   static_cast<const std::uint8_t*>(bytes) + size);
    GlobalUnlock(data);
    kept_.push_back(std::move(k));
  }
  EmptyClipboard();
  CloseClipboard();
  return true;
}

bool Win32Desktop::RestoreClipboard() {
  if (!OpenClipboard(static_cast<HWND>(ClipboardOwner()))) return false;
  if (HoldsMoreThanAPicture()) {
    // The user's new contents stay, and are theirs to keep.
    CloseClipboard();
    DropKept();
    return true;
  }
  EmptyClipboard();
  for (KeptFormat& k : kept_) {
    if (k.metafile) {
      if (SetClipboardData(k.format, k.metafile)) k.metafile = nullptr;  // the clipboard owns it
      continue;
    }
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, k.bytes.size());
    void* bytes = memory ? GlobalLock(memory) : nullptr;
    if (!bytes) {
      if (memory) GlobalFree(memory);
      continue;
    }
    std::memcpy(bytes, k.bytes.data(), k.bytes.size());
    GlobalUnlock(memory);
    if (!SetClipboardData(k.format, memory)) GlobalFree(memory);
  }
  if (!kept_.empty()) MarkNotForHistory();
  CloseClipboard();
  DropKept();
  return true;
}

std::optional<Image> Win32Desktop::WindowPicture(WindowHandle window) {
  HWND hwnd = Hwnd(window);
  RECT outer = {};
  if (!hwnd || !GetWindowRect(hwnd, &outer)) return std::nullopt;
  const int w = outer.right - outer.left, h = outer.bottom - outer.top;
  if (w <= 0 || h <= 0 || w > 16384 || h > 16384) return std::nullopt;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  ReleaseDC(nullptr, screen);
  std::uint32_t* bits = nullptr;
  HBITMAP dib = CreateTopDownDib(memory, w, h, bits);
  if (!dib) {
    DeleteDC(memory);
    return std::nullopt;
  }
  HGDIOBJ old = SelectObject(memory, dib);
  // The window's composition surface where the system keeps one (Windows 8.1
  // and later, even under other windows), else what its own DC shows.
  constexpr UINT kRenderFullContent = 2;  // PW_RENDERFULLCONTENT
  bool taken = PrintWindow(hwnd, memory, kRenderFullContent);
  GdiFlush();
  // A print that drew nothing (Wine's PrintWindow does not reach another
  // process's window) leaves the bitmap as it was made: all zero.
  if (taken)
    taken = std::any_of(bits, bits + static_cast<std::size_t>(w) * h,
                        [](std::uint32_t p) { return p != 0; });
  if (!taken) {
    HDC own = GetWindowDC(hwnd);
    taken = own && BitBlt(memory, 0, 0, w, h, own, 0, 0, SRCCOPY);
    if (own) ReleaseDC(hwnd, own);
  }
  GdiFlush();
  std::optional<Image> picture;
  if (taken) {
    // The visible frame only, as Alt+PrintScreen takes it: Windows 10's
    // invisible resize borders lie outside the extended frame bounds.
    RECT visible = outer;
    if (DwmGetWindowAttribute(hwnd, DWMWA_EXTENDED_FRAME_BOUNDS, &visible, sizeof visible) != S_OK)
      visible = outer;
    const int left = std::clamp(static_cast<int>(visible.left - outer.left), 0, w);
    const int top = std::clamp(static_cast<int>(visible.top - outer.top), 0, h);
    const int right = std::clamp(static_cast<int>(visible.right - outer.left), left, w);
    const int bottom = std::clamp(static_cast<int>(visible.bottom - outer.top), top, h);
    if (right > left && bottom > top) picture = ImageOfDib(bits, w, left, top, right, bottom);
  }
  SelectObject(memory, old);
  DeleteObject(dib);
  DeleteDC(memory);
  return picture;
}

bool Win32Desktop::ClipboardHasBitmap() {
  return IsClipboardFormatAvailable(CF_BITMAP);
}

std::optional<Image> Win32Desktop::ClipboardBitmap() {
  if (!OpenClipboard(static_cast<HWND>(ClipboardOwner()))) return std::nullopt;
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

std::string Win32Desktop::ExecutableOf(WindowHandle window) {
  DWORD process = 0;
  if (!window || !GetWindowThreadProcessId(Hwnd(window), &process) || process == 0) return {};
  HANDLE handle = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process);
  if (!handle) return {};
  wchar_t path[MAX_PATH * 4] = {};
  DWORD size = MAX_PATH * 4;
  const bool known = QueryFullProcessImageNameW(handle, 0, path, &size);
  CloseHandle(handle);
  return known ? Utf8(std::wstring(path, size)) : std::string();
}

bool Win32Desktop::IsOwnWindow(WindowHandle window) {
  DWORD process = 0;
  return window && GetWindowThreadProcessId(Hwnd(window), &process) &&
         process == GetCurrentProcessId();
}

namespace {

// %APPDATA%\Quibra\game-path.txt: the game's path as the user typed it.
std::wstring KeptPathFile(bool makeFolder) {
  wchar_t appData[MAX_PATH] = {};
  const DWORD n = GetEnvironmentVariableW(L"APPDATA", appData, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) return {};
  const std::wstring folder = std::wstring(appData) + L"\\Quibra";
  if (makeFolder) CreateDirectoryW(folder.c_str(), nullptr);
  return folder + L"\\game-path.txt";
}

}  // namespace

std::optional<std::string> Win32Desktop::RememberedGamePath() {
  const std::wstring file = KeptPathFile(false);
  if (file.empty()) return std::nullopt;
  HANDLE handle = CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
  char buffer[4096];
  DWORD read = 0;
  const bool ok = ReadFile(handle, buffer, sizeof buffer, &read, nullptr);
  CloseHandle(handle);
  if (!ok || read == 0 || read == sizeof buffer) return std::nullopt;
  std::string path(buffer, read);
  while (!path.empty() && (path.back() == '\n' || path.back() == '\r')) path.pop_back();
  return path;
}

void Win32Desktop::RememberGamePath(const std::string& path) {
  const std::wstring file = KeptPathFile(true);
  if (file.empty()) return;
  HANDLE handle = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(handle, path.data(), static_cast<DWORD>(path.size()), &written, nullptr);
  CloseHandle(handle);
}

void Win32Desktop::ForgetGamePath() {
  const std::wstring file = KeptPathFile(false);
  if (!file.empty()) DeleteFileW(file.c_str());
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
