// Reading and writing picture files by their content (BMP or PNG).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "image/image.h"

namespace quibra {

// Reads a BMP or PNG file, recognised by its first bytes.
bool ReadImageFile(const std::string& path, Image& out, std::string& error);

// Writes a PNG file.
bool WritePngFile(const std::string& path, const Image& image, std::string& error);

}  // namespace quibra
