// UTF-8 inside the program, UTF-16 at the Win32 seam.
#pragma once

#include <string>

namespace quibra {

std::wstring Utf16(const std::string& utf8);
std::string Utf8(const std::wstring& utf16);

}  // namespace quibra
