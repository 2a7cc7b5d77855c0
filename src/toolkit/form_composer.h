// The picture of a form's client area as the user sees it: the window colour,
// the persistent drawing, then every visible control in stacking order with
// its face and text. Both platforms show this one picture, so the window
// looks the same on each.
#pragma once

#include "image/image.h"
#include "toolkit/text_service.h"
#include "toolkit/toolkit.h"

namespace quibra::toolkit {

// The colours of a classic three-dimensional face.
inline constexpr Colour kFaceColour = kWindowColour;
inline constexpr Colour kHighlightColour = Rgb(255, 255, 255);
inline constexpr Colour kShadowColour = Rgb(128, 128, 128);
inline constexpr Colour kDarkShadowColour = Rgb(64, 64, 64);

enum class ComposeScope {
  Everything,
  // Leaves out the controls that a platform shows as native windows of their
  // own (buttons, the check box, the text box), which draw over the rest.
  DrawnControlsOnly,
};

// Whether a platform shows the control as a native window where the user
// types or clicks.
bool IsNativeControl(ControlKind kind);

// The client area, `width` x `height` pixels.
Image ComposeClientArea(const Form& form, int width, int height, TextService& text,
                        ComposeScope scope = ComposeScope::Everything);

}  // namespace quibra::toolkit
