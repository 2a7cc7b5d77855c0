// Reads and pokes windows from outside, for the end-to-end tests under Wine.
// usage: e2e_driver wait TITLE MS | text TITLE ID | cursor X Y | front TITLE
//                   | shot TITLE OUT.bmp | close TITLE | rect TITLE | click TITLE ID
#include <windows.h>
#undef MessageBox  // the toolkit's own MessageBox, not the Win32 macro

#include <fstream>
#include <string>
#include <vector>

#include "image/bmp.h"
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
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = w;
  info.bmiHeader.biHeight = -h;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, w, h, screen, 0, 0, SRCCOPY);
  quibra::Image image(w, h);
  const auto* px = static_cast<const std::uint32_t*>(bits);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const std::uint32_t v = px[y * w + x];
      image.Set(x, y,
                quibra::Rgb(static_cast<int>(v >> 16 & 0xFF), static_cast<int>(v >> 8 & 0xFF),
                            static_cast<int>(v & 0xFF)));
    }
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(hwnd, screen);
  const std::vector<std::uint8_t> file = quibra::EncodeBmp(image);
  std::ofstream(path.c_str(), std::ios::binary)
      .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  return true;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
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
  HWND hwnd = Find(title);
  if (!hwnd) return 1;
  if (verb == L"text" && argc > 3) {
    wchar_t buffer[1024] = {};
    GetWindowTextW(GetDlgItem(hwnd, _wtoi(argv[3])), buffer, 1024);
    Print(quibra::Utf8(buffer));
    return 0;
  }
  if (verb == L"front") return SetForegroundWindow(hwnd) ? 0 : 1;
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
