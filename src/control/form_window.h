// The reader's and the solver's view of the main window.
#pragma once

#include "board/board_state.h"
#include "control/session.h"
#include "reader/reader_window.h"
#include "solver/solver_window.h"
#include "ui/main_form.h"

namespace quibra {

// One object serves both interfaces, so the reader and the solver act on the same window and
// session. It keeps references and owns nothing: the form, the board and the session must outlive
// it.
class FormWindow : public ReaderWindow, public SolverWindow {
 public:
  FormWindow(MainForm& main, const BoardState& board, Session& session)
      : main_(main), board_(board), session_(session) {}

  void ShowBackground(const Image& picture) override;
  void SetHoverCaption(const std::string& text) override;
  void ShowMessage(const std::string& text) override;

  std::string MineTotalText() override;
  int Threshold() override;
  void ShowCounting(bool counting) override;
  void OfferDeepAnalysis(bool offered) override;
  bool ConfirmLongRun(const std::string& warning) override;
  void LetEventsRun() override;
  void ShowBusy(bool busy) override;
  void ShowUndecidedShare(int col, int row, float safeShare) override;

 private:
  MainForm& main_;
  // Read only for its geometry, when a circle is placed.
  const BoardState& board_;
  // Shared state: a change of threshold made elsewhere shows at the next call.
  Session& session_;
};

}  // namespace quibra
