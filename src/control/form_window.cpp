#include "control/form_window.h"

#include "ui/overlay.h"
#include "ui/prob_color.h"

namespace quibra {

void FormWindow::ShowBackground(const Image& picture) {
  main_.form->Drawing().SetBackground(picture);
  main_.form->DrawingChanged();
}
void FormWindow::SetProbLabelCaption(const std::string& text) {
  main_.label3->SetText(text);
}
void FormWindow::ShowMessage(const std::string& text) {
  main_.form->Host().MessageBox(text, toolkit::Buttons::Ok);
}
std::string FormWindow::MineTotalText() {
  return main_.txtAllMine->Text();
}
void FormWindow::SetCommand1Enabled(bool enabled) {
  main_.command1->SetEnabled(enabled);
}
void FormWindow::SetCheck1(int state) {
  main_.check1->SetValue(state);
}
bool FormWindow::AskOkCancel(const std::string& text) {
  return main_.form->Host().MessageBox(text, toolkit::Buttons::OkCancel) == toolkit::Answer::Ok;
}
void FormWindow::DoEvents() {
  main_.form->Host().DoEvents();
}
void FormWindow::ShowBusy(bool busy) {
  main_.form->SetPointer(busy ? toolkit::Pointer::Busy : toolkit::Pointer::Arrow);
}
void FormWindow::DrawCircleMark(int col, int row, float safeShare) {
  quibra::DrawCircleMark(main_.form->Drawing(), GeometryOf(board_), col, row, ProbColor(safeShare));
  main_.form->DrawingChanged();
}

}  // namespace quibra
