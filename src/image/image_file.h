// Reading and writing picture files by their content (BMP, PNG, GIF, JPEG).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "image/image.h"

namespace quibra {

// Reads a BMP, PNG, GIF (its first frame) or JPEG file, recognised by its
// first bytes.
bool ReadImageFile(const std::string& path, Image& out, std::string& error);

// Every frame of a picture file as it is shown: one for BMP, PNG and JPEG,
// each frame of an animated GIF composed over the ones before.
bool ReadImageFrames(const std::string& path, std::vector<Image>& frames, std::string& error);

// Writes a PNG file when the name ends in ".png", a BMP file for ".bmp" (in
// any case of letters); refuses any other name. Errors name the path and the
// system's reason.
bool WritePictureFile(const std::string& path, const Image& image, std::string& error);

// Whether a picture can be written to `path`, checked before any work: a name
// ending in .png or .bmp, not a folder, pipe, socket or device (opening a
// named pipe would wait for a reader for ever), in a folder that exists.
bool PictureFileWritable(const std::string& path, std::string& error);

// Whether WritePictureFile knows the type of a file of that name.
bool PictureFileTypeKnown(const std::string& path);

}  // namespace quibra
