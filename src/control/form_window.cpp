/*
 * Carries the requests of the reader and the solver to the main window's controls and to the
 * session, which holds the threshold and the busy flag. Whatever alters the drawing calls
 * DrawingChanged afterwards.
 */
#include "control/form_window.h"

#include "ui/overlay.h"
#include "ui/prob_color.h"

namespace quibra {

void FormWindow::ShowBackground(const Image& picture) {
  main_.form->Drawing().SetBackground(picture);
  main_.form->DrawingChanged();
}
void FormWindow::SetHoverCaption(const std::string& text) {
  main_.hoverLabel->SetText(text);
}
void FormWindow::ShowMessage(const std::string& text) {
  main_.form->Host().MessageBox(text, toolkit::Buttons::Ok);
}
std::string FormWindow::MineTotalText() {
  return main_.mineTotalBox->Text();
}
int FormWindow::Threshold() {
  return session_.threshold;
}
void FormWindow::ShowCounting(bool counting) {
  // While this flag is set, Program::OnHoverTick does not clear holdFront when the game comes to
  // the front.
  session_.busy = counting;
}
void FormWindow::OfferDeepAnalysis(bool offered) {
  main_.deepButton->SetEnabled(offered);
}
bool FormWindow::ConfirmLongRun(const std::string& warning) {
  return main_.form->Host().MessageBox(warning, toolkit::Buttons::OkCancel) == toolkit::Answer::Ok;
}
void FormWindow::LetEventsRun() {
  main_.form->Host().DoEvents();
}
void FormWindow::ShowBusy(bool busy) {
  main_.form->SetPointer(busy ? toolkit::Pointer::Busy : toolkit::Pointer::Arrow);
}
void FormWindow::ShowUndecidedShare(int col, int row, float safeShare) {
  // The geometry is looked up at each call, so the circle follows the board's current place and
  // size.
  quibra::DrawCircleMark(main_.form->Drawing(), GeometryOf(board_), col, row, ProbColor(safeShare));
  main_.form->DrawingChanged();
}

}  // namespace quibra
