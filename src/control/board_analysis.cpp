#include "control/board_analysis.h"

#include "solver/deduce.h"
#include "ui/overlay.h"

namespace quibra {

void NewBoard(BoardState& b, ReaderMemory& memory, const BoardGeometry& geometry) {
  ApplyGeometry(b, geometry);
  ResetBoard(b, memory);
}

PictureRead ReadPicture(BoardState& b, ReaderMemory& memory, const Image& picture,
                        const ClassifiedCells* classified) {
  PictureRead read;
  read.read = ReadBoard(b, memory, picture, classified);
  if (read.read.lost) ResetBoard(b, memory);
  if (read.read.newGame) {
    // A new game: nothing of the old one is kept (the numbers of cells closed
    // again among them), and the fresh board is a change to show.
    ResetBoard(b, memory);
    read.read = ReadBoard(b, memory, picture, classified);
    read.read.newGame = read.read.changed = true;
  }
  read.isBoard = MostCellsRecognised(b, read.read.unrecognised) && !read.read.windowOver;
  return read;
}

SolveResult SolveBoard(const BoardState& board, const AnalysisSettings& settings,
                       const MineTotalChoice& mineTotal, SolveHook& hook) {
  // This pass's values only: a probability never depends on the passes
  // before it (a skipped list's cells have none, as after a fresh start).
  BoardState b = board;
  b.mineProb = Grid<float>(b.Cols(), b.Rows(), kNoProb);
  SolveRun run{{mineTotal.total, settings.threshold}, hook, false, {}};
  run.settings.advice = settings.advice;
  run.settings.mineTotalSlack = mineTotal.slack;
  SolveResult result;
  const SolveOutcome outcome =
      settings.exact ? DeduceExact(b, run) : Deduce(b, run, settings.engine);
  result.outcome = outcome;
  result.cancelled = outcome == SolveOutcome::Cancelled;
  if (settings.deep && !settings.exact) {
    hook.Progress(SolveProgress::Started);
    result.outcome = settings.engine(b, run, 0);
    result.cancelled = result.cancelled || result.outcome == SolveOutcome::Cancelled;
  }
  result.deepOffered = run.deepOffered;
  result.undecidedShares = std::move(run.undecidedShares);
  result.solution = std::move(static_cast<Solution&>(b));
  return result;
}

DrawnVerdicts DrawVerdicts(const BoardState& b, const SolveResult& solved, Canvas& canvas) {
  // The circles come first and the recommended mark last, so that the later marks are drawn over
  // the earlier ones.
  DrawUndecidedShares(canvas, b.geometry, solved.undecidedShares);
  DrawnVerdicts drawn;
  drawn.statusLine = DrawMarks(b, canvas);
  drawn.finished = BoardFinished(b);
  const RecommendedClick& next = b.findings.next;
  if (next.Any()) DrawRecommendedMark(canvas, b.geometry, next.col, next.row);
  return drawn;
}

Analysis AnalyseCapture(BoardState& b, ReaderMemory& memory, const Image& picture,
                        const AnalysisSettings& settings, SolveHook& hook, Canvas& canvas,
                        const ReadPresenter& present, const ClassifiedCells* classified) {
  Analysis analysis;
  analysis.read = ReadPicture(b, memory, picture, classified);
  // Behind a window, the board's cells in sight are neither shown nor solved.
  if (analysis.read.read.windowOver) return analysis;
  const bool solve = present ? present(analysis.read) : true;
  if (!analysis.read.isBoard || !solve) return analysis;
  analysis.mineTotal =
      ChooseMineTotal(settings.mineTotalText, analysis.read.read, b.Cols(), b.Rows());
  analysis.solved = SolveBoard(b, settings, analysis.mineTotal, hook);
  static_cast<Solution&>(b) = analysis.solved->solution;
  analysis.drawn = DrawVerdicts(b, *analysis.solved, canvas);
  return analysis;
}

}  // namespace quibra
