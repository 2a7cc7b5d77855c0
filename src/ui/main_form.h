// The main window Form1: its controls, their places and the resize handling.
#pragma once

#include <memory>
#include <string>

#include "toolkit/toolkit.h"

namespace quibra {

inline constexpr const char* kMainTitle = "Quibra Ver1.00";
inline constexpr int kMainClientWidth = 584;
inline constexpr int kMainClientHeight = 435;

struct MainForm {
  std::unique_ptr<toolkit::Form> form;
  toolkit::Control *btnOption, *check1, *command1, *btnCalc, *txtAllMine, *picture1, *shape1,
      *imgNull, *imgQ, *imgM, *imgF, *image1, *label3, *label1;
  // Exact mode's recommended click, beside the status line; hidden otherwise.
  toolkit::Control* nextLabel;
  toolkit::Timer *timer1, *timer2;

  // Keeps BtnOption at the right edge and BtnCalc as wide as the window.
  void ApplyResize();
  // The status area's text; Label1 takes a second line only when the text
  // has one, so that it hides no more of the board copy than it must.
  void ShowStatus(const std::string& text);
  // The recommended click's text; an empty one hides the label.
  void ShowRecommendation(const std::string& text);
};

// Form1 with every control at its place and with its properties at start.
MainForm BuildMainForm(toolkit::Platform& platform);

}  // namespace quibra
