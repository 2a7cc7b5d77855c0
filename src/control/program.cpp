#include "control/program.h"

#include "gamelink/capture.h"
#include "reader/read_board.h"
#include "ui/hover_inspector.h"
#include "ui/option_dialog.h"
#include "ui/overlay.h"

namespace quibra {
namespace {

// Counts a pass as under way for its whole length, whatever way it ends.
class PassScope {
 public:
  explicit PassScope(int& depth) : depth_(depth) { ++depth_; }
  ~PassScope() { --depth_; }
  PassScope(const PassScope&) = delete;
  PassScope& operator=(const PassScope&) = delete;

 private:
  int& depth_;
};

}  // namespace

Program::Program(toolkit::Platform& platform, Desktop& desktop)
    : platform_(platform),
      desktop_(desktop),
      main_(BuildMainForm(platform)),
      window_(main_, board_, session_),
      link_{board_, desktop_, platform_} {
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
  AttachGame(link_);
  session_.threshold = 10;
  startedUp_ = true;
  SolvePass();
}

void Program::AutoTimerFollowsAutoBox() {
  main_.autoTimer->SetEnabled(main_.autoBox->Value() == 1);
}

CaptureResult Program::Capture() {
  return CaptureGame(link_, {*main_.captureBox, *main_.form, *main_.statusLine});
}

bool Program::CaptureWithRestart() {
  // A failed capture goes on with the picture shown before, as a taken one does.
  if (Capture() != CaptureResult::WidthMisfits) return true;
  if (restartDepth_ >= kMaxWidthRestarts) {
    main_.statusLine->SetText(kReadFailed);
    restartsGaveUp_ = true;
    return false;
  }
  ++restartDepth_;
  SolvePass();
  --restartDepth_;
  const bool goOn = !restartsGaveUp_;
  if (restartDepth_ == 0) restartsGaveUp_ = false;  // the chain ends here
  return goOn;
}

void Program::SolvePass() {
  PassScope scope(passDepth_);
  main_.autoTimer->SetEnabled(false);
  ResetBoard(board_);
  if (!CaptureWithRestart()) return;
  desktop_.ShowWindow(main_.form->handle, kShowNormal);
  platform_.DoEvents();
  ReadAndSolve();
  AutoTimerFollowsAutoBox();
}

void Program::ReadAndSolve() {
  PictureRead read;
  const std::optional<DrawnVerdicts> verdicts =
      AnalyseCapture(board_, main_.captureBox->Picture(), window_, window_, main_.form->Drawing(),
                     Settings(false), read, Follower());
  if (!verdicts) {
    // Not the game's board: nothing to solve, nothing to box.
    ResetBoard(board_);
    main_.statusLine->SetText(kReadFailed);
    return;
  }
  ShowVerdicts(*verdicts);
  main_.form->DrawingChanged();
}

AnalysisSettings Program::Settings(bool deep) const {
  return {exactMode_, deep, Enumerate};
}

OutcomeFollower Program::Follower() {
  return [this](SolveOutcome outcome) { FollowOutcome(outcome); };
}

void Program::Solve() {
  SolveBoard(board_, window_, Settings(false), Follower());
  ShowVerdicts(DrawVerdicts(board_, main_.form->Drawing()));
}

void Program::FollowOutcome(SolveOutcome outcome) {
  if (outcome == SolveOutcome::Cancelled) main_.autoBox->SetValue(1);
}

void Program::ShowVerdicts(const DrawnVerdicts& verdicts) {
  const SolveFindings& findings = verdicts.findings;
  std::string text = StatusAreaText(verdicts.statusLine, findings);
  main_.ShowRecommendation(RecommendedClickText(findings.next));
  shownRecommendation_ = findings.next;
  if (link_.clipboardNotRestored && FindingsText(findings).empty()) {
    text += "\r\n" + std::string(kClipboardNotRestored);
    link_.clipboardNotRestored = false;
  }
  main_.ShowStatus(text);
}

void Program::DeepPass() {
  PassScope scope(passDepth_);
  window_.ShowBusy(true);
  main_.autoBox->SetValue(0);
  ResetBoard(board_);
  ReadPicture(board_, main_.captureBox->Picture(), window_);
  SolveBoard(board_, window_, Settings(true), Follower());
  ShowVerdicts(DrawVerdicts(board_, main_.form->Drawing()));
  main_.form->DrawingChanged();
  window_.ShowBusy(false);
}

void Program::AutoPass() {
  PassScope scope(passDepth_);
  session_.busy = true;
  // A width that fits no board: a whole pass, with its restarts, instead.
  if (Capture() == CaptureResult::WidthMisfits) SolvePass();
  main_.form->DrawingChanged();
  // A good capture after a failed one shows the verdicts again, even when no
  // number changed, so that "読み込み失敗" never outlives its cause.
  const bool recovered = link_.lastCaptureOk && main_.statusLine->Text() == kReadFailed;
  ResetMarks(board_);
  const bool changed = ReadPicture(board_, main_.captureBox->Picture(), window_).changed;
  // A recommended cell that is now open was followed, even when no number
  // differs (a 0 whose neighbours were open already): its mark must go.
  const RecommendedClick& next = shownRecommendation_;
  const bool followed = exactMode_ && next.Any() && board_.OnBoard(next.col, next.row) &&
                        board_.revealed(next.col, next.row);
  if (changed || recovered || followed) {
    if (!changed) FindFrontier(board_);  // an unchanged read leaves the frontier unset
    // and the board copy as it was, the old mark on it.
    if (!changed && followed) window_.ShowBackground(main_.captureBox->Picture());
    main_.autoTimer->SetEnabled(false);
    Solve();
    main_.form->DrawingChanged();
    AutoTimerFollowsAutoBox();
  }
  if (session_.holdFront)
    desktop_.BringWindowToTop(main_.form->handle);
  else
    FocusGame(link_);
  session_.busy = false;
}

void Program::OptionClick() {
  PassScope scope(passDepth_);
  main_.autoTimer->SetEnabled(false);
  const bool wasExact = exactMode_;
  ShowOptionDialog(platform_,
                   {*main_.mineTotalBox, session_.threshold, *main_.autoTimer, exactMode_});
  // Exact mode ticked or cleared: the board shown is solved again the new way
  // at once, not only once the game changes.
  if (exactMode_ != wasExact && startedUp_ && !main_.captureBox->Picture().Empty()) SolveShown();
  AutoTimerFollowsAutoBox();
}

void Program::SolveShown() {
  ResetBoard(board_);
  ReadAndSolve();
}

// A click by the user while a pass runs is ignored; the passes the behaviour
// itself nests (the "Auto" box set from code) run.
void Program::OnSolveClick(bool byUser) {
  if (byUser && passDepth_ > 0) return;
  SolvePass();
}

void Program::OnAutoBoxClick(bool byUser) {
  if (byUser && passDepth_ > 0) return;  // the box keeps the user's state
  SolvePass();
  AutoTimerFollowsAutoBox();
}

void Program::OnDeepClick(bool byUser) {
  if (byUser && passDepth_ > 0) return;
  DeepPass();
}

void Program::OnOptionsClick(bool byUser) {
  if (byUser && passDepth_ > 0) return;
  OptionClick();
}

void Program::OnAutoTick() {
  if (passDepth_ > 0 || !startedUp_) return;
  AutoPass();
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
  ShowHover(board_, main_, desktop_, front);
}

}  // namespace quibra
