#include "ui/main_form.h"

#include <algorithm>
#include <cmath>

#include "common/titles.h"
#include "ui/pictures.h"

namespace quibra {

using toolkit::ControlKind;
using toolkit::Rect;

namespace {

// The one table that ties each role to its place, size and caption, in
// stacking order, lowest first: labels, images and the shape lie below the
// buttons and the check box; the hover picture above the hover label; the
// deep and options buttons above the solve button.
struct ControlPlace {
  toolkit::Control* MainForm::*role;
  const char* name;
  ControlKind kind;
  Rect rect;
  const char* caption;
};
constexpr ControlPlace kPlaces[] = {
    {&MainForm::hoverLabel, "hoverLabel", ControlKind::Label, {0, 0, 73, 41}, ""},
    {&MainForm::statusLine, "statusLine", ControlKind::Label, {8, 48, 296, 17}, "Label1"},
    {&MainForm::hoverCircle, "hoverCircle", ControlKind::CircleShape, {80, 72, 14, 14}, ""},
    {&MainForm::blankPicture, "blankPicture", ControlKind::ImageBox, {88, 104, 17, 9}, ""},
    {&MainForm::questionPicture, "questionPicture", ControlKind::ImageBox, {184, 152, 13, 13}, ""},
    {&MainForm::minePicture, "minePicture", ControlKind::ImageBox, {240, 104, 14, 15}, ""},
    {&MainForm::smilePicture, "smilePicture", ControlKind::ImageBox, {160, 112, 22, 22}, ""},
    {&MainForm::hoverPicture, "hoverPicture", ControlKind::ImageBox, {23, 0, 23, 23}, ""},
    {&MainForm::solveButton, "solveButton", ControlKind::Button, {72, 0, 225, 41}, "解け"},
    {&MainForm::deepButton, "deepButton", ControlKind::Button, {72, 0, 81, 25}, "もっと詳しく"},
    {&MainForm::optionsButton, "optionsButton", ControlKind::PictureButton, {224, 0, 41, 41}, ""},
    {&MainForm::autoBox, "autoBox", ControlKind::CheckBox, {232, 40, 65, 17}, "Auto"},
    // Exact mode's line, last so that every earlier control keeps its place
    // in the order; it overlaps none of them.
    {&MainForm::recommendationLine,
     "recommendationLine",
     ControlKind::Label,
     {304, 48, 140, 17},
     ""},
};

}  // namespace

MainForm BuildMainForm(toolkit::Platform& platform) {
  toolkit::FormStyle style;
  style.title = kProgramTitle;
  style.border = toolkit::Border::Sizable;
  style.maxButton = false;
  style.clientWidth = kMainClientWidth;
  style.clientHeight = kMainClientHeight;
  style.left = 1;
  style.top = 26;
  style.icon = &WindowIcon();
  MainForm m;
  m.form = std::make_unique<toolkit::Form>(platform, "mainWindow", style);
  for (const ControlPlace& place : kPlaces) {
    toolkit::Control& control = m.form->Add(place.kind, place.name, place.rect);
    control.SetText(place.caption);
    m.*place.role = &control;
  }

  m.optionsButton->SetPicture(ToolsPicture());
  m.autoBox->SetValue(1);
  m.hoverCircle->SetForeColour(Rgb(255, 255, 255));  // the system's window background colour
  m.hoverCircle->SetInDrawing(true);                 // around a cell of the board copy
  m.questionPicture->SetPicture(QuestionPicture());
  m.questionPicture->SetVisible(false);
  m.minePicture->SetPicture(MinePicture());
  m.minePicture->SetVisible(false);
  m.smilePicture->SetPicture(SmilePicture());
  m.smilePicture->SetVisible(false);
  m.hoverLabel->SetBackColour(Rgb(255, 255, 192));
  m.hoverLabel->SetForeColour(Rgb(0, 0, 128));
  m.hoverLabel->SetCentred(true);
  m.hoverLabel->SetFont({"ＭＳ Ｐゴシック", 14.25, 128});
  m.recommendationLine->SetVisible(false);  // shown in exact mode only
  m.autoTimer = &m.form->AddTimer("autoTimer", 1000, true);
  m.hoverTimer = &m.form->AddTimer("hoverTimer", 100, true);
  return m;
}

void MainForm::ShowStatus(const std::string& text) {
  // One line is 17 pixels high; a second one (what a finding tells) takes 13 more.
  Rect place = statusLine->Place();
  place.height = text.find("\r\n") == std::string::npos ? 17 : 30;
  statusLine->Move(place);
  statusLine->SetText(text);
}

void MainForm::ShowRecommendation(const std::string& text) {
  if (text.empty() && !recommendationLine->Visible()) return;
  recommendationLine->SetText(text);
  recommendationLine->SetVisible(!text.empty());
}

void MainForm::FitToCapture(int width, int height) {
  // The client area holds the whole picture, whatever the frame's size at the
  // screen's scaling.
  // At display scaling the controls are larger than the picture's own
  // pixels: the window is then as wide as the layout was at 100 % over that
  // picture, so that no control is cut more than it was there.
  int layoutRight = 0;
  for (const auto& control : form->Controls())
    if (!control->InDrawing() && control.get() != solveButton && control.get() != optionsButton)
      layoutRight = std::max(layoutRight, control->Place().left + control->Place().width);
  const int scaledLayout =
      static_cast<int>(std::lround(std::min(width, layoutRight) * form->LayoutScale()));
  const toolkit::Border border = form->Style().border;
  form->SetOuterSize(std::max(width, scaledLayout) + form->Host().FrameWidth(border),
                     height + form->Host().FrameHeight(border));
}

void MainForm::ApplyResize() {
  // The window's width in the layout's units: at display scaling the
  // buttons are larger, so fewer of those units fit.
  const int w = form->LayoutOuterWidth();
  Rect option = optionsButton->Place();
  option.left = w - option.width - 5;
  optionsButton->Move(option);
  Rect calc = solveButton->Place();
  calc.width = w - 10;
  solveButton->Move(calc);
}

}  // namespace quibra
