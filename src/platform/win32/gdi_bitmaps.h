// Our own pictures as GDI bitmaps and icons.
#pragma once

#include <windows.h>

#include "image/image.h"

namespace quibra {

// A 32-bit top-down DIB section of an image; kTransparent becomes `ground`.
HBITMAP BitmapOf(const Image& image, Colour ground);

// An icon of an image, its kTransparent pixels masked out.
HICON IconOf(const Image& image);

}  // namespace quibra
