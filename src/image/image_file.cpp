#include "image/image_file.h"

#include <fstream>
#include <iterator>

#include "image/bmp.h"
#include "image/gif_codec.h"
#include "image/jpeg_codec.h"
#include "image/png_codec.h"

namespace quibra {

bool ReadImageFrames(const std::string& path, std::vector<Image>& frames, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return error = "cannot open " + path, false;
  file.seekg(0, std::ios::end);
  const std::streamoff size = file.tellg();
  // A picture within the decoders' bounds is far below this even uncompressed.
  if (size < 0 || size > 2 * kMaxImageBytes) return error = path + " is too large", false;
  file.seekg(0);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  if (!file.read(reinterpret_cast<char*>(bytes.data()), size))
    return error = "cannot read " + path, false;
  std::string why;
  bool ok = false;
  frames.clear();
  Image image;  // the one picture of a BMP, PNG or JPEG
  if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M')
    ok = DecodeBmp(bytes, image, why);
  else if (bytes.size() >= 8 && bytes[0] == 0x89 && bytes[1] == 'P' && bytes[2] == 'N' &&
           bytes[3] == 'G')
    ok = DecodePng(bytes, image, why);
  else if (bytes.size() >= 6 && bytes[0] == 'G' && bytes[1] == 'I' && bytes[2] == 'F' &&
           bytes[3] == '8')
    ok = DecodeGifFrames(bytes, frames, why);
  else if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF)
    ok = DecodeJpeg(bytes, image, why);
  else
    why = "not a BMP, PNG, GIF or JPEG file";
  if (ok && frames.empty()) frames.push_back(std::move(image));
  if (!ok) error = path + ": " + why;
  return ok;
}

bool ReadImageFile(const std::string& path, Image& out, std::string& error) {
  std::vector<Image> frames;
  if (!ReadImageFrames(path, frames, error)) return false;
  out = std::move(frames.front());
  return true;
}

bool WritePngFile(const std::string& path, const Image& image, std::string& error) {
  std::vector<std::uint8_t> bytes = EncodePng(image);
  if (bytes.empty()) return error = "cannot encode an empty picture", false;
  std::ofstream file(path, std::ios::binary);
  if (!file || !file.write(reinterpret_cast<const char*>(bytes.data()),
                           static_cast<std::streamsize>(bytes.size())))
    return error = "cannot write " + path, false;
  return true;
}

}  // namespace quibra
