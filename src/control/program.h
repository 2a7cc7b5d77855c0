// The program: the board, the settings, the main window, and the passes that
// its buttons, its "Auto" box and its timers start.
#pragma once

#include "board/board_state.h"
#include "control/board_analysis.h"
#include "control/session.h"
#include "gamelink/capture.h"
#include "gamelink/desktop.h"
#include "gamelink/game_locator.h"
#include "gamelink/link_hook.h"
#include "solver/solve_run.h"
#include "toolkit/toolkit.h"
#include "ui/main_form.h"
#include "ui/options.h"

namespace quibra {

// Restarts of the solve pass for captures whose width fits no board, one
// inside the other, before the chain gives up.
constexpr int kMaxWidthRestarts = 3;

class Program : private SolveHook, private LinkHook {
 public:
  Program(toolkit::Platform& platform, Desktop& desktop);

  // Creates and shows the main window; its Load runs the start-up.
  void Start();

  const BoardState& Board() const { return board_; }
  const Options& CurrentOptions() const { return options_; }
  // The first-click rule of the game being played and how the recommended
  // click guesses: the classic game's and the default, but for a simulation
  // that measures others.
  void SimulateAdvice(AdviceRules advice) { advice_ = advice; }
  const Session& CurrentSession() const { return session_; }
  const GameLink& Link() const { return link_; }
  MainForm& Main() { return main_; }
  bool StartedUp() const { return startedUp_; }

 private:
  enum class PassKind {
    Solve,    // "解け", start-up, the "Auto" box: a fresh capture, read and solved
    Auto,     // the automatic tick: a fresh capture, solved when the game changed
    Deep,     // "もっと詳しく": the capture shown, enumerated without limit
    Reshow,   // a change of mode: the capture shown, solved the new way
    Options,  // the options dialog, which may ask for a Reshow
  };

  void StartUp();
  // Every pass: counted as under way for its whole length; a pass that a
  // cancelled time warning asked for runs once the outermost pass is over.
  void RunPass(PassKind kind);
  void SolvePass();
  void AutoPass();
  void DeepPass();
  void OptionClick();
  // The capture shown read, then, when it is the board and the kind of pass
  // solves it, solved, drawn and shown. A picture that is not the game's
  // board is refused ("読み込み失敗"), nothing boxed.
  void AnalyseShown(PassKind kind);
  // What a read shows before the solve: its messages, the hover caption of a
  // lost game, the capture as the new background when a number changed.
  void PresentRead(const PictureRead& read);
  // Whether an automatic pass solves what it read: a number changed, the
  // capture recovered from a failed one, or the recommended cell was opened.
  bool AutoPassSolves(const PictureRead& read, bool recovered, const RecommendedClick& shown);
  // The verdicts drawn and solved shown: the deep button, the status area,
  // the recommended click; a finished board starts afresh.
  void ShowSolved(const SolveResult& solved, const DrawnVerdicts& drawn,
                  const std::string& totalNote);
  void ShowBackground();
  void ShowReadFailed();
  AnalysisSettings Settings(bool deep) const;

  // Handlers of the main window.
  void OnSolveClick(bool byUser);
  void OnAutoBoxClick(bool byUser);
  void OnDeepClick(bool byUser);
  void OnOptionsClick(bool byUser);
  void OnAutoTick();
  void OnHoverTick();

  CaptureResult Capture();
  // The capture, with the restart of the solve pass for a width that fits no
  // board. False when the chain of restarts gave up.
  bool CaptureWithRestart();
  void AutoTimerFollowsAutoBox();

  // SolveHook: the busy pointer and flag, the time warnings, events.
  void Progress(SolveProgress progress) override;
  bool ConfirmLongRun(const std::string& warning) override;
  void Pace() override;

  // LinkHook: the clock, the waits and the questions of finding the game.
  std::int64_t NowMs() override;
  void Wait(int ms) override;
  bool AskToStartGame() override;
  std::optional<std::string> AskGamePath() override;
  void Tell(const std::string& text) override;
  [[noreturn]] void EndProgram(const std::string& why) override;

  toolkit::Platform& platform_;
  Desktop& desktop_;
  Options options_;
  AdviceRules advice_;
  BoardState board_;
  ReaderMemory readerMemory_;
  Session session_;
  MainForm main_;
  GameLink link_;
  int passDepth_ = 0;     // passes under way, nested ones included
  int restartDepth_ = 0;  // solve-pass restarts under way
  bool restartsGaveUp_ = false;
  bool startedUp_ = false;
  bool autoPassAsked_ = false;  // a cancelled time warning ticks "Auto" after the pass
  RecommendedClick shownRecommendation_;
};

}  // namespace quibra
