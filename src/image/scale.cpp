/*
 * Walks the target pixel by pixel and maps each centre back into the source, then either copies
 * the nearest source pixel or blends the four around that point, channel by channel.
 */
#include "image/scale.h"

#include <algorithm>
#include <cmath>

namespace quibra {

Image ScaleImage(const Image& src, double factor, ScaleFilter filter) {
  const int w = std::max(1, static_cast<int>(std::lround(src.Width() * factor)));
  const int h = std::max(1, static_cast<int>(std::lround(src.Height() * factor)));
  Image out(w, h);
  // The clamps below need at least one source pixel: their upper bound would be -1 here.
  if (src.Empty()) return out;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // The source point under the centre of the target pixel.
      const double sx = (x + 0.5) / factor - 0.5, sy = (y + 0.5) / factor - 0.5;
      if (filter == ScaleFilter::kNearest) {
        // At 150 %, target columns 0, 1, 2 take source columns 0, 1, 1.
        const int nx = std::clamp(static_cast<int>(std::floor(sx + 0.5)), 0, src.Width() - 1);
        const int ny = std::clamp(static_cast<int>(std::floor(sy + 0.5)), 0, src.Height() - 1);
        out.Set(x, y, src.Sample(nx, ny));
        continue;
      }
      // Floor, as a cast would round -0.25 up to 0: at 200 %, target column 0 gives x0 = -1 and fx
      // = 0.75, and both columns clamp to 0.
      const int x0 = static_cast<int>(std::floor(sx)), y0 = static_cast<int>(std::floor(sy));
      const double fx = sx - x0, fy = sy - y0;
      auto at = [&src](int px, int py) {
        return src.Sample(std::clamp(px, 0, src.Width() - 1), std::clamp(py, 0, src.Height() - 1));
      };
      const Colour c00 = at(x0, y0), c10 = at(x0 + 1, y0), c01 = at(x0, y0 + 1),
                   c11 = at(x0 + 1, y0 + 1);
      auto mix = [&](int (*channel)(Colour)) {
        const double top = channel(c00) * (1 - fx) + channel(c10) * fx;
        const double bottom = channel(c01) * (1 - fx) + channel(c11) * fx;
        return static_cast<int>(std::lround(top * (1 - fy) + bottom * fy));
      };
      out.Set(x, y, Rgb(mix(RedOf), mix(GreenOf), mix(BlueOf)));
    }
  return out;
}

}  // namespace quibra
