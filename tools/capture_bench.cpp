// Times the two ways of photographing the game under Wine or Windows: the
// window's own picture and Alt+PrintScreen through the clipboard, each the
// whole capture as a pass takes it (the game raised, the picture taken, the
// board found in it), N times one after the other; prints the medians and
// the clipboard's sequence number around the direct captures, which must not
// change.
// usage: capture_bench TITLE [N]
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "gamelink/capture.h"
#include "platform/win32/utf16.h"
#include "platform/win32/win32_desktop.h"

namespace {

// The program's side of the game link, without windows of its own.
class QuietLink : public quibra::LinkHook {
 public:
  std::int64_t NowMs() override { return static_cast<std::int64_t>(GetTickCount64()); }
  void Wait(int ms) override {
    const std::int64_t end = NowMs() + ms;
    do {
      Pace();
      Sleep(1);
    } while (NowMs() < end);
  }
  void Pace() override {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }
  bool AskToStartGame() override { return false; }
  std::optional<std::string> AskGamePath() override { return std::nullopt; }
  void Tell(const std::string&) override {}
  void EndProgram(const std::string&) override { ExitProcess(3); }
};

double MedianMs(quibra::GameLink& link, quibra::CaptureMethod method, int n, int& taken) {
  std::vector<double> ms;
  for (int i = 0; i < n; ++i) {
    const auto start = std::chrono::steady_clock::now();
    const quibra::GameCapture capture = quibra::CaptureGame(link, method);
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                     .count());
    taken += capture.result == quibra::CaptureResult::Taken;
  }
  std::sort(ms.begin(), ms.end());
  return ms[ms.size() / 2];
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) return 2;
  const int n = argc > 2 ? std::max(1, _wtoi(argv[2])) : 60;
  quibra::Win32Desktop desktop;
  QuietLink hook;
  quibra::GameLink link{desktop, hook};
  link.gameWindow = desktop.FindWindowByTitle(quibra::Utf8(argv[1]));
  if (!link.gameWindow) return 1;
  int direct = 0, keystroke = 0;
  const DWORD sequenceBefore = GetClipboardSequenceNumber();
  const double directMs = MedianMs(link, quibra::CaptureMethod::Direct, n, direct);
  const DWORD sequenceAfter = GetClipboardSequenceNumber();
  const double keystrokeMs = MedianMs(link, quibra::CaptureMethod::Clipboard, n, keystroke);
  std::printf(
      "direct %.2f ms (%d of %d taken, clipboard sequence number %lu -> %lu), keystroke %.2f ms "
      "(%d of %d taken), ratio %.1f\n",
      directMs, direct, n, static_cast<unsigned long>(sequenceBefore),
      static_cast<unsigned long>(sequenceAfter), keystrokeMs, keystroke, n, keystrokeMs / directMs);
  return direct == n && keystroke > 0 && sequenceBefore == sequenceAfter ? 0 : 1;
}
