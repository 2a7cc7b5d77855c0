/*
 * Plays the Windows desktop in memory. Windows live in a map by handle, and a separate vector
 * holds their order, front first; the foreground window, the title search and the hit test read
 * that vector. A capture goes through KeyEvent, which puts the front window's picture on the
 * clipboard, and ClipboardBitmap, which reads it; HoldClipboard before and RestoreClipboard after
 * carry the user's contents across. Public switches and counters let a test make calls fail and
 * count them.
 */
#include "platform/headless/sim_desktop.h"

#include <algorithm>
#include <cctype>

namespace quibra {

WindowHandle SimDesktop::AddWindow(const std::string& title, ScreenRect rect,
                                   std::function<Image()> picture) {
  const WindowHandle handle = next_;
  // Counting up from 0x1000 keeps 0 free to mean no window, and a removed window's handle is not
  // given out again.
  next_ += 4;
  windows_[handle] = {handle, title, rect, false, std::move(picture), {}, false, {}};
  // The map and the order must hold the same handles. nothingInFront stays as it was, so a window
  // added while it is set is not the foreground one until a raise.
  order_.insert(order_.begin(), handle);
  return handle;
}

void SimDesktop::RemoveWindow(WindowHandle window) {
  windows_.erase(window);
  order_.erase(std::remove(order_.begin(), order_.end(), window), order_.end());
}

SimDesktop::Window* SimDesktop::Find(WindowHandle window) {
  auto it = windows_.find(window);
  return it == windows_.end() ? nullptr : &it->second;
}

// Erasing before inserting keeps a handle from standing twice in the order. The handle is not
// checked here: callers look it up first, since an unknown one would enter the order without a
// window behind it.
void SimDesktop::Raise(WindowHandle window) {
  nothingInFront = false;
  order_.erase(std::remove(order_.begin(), order_.end(), window), order_.end());
  order_.insert(order_.begin(), window);
}

void SimDesktop::PutInFront(WindowHandle window) {
  if (Find(window)) Raise(window);
}

WindowHandle SimDesktop::FindWindowByTitle(const std::string& title) {
  // The frontmost of several equal titles wins.
  for (WindowHandle h : order_)
    if (windows_[h].title == title) return h;
  return 0;
}

std::string SimDesktop::WindowTitle(WindowHandle window) {
  Window* w = Find(window);
  return w ? w->title.substr(0, 1023) : std::string();
}

WindowHandle SimDesktop::ForegroundWindow() {
  return order_.empty() || nothingInFront ? 0 : order_.front();
}

void SimDesktop::BringWindowToTop(WindowHandle window) {
  // Counted before the lookup, so refused and unknown windows count too.
  ++bringToTopCalls;
  Window* w = Find(window);
  if (w && !w->refusesFront) Raise(window);
}

void SimDesktop::ShowWindow(WindowHandle window, int showCommand) {
  if (showCommand == kShowNormal) BringWindowToTop(window);
}

// Alt is remembered between calls, so a capture needs Alt down first and then PrintScreen down.
// The keystroke counts even when no picture results, and the clipboard then keeps its old bitmap.
void SimDesktop::KeyEvent(int virtualKey, int, int flags, int) {
  ++keyEvents;
  const bool up = flags & kKeyUp;
  if (virtualKey == kVkMenu) altDown_ = !up;
  if (virtualKey == kVkSnapshot && !up && altDown_) {
    ++captureKeystrokes;
    Window* front = Find(ForegroundWindow());
    if (printScreenWorks && front && front->picture) clipboard = front->picture();
  }
}

bool SimDesktop::CursorPos(ScreenPoint& point) {
  if (!cursorReadable) return false;
  point = cursor;
  return true;
}

bool SimDesktop::WindowPlacement(WindowHandle window, ScreenRect& normal) {
  Window* w = Find(window);
  if (!w) return false;
  normal = w->rect;
  return true;
}

// With clipboardBusyFor at 2, two calls fail and the third succeeds; all three are counted.
bool SimDesktop::OpenClipboard() {
  ++clipboardOpens;
  if (clipboardBusyFor == 0) return true;
  --clipboardBusyFor;
  return false;
}

bool SimDesktop::HoldClipboard() {
  if (!OpenClipboard()) return false;
  heldBitmap_ = std::move(clipboard);
  heldText_ = std::move(clipboardText);
  // A moved-from optional still holds a value, so both need a reset to read as empty.
  clipboard.reset();
  clipboardText.reset();
  return true;
}

bool SimDesktop::RestoreClipboard() {
  // These failures come before the clipboard is opened and do not count as openings. The held
  // contents stay in place on either failure, so the caller can try again.
  if (restoreBusyFor > 0) {
    --restoreBusyFor;
    return false;
  }
  if (!OpenClipboard()) return false;
  ++clipboardRestores;
  // A text is no capture's picture: the user copied it during the capture.
  if (!clipboardText) {
    clipboard = heldBitmap_;
    clipboardText = heldText_;
  }
  heldBitmap_.reset();
  heldText_.reset();
  return true;
}

bool SimDesktop::ClientOrigin(WindowHandle window, ScreenPoint& origin) {
  Window* w = Find(window);
  if (!w) return false;
  origin = {w->rect.left + w->clientOffset.x, w->rect.top + w->clientOffset.y};
  return true;
}

WindowHandle SimDesktop::WindowAt(ScreenPoint point) {
  for (WindowHandle handle : order_) {
    const Window* w = Find(handle);
    // Right and bottom are exclusive: a window from 0 to 100 holds x = 99 but not x = 100.
    if (w && point.x >= w->rect.left && point.x < w->rect.right && point.y >= w->rect.top &&
        point.y < w->rect.bottom)
      return handle;
  }
  return 0;
}

std::optional<Image> SimDesktop::WindowPicture(WindowHandle window) {
  Window* w = Find(window);
  if (!w || !w->printable || !w->picture) return std::nullopt;
  ++windowPictures;
  return w->picture();
}

bool SimDesktop::ClipboardHasBitmap() {
  ++clipboardTests;
  return clipboard.has_value();
}

std::optional<Image> SimDesktop::ClipboardBitmap() {
  if (!OpenClipboard()) return std::nullopt;
  if (!afterClipboardRead || !clipboard) return clipboard;
  // Copied before the hook runs, because the hook may replace the clipboard and the caller must
  // get what was there at the read.
  Image picture = *clipboard;
  afterClipboardRead();
  return picture;
}

namespace {
std::string Lower(std::string text) {
  // tolower is undefined for negative values, which a plain char above 127 can be.
  for (char& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return text;
}
}  // namespace

std::string SimDesktop::ExecutableOf(WindowHandle window) {
  Window* w = Find(window);
  return w ? w->executable : std::string();
}

bool SimDesktop::IsOwnWindow(WindowHandle window) {
  Window* w = Find(window);
  return w && w->own;
}

void SimDesktop::ForgetGamePath() {
  rememberedGamePath.reset();
}

void SimDesktop::RememberGamePath(const std::string& path) {
  rememberedGamePath = path;
  ++gamePathWrites;
}

void SimDesktop::StartProgram(const std::string& path) {
  // Recorded even when nothing starts. The game runs only if the path is in both files and
  // gamePaths, and the return after the first match keeps two spellings of one path from starting
  // it twice.
  startedPrograms.push_back(path);
  if (!FileExists(path) || !startGame) return;
  for (const std::string& game : gamePaths)
    if (Lower(game) == Lower(path)) return startGame();
}

bool SimDesktop::FileExists(const std::string& path) {
  // Windows paths are compared without regard to case.
  for (const std::string& file : files)
    if (Lower(file) == Lower(path)) return true;
  return false;
}

}  // namespace quibra
