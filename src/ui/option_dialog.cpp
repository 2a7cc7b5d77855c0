/*
 * Turns the program's options into an editable modal form and back into an options value. Loading
 * fills the controls from the caller's options, and unloading parses them into a separate copy,
 * which is returned once the modal call ends. The handlers capture locals by reference, so they
 * rely on that call blocking until the form has closed.
 */
#include "ui/option_dialog.h"

#include <cstdio>

#include "common/number_text.h"

namespace quibra {

using toolkit::ControlKind;

std::string IntervalText(int ms) {
  // Hundredths of milliseconds are all a whole interval can have.
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.2f", ms / 100.0);
  // The fixed two decimals guarantee a point, which stops the zero stripping before it reaches the
  // whole part: 1000 gives "10.00", then "10.", then "10"; 0 ends as "0".
  std::string text = buffer;
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

Options ShowOptionDialog(toolkit::Platform& platform, const Options& options) {
  // Starts as a full copy, so a refused field, or an option without a control here, keeps its old
  // value.
  Options saved = options;
  toolkit::FormStyle style;
  style.title = kOptionTitle;
  style.border = toolkit::Border::FixedDialog;
  style.maxButton = style.minButton = false;
  style.inTaskbar = false;
  style.clientWidth = 321;
  style.clientHeight = 180;
  style.left = 184;
  style.top = 250;
  toolkit::Form dialog(platform, "optionsDialog", style);
  // Tab order: the OK button first (it has the focus), then the mine total,
  // the threshold, the interval, the exact-mode box and the capture method.
  toolkit::Control& okButton = dialog.Add(ControlKind::Button, "okButton", {232, 120, 81, 25});
  // The form holds each control through its own pointer, so these references stay valid while
  // later additions grow its list.
  toolkit::Control& mineTotalBox =
      dialog.Add(ControlKind::TextBox, "mineTotalBox", {136, 8, 57, 18});
  toolkit::Control& thresholdBox =
      dialog.Add(ControlKind::TextBox, "thresholdBox", {136, 56, 57, 18});
  toolkit::Control& intervalBox =
      dialog.Add(ControlKind::TextBox, "intervalBox", {136, 96, 57, 18});
  toolkit::Control& exactBox = dialog.Add(ControlKind::CheckBox, "exactBox", {24, 128, 121, 17});
  exactBox.SetText(kExactCaption);
  // The two ways to photograph the game, one of them ticked at a time.
  toolkit::Control& directBox = dialog.Add(ControlKind::CheckBox, "directBox", {104, 154, 57, 17});
  directBox.SetText(kDirectCaption);
  toolkit::Control& clipboardBox =
      dialog.Add(ControlKind::CheckBox, "clipboardBox", {168, 154, 121, 17});
  clipboardBox.SetText(kClipboardCaption);
  dialog.Add(ControlKind::Label, "captureMethodCaption", {24, 156, 73, 17})
      .SetText(kCaptureMethodCaption);
  dialog.Add(ControlKind::Label, "mineTotalCaption", {24, 16, 89, 17}).SetText("地雷の数");
  dialog.Add(ControlKind::Line, "divider", {8, 48, 264, 0});
  dialog.Add(ControlKind::Label, "thresholdCaption", {24, 64, 97, 25}).SetText("詳細解析の閾値");
  dialog.Add(ControlKind::Label, "intervalCaption", {24, 104, 89, 25}).SetText("計算間隔");
  okButton.SetText("OK");

  dialog.onLoad = [&] {
    mineTotalBox.SetText(options.mineTotalText);
    thresholdBox.SetText(std::to_string(options.threshold));
    intervalBox.SetText(IntervalText(options.autoIntervalMs));
    exactBox.SetValue(options.exact ? 1 : 0);
    const bool byClipboard = options.captureMethod == CaptureMethod::Clipboard;
    directBox.SetValue(byClipboard ? 0 : 1);
    clipboardBox.SetValue(byClipboard ? 1 : 0);
  };
  // Setting the partner from code runs its handler with byUser false, which ends the exchange
  // there. Unticking the ticked box ticks the other, so one method stays chosen.
  directBox.onClick = [&](bool byUser) {
    if (byUser) clipboardBox.SetValue(directBox.Value() == 1 ? 0 : 1);
  };
  clipboardBox.onClick = [&](bool byUser) {
    if (byUser) directBox.SetValue(clipboardBox.Value() == 1 ? 0 : 1);
  };
  dialog.onUnload = [&] {
    saved.mineTotalText = mineTotalBox.Text();
    saved.exact = exactBox.Value() == 1;
    saved.captureMethod =
        clipboardBox.Value() == 1 ? CaptureMethod::Clipboard : CaptureMethod::Direct;
    const auto threshold = ParseNumber(thresholdBox.Text());
    // Text that doesn't parse becomes -1. The range is tested after rounding and before the cast,
    // so the value fits 16 bits.
    const double rounded = threshold ? RoundHalfEven(*threshold) : -1;
    if (threshold && rounded >= 0 && rounded <= 32767)
      saved.threshold = static_cast<std::int16_t>(rounded);
    else
      platform.MessageBox(kThresholdRefused, toolkit::Buttons::Ok);
    const auto tenths = ParseNumber(intervalBox.Text());
    // Undoes the division in IntervalText: "2.5" becomes 250 ms. A refusal only shows its message;
    // the handler returns nothing that could keep the form open.
    const double ms = tenths ? RoundHalfEven(*tenths * 100) : -1;
    if (tenths && ms >= 0 && ms <= 65535)
      saved.autoIntervalMs = static_cast<int>(ms);
    else
      platform.MessageBox(kIntervalRefused, toolkit::Buttons::Ok);
  };
  okButton.onClick = [&](bool) { platform.Close(dialog); };
  platform.ShowModal(dialog);
  return saved;
}

}  // namespace quibra
