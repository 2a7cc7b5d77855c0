#include "ui/option_dialog.h"

#include <cstdio>

#include "common/number_text.h"

namespace quibra {

using toolkit::ControlKind;

std::string IntervalText(int ms) {
  // Hundredths of milliseconds are all a whole interval can have.
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.2f", ms / 100.0);
  std::string text = buffer;
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

void ShowOptionDialog(toolkit::Platform& platform, OptionSettings settings) {
  toolkit::FormStyle style;
  style.title = kOptionTitle;
  style.border = toolkit::Border::FixedDialog;
  style.maxButton = style.minButton = false;
  style.inTaskbar = false;
  style.clientWidth = 321;
  style.clientHeight = 154;
  style.left = 184;
  style.top = 250;
  toolkit::Form dialog(platform, "FrmOption", style);
  // Tab order: OKButton first (it has the focus), then Text1, Text2, Text3
  // and the exact-mode box.
  toolkit::Control& ok = dialog.Add(ControlKind::Button, "OKButton", {232, 120, 81, 25});
  toolkit::Control& text1 = dialog.Add(ControlKind::TextBox, "Text1", {136, 8, 57, 18});
  toolkit::Control& text2 = dialog.Add(ControlKind::TextBox, "Text2", {136, 56, 57, 18});
  toolkit::Control& text3 = dialog.Add(ControlKind::TextBox, "Text3", {136, 96, 57, 18});
  toolkit::Control& exact = dialog.Add(ControlKind::CheckBox, "ChkExact", {24, 128, 121, 17});
  exact.SetText(kExactCaption);
  dialog.Add(ControlKind::Label, "LblMineNum", {24, 16, 89, 17}).SetText("地雷の数");
  dialog.Add(ControlKind::Line, "Line1", {8, 48, 264, 0});
  dialog.Add(ControlKind::Label, "LblSlAll", {24, 64, 97, 25}).SetText("詳細解析の閾値");
  dialog.Add(ControlKind::Label, "Label1", {24, 104, 89, 25}).SetText("計算間隔");
  ok.SetText("OK");

  dialog.onLoad = [&] {
    text1.SetText(settings.txtAllMine.Text());
    text2.SetText(std::to_string(settings.slHold));
    text3.SetText(IntervalText(settings.timer2.Interval()));
    exact.SetValue(settings.exactProbabilities ? 1 : 0);
  };
  dialog.onUnload = [&] {
    settings.txtAllMine.SetText(text1.Text());
    settings.exactProbabilities = exact.Value() == 1;
    const auto threshold = ParseNumber(text2.Text());
    const double slHold = threshold ? RoundHalfEven(*threshold) : -1;
    if (threshold && slHold >= 0 && slHold <= 32767)
      settings.slHold = static_cast<std::int16_t>(slHold);
    else
      platform.MessageBox(kThresholdRefused, toolkit::Buttons::Ok);
    const auto tenths = ParseNumber(text3.Text());
    const double ms = tenths ? RoundHalfEven(*tenths * 100) : -1;
    if (tenths && ms >= 0 && ms <= 65535)
      settings.timer2.SetInterval(static_cast<int>(ms));
    else
      platform.MessageBox(kIntervalRefused, toolkit::Buttons::Ok);
  };
  ok.onClick = [&](bool) { platform.Close(dialog); };
  platform.ShowModal(dialog);
}

}  // namespace quibra
