/*
 * Converts strings between UTF-8 and UTF-16 in two calls each: the first, with no output buffer,
 * returns the length, and the second fills a string of that size.
 */
#include "platform/win32/utf16.h"

#include <windows.h>
#undef MessageBox  // the toolkit's own MessageBox, not the Win32 macro

namespace quibra {

std::wstring Utf16(const std::string& utf8) {
  // The API rejects a length of 0, so an empty string is answered here.
  if (utf8.empty()) return {};
  const int n =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring out(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
  return out;
}

std::string Utf8(const std::wstring& utf16) {
  if (utf16.empty()) return {};
  const int n = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()),
                                    nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()), out.data(), n,
                      nullptr, nullptr);
  return out;
}

}  // namespace quibra
