// The desktop operations the program calls to find, raise and photograph the
// game window. Nothing here fails loudly: a missing window is handle 0, an
// unreadable title is empty, a missing bitmap is a false format test.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "image/image.h"

namespace quibra {

using WindowHandle = std::uint32_t;

// Virtual keys and key-event flags of the capture keystrokes.
constexpr int kVkMenu = 164;     // left Alt
constexpr int kVkSnapshot = 44;  // PrintScreen
constexpr int kKeyExtended = 1;
constexpr int kKeyUp = 2;

constexpr int kShowNormal = 1;

struct ScreenPoint {
  int x = 0, y = 0;
};
struct ScreenRect {
  int left = 0, top = 0, right = 0, bottom = 0;
};

class Desktop {
 public:
  virtual ~Desktop() = default;
  // The top-level window whose title is exactly `title`, or 0.
  virtual WindowHandle FindWindowByTitle(const std::string& title) = 0;
  // The title, at most 1023 characters; empty when it cannot be read.
  virtual std::string WindowTitle(WindowHandle window) = 0;
  virtual WindowHandle ForegroundWindow() = 0;
  // Raises the window; whether it became the foreground is tested afterwards.
  virtual void BringWindowToTop(WindowHandle window) = 0;
  virtual void ShowWindow(WindowHandle window, int showCommand) = 0;
  // A synthesised key event: virtual key, scan code, flags, extra information.
  virtual void KeyEvent(int virtualKey, int scanCode, int flags, int extra) = 0;
  // The pointer position in screen pixels; false when it cannot be read.
  virtual bool CursorPos(ScreenPoint& point) = 0;
  // The window's normal-position rectangle; false on failure.
  virtual bool WindowPlacement(WindowHandle window, ScreenRect& normal) = 0;
  // The top-level window under a screen point, or 0.
  virtual WindowHandle WindowAt(ScreenPoint point) = 0;
  // The screen position of the top-left pixel of the window's client area;
  // false on failure.
  virtual bool ClientOrigin(WindowHandle window, ScreenPoint& origin) = 0;
  virtual std::string WindowsDirectory() = 0;
  virtual std::string SystemDirectory() = 0;
  // Keeps aside what the clipboard holds (every format that can be copied)
  // and empties it, so that a capture neither loses the user's contents nor
  // takes an old picture for the new one. False, with nothing changed, when
  // the clipboard cannot be opened (another program holds it).
  virtual bool HoldClipboard() = 0;
  // Puts back what HoldClipboard kept, in place of the capture's picture;
  // false when the clipboard cannot be opened. Where it holds anything but a
  // picture, another program put it there while the capture ran (the user
  // copied something): that stays, and what was kept is dropped.
  virtual bool RestoreClipboard() = 0;
  // The window's own picture as the screen shows its visible frame, taken
  // from its pixels without the clipboard (and even where other windows
  // cover it, where the system composes windows); nothing when the window
  // gives none.
  virtual std::optional<Image> WindowPicture(WindowHandle window) = 0;
  // Whether the clipboard holds a bitmap (format 2).
  virtual bool ClipboardHasBitmap() = 0;
  // The bitmap on the clipboard; the clipboard keeps its copy.
  virtual std::optional<Image> ClipboardBitmap() = 0;
  // The full path of the program that owns the window; "" when it cannot be
  // known.
  virtual std::string ExecutableOf(WindowHandle window) = 0;
  // Whether the window belongs to this program's own process.
  virtual bool IsOwnWindow(WindowHandle window) = 0;
  // The game's path as the user typed it at an earlier start, if one was kept;
  // and keeping one for the next start (a small file in the user's
  // application-data folder).
  virtual std::optional<std::string> RememberedGamePath() = 0;
  virtual void RememberGamePath(const std::string& path) = 0;
  virtual void ForgetGamePath() = 0;
  // Starts the program at `path` with a normal window that takes the focus.
  virtual void StartProgram(const std::string& path) = 0;
  virtual bool FileExists(const std::string& path) = 0;
};

}  // namespace quibra
