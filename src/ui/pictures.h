// The program's own small pictures, drawn as pixel arrays.
#pragma once

#include "image/image.h"

namespace quibra {

// Verdict pictures of the hover label: a dark blue question mark (13 x 13), a
// black spiked mine with a light spot (14 x 15), a yellow smiling face (22 x 22).
// Their transparent ground is the label's colour at run time, so it is kept
// as kTransparent here.
const Image& QuestionPicture();
const Image& MinePicture();
const Image& SmilePicture();
// The tools button: a crossed hammer and wrench on grey, 34 x 30.
const Image& ToolsPicture();
// The window icon, 32 x 32: a grey and black spiked mine with a yellow smiling
// face in sunglasses in front of its lower left part.
const Image& WindowIcon();

}  // namespace quibra
