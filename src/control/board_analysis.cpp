#include "control/board_analysis.h"

#include "reader/read_board.h"
#include "solver/deduce.h"
#include "ui/overlay.h"

namespace quibra {

PictureRead ReadPicture(BoardState& b, const Image& picture, ReaderWindow& window) {
  PictureRead read;
  read.changed = ReadBoard(b, picture, window, &read.unrecognised);
  read.isBoard = MostCellsRecognised(b, read.unrecognised);
  return read;
}

void SolveBoard(BoardState& b, SolverWindow& window, const AnalysisSettings& settings,
                const OutcomeFollower& follow) {
  const SolveOutcome outcome =
      settings.exact ? DeduceExact(b, window) : Deduce(b, window, settings.engine);
  if (follow) follow(outcome);
  if (!settings.deep || settings.exact) return;
  window.ShowBusy(true);
  const SolveOutcome deep = settings.engine(b, window, 0);
  if (follow) follow(deep);
}

DrawnVerdicts DrawVerdicts(BoardState& b, Canvas& canvas) {
  // Taken first: drawing a finished board resets it, findings and all.
  DrawnVerdicts drawn;
  drawn.findings = b.findings;
  if (BoardFinished(b)) drawn.finishedBoard = b;
  const BoardGeometry geometry = GeometryOf(b);
  drawn.statusLine = DrawMarks(b, canvas);
  if (drawn.findings.next.Any())
    DrawRecommendedMark(canvas, geometry, drawn.findings.next.col, drawn.findings.next.row);
  return drawn;
}

std::optional<DrawnVerdicts> AnalyseCapture(BoardState& b, const Image& picture,
                                            ReaderWindow& reader, SolverWindow& solver,
                                            Canvas& canvas, const AnalysisSettings& settings,
                                            PictureRead& read, const OutcomeFollower& follow) {
  read = ReadPicture(b, picture, reader);
  if (!read.isBoard) return std::nullopt;
  SolveBoard(b, solver, settings, follow);
  return DrawVerdicts(b, canvas);
}

}  // namespace quibra
