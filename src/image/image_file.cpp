/*
 * Turns picture files into images and back; a failure returns false with the reason in `error`.
 * Reading loads the whole file under a byte cap and picks the decoder by the leading bytes,
 * whatever the name, while writing picks the encoder by the name's ending. ReadImageFile keeps the
 * first frame of ReadImageFrames. WritePictureFile runs the checks of PictureFileWritable again,
 * so a caller may also make them early, before costly work.
 */
#include "image/image_file.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>

#include "image/bmp.h"
#include "image/gif_codec.h"
#include "image/jpeg_codec.h"
#include "image/png_codec.h"

namespace quibra {

namespace {

// Reads errno, so it must directly follow the failing call; callers zero errno beforehand so that
// no older error is named.
std::string SystemReason() {
  return std::strerror(errno);
}

// `ending` must be in lower case, as only the path's letters are lowered.
bool EndsWith(const std::string& path, std::string_view ending) {
  if (path.size() < ending.size()) return false;
  for (std::size_t i = 0; i < ending.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(path[path.size() - ending.size() + i])) !=
        ending[i])
      return false;
  return true;
}

}  // namespace

bool ReadImageFrames(const std::string& path, std::vector<Image>& frames, std::string& error) {
  // Looked at before opening: opening a named pipe would wait for a writer.
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(path, ec);
  if (ec) return error = "cannot open " + path + ": " + ec.message(), false;
  if (std::filesystem::is_directory(status))
    return error = path + " is a folder, not a picture", false;
  if (!std::filesystem::is_regular_file(status))
    return error = path + " is not a regular file (a pipe, socket or device)", false;
  errno = 0;
  std::ifstream file(path, std::ios::binary);
  if (!file) return error = "cannot open " + path + ": " + SystemReason(), false;
  // Read to the end, in one piece of the size the file system tells and then
  // on in chunks: files such as those under /proc tell none. A picture within
  // the decoders' bounds is far below the cap even uncompressed.
  const std::size_t cap = static_cast<std::size_t>(2 * kMaxImageBytes);
  const std::uintmax_t told = std::filesystem::file_size(path, ec);
  if (!ec && told > cap)
    return error = path + " is too large for a picture (" + std::to_string(told) + " bytes)", false;
  // Not cleared first: the read writes every byte kept.
  std::vector<std::uint8_t, UnfilledAllocator<std::uint8_t>> bytes;
  std::size_t have = 0;
  // One byte more than told, so the first read already meets the end: a file of 1000 bytes fills
  // 1000 of 1001 and the loop stops.
  bytes.resize(!ec && told <= cap ? static_cast<std::size_t>(told) + 1 : std::size_t{1} << 16);
  for (;;) {
    file.read(reinterpret_cast<char*>(bytes.data() + have),
              static_cast<std::streamsize>(bytes.size() - have));
    have += static_cast<std::size_t>(file.gcount());
    if (have < bytes.size()) break;  // the end, before the room ran out
    if (have > cap)
      return error =
                 path + " is too large for a picture (more than " + std::to_string(cap) + " bytes)",
             false;
    // Growth stops at cap + 1: a file of exactly cap bytes still leaves a byte free and ends the
    // loop, while a longer one fills it and is refused.
    bytes.resize(std::min(2 * bytes.size(), cap + 1));
  }
  bytes.resize(have);
  // Meeting the end sets only eofbit and failbit, so bad() singles out a failed read.
  if (file.bad()) return error = "cannot read " + path + ": " + SystemReason(), false;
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
  // The GIF decoder fails when it finds no frame, so an empty list here means a single picture.
  // Success thus gives at least one frame, which ReadImageFile needs for front().
  if (ok && frames.empty()) frames.push_back(std::move(image));
  // `frames` may still hold the GIF frames composed before the damage; use it only after true.
  if (!ok) error = path + ": " + why;
  return ok;
}

bool ReadImageFile(const std::string& path, Image& out, std::string& error) {
  std::vector<Image> frames;
  if (!ReadImageFrames(path, frames, error)) return false;
  out = std::move(frames.front());
  return true;
}

bool PictureFileTypeKnown(const std::string& path) {
  return EndsWith(path, ".png") || EndsWith(path, ".bmp");
}

bool PictureFileWritable(const std::string& path, std::string& error) {
  if (!PictureFileTypeKnown(path))
    return error = "cannot write " + path + ": the name must end in .png or .bmp", false;
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(path, ec);
  // `ec` is not looked at: a file yet to be created sets it too, and goes on to the folder check.
  if (std::filesystem::exists(status)) {
    if (std::filesystem::is_directory(status))
      return error = "cannot write " + path + ": it is a folder", false;
    if (!std::filesystem::is_regular_file(status))
      return error =
                 "cannot write " + path + ": it is not a regular file (a pipe, socket or device)",
             false;
    return true;
  }
  // A bare name such as "shot.png" has an empty parent path and lands in the current folder.
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  if (!folder.empty() && !std::filesystem::is_directory(folder, ec))
    return error = "cannot write " + path + ": the folder " + folder.string() + " does not exist",
           false;
  return true;
}

bool WritePictureFile(const std::string& path, const Image& image, std::string& error) {
  if (!PictureFileWritable(path, error)) return false;
  // Encoded before the file is opened, as "wb" empties an existing file: a failed encoding leaves
  // the old one untouched.
  const std::vector<std::uint8_t> bytes =
      EndsWith(path, ".bmp") ? EncodeBmp(image) : EncodePng(image);
  if (bytes.empty()) return error = "cannot encode an empty picture", false;
  errno = 0;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return error = "cannot write " + path + ": " + SystemReason(), false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // Saved now because fclose may change errno.
  const std::string reason = written ? std::string() : SystemReason();
  // Closing flushes: a full disk may show only here.
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed)
    return error = "cannot write " + path + ": " + (written ? SystemReason() : reason), false;
  return true;
}

}  // namespace quibra
