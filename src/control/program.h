// The program: the board state, the main window, and the passes that its
// buttons, its "Auto" box and its timers start.
#pragma once

#include "board/board_state.h"
#include "control/board_analysis.h"
#include "control/form_window.h"
#include "control/session.h"
#include "gamelink/capture.h"
#include "gamelink/desktop.h"
#include "gamelink/game_locator.h"
#include "solver/solver_window.h"
#include "toolkit/toolkit.h"
#include "ui/main_form.h"

namespace quibra {

// Restarts of SolvePass for captures whose width fits no board, one inside
// the other, before the chain gives up.
constexpr int kMaxWidthRestarts = 3;

class Program {
 public:
  Program(toolkit::Platform& platform, Desktop& desktop);

  // Creates and shows the main window; its Load runs the start-up.
  void Start();

  BoardState& Board() { return board_; }
  const Session& CurrentSession() const { return session_; }
  const GameLink& Link() const { return link_; }
  MainForm& Main() { return main_; }
  bool StartedUp() const { return startedUp_; }

 private:
  void StartUp();
  void SolvePass();
  void DeepPass();
  void AutoPass();
  void OptionClick();
  // The analysis as the options dialog sets it; `deep` for the deep button.
  AnalysisSettings Settings(bool deep) const;
  OutcomeFollower Follower();
  // The board read solved as the options dialog sets it (each step's outcome
  // followed), then its verdicts drawn and shown.
  void Solve();
  // What follows an enumeration: after a cancelled time warning, the "Auto"
  // box is ticked, which starts a whole pass of its own at once, before the
  // pass that asked draws its verdicts.
  void FollowOutcome(SolveOutcome outcome);
  // The capture shown read and solved again (after a change of mode).
  void SolveShown();
  // Reads the capture shown into the board and solves it; a picture that is
  // not the game's board is refused ("読み込み失敗"), nothing boxed.
  void ReadAndSolve();
  // The status line and any finding shown for the verdicts drawn, and in
  // exact mode the recommended click.
  void ShowVerdicts(const DrawnVerdicts& verdicts);

  // Handlers of the main window.
  void OnSolveClick(bool byUser);
  void OnAutoBoxClick(bool byUser);
  void OnDeepClick(bool byUser);
  void OnOptionsClick(bool byUser);
  void OnAutoTick();
  void OnHoverTick();

  CaptureResult Capture();
  // The capture, with the restart of SolvePass for a width that fits no
  // board. False when the chain of restarts gave up.
  bool CaptureWithRestart();
  void AutoTimerFollowsAutoBox();

  toolkit::Platform& platform_;
  Desktop& desktop_;
  BoardState board_;
  Session session_;
  MainForm main_;
  FormWindow window_;
  GameLink link_;
  int passDepth_ = 0;     // passes under way, nested ones included
  int restartDepth_ = 0;  // SolvePass restarts under way
  bool restartsGaveUp_ = false;
  bool startedUp_ = false;
  bool exactMode_ = false;  // "厳密な確率" in the options dialog
  RecommendedClick shownRecommendation_;
};

}  // namespace quibra
