#include "image/jpeg_codec.h"

#include <jpeglib.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace quibra {
namespace {

// libjpeg reports a fatal error by calling error_exit, which must not return.
struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

void OnError(j_common_ptr info) {
  auto* manager = reinterpret_cast<ErrorManager*>(info->err);
  (*info->err->format_message)(info, manager->message);
  std::longjmp(manager->jump, 1);
}

void IgnoreMessage(j_common_ptr) {}

// The most scans a picture may have: a progressive JPEG needs about ten,
// libjpeg-turbo's own tools stop at 100 as well; each scan of a large picture
// costs milliseconds, so a file of thousands of empty scans would cost minutes.
constexpr int kMaxScans = 100;

// The number of scans (start-of-scan markers) in the file, counted over its
// markers without decoding: the entropy-coded data after a scan header runs
// to the next marker that is neither a stuffed 0xFF 0x00 nor a restart.
int CountScans(std::span<const std::uint8_t> b) {
  int scans = 0;
  std::size_t i = 2;  // after SOI
  while (i + 4 <= b.size()) {
    if (b[i] != 0xFF) return scans;  // not at a marker: left to the decoder
    const std::uint8_t marker = b[i + 1];
    if (marker == 0xD9) return scans;  // EOI
    if (marker == 0xFF) {
      ++i;  // fill byte
      continue;
    }
    const std::size_t length = static_cast<std::size_t>(b[i + 2]) << 8 | b[i + 3];
    i += 2 + length;
    if (marker != 0xDA) continue;
    ++scans;
    while (i + 1 < b.size() &&
           !(b[i] == 0xFF && b[i + 1] != 0x00 && (b[i + 1] < 0xD0 || b[i + 1] > 0xD7)))
      ++i;
  }
  return scans;
}

// The same bound while decoding, should the markers have hidden a scan.
struct ScanLimit {
  jpeg_progress_mgr base;
  ErrorManager* errors;
};
void CheckScans(j_common_ptr info) {
  auto* limit = reinterpret_cast<ScanLimit*>(info->progress);
  if (info->is_decompressor &&
      reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > kMaxScans) {
    std::snprintf(limit->errors->message, sizeof limit->errors->message, "more than %d scans",
                  kMaxScans);
    std::longjmp(limit->errors->jump, 1);
  }
}

}  // namespace

bool DecodeJpeg(std::span<const std::uint8_t> bytes, Image& out, std::string& error) {
  if (const int scans = CountScans(bytes); scans > kMaxScans) {
    error = "JPEG has " + std::to_string(scans) + " scans, more than the " +
            std::to_string(kMaxScans) + " a picture needs";
    return false;
  }
  jpeg_decompress_struct info{};
  ErrorManager manager{};
  info.err = jpeg_std_error(&manager.base);
  manager.base.error_exit = OnError;
  manager.base.output_message = IgnoreMessage;
  std::vector<std::uint8_t> row;
  Image image;
  // Nothing with a destructor is made between setjmp and the decoding's end.
  if (setjmp(manager.jump)) {
    jpeg_destroy_decompress(&info);
    error = std::string("JPEG is damaged: ") + manager.message;
    return false;
  }
  jpeg_create_decompress(&info);
  ScanLimit limit{{}, &manager};
  limit.base.progress_monitor = CheckScans;
  info.progress = &limit.base;
  jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  if (error = SizeRefusal("JPEG", info.image_width, info.image_height); !error.empty()) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  const int w = static_cast<int>(info.output_width), h = static_cast<int>(info.output_height);
  image = Image(w, h);
  row.resize(static_cast<std::size_t>(w) * 3);
  while (info.output_scanline < info.output_height) {
    const int y = static_cast<int>(info.output_scanline);
    JSAMPROW rows[1] = {row.data()};
    jpeg_read_scanlines(&info, rows, 1);
    for (int x = 0; x < w; ++x) image.Set(x, y, Rgb(row[3 * x], row[3 * x + 1], row[3 * x + 2]));
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  out = std::move(image);
  return true;
}

std::vector<std::uint8_t> EncodeJpeg(const Image& image, int quality, JpegChroma chroma) {
  if (image.Empty()) return {};
  jpeg_compress_struct info{};
  ErrorManager manager{};
  info.err = jpeg_std_error(&manager.base);
  manager.base.error_exit = OnError;
  manager.base.output_message = IgnoreMessage;
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  std::vector<std::uint8_t> row(static_cast<std::size_t>(image.Width()) * 3);
  if (setjmp(manager.jump)) {
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return {};
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(image.Width());
  info.image_height = static_cast<JDIMENSION>(image.Height());
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  // Full colour resolution (4:4:4) keeps the hues of the game's one-pixel
  // art; libjpeg's default is 4:2:0.
  if (chroma == JpegChroma::kFull)
    for (int i = 0; i < info.num_components; ++i)
      info.comp_info[i].h_samp_factor = info.comp_info[i].v_samp_factor = 1;
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    const int y = static_cast<int>(info.next_scanline);
    for (int x = 0; x < image.Width(); ++x) {
      const Colour c = image.Sample(x, y);
      row[3 * x] = static_cast<std::uint8_t>(RedOf(c));
      row[3 * x + 1] = static_cast<std::uint8_t>(GreenOf(c));
      row[3 * x + 2] = static_cast<std::uint8_t>(BlueOf(c));
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  std::vector<std::uint8_t> bytes(buffer, buffer + size);
  jpeg_destroy_compress(&info);
  std::free(buffer);
  return bytes;
}

}  // namespace quibra
