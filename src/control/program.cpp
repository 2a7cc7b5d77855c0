#include "control/program.h"

#include "gamelink/capture.h"
#include "reader/read_board.h"
#include "solver/deduce.h"
#include "solver/enumerate.h"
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
      window_(main_, board_),
      link_{board_, desktop_, platform_} {
  toolkit::Form& f = *main_.form;
  f.onLoad = [this] { StartUp(); };
  f.onResize = [this] { main_.ApplyResize(); };
  f.onSurfaceClick = [this] { board_.holdFront = true; };
  f.onUnload = [this] { platform_.EndProgram(); };
  main_.btnCalc->onClick = [this](bool byUser) { OnCalcClick(byUser); };
  main_.check1->onClick = [this](bool byUser) { OnCheck1Click(byUser); };
  main_.command1->onClick = [this](bool byUser) { OnCommand1Click(byUser); };
  main_.btnOption->onClick = [this](bool byUser) { OnOptionClick(byUser); };
  main_.timer2->onTick = [this] { OnTimer2(); };
  main_.timer1->onTick = [this] { OnTimer1(); };
}

void Program::Start() {
  platform_.Show(*main_.form);
}

void Program::StartUp() {
  LocateGame(link_);
  AttachGame(link_);
  board_.slHold = 10;
  startedUp_ = true;
  SolvePass();
}

void Program::Timer2FollowsCheck1() {
  main_.timer2->SetEnabled(main_.check1->Value() == 1);
}

bool Program::CaptureWithRestart() {
  if (!CaptureGame(link_, {*main_.picture1, *main_.form, *main_.label1})) return true;
  if (restartDepth_ >= kMaxWidthRestarts) {
    main_.label1->SetText(kReadFailed);
    restartsGaveUp_ = true;
    return false;
  }
  ++restartDepth_;
  SolvePass();
  --restartDepth_;
  return !restartsGaveUp_;
}

void Program::SolvePass() {
  PassScope scope(passDepth_);
  main_.timer2->SetEnabled(false);
  ResetBoard(board_);
  if (!CaptureWithRestart()) {
    if (restartDepth_ == 0) restartsGaveUp_ = false;
    return;
  }
  desktop_.ShowWindow(main_.form->handle, kShowNormal);
  platform_.DoEvents();
  ReadAndSolve();
  Timer2FollowsCheck1();
}

void Program::ReadAndSolve() {
  int unrecognised = 0;
  ReadBoard(board_, main_.picture1->Picture(), window_, &unrecognised);
  if (!MostCellsRecognised(board_, unrecognised)) {
    // Not the game's board: nothing to solve, nothing to box.
    ResetBoard(board_);
    main_.label1->SetText(kReadFailed);
    return;
  }
  Solve();
  ShowVerdicts();
  main_.form->DrawingChanged();
}

void Program::Solve() {
  FollowOutcome(exactMode_ ? DeduceExact(board_, window_) : Deduce(board_, window_));
}

void Program::FollowOutcome(SolveOutcome outcome) {
  if (outcome == SolveOutcome::Cancelled) main_.check1->SetValue(1);
}

void Program::ShowVerdicts() {
  // Taken first: drawing a finished board resets it, findings and all.
  const SolveFindings findings = board_.findings;
  const BoardGeometry geometry = GeometryOf(board_);
  std::string text = StatusAreaText(DrawMarks(board_, main_.form->Drawing()), findings);
  if (findings.next.Any())
    DrawRecommendedMark(main_.form->Drawing(), geometry, findings.next.col, findings.next.row);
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
  main_.form->SetPointer(toolkit::Pointer::Busy);
  main_.check1->SetValue(0);
  ResetBoard(board_);
  ReadBoard(board_, main_.picture1->Picture(), window_);
  Solve();
  main_.form->SetPointer(toolkit::Pointer::Busy);
  if (!exactMode_) FollowOutcome(Enumerate(board_, window_, 0));
  ShowVerdicts();
  main_.form->DrawingChanged();
  main_.form->SetPointer(toolkit::Pointer::Arrow);
}

void Program::AutoPass() {
  PassScope scope(passDepth_);
  board_.busy = true;
  if (CaptureGame(link_, {*main_.picture1, *main_.form, *main_.label1})) {
    SolvePass();
    restartsGaveUp_ = false;
  }
  main_.form->DrawingChanged();
  // A good capture after a failed one shows the verdicts again, even when no
  // number changed, so that "読み込み失敗" never outlives its cause.
  const bool recovered = link_.lastCaptureOk && main_.label1->Text() == kReadFailed;
  ResetMarks(board_);
  const bool changed = ReadBoard(board_, main_.picture1->Picture(), window_);
  // A recommended cell that is now open was followed, even when no number
  // differs (a 0 whose neighbours were open already): its mark must go.
  const RecommendedClick& next = shownRecommendation_;
  const bool followed = exactMode_ && next.Any() && board_.OnBoard(next.col, next.row) &&
                        board_.revealed(next.col, next.row);
  if (changed || recovered || followed) {
    if (!changed) FindFrontier(board_);  // an unchanged read leaves the frontier unset
    // and the board copy as it was, the old mark on it.
    if (!changed && followed) window_.ShowBackground(main_.picture1->Picture());
    main_.timer2->SetEnabled(false);
    Solve();
    ShowVerdicts();
    main_.form->DrawingChanged();
    Timer2FollowsCheck1();
  }
  if (board_.holdFront)
    desktop_.BringWindowToTop(main_.form->handle);
  else
    FocusGame(link_);
  board_.busy = false;
}

void Program::OptionClick() {
  PassScope scope(passDepth_);
  main_.timer2->SetEnabled(false);
  const bool wasExact = exactMode_;
  ShowOptionDialog(platform_, {*main_.txtAllMine, board_.slHold, *main_.timer2, exactMode_});
  // Exact mode ticked or cleared: the board shown is solved again the new way
  // at once, not only once the game changes.
  if (exactMode_ != wasExact && startedUp_ && !main_.picture1->Picture().Empty()) SolveShown();
  Timer2FollowsCheck1();
}

void Program::SolveShown() {
  ResetBoard(board_);
  ReadAndSolve();
}

// A click by the user while a pass runs is ignored; the passes the behaviour
// itself nests (the "Auto" box set from code) run.
void Program::OnCalcClick(bool byUser) {
  if (byUser && passDepth_ > 0) return;
  SolvePass();
}

void Program::OnCheck1Click(bool byUser) {
  if (byUser && passDepth_ > 0) return;  // the box keeps the user's state
  SolvePass();
  Timer2FollowsCheck1();
}

void Program::OnCommand1Click(bool byUser) {
  if (byUser && passDepth_ > 0) return;
  DeepPass();
}

void Program::OnOptionClick(bool byUser) {
  if (byUser && passDepth_ > 0) return;
  OptionClick();
}

void Program::OnTimer2() {
  if (passDepth_ > 0 || !startedUp_) return;
  AutoPass();
}

void Program::OnTimer1() {
  HoverTick(board_, main_, desktop_);
}

}  // namespace quibra
