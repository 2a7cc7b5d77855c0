// quibra.exe: the program on the Windows desktop.
#include <windows.h>
#undef MessageBox  // the toolkit's own MessageBox, not the Win32 macro

#include "control/program.h"
#include "platform/win32/win32_desktop.h"
#include "platform/win32/win32_platform.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  quibra::Win32Platform platform;
  quibra::Win32Desktop desktop;
  quibra::Program program(platform, desktop);
  program.Start();
  return platform.Run();
}
