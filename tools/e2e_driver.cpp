// Reads and pokes windows from outside, for the end-to-end tests under Wine.
// usage: e2e_driver wait TITLE MS | text TITLE ID | cursor X Y | front TITLE
//                   | shot TITLE OUT.bmp | close TITLE | rect TITLE | click TITLE ID
//                   | clipset TEXT | clipget | clipseq | show TITLE minimize|restore
//                   | size TITLE W H | focus TITLE | tab TITLE | frontmost
//                   | mouseclick X Y | higher TITLE1 TITLE2 | answer TITLE yes|no
//                   | boxshot TITLE OUT.bmp
#include <windows.h>
#undef MessageBox  // the toolkit's own MessageBox, not the Win32 macro

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "image/bmp.h"
#include "platform/win32/dib.h"
#include "platform/win32/utf16.h"

namespace {

void Print(const std::string& text) {
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text.data(), static_cast<DWORD>(text.size()), &written,
            nullptr);
}

HWND Find(const std::wstring& title) {
  return FindWindowW(nullptr, title.c_str());
}

// The client area through the window's own painting.
bool Shot(HWND hwnd, const std::wstring& path) {
  RECT r;
  GetClientRect(hwnd, &r);
  const int w = r.right, h = r.bottom;
  HDC screen = GetDC(hwnd);
  HDC memory = CreateCompatibleDC(screen);
  std::uint32_t* bits = nullptr;
  HBITMAP bitmap = quibra::CreateTopDownDib(screen, w, h, bits);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, w, h, screen, 0, 0, SRCCOPY);
  const quibra::Image image = quibra::ImageOfDib(bits, w, 0, 0, w, h);
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(hwnd, screen);
  const std::vector<std::uint8_t> file = quibra::EncodeBmp(image);
  std::ofstream(path.c_str(), std::ios::binary)
      .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  return true;
}

