// A stand-in for the game in tests under Wine: a popup window titled
// "マインスイーパ" without a system frame, so that its window picture is
// exactly what it paints: a position of the simulated game. It answers
// PrintScreen by putting its own picture on the clipboard, since Wine does not
// implement Alt+PrintScreen. Tests drive it through a command file that it
// reads every 50 ms, one command per line:
//   open C R | safe C R (the first closed cell without a mine from (C, R) on,
//   row by row) | new | explode | dump PATH.bmp | print on|off
//   | count PATH (how many prints and PrintScreens it answered)
//   | copyafterprint TEXT (the next PrintScreen's picture comes with TEXT, as
//   the clipboard holds it when the user copies TEXT right after) | quit
// It answers WM_PRINT and WM_PRINTCLIENT with its picture, as a window's
// composition surface gives it to PrintWindow (Wine's PrintWindow does not ask
// another process's window, so there the picture comes from the window's DC);
// "print off" (or --no-print) makes its window show black instead, as a
// window that gives no picture of itself, while PrintScreen still gets the
// game's picture.
// usage: fixture_game [--level expert] [--seed N] [--layout 98|2000]
//                     [--x X] [--y Y] [--commands PATH] [--title TITLE] [--no-print]
// (without --commands: the path in QUIBRA_FIXTURE_RESTART_COMMANDS, if set;
// without --title: the title in QUIBRA_FIXTURE_RESTART_TITLE, else "マインスイーパ")
#include <windows.h>
#undef MessageBox  // the toolkit's own MessageBox, not the Win32 macro

#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "image/bmp.h"
#include "platform/headless/sim_game.h"
#include "platform/win32/utf16.h"

namespace {

std::unique_ptr<quibra::SimGame> game;
std::wstring commandsPath;
std::size_t linesDone = 0;
bool prints = true;
int printsAnswered = 0;       // WM_PRINT and WM_PRINTCLIENT answered with the picture
int keystrokesAnswered = 0;   // PrintScreen answered with the picture on the clipboard
std::wstring copyAfterPrint;  // a text put beside the next PrintScreen's picture

// The game's picture drawn on `hdc` at the window's top-left, or black where
// the window gives no picture of itself.
void PaintPicture(HWND hwnd, HDC hdc) {
  if (!prints) {
    RECT r;
    GetClientRect(hwnd, &r);
    FillRect(hdc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    return;
  }
  const quibra::Image picture = game->Picture();
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = picture.Width();
  info.bmiHeader.biHeight = -picture.Height();
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  std::vector<std::uint32_t> px(static_cast<std::size_t>(picture.Width() * picture.Height()));
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x) {
      const quibra::Colour c = picture.Sample(x, y);
      px[static_cast<std::size_t>(y * picture.Width() + x)] = static_cast<std::uint32_t>(
          quibra::RedOf(c) << 16 | quibra::GreenOf(c) << 8 | quibra::BlueOf(c));
    }
  SetDIBitsToDevice(hdc, 0, 0, static_cast<DWORD>(picture.Width()),
                    static_cast<DWORD>(picture.Height()), 0, 0, 0,
                    static_cast<UINT>(picture.Height()), px.data(), &info, DIB_RGB_COLORS);
}

void PutPictureOnClipboard(HWND hwnd) {
  const std::vector<std::uint8_t> file = quibra::EncodeBmp(game->Picture());
  const std::size_t size = file.size() - 14;  // a DIB is the file without its header
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
  if (!memory) return;
  std::copy(file.begin() + 14, file.end(), static_cast<std::uint8_t*>(GlobalLock(memory)));
  GlobalUnlock(memory);
  if (OpenClipboard(hwnd)) {
    EmptyClipboard();
    SetClipboardData(CF_DIB, memory);
    if (!copyAfterPrint.empty()) {
      const std::size_t bytes = (copyAfterPrint.size() + 1) * sizeof(wchar_t);
      if (HGLOBAL text = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
        std::memcpy(GlobalLock(text), copyAfterPrint.c_str(), bytes);
        GlobalUnlock(text);
        if (!SetClipboardData(CF_UNICODETEXT, text)) GlobalFree(text);
      }
      copyAfterPrint.clear();
    }
    CloseClipboard();
  } else {
    GlobalFree(memory);
  }
}

void RunCommand(HWND hwnd, const std::string& line) {
  std::istringstream in(line);
  std::string verb;
  in >> verb;
  if (verb == "open") {
    int c = 0, r = 0;
    in >> c >> r;
    game->Open(c, r);
  } else if (verb == "safe") {
    int c = 1, r = 1;
    in >> c >> r;
    const quibra::GameLevel& level = game->Level();
    for (int i = (r - 1) * level.cols + (c - 1); i < level.cols * level.rows; ++i) {
      const int col = i % level.cols + 1, row = i / level.cols + 1;
      if (!game->IsMine(col, row) && !game->IsOpen(col, row)) {
        game->Open(col, row);
        break;
      }
    }
  } else if (verb == "new") {
    game->NewGame();
  } else if (verb == "explode") {
    for (int c = 1; c <= game->Level().cols; ++c)
      for (int r = 1; r <= game->Level().rows; ++r)
        if (game->IsMine(c, r) && game->GameState() == quibra::SimGame::State::Playing)
          game->Open(c, r);
  } else if (verb == "dump") {
    std::string path;
    std::getline(in >> std::ws, path);
    const std::vector<std::uint8_t> file = quibra::EncodeBmp(game->Picture());
    std::ofstream(quibra::Utf16(path).c_str(), std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()),
               static_cast<std::streamsize>(file.size()));
  } else if (verb == "count") {
    std::string path;
    std::getline(in >> std::ws, path);
    std::ofstream(quibra::Utf16(path).c_str())
        << printsAnswered << ' ' << keystrokesAnswered << '\n';
  } else if (verb == "print") {
    std::string state;
    in >> state;
    prints = state != "off";
  } else if (verb == "copyafterprint") {
    std::string text;
    std::getline(in >> std::ws, text);
    copyAfterPrint = quibra::Utf16(text);
  } else if (verb == "quit") {
    PostQuitMessage(0);
  }
  InvalidateRect(hwnd, nullptr, FALSE);
}

