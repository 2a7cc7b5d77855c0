// The composed picture of a form: faces, texts and stacking, and the text
// service that draws the letters headless.
#include "toolkit/form_composer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/simulated_run.h"
#include "platform/headless/freetype_text.h"
#include "platform/headless/headless_platform.h"

namespace quibra {
namespace {

using toolkit::ComposeScope;
using toolkit::ControlKind;
using toolkit::Rect;

// Records what it is asked to draw and marks the box's top-left pixel.
struct RecordingText : toolkit::TextService {
  struct Call {
    Rect box;
    std::string text;
    Colour colour;
    bool centred, middle;
  };
  std::vector<Call> calls;
  void Draw(Image& onto, const Rect& box, const std::string& text, const toolkit::Font&,
            Colour colour, toolkit::TextLayout layout) override {
    calls.push_back({box, text, colour, layout.centred, layout.middle});
    onto.Set(box.left, box.top, colour);
  }
};

struct FormFixture {
  SimDesktop desktop;
  HeadlessPlatform platform{desktop};
  toolkit::FormStyle style = [] {
    toolkit::FormStyle s;
    s.clientWidth = 120;
    s.clientHeight = 80;
    return s;
  }();
  toolkit::Form form{platform, "F", style};
};

// The ink of a picture against a plain ground: the pixels that differ.
int InkIn(const Image& picture, Colour ground, int x0, int y0, int x1, int y1) {
  int ink = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) ink += picture.Sample(x, y) != ground;
  return ink;
}

TEST(FormComposer, DrawsTheControlsInStackingOrderOverTheDrawing) {
  FormFixture f;
  Image ground(120, 80, Rgb(0, 128, 0));
  f.form.Drawing().SetBackground(ground);
  toolkit::Control& label = f.form.Add(ControlKind::Label, "L", {10, 10, 40, 20});
  label.SetBackColour(Rgb(255, 255, 192));
  label.SetText("label");
  // An image above the label: its transparent pixels show the label.
  toolkit::Control& image = f.form.Add(ControlKind::ImageBox, "I", {12, 12, 2, 1});
  Image picture(2, 1, kTransparent);
  picture.Set(1, 0, Rgb(0, 0, 255));
  image.SetPicture(picture);
  toolkit::Control& hidden = f.form.Add(ControlKind::Label, "H", {60, 10, 20, 20});
  hidden.SetBackColour(Rgb(255, 0, 0));
  hidden.SetVisible(false);
  toolkit::Control& button = f.form.Add(ControlKind::Button, "B", {60, 40, 40, 20});
  button.SetText("button");
  button.SetEnabled(false);

  RecordingText text;
  const Image all = toolkit::ComposeClientArea(f.form, 120, 80, text);
  EXPECT_EQ(all.Sample(0, 0), Rgb(0, 128, 0));               // the drawing
  EXPECT_EQ(all.Sample(20, 20), Rgb(255, 255, 192));         // the label's ground
  EXPECT_EQ(all.Sample(12, 12), Rgb(255, 255, 192));         // through the image
  EXPECT_EQ(all.Sample(13, 12), Rgb(0, 0, 255));             // the image above
  EXPECT_EQ(all.Sample(70, 20), Rgb(0, 128, 0));             // nothing of the hidden one
  EXPECT_EQ(all.Sample(70, 40), toolkit::kHighlightColour);  // a raised face
  EXPECT_EQ(all.Sample(99, 59), toolkit::kDarkShadowColour);
  ASSERT_EQ(text.calls.size(), 3u);
  EXPECT_EQ(text.calls[0].text, "label");
  EXPECT_FALSE(text.calls[0].middle);
  // A disabled caption is embossed: white one pixel down and right, then grey.
  EXPECT_EQ(text.calls[1].colour, toolkit::kHighlightColour);
  EXPECT_EQ(text.calls[1].box, (Rect{61, 41, 40, 20}));
  EXPECT_EQ(text.calls[2].colour, toolkit::kShadowColour);
  EXPECT_TRUE(text.calls[2].centred && text.calls[2].middle);

  // Native controls are left to the platform's own windows.
  RecordingText drawnOnly;
  const Image drawn =
      toolkit::ComposeClientArea(f.form, 120, 80, drawnOnly, ComposeScope::DrawnControlsOnly);
  EXPECT_EQ(drawn.Sample(70, 40), Rgb(0, 128, 0));
  EXPECT_EQ(drawnOnly.calls.size(), 1u);
  // A client larger than the drawing shows the window colour beyond it.
  EXPECT_EQ(toolkit::ComposeClientArea(f.form, 130, 80, text).Sample(125, 5), toolkit::kFaceColour);
}

TEST(FreeTypeText, DrawsJapaneseInsideItsBoxOnly) {
  FreeTypeText text;
  ASSERT_TRUE(text.Available()) << "no Debian Japanese font (fonts-ipafont-gothic)";
  const Colour white = Rgb(255, 255, 255);
  const toolkit::Font font{"ＭＳ Ｐゴシック", 9, 128};
  Image left(80, 40, white), centred(80, 40, white);
  text.Draw(left, {10, 5, 60, 30}, "解け", font, Rgb(0, 0, 0), {});
  text.Draw(centred, {10, 5, 60, 30}, "解け", font, Rgb(0, 0, 0), {.centred = true});
  EXPECT_GT(InkIn(left, white, 10, 5, 70, 35), 20);
  EXPECT_EQ(InkIn(left, white, 0, 0, 80, 40), InkIn(left, white, 10, 5, 70, 35));
  // Centred, the ink starts further right: two 12-pixel letters in 60.
  auto firstInkColumn = [&](const Image& p) {
    for (int x = 0; x < 80; ++x)
      if (InkIn(p, white, x, 0, x + 1, 40) > 0) return x;
    return -1;
  };
  EXPECT_LE(firstInkColumn(left), 12);
  EXPECT_GE(firstInkColumn(centred), 25);

  // Lines break at "\r\n" and where the box ends; a tiny box clips.
  Image lines(80, 60, white);
  text.Draw(lines, {0, 0, 80, 60}, "ab\r\ncd", font, Rgb(0, 0, 0), {});
  Image wrapped(80, 60, white);
  text.Draw(wrapped, {0, 0, 30, 60}, "abc def", font, Rgb(0, 0, 0), {});
  for (const Image* p : {&lines, &wrapped}) {
    EXPECT_GT(InkIn(*p, white, 0, 0, 80, 14), 0);
    EXPECT_GT(InkIn(*p, white, 0, 14, 80, 28), 0);
  }
  Image clipped(80, 40, white);
  text.Draw(clipped, {5, 5, 4, 4}, "解け", font, Rgb(0, 0, 0), {});
  EXPECT_EQ(InkIn(clipped, white, 0, 0, 80, 40), InkIn(clipped, white, 5, 5, 9, 9));
}

// The main window as the demo writes it: the buttons' faces, the status
// line's text and, where no control lies, the board copy as drawn.
TEST(FormComposer, TheMainWindowShowsItsControlsAndTheBoardCopy) {
  SimulatedRun run;
  ASSERT_TRUE(run.Start());
  run.Advance(1500);
  const toolkit::Form& form = *run.program->Main().form;
  const Image window = run.platform.ClientPicture(form);
  ASSERT_EQ(window.Width(), form.ClientWidth());
  ASSERT_EQ(window.Height(), form.ClientHeight());
  const toolkit::Rect solve = run.program->Main().solveButton->Place();
  EXPECT_EQ(window.Sample(solve.left, solve.top), toolkit::kHighlightColour);
  const toolkit::Rect status = run.program->Main().statusLine->Place();
  const Colour statusGround = run.program->Main().statusLine->BackColour();
  EXPECT_GT(InkIn(window, statusGround, status.left, status.top, status.left + status.width,
                  status.top + status.height),
            30);
  const Image& drawing = form.Drawing().Pixels();
  // (The program sizes its window to the capture; the drawing may reach beyond.)
  for (const auto& [x, y] :
       {std::pair{300, 200}, std::pair{window.Width() - 20, window.Height() - 20}})
    EXPECT_EQ(window.Sample(x, y), drawing.Sample(x, y)) << x << ", " << y;
}

}  // namespace
}  // namespace quibra
