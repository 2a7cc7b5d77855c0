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
    link.platform.Wait(kClipboardRetryMs);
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
      link.platform.Wait(kPollMs);
    }
  }
  return std::nullopt;
}

}  // namespace

CaptureResult CaptureGame(GameLink& link, CaptureTargets t) {
  BoardState& b = link.board;
  Desktop& d = link.desktop;
  link.lastCaptureOk = false;
  // The user's clipboard is kept aside for the capture and put back after it.
  if (!WithClipboard(link, [&] { return d.HoldClipboard(); })) {
    t.statusLine.SetText(kReadFailed);
    return CaptureResult::Failed;
  }
  std::optional<Image> picture = AwaitPicture(link);
  if (!WithClipboard(link, [&] { return d.RestoreClipboard(); })) link.clipboardNotRestored = true;
  if (!picture || picture->Empty()) {
    t.statusLine.SetText(kReadFailed);
    return CaptureResult::Failed;
  }
  // The board: where the layout puts it when the picture fits it exactly,
  // else wherever the locator finds it (another frame, display scaling).
  const BoardSearch search = FindBoard(*picture, {b.layoutVer});
  const bool widthMisfits =
      !search.geometry && b.layoutVer == kLayout98 && !WidthFitsLayout98(picture->Width());
  if (!widthMisfits && !search.geometry) {
    // A picture with no board in it: not the game, or not readable.
    t.statusLine.SetText(kReadFailed);
    return CaptureResult::Failed;
  }
  link.lastCaptureOk = true;
  t.captureBox.SetPicture(*picture);
  const int outerW = t.captureBox.Place().width, outerH = t.captureBox.Place().height;
  t.main.SetOuterSize(t.main.OuterWidth(), outerH + 20);
  t.main.SetOuterSize(outerW, outerH + 20);
  if (widthMisfits) return CaptureResult::WidthMisfits;
  ApplyGeometry(b, *search.geometry);
  if (b.boardCols != b.sizedCols || b.boardRows != b.sizedRows) ResetBoard(b);
  return CaptureResult::Taken;
}

}  // namespace quibra
