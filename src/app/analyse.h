// `quibra analyse`: one solve of a picture, as a pass does after its capture.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "app/analyse_options.h"
#include "board/board_state.h"
#include "control/mine_total.h"
#include "image/image.h"
#include "solver/solve_run.h"
#include "toolkit/canvas.h"

namespace quibra {

struct AnalyseResult {
  // The board as read and solved, its findings among them; a finished board
  // too (the program starts afresh after drawing it).
  BoardState board;
  int layout = kLayout98;  // the layout the board was read for
  bool finished = false;
  Canvas canvas;
  bool changed = false;
  std::string status;
  // The line of text of the solve's findings, "" when none.
  std::string note;
  bool deepAnalysisOffered = true;
  std::vector<UndecidedShare> undecidedShares;  // the circles drawn, in order
  MineTotalChoice mineTotal;                    // the total counted with, and whence
  std::vector<std::string> messages;
  // Boards the locator found, when the picture fitted no fixed layout; the
  // larger (then the upper-left) is the one read.
  int boardsFound = 0;
};

// Sizes the board from the picture, resets it, reads it, deduces (and with
// `deep` enumerates without limit; with `exact`, the exact mode's deduction
// instead), and draws the marks. Message box texts are
// collected in order and also written to `messageLog` when given, as are the
// timing lines. Returns false with a reason for a picture that gives no usable
// board. The picture, once read, becomes the canvas's background: pass it
// with std::move where it is not needed after, and it is not copied.
bool AnalysePicture(Image picture, const AnalyseOptions& options, AnalyseResult& result,
                    std::string& error, std::ostream* messageLog = nullptr);

// The analyse result as one JSON object; `exact` adds the recommended click.
std::string AnalyseJson(const AnalyseResult& result, bool exact = false);

// The whole subcommand: arguments after "analyse"; returns the exit code
// (0 done, 2 refused input, 1 a result that could not be written).
int RunAnalyse(const std::vector<std::string_view>& args, std::ostream& out, std::ostream& err);

}  // namespace quibra
