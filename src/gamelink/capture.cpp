#include "gamelink/capture.h"

#include "board/geometry.h"
#include "locator/board_locator.h"

namespace quibra {

constexpr int kMaxTries = 100;

bool CaptureGame(GameLink& link, CaptureTargets t) {
  BoardState& b = link.board;
  Desktop& d = link.desktop;
  for (int tries = 0;;) {
    FocusGame(link);
    d.KeyEvent(kVkMenu, 0, kKeyExtended, 0);
    d.KeyEvent(kVkSnapshot, 0, kKeyExtended, 0);
    d.KeyEvent(kVkMenu, 0, kKeyExtended | kKeyUp, 0);
    if (++tries > kMaxTries) {
      t.label1.SetText(kReadFailed);
      return false;
    }
    if (d.ClipboardHasBitmap()) break;
  }
  std::optional<Image> picture = d.ClipboardBitmap();
  if (!picture || picture->Empty()) {
    t.label1.SetText(kReadFailed);
    return false;
  }
  // The board: where the layout puts it when the picture fits it exactly,
  // else wherever the locator finds it (another frame, display scaling).
  const BoardSearch search = FindBoard(*picture, {b.layoutVer});
  const bool widthMisfits =
      !search.geometry && b.layoutVer == kLayout98 && !WidthFitsLayout98(picture->Width());
  if (!widthMisfits && !search.geometry) {
    // A picture with no board in it: not the game, or not readable.
    t.label1.SetText(kReadFailed);
    return false;
  }
  t.picture1.SetPicture(*picture);
  const int outerW = t.picture1.Place().width, outerH = t.picture1.Place().height;
  t.main.SetOuterSize(t.main.OuterWidth(), outerH + 20);
  t.main.SetOuterSize(outerW, outerH + 20);
  if (widthMisfits) return true;
  ApplyGeometry(b, *search.geometry);
  if (b.boardCols != b.sizedCols || b.boardRows != b.sizedRows) ResetBoard(b);
  return false;
}

}  // namespace quibra