// The clipboard as a user leaves it: a text and a small bitmap (3 x 2 pixels,
// red, green, blue over white, black, grey).
bool ClipboardSet(const std::wstring& text) {
  HWND owner = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
  if (!OpenClipboard(owner)) return false;
  EmptyClipboard();
  HGLOBAL textMemory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
  std::memcpy(GlobalLock(textMemory), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
  GlobalUnlock(textMemory);
  SetClipboardData(CF_UNICODETEXT, textMemory);
  quibra::Image picture(3, 2);
  const quibra::Colour colours[6] = {quibra::Rgb(255, 0, 0), quibra::Rgb(0, 255, 0),
                                     quibra::Rgb(0, 0, 255), quibra::Rgb(255, 255, 255),
                                     quibra::Rgb(0, 0, 0),   quibra::Rgb(128, 128, 128)};
  for (int i = 0; i < 6; ++i) picture.Set(i % 3, i / 3, colours[i]);
  const std::vector<std::uint8_t> bmp = quibra::EncodeBmp(picture);
  const std::size_t dibSize = bmp.size() - 14;  // the file without its header
  HGLOBAL dibMemory = GlobalAlloc(GMEM_MOVEABLE, dibSize);
  std::memcpy(GlobalLock(dibMemory), bmp.data() + 14, dibSize);
  GlobalUnlock(dibMemory);
  SetClipboardData(CF_DIB, dibMemory);
  CloseClipboard();
  DestroyWindow(owner);
  return true;
}

// What the clipboard holds: its text, and "bitmap WxH rgb(x,y)..." for a DIB.
bool ClipboardGet() {
  if (!OpenClipboard(nullptr)) return false;
  std::string out = "text:";
  if (HANDLE text = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(text))) {
      out += quibra::Utf8(chars);
      GlobalUnlock(text);
    }
  }
  if (HANDLE dib = GetClipboardData(CF_DIB)) {
    const auto* bytes = static_cast<const std::uint8_t*>(GlobalLock(dib));
    quibra::Image picture;
    std::string error;
    if (bytes && quibra::DecodeDib({bytes, GlobalSize(dib)}, picture, error)) {
      out.append(" bitmap:").append(std::to_string(picture.Width())).append("x");
      out.append(std::to_string(picture.Height()));
      for (int y = 0; y < picture.Height() && y < 2; ++y)
        for (int x = 0; x < picture.Width() && x < 3; ++x)
          out.append(" ").append(std::to_string(picture.Sample(x, y)));
    }
    if (bytes) GlobalUnlock(dib);
  }
  CloseClipboard();
  Print(out + "\n");
  return true;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc >= 2 && std::wstring(argv[1]) == L"clipget") return ClipboardGet() ? 0 : 1;
  if (argc >= 2 && std::wstring(argv[1]) == L"clipseq") {
    Print(std::to_string(GetClipboardSequenceNumber()) + "\n");
    return 0;
  }
  if (argc < 3) return 2;
  const std::wstring verb = argv[1], title = argv[2];
  if (verb == L"wait") {
    const int ms = argc > 3 ? _wtoi(argv[3]) : 10000;
    for (int waited = 0; waited <= ms; waited += 100) {
      if (Find(title)) return 0;
      Sleep(100);
    }
    return 1;
  }
  if (verb == L"cursor") return SetCursorPos(_wtoi(argv[2]), _wtoi(argv[3])) ? 0 : 1;
  if (verb == L"boxshot" && argc > 3) {
    // A picture of the message box of that title.
    HWND box = FindWindowW(L"#32770", title.c_str());
    return box && Shot(box, argv[3]) ? 0 : 1;
  }
  if (verb == L"answer" && argc > 3) {
    // Waits up to 10 s for a message box of that title, then answers it.
    for (int waited = 0; waited <= 10000; waited += 100) {
      if (HWND box = FindWindowW(L"#32770", title.c_str())) {
        const int button = std::wstring(argv[3]) == L"yes" ? IDYES : IDNO;
        return PostMessageW(GetDlgItem(box, button), BM_CLICK, 0, 0) ? 0 : 1;
      }
      Sleep(100);
    }
    return 1;
  }
  if (verb == L"clipset") return ClipboardSet(argv[2]) ? 0 : 1;
  if (verb == L"higher" && argc > 3) {
    // Of two top-level windows, the title of the one higher in the window
    // order (EnumWindows goes from the top).
    struct Search {
      HWND a, b, found;
    } search = {Find(argv[2]), Find(argv[3]), nullptr};
    EnumWindows(
        [](HWND w, LPARAM p) -> BOOL {
          auto* s = reinterpret_cast<Search*>(p);
          if (w != s->a && w != s->b) return TRUE;
          s->found = w;
          return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    Print(search.found == search.a   ? quibra::Utf8(argv[2]) + "\n"
          : search.found == search.b ? quibra::Utf8(argv[3]) + "\n"
                                     : "\n");
    return 0;
  }
  if (verb == L"frontmost") {
    wchar_t buffer[256] = {};
    GetWindowTextW(GetForegroundWindow(), buffer, 256);
    Print(quibra::Utf8(buffer) + "\n");
    return 0;
  }
  if (verb == L"mouseclick" && argc > 3) {
    // A real click at a screen point, through the input queue.
    SetCursorPos(_wtoi(argv[2]), _wtoi(argv[3]));
    INPUT input[2] = {};
    input[0].type = input[1].type = INPUT_MOUSE;
    input[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    input[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    return SendInput(2, input, sizeof(INPUT)) == 2 ? 0 : 1;
  }
  HWND hwnd = Find(title);
  if (!hwnd) return 1;
  if (verb == L"text" && argc > 3) {
    wchar_t buffer[1024] = {};
    GetWindowTextW(GetDlgItem(hwnd, _wtoi(argv[3])), buffer, 1024);
    Print(quibra::Utf8(buffer));
    return 0;
  }
  if (verb == L"front") return SetForegroundWindow(hwnd) ? 0 : 1;
  if (verb == L"focus" || verb == L"tab") {
    // The control that has the focus in the window's thread.
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(hwnd, nullptr), &info) || !info.hwndFocus)
      return 1;
    if (verb == L"tab") return PostMessageW(info.hwndFocus, WM_KEYDOWN, VK_TAB, 0) ? 0 : 1;
    Print(std::to_string(GetDlgCtrlID(info.hwndFocus)) + "\n");
    return 0;
  }
  if (verb == L"show" && argc > 3) {
    ShowWindow(hwnd, std::wstring(argv[3]) == L"minimize" ? SW_MINIMIZE : SW_RESTORE);
    return 0;
  }
  if (verb == L"size" && argc > 4)
    return SetWindowPos(hwnd, nullptr, 0, 0, _wtoi(argv[3]), _wtoi(argv[4]),
                        SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE)
               ? 0
               : 1;
  if (verb == L"shot" && argc > 3) return Shot(hwnd, argv[3]) ? 0 : 1;
  if (verb == L"close") return PostMessageW(hwnd, WM_CLOSE, 0, 0) ? 0 : 1;
  if (verb == L"click" && argc > 3)
    return PostMessageW(GetDlgItem(hwnd, _wtoi(argv[3])), BM_CLICK, 0, 0) ? 0 : 1;
  if (verb == L"rect") {
    RECT r;
    GetWindowRect(hwnd, &r);
    POINT origin = {0, 0};
    ClientToScreen(hwnd, &origin);
    Print(std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.right) +
          " " + std::to_string(r.bottom) + " " + std::to_string(origin.x) + " " +
          std::to_string(origin.y) + "\n");
    return 0;
  }
  return 2;
}
