// A simulated Windows desktop: top-level windows with titles, placements and
// a front-to-back order, the capture keystroke, the clipboard, the pointer,
// the Windows and System directories with the files in them, and starting a
// program by path.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "gamelink/desktop.h"

namespace quibra {

class SimDesktop : public Desktop {
 public:
  struct Window {
    WindowHandle handle = 0;
    std::string title;
    ScreenRect rect;
    bool refusesFront = false;  // BringWindowToTop leaves it where it is
    std::function<Image()> picture;
    std::string executable;    // the path of the program that owns it
    bool own = false;          // a window of the program under test
    ScreenPoint clientOffset;  // the client area's top-left within `rect`
    bool printable = true;     // gives its picture without the clipboard
  };

  // Adds a window on top of all others, in front.
  WindowHandle AddWindow(const std::string& title, ScreenRect rect, std::function<Image()> picture);
  void RemoveWindow(WindowHandle window);
  Window* Find(WindowHandle window);
  // The user puts a window in front (a click on it).
  void PutInFront(WindowHandle window);
  const std::vector<WindowHandle>& Order() const { return order_; }  // front first

  // Files: full paths that exist; a program started by a path in
  // `gamePaths` starts the game through `startGame`.
  std::set<std::string> files;
  std::set<std::string> gamePaths;
  std::function<void()> startGame;
  // The game's path kept from an earlier start (the file in the user's
  // application-data folder), and how often the program wrote it.
  std::optional<std::string> rememberedGamePath;
  int gamePathWrites = 0;
  std::string windowsDir = "C:\\WINDOWS";
  std::string systemDir = "C:\\WINDOWS\\SYSTEM32";

  // Alt+PrintScreen puts a picture of the front window on the clipboard,
  // unless this is false.
  bool printScreenWorks = true;
  ScreenPoint cursor;
  bool cursorReadable = true;
  // No window is in front (as Windows leaves it when a raise does not take),
  // until some window is raised or clicked.
  bool nothingInFront = false;

  // What the program did, for tests.
  int keyEvents = 0;
  int captureKeystrokes = 0;
  int clipboardTests = 0;
  int clipboardOpens = 0;  // every opening of the clipboard, whatever for
  int windowPictures = 0;  // pictures taken from a window's own pixels
  // Pictures of the game taken either way.
  int Captures() const { return captureKeystrokes + windowPictures; }
  int bringToTopCalls = 0;
  std::vector<std::string> startedPrograms;
  // The clipboard: a bitmap and a text, as the user or a capture left them.
  std::optional<Image> clipboard;
  std::optional<std::string> clipboardText;
  // Opening the clipboard fails this many more times (another program has it).
  int clipboardBusyFor = 0;
  // Putting the user's contents back fails this many more times.
  int restoreBusyFor = 0;
  // Runs right after a capture read the picture on the clipboard (the user
  // copying something while the capture runs).
  std::function<void()> afterClipboardRead;
  int clipboardRestores = 0;

  // Desktop
  WindowHandle FindWindowByTitle(const std::string& title) override;
  std::string WindowTitle(WindowHandle window) override;
  WindowHandle ForegroundWindow() override;
  void BringWindowToTop(WindowHandle window) override;
  void ShowWindow(WindowHandle window, int showCommand) override;
  void KeyEvent(int virtualKey, int scanCode, int flags, int extra) override;
  bool CursorPos(ScreenPoint& point) override;
  bool WindowPlacement(WindowHandle window, ScreenRect& normal) override;
  bool ClientOrigin(WindowHandle window, ScreenPoint& origin) override;
  std::string WindowsDirectory() override { return windowsDir; }
  std::string SystemDirectory() override { return systemDir; }
  bool HoldClipboard() override;
  bool RestoreClipboard() override;
  std::optional<Image> WindowPicture(WindowHandle window) override;
  WindowHandle WindowAt(ScreenPoint point) override;
  bool ClipboardHasBitmap() override;
  std::optional<Image> ClipboardBitmap() override;
  std::string ExecutableOf(WindowHandle window) override;
  bool IsOwnWindow(WindowHandle window) override;
  std::optional<std::string> RememberedGamePath() override { return rememberedGamePath; }
  void RememberGamePath(const std::string& path) override;
  void ForgetGamePath() override;
  void StartProgram(const std::string& path) override;
  bool FileExists(const std::string& path) override;

 private:
  void Raise(WindowHandle window);

  std::map<WindowHandle, Window> windows_;
  std::vector<WindowHandle> order_;
  WindowHandle next_ = 0x1000;
  bool altDown_ = false;
  bool OpenClipboard();
  std::optional<Image> heldBitmap_;
  std::optional<std::string> heldText_;
};

}  // namespace quibra
