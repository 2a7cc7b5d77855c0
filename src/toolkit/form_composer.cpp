/*
 * Paints a form into a fresh image from back to front: face colour, the form's drawing, then its
 * visible controls in list order, so that a later control covers an earlier one. Each control is
 * drawn by a switch on its kind, at the place ShownPlace gives, with borders, captions and
 * pictures left to shared helpers. Nothing is kept between calls, and the form is only read.
 */
#include "toolkit/form_composer.h"

#include <algorithm>
#include <cstdlib>

#include "image/draw.h"

namespace quibra::toolkit {
namespace {

// A picture over `onto` at (left, top), its transparent pixels left out.
void DrawPicture(Image& onto, const Image& picture, int left, int top) {
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x) {
      const Colour c = picture.Sample(x, y);
      if (c != kTransparent) onto.Set(left + x, top + y, c);
    }
}

// A two-pixel border: raised (light above and left) or sunken (dark there).
void DrawBorder(Image& onto, const Rect& r, bool raised) {
  // The last column and row lie inside the rectangle: left 10 and width 13 give x2 = 22. The dark
  // edges are filled after the lit ones, so they own the top right and bottom left corners that
  // both cover.
  const int x2 = r.left + r.width - 1, y2 = r.top + r.height - 1;
  const Colour outerLit = raised ? kHighlightColour : kShadowColour;
  const Colour outerDark = raised ? kDarkShadowColour : kHighlightColour;
  const Colour innerLit = raised ? kFaceColour : kDarkShadowColour;
  const Colour innerDark = raised ? kShadowColour : kFaceColour;
  onto.FillRect(r.left, r.top, r.width, 1, outerLit);
  onto.FillRect(r.left, r.top, 1, r.height, outerLit);
  onto.FillRect(r.left, y2, r.width, 1, outerDark);
  onto.FillRect(x2, r.top, 1, r.height, outerDark);
  onto.FillRect(r.left + 1, r.top + 1, r.width - 2, 1, innerLit);
  onto.FillRect(r.left + 1, r.top + 1, 1, r.height - 2, innerLit);
  onto.FillRect(r.left + 1, y2 - 1, r.width - 2, 1, innerDark);
  onto.FillRect(x2 - 1, r.top + 1, 1, r.height - 2, innerDark);
}

// A line from (x1, y1) towards (x2, y2), the end point left out as GDI does.
void DrawLine(Image& onto, int x1, int y1, int x2, int y2, Colour colour) {
  // Bresenham's line in whole numbers: dy is kept negative, and error tells which axis steps next,
  // or both. From (0, 0) to (3, 1) it sets (0, 0), (1, 0) and (2, 1), then stops on reaching the
  // end. Equal end points draw nothing.
  const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
  const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  int error = dx + dy;
  while (x1 != x2 || y1 != y2) {
    onto.Set(x1, y1, colour);
    const int e2 = 2 * error;
    if (e2 >= dy) {
      error += dy;
      x1 += sx;
    }
    if (e2 <= dx) {
      error += dx;
      y1 += sy;
    }
  }
}

// The caption of a button or check box: embossed grey when disabled.
void DrawCaption(Image& onto, TextService& text, const Control& c, const Rect& box,
                 TextLayout layout) {
  if (c.Enabled()) {
    text.Draw(onto, box, c.Text(), c.TextFont(), c.ForeColour(), layout);
    return;
  }
  // The white copy, one pixel down and right, must come first: the grey one then covers it except
  // for a thin lit rim, which gives the embossed look.
  text.Draw(onto, {box.left + 1, box.top + 1, box.width, box.height}, c.Text(), c.TextFont(),
            kHighlightColour, layout);
  text.Draw(onto, box, c.Text(), c.TextFont(), kShadowColour, layout);
}

void DrawCheckBox(Image& onto, TextService& text, const Control& c) {
  const Rect r = c.ShownPlace();
  // The 13-pixel box is centred in the control's height: a height of 17 puts it 2 pixels down. The
  // caption starts at 17, which leaves a gap of 4 after the box.
  const Rect box{r.left, r.top + (r.height - 13) / 2, 13, 13};
  DrawBorder(onto, box, false);
  onto.FillRect(box.left + 2, box.top + 2, 9, 9, c.Enabled() ? kHighlightColour : kFaceColour);
  if (c.Value() == 1) {
    // The tick: seven columns three pixels high, down then up to the right.
    const Colour tick = c.Enabled() ? Rgb(0, 0, 0) : kShadowColour;
    // The top of each column, counted from 3 pixels below the box's top. The lowest column, drop
    // 4, fills rows 7 to 9, so the tick stays within the 9 x 9 field at rows 2 to 10.
    constexpr int kDrop[7] = {2, 3, 4, 3, 2, 1, 0};
    for (int i = 0; i < 7; ++i) onto.FillRect(box.left + 3 + i, box.top + 3 + kDrop[i], 1, 3, tick);
  }
  DrawCaption(onto, text, c, {r.left + 17, r.top, r.width - 17, r.height},
              {.centred = false, .middle = true, .wrap = false});
}

void DrawControl(Image& onto, TextService& text, const Control& c) {
  const Rect r = c.ShownPlace();
  switch (c.Kind()) {
    case ControlKind::Label:
      onto.FillRect(r.left, r.top, r.width, r.height, c.BackColour());
      text.Draw(onto, r, c.Text(), c.TextFont(), c.ForeColour(),
                {.centred = c.Centred(), .middle = false, .wrap = true});
      break;
    case ControlKind::ImageBox:
      DrawPicture(onto, c.Picture(), r.left, r.top);
      break;
    case ControlKind::CircleShape: {
      // The outline reaches radius pixels to each side of its centre, so one is taken off before
      // halving: a side of 21 gives radius 10 and spans 0 to 20. In an oblong place the circle
      // sits at the top left.
      const int radius = (std::min(r.width, r.height) - 1) / 2;
      DrawCircleOutline(onto, r.left + radius, r.top + radius, radius, c.ForeColour());
      break;
    }
    case ControlKind::Line:
      DrawLine(onto, r.left, r.top, r.left + r.width, r.top + r.height, c.ForeColour());
      break;
    case ControlKind::PictureBox:
      DrawBorder(onto, r, false);
      // The offset of 2 clears the sunken border; Control::SetPicture adds 4 to each dimension of
      // the place for the same border on both sides.
      onto.Blit(c.Picture(), r.left + 2, r.top + 2);
      break;
    case ControlKind::Button:
      onto.FillRect(r.left, r.top, r.width, r.height, kFaceColour);
      DrawBorder(onto, r, true);
      DrawCaption(onto, text, c, r, {.centred = true, .middle = true, .wrap = false});
      break;
    case ControlKind::PictureButton: {
      onto.FillRect(r.left, r.top, r.width, r.height, kFaceColour);
      DrawBorder(onto, r, true);
      const Image& p = c.Picture();
      // Centred on the face: a 16-pixel picture on a 40-pixel button starts 12 pixels in.
      DrawPicture(onto, p, r.left + (r.width - p.Width()) / 2, r.top + (r.height - p.Height()) / 2);
      break;
    }
    case ControlKind::CheckBox:
      DrawCheckBox(onto, text, c);
      break;
    case ControlKind::TextBox:
      DrawBorder(onto, r, false);
      onto.FillRect(r.left + 2, r.top + 2, r.width - 4, r.height - 4, kHighlightColour);
      // The text begins 2 pixels inside the border on the left, and the width less 6 ends its box
      // at width - 2, where the right border starts.
      text.Draw(onto, {r.left + 4, r.top + 2, r.width - 6, r.height - 4}, c.Text(), c.TextFont(),
                c.ForeColour(), {.centred = false, .middle = true, .wrap = false});
      break;
  }
}

}  // namespace

// ComposeClientArea leaves out exactly these kinds under DrawnControlsOnly, so a kind added here
// disappears from that picture and has to be shown by the platform.
bool IsNativeControl(ControlKind kind) {
  return kind == ControlKind::Button || kind == ControlKind::PictureButton ||
         kind == ControlKind::CheckBox || kind == ControlKind::TextBox;
}

Image ComposeClientArea(const Form& form, int width, int height, TextService& text,
                        ComposeScope scope) {
  // A negative size counts as 0. The drawing copied next can be larger than this picture, since a
  // canvas keeps its size when the window shrinks.
  Image picture(std::max(width, 0), std::max(height, 0), kFaceColour);
  picture.Blit(form.Drawing().Pixels(), 0, 0);
  for (const auto& control : form.Controls()) {
    if (!control->Visible()) continue;
    if (scope == ComposeScope::DrawnControlsOnly && IsNativeControl(control->Kind())) continue;
    DrawControl(picture, text, *control);
  }
  return picture;
}

}  // namespace quibra::toolkit
