// GIF files written byte by byte, for tests and fuzz seeds: frames of any
// declared size (their pixel data may be left out: a decoder that checks
// sizes first refuses before it reads any), comments of many small blocks.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace quibra::test {

struct CraftedFrame {
  int left = 0, top = 0, width = 1, height = 1;
  // Colour indices 0..3, row by row; empty: no pixel data at all.
  std::vector<std::uint8_t> pixels;
};

namespace craft_detail {
inline void Word(std::vector<std::uint8_t>& out, int v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
  out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}
// LZW codes of 3 bits (minimum code size 2), a clear code before every two
// pixels so that the code size never grows.
inline std::vector<std::uint8_t> Lzw(const std::vector<std::uint8_t>& pixels) {
  std::vector<int> codes;
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    if (i % 2 == 0) codes.push_back(4);
    codes.push_back(pixels[i] & 3);
  }
  if (codes.empty()) codes.push_back(4);
  codes.push_back(5);
  std::vector<std::uint8_t> bytes;
  unsigned buffer = 0;
  int bits = 0;
  for (int code : codes) {
    buffer |= static_cast<unsigned>(code) << bits;
    bits += 3;
    while (bits >= 8) {
      bytes.push_back(static_cast<std::uint8_t>(buffer & 0xFF));
      buffer >>= 8;
      bits -= 8;
    }
  }
  if (bits > 0) bytes.push_back(static_cast<std::uint8_t>(buffer & 0xFF));
  return bytes;
}
}  // namespace craft_detail

// A GIF89a of a `width` x `height` screen with a 4-colour table (black,
// white, red, light gray), a comment of `commentBlocks` one-byte blocks, then
// the frames.
inline std::vector<std::uint8_t> CraftGif(int width, int height,
                                          const std::vector<CraftedFrame>& frames,
                                          std::size_t commentBlocks = 0) {
  using craft_detail::Word;
  std::vector<std::uint8_t> out = {'G', 'I', 'F', '8', '9', 'a'};
  Word(out, width);
  Word(out, height);
  for (int v : {0x81, 0, 0, 0, 0, 0, 255, 255, 255, 255, 0, 0, 192, 192, 192})
    out.push_back(static_cast<std::uint8_t>(v));
  if (commentBlocks > 0) {
    out.push_back(0x21);
    out.push_back(0xFE);
    for (std::size_t i = 0; i < commentBlocks; ++i) {
      out.push_back(1);
      out.push_back('x');
    }
    out.push_back(0);
  }
  for (const CraftedFrame& frame : frames) {
    out.push_back(0x2C);
    Word(out, frame.left);
    Word(out, frame.top);
    Word(out, frame.width);
    Word(out, frame.height);
    out.push_back(0);
    out.push_back(2);  // minimum code size
    const std::vector<std::uint8_t> data = craft_detail::Lzw(frame.pixels);
    for (std::size_t at = 0; at < data.size(); at += 255) {
      const std::size_t n = std::min<std::size_t>(255, data.size() - at);
      out.push_back(static_cast<std::uint8_t>(n));
      out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(at),
                 data.begin() + static_cast<std::ptrdiff_t>(at + n));
    }
    out.push_back(0);
  }
  out.push_back(0x3B);
  return out;
}

}  // namespace quibra::test
