#include "control/program.h"

#include <cstdlib>

#include "common/titles.h"
#include "control/mine_total.h"
#include "reader/read_board.h"
#include "ui/hover_inspector.h"
#include "ui/option_dialog.h"
#include "ui/overlay.h"

namespace quibra {

Program::Program(toolkit::Platform& platform, Desktop& desktop)
    : platform_(platform),
      desktop_(desktop),
      main_(BuildMainForm(platform)),
      link_{desktop_, *this} {
  toolkit::Form& f = *main_.form;
  f.onLoad = [this] { StartUp(); };
  f.onResize = [this] { main_.ApplyResize(); };
  f.onSurfaceClick = [this] { session_.holdFront = true; };
  f.onUnload = [this] { platform_.EndProgram(); };
  main_.solveButton->onClick = [this](bool byUser) { OnSolveClick(byUser); };
  main_.autoBox->onClick = [this](bool byUser) { OnAutoBoxClick(byUser); };
  main_.deepButton->onClick = [this](bool byUser) { OnDeepClick(byUser); };
  main_.optionsButton->onClick = [this](bool byUser) { OnOptionsClick(byUser); };
  main_.autoTimer->onTick = [this] { OnAutoTick(); };
  main_.hoverTimer->onTick = [this] { OnHoverTick(); };
}

void Program::Start() {
  platform_.Show(*main_.form);
}

void Program::StartUp() {
  LocateGame(link_);
  // Until the first capture finds the board, the layout's fixed place.
  board_.geometry = BoardGeometry::Fixed(link_.layoutVer, board_.Cols(), board_.Rows());
  AttachGame(link_);
  startedUp_ = true;
  RunPass(PassKind::Solve);
}

void Program::RunPass(PassKind kind) {
  ++passDepth_;
  switch (kind) {
    case PassKind::Solve:
      SolvePass();
      break;
    case PassKind::Auto:
      AutoPass();
      break;
    case PassKind::Deep:
      DeepPass();
      break;
    case PassKind::Reshow:
      ResetBoard(board_, readerMemory_);
      AnalyseShown(PassKind::Reshow);
      break;
    case PassKind::Options:
      OptionClick();
      break;
  }
  --passDepth_;
  // Ticking "Auto" from code runs a whole pass of its own: after a cancelled
  // warning, once the pass that asked has drawn its verdicts.
  if (passDepth_ == 0 && autoPassAsked_) {
    autoPassAsked_ = false;
    main_.autoBox->SetValue(1);
  }
}

void Program::AutoTimerFollowsAutoBox() {
  main_.autoTimer->SetEnabled(main_.autoBox->Value() == 1);
}

CaptureResult Program::Capture() {
  GameCapture capture = CaptureGame(link_, options_.captureMethod);
  session_.lastCaptureOk = capture.result != CaptureResult::Failed;
  if (capture.result == CaptureResult::Failed) {
    // The old picture stays, to be read again.
    ShowReadFailed();
    return capture.result;
  }
  session_.capture = std::move(capture.picture);
  session_.classified = std::move(capture.classified);
  main_.FitToCapture(session_.capture.Width(), session_.capture.Height());
  if (capture.result == CaptureResult::WidthMisfits) return capture.result;
  ApplyGeometry(board_, *capture.geometry);
  if (board_.Cols() != readerMemory_.sizedCols || board_.Rows() != readerMemory_.sizedRows)
    ResetBoard(board_, readerMemory_);
  return capture.result;
}

bool Program::CaptureWithRestart() {
  // A failed capture goes on with the picture shown before, as a taken one does.
  if (Capture() != CaptureResult::WidthMisfits) return true;
  if (restartDepth_ >= kMaxWidthRestarts) {
    ShowReadFailed();
    restartsGaveUp_ = true;
    return false;
  }
  ++restartDepth_;
  RunPass(PassKind::Solve);
  --restartDepth_;
  const bool goOn = !restartsGaveUp_;
  if (restartDepth_ == 0) restartsGaveUp_ = false;  // the chain ends here
  return goOn;
}

void Program::SolvePass() {
  main_.autoTimer->SetEnabled(false);
  ResetBoard(board_, readerMemory_);
  if (!CaptureWithRestart()) return;
  desktop_.ShowWindow(main_.form->handle, kShowNormal);
  platform_.DoEvents();
  AnalyseShown(PassKind::Solve);
  AutoTimerFollowsAutoBox();
}

void Program::DeepPass() {
  Progress(SolveProgress::Started);
  main_.autoBox->SetValue(0);
  ResetBoard(board_, readerMemory_);
  AnalyseShown(PassKind::Deep);
  Progress(SolveProgress::Ended);
}

void Program::AutoPass() {
  session_.busy = true;
  // A width that fits no board: a whole pass, with its restarts, instead.
  if (Capture() == CaptureResult::WidthMisfits) RunPass(PassKind::Solve);
  main_.form->DrawingChanged();
  ResetMarks(board_, readerMemory_);
  AnalyseShown(PassKind::Auto);
  if (session_.holdFront)
    desktop_.BringWindowToTop(main_.form->handle);
  else
    FocusGame(link_);
  session_.busy = false;
}

bool Program::AutoPassSolves(const PictureRead& read, bool recovered,
                             const RecommendedClick& shown) {
  const bool changed = read.read.changed;
  // A recommended cell that is now open was followed, even when no number
  // differs (a 0 whose neighbours were open already): its mark must go.
  const bool followed = options_.exact && shown.Any() && board_.OnBoard(shown.col, shown.row) &&
                        board_.revealed(shown.col, shown.row);
  if (!changed && !recovered && !followed) return false;
  if (!changed) FindFrontier(board_);  // an unchanged read leaves the frontier unset
  // and the board copy as it was, the old mark on it.
  if (!changed && followed) ShowBackground();
  main_.autoTimer->SetEnabled(false);
  return true;
}

void Program::AnalyseShown(PassKind kind) {
  // A good capture after a failed one shows the verdicts again, even when no
  // number changed, so that "読み込み失敗" never outlives its cause.
  const bool recovered = session_.lastCaptureOk && session_.readFailedShown;
  const RecommendedClick shown = shownRecommendation_;
  bool solves = true;
  const Analysis analysis = AnalyseCapture(
      board_, readerMemory_, session_.capture, Settings(kind == PassKind::Deep), *this,
      main_.form->Drawing(),
      [&](const PictureRead& read) {
        PresentRead(read);
        if (kind == PassKind::Auto && read.isBoard) solves = AutoPassSolves(read, recovered, shown);
        return solves;
      },
      &session_.classified);
  if (!analysis.read.isBoard) {
    // Not the game's board: nothing to solve, nothing to box.
    ResetBoard(board_, readerMemory_);
    ShowReadFailed();
    return;
  }
  if (!analysis.solved) return;
  ShowSolved(*analysis.solved, analysis.drawn, MineTotalNote(analysis.mineTotal));
  main_.form->DrawingChanged();
  if (kind == PassKind::Auto) AutoTimerFollowsAutoBox();
}

void Program::PresentRead(const PictureRead& read) {
  for (const std::string& message : ReadMessages(read.read))
    main_.form->Host().MessageBox(message, toolkit::Buttons::Ok);
  if (read.read.lost) main_.hoverLabel->SetText(kDeadCaption);
  if (read.read.changed) ShowBackground();
}

void Program::ShowBackground() {
  main_.form->Drawing().SetBackground(session_.capture);
  main_.form->DrawingChanged();
}

void Program::ShowReadFailed() {
  main_.statusLine->SetText(kReadFailed);
  session_.readFailedShown = true;
}

void Program::ShowSolved(const SolveResult& solved, const DrawnVerdicts& drawn,
                         const std::string& totalNote) {
  main_.deepButton->SetEnabled(solved.deepOffered);
  if (solved.cancelled) autoPassAsked_ = true;
  const SolveFindings& findings = board_.findings;
  std::string text = StatusAreaText(drawn.statusLine, findings);
  main_.ShowRecommendation(RecommendedClickText(findings.next));
  shownRecommendation_ = findings.next;
  // A total from the game that is not the usual 99 is said, beside a finding.
  if (!totalNote.empty()) text += (FindingsText(findings).empty() ? "\r\n" : "  ") + totalNote;
  if (link_.clipboardNotRestored && FindingsText(findings).empty()) {
    text += "\r\n" + std::string(kClipboardNotRestored);
    link_.clipboardNotRestored = false;
  }
  main_.ShowStatus(text);
  session_.readFailedShown = false;
  // Every cell open or a mine: the game is over, the next read starts afresh.
  if (drawn.finished) ResetBoard(board_, readerMemory_);
}

AnalysisSettings Program::Settings(bool deep) const {
  return {options_.exact, deep, Enumerate, options_.mineTotalText, options_.threshold, advice_};
}

void Program::OptionClick() {
  main_.autoTimer->SetEnabled(false);
  const bool wasExact = options_.exact;
  options_ = ShowOptionDialog(platform_, options_);
  main_.autoTimer->SetInterval(options_.autoIntervalMs);
  // Exact mode ticked or cleared: the board shown is solved again the new way
  // at once, not only once the game changes.
  if (options_.exact != wasExact && startedUp_ && !session_.capture.Empty())
    RunPass(PassKind::Reshow);
  AutoTimerFollowsAutoBox();
}

void Program::Progress(SolveProgress progress) {
  switch (progress) {
    case SolveProgress::Started:
      main_.form->SetPointer(toolkit::Pointer::Busy);
      break;
    case SolveProgress::Counting:
      session_.busy = true;
      break;
    case SolveProgress::Counted:
      session_.busy = false;
      break;
    case SolveProgress::Ended:
      main_.form->SetPointer(toolkit::Pointer::Arrow);
      break;
  }
}

bool Program::ConfirmLongRun(const std::string& warning) {
  return main_.form->Host().MessageBox(warning, toolkit::Buttons::OkCancel) == toolkit::Answer::Ok;
}

void Program::Pace() {
  main_.form->Host().DoEvents();
}

std::int64_t Program::NowMs() {
  return platform_.NowMs();
}

void Program::Wait(int ms) {
  platform_.Wait(ms);
}

bool Program::AskToStartGame() {
  return platform_.MessageBox(kAskStartGame, toolkit::Buttons::YesNo) == toolkit::Answer::Yes;
}

void Program::Tell(const std::string& text) {
  platform_.MessageBox(text, toolkit::Buttons::Ok);
}

std::optional<std::string> Program::AskGamePath() {
  return platform_.InputBox(kAskGamePath, kProgramTitle);
}

void Program::EndProgram(const std::string& why) {
  if (!why.empty()) platform_.MessageBox(why, toolkit::Buttons::Ok);
  platform_.EndProgram();
  std::abort();  // not reached: the platform ends the program
}

// A click by the user while a pass runs is ignored; a click from code (the
// "Auto" box set by the deep pass) runs its pass inside the one under way.
void Program::OnSolveClick(bool byUser) {
  if (byUser && passDepth_ > 0) return;
  RunPass(PassKind::Solve);
}

void Program::OnAutoBoxClick(bool byUser) {
  if (byUser && passDepth_ > 0) return;  // the box keeps the user's state
  RunPass(PassKind::Solve);
  AutoTimerFollowsAutoBox();
}

void Program::OnDeepClick(bool byUser) {
  if (byUser && passDepth_ > 0) return;
  RunPass(PassKind::Deep);
}

void Program::OnOptionsClick(bool byUser) {
  if (byUser && passDepth_ > 0) return;
  RunPass(PassKind::Options);
}

void Program::OnAutoTick() {
  if (passDepth_ > 0 || !startedUp_) return;
  RunPass(PassKind::Auto);
}

void Program::OnHoverTick() {
  const FrontView front = LookAtFront(desktop_);
  if (front.who == FrontWindow::Game && !session_.busy) session_.holdFront = false;
  if (front.who == FrontWindow::Other) {
    // The user is with another program: no automatic pass meanwhile.
    main_.autoTimer->SetEnabled(false);
    return;
  }
  // With the game, with Quibra, or with no window in front: the automatic
  // pass goes on (and raises the game again).
  AutoTimerFollowsAutoBox();
  if (board_.gameOver) return;
  ShowHover(board_, main_, desktop_, front, link_.gameWindow);
}

}  // namespace quibra
