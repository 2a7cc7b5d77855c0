#include "gamelink/capture.h"

#include "board/geometry.h"
#include "locator/board_locator.h"

namespace quibra {

namespace {

// Tries `step` a few times while another program holds the clipboard.
template <typename Step>
bool WithClipboard(GameLink& link, Step step) {
  for (int tries = 1;; ++tries) {
    if (step()) return true;
    if (tries >= kClipboardTries) return false;
    link.hook.Wait(kClipboardRetryMs);
  }
}

// The picture that the keystrokes put on the (emptied) clipboard, or nothing.
std::optional<Image> AwaitPicture(GameLink& link) {
  Desktop& d = link.desktop;
  for (int round = 0; round < kKeystrokeRounds; ++round) {
    FocusGame(link);
    d.KeyEvent(kVkMenu, 0, kKeyExtended, 0);
    d.KeyEvent(kVkSnapshot, 0, kKeyExtended, 0);
    d.KeyEvent(kVkMenu, 0, kKeyExtended | kKeyUp, 0);
    for (int poll = 0; poll < kPollsPerRound; ++poll) {
      if (d.ClipboardHasBitmap()) {
        std::optional<Image> picture;
        WithClipboard(link, [&] { return (picture = d.ClipboardBitmap()).has_value(); });
        return picture;
      }
      link.hook.Wait(kPollMs);
    }
  }
  return std::nullopt;
}

// The capture of `picture` when the board is found in it.
GameCapture Located(GameLink& link, Image picture) {
  GameCapture capture;
  if (picture.Empty()) return capture;
  // The board: where the layout puts it when the picture fits it exactly,
  // else wherever the locator finds it (another frame, display scaling).
  BoardSearch search = FindBoard(picture, {link.layoutVer});
  const bool widthMisfits =
      !search.geometry && link.layoutVer == kLayout98 && !WidthFitsLayout98(picture.Width());
  // A picture with no board in it: not the game, or not readable.
  if (!widthMisfits && !search.geometry) return capture;
  capture.result = widthMisfits ? CaptureResult::WidthMisfits : CaptureResult::Taken;
  capture.picture = std::move(picture);
  capture.geometry = search.geometry;
  capture.classified = std::move(search.classified);
  return capture;
}

GameCapture ByKeystroke(GameLink& link) {
  Desktop& d = link.desktop;
  // The user's clipboard is kept aside for the capture and put back after it.
  if (!WithClipboard(link, [&] { return d.HoldClipboard(); })) return {};
  std::optional<Image> picture = AwaitPicture(link);
  if (!WithClipboard(link, [&] { return d.RestoreClipboard(); })) link.clipboardNotRestored = true;
  if (!picture) return {};
  return Located(link, std::move(*picture));
}

}  // namespace

GameCapture CaptureGame(GameLink& link, CaptureMethod method) {
  if (method == CaptureMethod::Direct) {
    FocusGame(link);
    if (std::optional<Image> picture = link.desktop.WindowPicture(link.gameWindow)) {
      GameCapture capture = Located(link, std::move(*picture));
      // Only a picture with the board in it is the game's; a black or empty
      // one (a window that cannot print itself) goes the keystroke's way.
      if (capture.result == CaptureResult::Taken) return capture;
    }
  }
  return ByKeystroke(link);
}

}  // namespace quibra
