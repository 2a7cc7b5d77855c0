// The desktop services on Win32, through the wide-character functions so that
// the game's title matches on any system locale.
#pragma once

#include <cstdint>
#include <vector>

#include "gamelink/desktop.h"

namespace quibra {

class Win32Desktop : public Desktop {
 public:
  WindowHandle FindWindowByTitle(const std::string& title) override;
  std::string WindowTitle(WindowHandle window) override;
  WindowHandle ForegroundWindow() override;
  void BringWindowToTop(WindowHandle window) override;
  void ShowWindow(WindowHandle window, int showCommand) override;
  void KeyEvent(int virtualKey, int scanCode, int flags, int extra) override;
  bool CursorPos(ScreenPoint& point) override;
  bool WindowPlacement(WindowHandle window, ScreenRect& normal) override;
  bool ClientOrigin(WindowHandle window, ScreenPoint& origin) override;
  std::string WindowsDirectory() override;
  std::string SystemDirectory() override;
  bool HoldClipboard() override;
  bool RestoreClipboard() override;
  bool ClipboardHasBitmap() override;
  std::optional<Image> ClipboardBitmap() override;
  std::optional<Image> WindowPicture(WindowHandle window) override;
  WindowHandle WindowAt(ScreenPoint point) override;
  std::string ExecutableOf(WindowHandle window) override;
  bool IsOwnWindow(WindowHandle window) override;
  std::optional<std::string> RememberedGamePath() override;
  void RememberGamePath(const std::string& path) override;
  void ForgetGamePath() override;
  void StartProgram(const std::string& path) override;
  bool FileExists(const std::string& path) override;

  ~Win32Desktop() override;

 private:
  // One format of the user's clipboard, kept while a capture runs: the bytes
  // of its global memory, or a copy of its enhanced metafile.
  struct KeptFormat {
    unsigned format = 0;
    std::vector<std::uint8_t> bytes;
    void* metafile = nullptr;
  };
  void DropKept();
  // The hidden window that owns the clipboard while it is put back.
  void* ClipboardOwner();

  std::vector<KeptFormat> kept_;
  void* owner_ = nullptr;
};

// Handles are 32-bit values on every Windows; these convert.
WindowHandle ToHandle(void* hwnd);
void* ToHwnd(WindowHandle handle);

}  // namespace quibra
