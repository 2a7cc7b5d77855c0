// The analysis of a picture of the game that every pass and `quibra analyse`
// share: read the cells, deduce (and enumerate), draw the verdicts.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "board/board_state.h"
#include "image/image.h"
#include "reader/reader_window.h"
#include "solver/enumerate.h"
#include "solver/solver_window.h"
#include "toolkit/canvas.h"

namespace quibra {

struct AnalysisSettings {
  bool exact = false;  // exact probabilities and the recommended click
  bool deep = false;   // without exact: the enumeration once more, without its limit
  EnumerateEngine engine = Enumerate;
};

struct PictureRead {
  bool changed = false;  // some number differs from the last read
  int unrecognised = 0;  // cells that match no art of the game
  bool isBoard = true;   // enough cells recognised to be the game's board
};

// Reads the picture into the board (the caller resets what its pass needs).
PictureRead ReadPicture(BoardState& board, const Image& picture, ReaderWindow& window);

// What follows a step of the solve, before the next one runs.
using OutcomeFollower = std::function<void(SolveOutcome)>;

// The deduction of the mode, then with `deep` (and not exact) the enumeration
// without limit, the busy pointer shown for it. `follow`, when given, gets
// each step's outcome as soon as the step ends.
void SolveBoard(BoardState& board, SolverWindow& window, const AnalysisSettings& settings,
                const OutcomeFollower& follow = {});

struct DrawnVerdicts {
  std::string statusLine;  // "確定地雷: …"
  SolveFindings findings;  // as the solve left them (drawing a finished board resets it)
  // A finished board as solved, before drawing reset it.
  std::optional<BoardState> finishedBoard;
};

// The boxes, outlines and circles on the canvas, and the recommended click's
// mark when the solve found one.
DrawnVerdicts DrawVerdicts(BoardState& board, Canvas& canvas);

// The whole analysis of one picture: read, then, when it is the board, solve
// and draw. Nothing when the picture is not the game's board (then nothing is
// solved or drawn; `read` says why).
std::optional<DrawnVerdicts> AnalyseCapture(BoardState& board, const Image& picture,
                                            ReaderWindow& reader, SolverWindow& solver,
                                            Canvas& canvas, const AnalysisSettings& settings,
                                            PictureRead& read, const OutcomeFollower& follow = {});

}  // namespace quibra
