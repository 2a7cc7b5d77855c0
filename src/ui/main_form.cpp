#include "ui/main_form.h"

#include "ui/pictures.h"

namespace quibra {

using toolkit::ControlKind;
using toolkit::Rect;

namespace {

// The controls in stacking order, lowest first: labels, images and the shape
// lie below the buttons and the check box; Image1 above Label3; Command1 and
// BtnOption above BtnCalc.
struct ControlPlace {
  const char* name;
  ControlKind kind;
  Rect rect;
};
constexpr ControlPlace kPlaces[] = {
    {"Label3", ControlKind::Label, {0, 0, 73, 41}},
    {"Label1", ControlKind::Label, {8, 48, 177, 17}},
    {"Shape1", ControlKind::CircleShape, {80, 72, 14, 14}},
    {"ImgNull", ControlKind::ImageBox, {88, 104, 17, 9}},
    {"ImgQ", ControlKind::ImageBox, {184, 152, 13, 13}},
    {"ImgM", ControlKind::ImageBox, {240, 104, 14, 15}},
    {"ImgF", ControlKind::ImageBox, {160, 112, 22, 22}},
    {"Image1", ControlKind::ImageBox, {23, 0, 23, 23}},
    {"TxtAllMine", ControlKind::TextBox, {192, 32, 49, 25}},
    {"Picture1", ControlKind::PictureBox, {-272, -488, 217, 97}},
    {"BtnCalc", ControlKind::Button, {72, 0, 225, 41}},
    {"Command1", ControlKind::Button, {72, 0, 49, 25}},
    {"BtnOption", ControlKind::PictureButton, {224, 0, 41, 41}},
    {"Check1", ControlKind::CheckBox, {232, 40, 65, 17}},
    // Exact mode's label, last so that every earlier control keeps its place
    // in the order; it overlaps none of them.
    {"LblNext", ControlKind::Label, {304, 48, 140, 17}},
};

}  // namespace

MainForm BuildMainForm(toolkit::Platform& platform) {
  toolkit::FormStyle style;
  style.title = kMainTitle;
  style.border = toolkit::Border::Sizable;
  style.maxButton = false;
  style.clientWidth = kMainClientWidth;
  style.clientHeight = kMainClientHeight;
  style.left = 1;
  style.top = 26;
  style.icon = &WindowIcon();
  MainForm m;
  m.form = std::make_unique<toolkit::Form>(platform, "Form1", style);
  toolkit::Form& f = *m.form;
  for (const ControlPlace& place : kPlaces) f.Add(place.kind, place.name, place.rect);
  m.btnOption = &f["BtnOption"];
  m.check1 = &f["Check1"];
  m.command1 = &f["Command1"];
  m.btnCalc = &f["BtnCalc"];
  m.txtAllMine = &f["TxtAllMine"];
  m.picture1 = &f["Picture1"];
  m.shape1 = &f["Shape1"];
  m.imgNull = &f["ImgNull"];
  m.imgQ = &f["ImgQ"];
  m.imgM = &f["ImgM"];
  m.imgF = &f["ImgF"];
  m.image1 = &f["Image1"];
  m.label3 = &f["Label3"];
  m.label1 = &f["Label1"];
  m.nextLabel = &f["LblNext"];

  m.btnOption->SetPicture(ToolsPicture());
  m.check1->SetText("Auto");
  m.check1->SetValue(1);
  m.command1->SetText("もっと詳しく");
  m.btnCalc->SetText("解け");
  m.txtAllMine->SetText("99");
  m.txtAllMine->SetVisible(false);
  m.shape1->SetForeColour(Rgb(255, 255, 255));  // the system's window background colour
  m.imgQ->SetPicture(QuestionPicture());
  m.imgQ->SetVisible(false);
  m.imgM->SetPicture(MinePicture());
  m.imgM->SetVisible(false);
  m.imgF->SetPicture(SmilePicture());
  m.imgF->SetVisible(false);
  m.label3->SetText("Label3");
  m.label3->SetBackColour(Rgb(255, 255, 192));
  m.label3->SetForeColour(Rgb(0, 0, 128));
  m.label3->SetCentred(true);
  m.label3->SetFont({"ＭＳ Ｐゴシック", 14.25, 128});
  m.label1->SetText("Label1");
  m.nextLabel->SetVisible(false);  // shown in exact mode only
  m.timer2 = &f.AddTimer("Timer2", 1000, true);
  m.timer1 = &f.AddTimer("Timer1", 100, true);
  return m;
}

void MainForm::ShowStatus(const std::string& text) {
  // One line is 17 pixels high; a second one (what a finding tells) takes 13 more.
  Rect place = label1->Place();
  place.height = text.find("\r\n") == std::string::npos ? 17 : 30;
  label1->Move(place);
  label1->SetText(text);
}

void MainForm::ShowRecommendation(const std::string& text) {
  if (text.empty() && !nextLabel->Visible()) return;
  nextLabel->SetText(text);
  nextLabel->SetVisible(!text.empty());
}

void MainForm::ApplyResize() {
  const int w = form->OuterWidth();
  Rect option = btnOption->Place();
  option.left = w - option.width - 5;
  btnOption->Move(option);
  Rect calc = btnCalc->Place();
  calc.width = w - 10;
  btnCalc->Move(calc);
}

}  // namespace quibra
