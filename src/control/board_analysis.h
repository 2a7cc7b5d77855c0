// The analysis of a picture of the game that every pass and `quibra analyse`
// share: read the cells, deduce (and enumerate), draw the verdicts.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "board/board_state.h"
#include "control/mine_total.h"
#include "image/image.h"
#include "reader/read_board.h"
#include "solver/enumerate.h"
#include "solver/solve_run.h"
#include "toolkit/canvas.h"

namespace quibra {

struct AnalysisSettings {
  bool exact = false;  // exact probabilities and the recommended click
  bool deep = false;   // without exact: the enumeration once more, without its limit
  EnumerateEngine engine = Enumerate;
  // The mine total as typed; empty: the total the game shows.
  std::string mineTotalText;
  int threshold = 10;
  AdviceRules advice = {};
};

// A board seen for the first time: its size and place, fresh grids and an
// empty memory of earlier reads.
void NewBoard(BoardState& board, ReaderMemory& memory, const BoardGeometry& geometry);

struct PictureRead {
  ReadResult read;
  bool isBoard = true;  // enough cells recognised to be the game's board
};

// Reads the picture into the board, taking the cells' classes from
// `classified` where the locator gave them for the board's geometry. A lost
// game leaves the board fresh (all closed, nothing known), as a new game is.
PictureRead ReadPicture(BoardState& board, ReaderMemory& memory, const Image& picture,
                        const ClassifiedCells* classified = nullptr);

// What a solve gives back: the board's solution and what only the window shows.
struct SolveResult {
  Solution solution;
  SolveOutcome outcome = SolveOutcome::Done;  // the last step's
  bool cancelled = false;                     // some step's time warning was cancelled
  bool deepOffered = false;
  std::vector<UndecidedShare> undecidedShares;  // in the order found, every step's
};

// The deduction of the mode, then with `deep` (and not exact) the enumeration
// without limit, on a copy of the board as read with its earlier solution.
SolveResult SolveBoard(const BoardState& board, const AnalysisSettings& settings,
                       const MineTotalChoice& mineTotal, SolveHook& hook);

struct DrawnVerdicts {
  std::string statusLine;  // "確定地雷: …"
  bool finished = false;   // every cell open or a mine: the program starts afresh
};

// The circles of the undecided cells, the outlines of the numbers at fault,
// the boxes and the recommended click's mark on the canvas, for the board
// with its solution.
DrawnVerdicts DrawVerdicts(const BoardState& board, const SolveResult& solved, Canvas& canvas);

struct Analysis {
  PictureRead read;
  // The mine total the solve counted with, and where it came from.
  MineTotalChoice mineTotal;
  // When the picture is the game's board: the solve and what was drawn.
  std::optional<SolveResult> solved;
  DrawnVerdicts drawn;
};

// What the caller shows of a read before the solve starts (its messages, the
// new background, a lost game); false when the read needs no solve.
using ReadPresenter = std::function<bool(const PictureRead&)>;

// The whole analysis of one picture: read, present the read, then, when it is
// the board and the presenter asks for it, solve (the board takes the
// solution) and draw. Nothing is solved or drawn when the picture is not the
// game's board. The picture is not looked at once `present` is called: the
// presenter may take its pixels.
Analysis AnalyseCapture(BoardState& board, ReaderMemory& memory, const Image& picture,
                        const AnalysisSettings& settings, SolveHook& hook, Canvas& canvas,
                        const ReadPresenter& present, const ClassifiedCells* classified = nullptr);

}  // namespace quibra
