/*
 * Turns a picture painted in the game's own art into the copy's art by editing pixels: it thins
 * the board's border from outside, then recolours both grays. The order matters, since the second
 * pass finds its pixels by exact colour.
 */
#include "support/close_copy_art.h"

#include "board/board_state.h"
#include "board/game_colours.h"
#include "board/geometry.h"

namespace quibra::test {

using namespace game_colour;

Image CloseCopyArt(const GamePicture& picture) {
  Image art = PaintGame(picture, kLayout98);
  // The board lies at the layout's place. The border's outermost pixel goes
  // to the window's gray.
  const BoardGeometry game = BoardGeometry::Fixed(kLayout98, picture.cols, picture.rows);
  const Point first = game.CellCorner(1, 1),
              end = game.CellCorner(picture.cols + 1, picture.rows + 1);
  art.FillRect(first.x - 3, first.y - 3, end.x - first.x + 6, 1, kLightGray);
  art.FillRect(first.x - 3, first.y - 3, 1, end.y - first.y + 6, kLightGray);
  art.FillRect(first.x - 3, end.y + 2, end.x - first.x + 6, 1, kLightGray);
  art.FillRect(end.x + 2, first.y - 3, 1, end.y - first.y + 6, kLightGray);
  // Runs after the fills, so the light-gray ring they left becomes 189 as well.
  for (int y = 0; y < art.Height(); ++y)
    for (int x = 0; x < art.Width(); ++x) {
      // Taken once, so both tests below see the pixel's old colour.
      const Colour c = art.Sample(x, y);
      if (c == kLightGray) art.Set(x, y, Rgb(189, 189, 189));
      if (c == kGray) art.Set(x, y, Rgb(123, 123, 123));
    }
  return art;
}

}  // namespace quibra::test
