/*
 * Turns arbitrary bytes into a picture and the settings to analyse it with. The first two bytes
 * give the settings, and the low bits of the first also choose how the rest becomes a picture: raw
 * pixels, a painted board or a decoded file. The settings are filled in first, since painting a
 * board needs the layout. Input too short for its kind, or a file that does not decode, comes back
 * with `usable` still false.
 */
#include "pipeline_input.h"

#include "board/game_colours.h"
#include "image/bmp.h"
#include "image/png_codec.h"
#include "painter/game_painter.h"

namespace quibra::fuzz {

namespace {
using namespace game_colour;
// Raw pixel bytes index this table modulo its 18 entries, so a change of order or length changes
// the picture that an existing corpus input stands for.
constexpr Colour kPalette[] = {
    kLightGray, kGray,   kGray2,  kWhite,  kRed,         kBlue,
    kGreen,     kGreen2, kGreen3, kMaroon, kMaroon2,     kMaroon3,
    kTeal,      kPurple, kNavy,   kBlack,  Rgb(1, 2, 3), Rgb(212, 208, 200)};
}  // namespace

PipelineInput DecodePipelineInput(std::span<const std::uint8_t> data) {
  PipelineInput in;
  if (data.size() < 2) return in;
  const std::uint8_t flags = data[0];
  in.options.layout = flags & 4 ? 2000 : 98;
  in.options.deep = flags & 8;
  in.options.limit = flags & 16 ? 0 : 10;
  // Bit 5 turns on exact mode.
  in.options.exact = flags & 32;
  const std::uint8_t mines = data[1];
  // Small values stand for texts that are awkward to parse; from 6 on the byte is the total
  // itself, so 13 gives "13".
  in.options.mines = mines == 0   ? "99"
                     : mines == 1 ? "0"
                     : mines == 2 ? "-7"
                     : mines == 3 ? "abc"
                     : mines == 4 ? "1e300"
                     : mines == 5 ? "-0"
                                  : std::to_string(mines);
  const std::span<const std::uint8_t> rest = data.subspan(2);
  switch (flags & 3) {
    case 0: {
      if (rest.size() < 4) return in;
      // Modulo 1001 keeps each side within 0 to 1000, whatever the two bytes hold; 65535 becomes
      // 470.
      const int w = (rest[0] | rest[1] << 8) % 1001, h = (rest[2] | rest[3] << 8) % 1001;
      const std::span<const std::uint8_t> pixels = rest.subspan(4);
      in.picture = Image(w, h, kWhite);
      // The pixel bytes start over when they run out. With none at all the picture stays white,
      // which also keeps the modulo from dividing by zero.
      for (int y = 0; y < h && !pixels.empty(); ++y)
        for (int x = 0; x < w; ++x)
          in.picture.Set(x, y,
                         kPalette[pixels[(static_cast<std::size_t>(y) * w + x) % pixels.size()] %
                                  std::size(kPalette)]);
      break;
    }
    case 1: {
      if (rest.size() < 3) return in;
      GamePicture pic(1 + rest[0] % 30, 1 + rest[1] % 24);
      pic.lightCorners = rest[2] & 1;
      const std::span<const std::uint8_t> cells = rest.subspan(3);
      for (std::size_t i = 0; i < pic.cells.size() && !cells.empty(); ++i) {
        // Of the 13 kinds, 2 to 10 are open cells with the numbers 0 to 8: byte 18 gives kind 5,
        // an open 3.
        const int kind = cells[i % cells.size()] % 13;
        pic.cells[i] = kind == 0    ? PaintedCell{CellLook::Closed, 0}
                       : kind == 1  ? PaintedCell{CellLook::Flagged, 0}
                       : kind <= 10 ? PaintedCell{CellLook::Open, kind - 2}
                       : kind == 11 ? PaintedCell{CellLook::Exploded, 0}
                                    : PaintedCell{CellLook::Mine, 0};
      }
      in.picture = PaintGame(pic, in.options.layout);
      break;
    }
    default: {
      std::string error;
      // Kinds 2 and 3 both come here. BMP is tried first, PNG only when that fails.
      if (!DecodeBmp(rest, in.picture, error) && !DecodePng(rest, in.picture, error)) return in;
    }
  }
  in.usable = true;
  return in;
}

}  // namespace quibra::fuzz
