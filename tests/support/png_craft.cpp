/*
 * Builds the image data first, as pieces from one zlib stream that keeps its state between them,
 * and then frames it with the signature, header and end chunk. The order of the pieces matters,
 * because each may refer back to bytes deflated before it.
 */
#include "support/png_craft.h"

#include <zlib.h>

#include <string_view>

namespace quibra::test {
namespace {

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  // PNG wants the high byte first: 258 is written as 0, 0, 1, 2.
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void PutChunk(std::vector<std::uint8_t>& out, std::string_view type,
              const std::vector<std::uint8_t>& data) {
  PutU32(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t start = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data.begin(), data.end());
  // The checksum covers the type and the data but not the length, so start is taken after the
  // length is written.
  const uLong crc = crc32(0, out.data() + start, static_cast<uInt>(out.size() - start));
  PutU32(out, static_cast<std::uint32_t>(crc));
}

// Deflates `input` into `out` with a sync flush, so that the pieces can be
// repeated: every piece is a run of whole deflate blocks.
void DeflatePiece(z_stream& z, const std::vector<std::uint8_t>& input,
                  std::vector<std::uint8_t>& out) {
  // The cast is for zlib's non-const field; deflate only reads the input.
  z.next_in = const_cast<Bytef*>(input.data());
  z.avail_in = static_cast<uInt>(input.size());
  std::uint8_t buffer[1 << 16];
  do {
    z.next_out = buffer;
    z.avail_out = sizeof buffer;
    deflate(&z, Z_SYNC_FLUSH);
    // A completely filled buffer may mean more output is waiting, so the loop goes on until a call
    // leaves room.
    out.insert(out.end(), buffer, buffer + (sizeof buffer - z.avail_out));
  } while (z.avail_out == 0);
}

}  // namespace

std::vector<std::uint8_t> CraftRgbPng(const Image& picture, int bitDepth, int excessZeroMiB) {
  const int bytesPerSample = bitDepth / 8;
  std::vector<std::uint8_t> rows;
  for (int y = 0; y < picture.Height(); ++y) {
    rows.push_back(0);  // filter: none
    for (int x = 0; x < picture.Width(); ++x) {
      const Colour c = picture.Sample(x, y);
      for (int v : {RedOf(c), GreenOf(c), BlueOf(c)})
        for (int i = 0; i < bytesPerSample; ++i) rows.push_back(static_cast<std::uint8_t>(v));
    }
  }
  z_stream z{};
  deflateInit(&z, 9);
  std::vector<std::uint8_t> idat;
  DeflatePiece(z, rows, idat);
  if (excessZeroMiB > 0) {
    // One mebibyte of zeros deflated once, its blocks repeated: the stream
    // stays valid (back-references see only zeros) and costs ~1 KiB per MiB.
    std::vector<std::uint8_t> piece;
    // This piece may refer back to the picture's rows, so it is used once, directly after them.
    DeflatePiece(z, std::vector<std::uint8_t>(1 << 20, 0), piece);
    std::vector<std::uint8_t> again;
    // By now zlib's window holds nothing but zeros, so this is the piece that gets repeated. For 3
    // MiB the data holds the first piece once and this one twice.
    DeflatePiece(z, std::vector<std::uint8_t>(1 << 20, 0), again);
    idat.insert(idat.end(), piece.begin(), piece.end());
    for (int i = 1; i < excessZeroMiB; ++i) idat.insert(idat.end(), again.begin(), again.end());
  }
  std::uint8_t tail[64];
  z.next_in = nullptr;
  z.avail_in = 0;
  z.next_out = tail;
  z.avail_out = sizeof tail;
  deflate(&z, Z_FINISH);
  idat.insert(idat.end(), tail, tail + (sizeof tail - z.avail_out));
  deflateEnd(&z);

  std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> header;
  PutU32(header, static_cast<std::uint32_t>(picture.Width()));
  PutU32(header, static_cast<std::uint32_t>(picture.Height()));
  // Bit depth, colour type 2 for RGB, then compression, filter and interlace methods, all 0.
  for (int v : {bitDepth, 2, 0, 0, 0}) header.push_back(static_cast<std::uint8_t>(v));
  PutChunk(png, "IHDR", header);
  PutChunk(png, "IDAT", idat);
  PutChunk(png, "IEND", {});
  return png;
}

}  // namespace quibra::test