void PollCommands(HWND hwnd) {
  if (commandsPath.empty()) return;
  std::ifstream file(commandsPath.c_str());
  std::string line;
  for (std::size_t n = 0; std::getline(file, line); ++n)
    if (n >= linesDone) {
      ++linesDone;
      RunCommand(hwnd, line);
    }
}

LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC hdc = BeginPaint(hwnd, &ps);
      PaintPicture(hwnd, hdc);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_PRINT:
    case WM_PRINTCLIENT: {
      PaintPicture(hwnd, reinterpret_cast<HDC>(wp));
      printsAnswered += prints;
      return 0;
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP:
      if (wp == VK_SNAPSHOT) {
        PutPictureOnClipboard(hwnd);
        ++keystrokesAnswered;
        return 0;
      }
      break;
    case WM_TIMER:
      PollCommands(hwnd);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  int argc = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  quibra::GameLevel level = quibra::kExpert;
  unsigned seed = 1;
  int layout = 98, x = 600, y = 40;
  std::wstring title;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::wstring key = argv[i], value = argv[i + 1];
    if (key == L"--level")
      level = value == L"beginner"       ? quibra::kBeginner
              : value == L"intermediate" ? quibra::kIntermediate
                                         : quibra::kExpert;
    if (key == L"--seed") seed = static_cast<unsigned>(_wtoi(value.c_str()));
    if (key == L"--layout") layout = _wtoi(value.c_str());
    if (key == L"--x") x = _wtoi(value.c_str());
    if (key == L"--y") y = _wtoi(value.c_str());
    if (key == L"--commands") commandsPath = value;
    if (key == L"--title") title = value;
  }
  for (int i = 1; i < argc; ++i)
    if (std::wstring(argv[i]) == L"--no-print") prints = false;
  // Started by quibra.exe (after "Yes" to starting the game again), with no
  // arguments: the commands come from the file the tests name here.
  if (commandsPath.empty()) {
    wchar_t path[1024] = {};
    if (GetEnvironmentVariableW(L"QUIBRA_FIXTURE_RESTART_COMMANDS", path, 1024) > 0)
      commandsPath = path;
  }
  if (title.empty()) {
    wchar_t text[256] = {};
    title = GetEnvironmentVariableW(L"QUIBRA_FIXTURE_RESTART_TITLE", text, 256) > 0
                ? std::wstring(text)
                : std::wstring(L"マインスイーパ");
  }
  game = std::make_unique<quibra::SimGame>(level, seed, layout);
  WNDCLASSEXW wc = {};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = Proc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = L"QuibraFixtureGame";
  RegisterClassExW(&wc);
  const quibra::Image picture = game->Picture();
  HWND hwnd =
      CreateWindowExW(0, wc.lpszClassName, title.c_str(), WS_POPUP | WS_VISIBLE, x, y,
                      picture.Width(), picture.Height(), nullptr, nullptr, instance, nullptr);
  SetTimer(hwnd, 1, 50, nullptr);
  SetForegroundWindow(hwnd);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return 0;
}
