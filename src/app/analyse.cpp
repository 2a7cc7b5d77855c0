/*
 * Turns pictures of the game's board into solved boards and reports them as text, JSON or an
 * annotated picture. AnalysePicture settles where the board lies, then gives the picture, the
 * chosen engine and a hook to AnalyseCapture and copies the outcome into an AnalyseResult.
 * AnalyseJson only reads that result. RunAnalyse drives both for one frame or a whole file, and
 * keeps the result of the latest analysis between frames, so that a repeated frame can be answered
 * from it.
 */
#include "app/analyse.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <optional>
#include <ostream>
#include <sstream>

#include "app/exit_codes.h"
#include "app/json_writer.h"
#include "board/geometry.h"
#include "control/board_analysis.h"
#include "control/mine_total.h"
#include "image/image_file.h"
#include "locator/board_locator.h"
#include "solver/enumerate.h"
#include "solver/enumerate_common.h"
#include "solver/solve_run.h"
#include "ui/hover_inspector.h"
#include "ui/overlay.h"
#include "ui/prob_color.h"

namespace quibra {
namespace {

// The main window as the analyse tool stands in for it: message boxes are
// answered at once (OK, or Cancel for the time warnings when asked to) and
// recorded in order.
class AnalyseHook : public SolveHook {
 public:
  // Both references are kept, not copied, so the result and the options must outlive the hook. The
  // log may be null; messages are then only collected.
  AnalyseHook(AnalyseResult& result, const AnalyseOptions& options, std::ostream* log)
      : result_(result), options_(options), log_(log) {}

  // A cancelled warning ends the enumeration; with no game to capture here,
  // no pass follows.
  bool ConfirmLongRun(const std::string& warning) override {
    // Recorded before the answer is given, so a cancelled warning still appears among the
    // messages.
    Record(warning);
    return !options_.cancelWarnings;
  }

  // The list gets the text as it came; only the log line carries the colour suffix, so the
  // messages in the JSON stay unaltered.
  void Record(const std::string& text) {
    result_.messages.push_back(text);
    if (log_) *log_ << text << ColourInHex(text) << '\n';
  }

 private:
  // The reader's message for a colour it does not know is the colour's
  // number (red + 256 green + 65536 blue); the log gives it as #RRGGBB too.
  static std::string ColourInHex(const std::string& text) {
    long value = -1;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be one decimal number within 0..16777215. Text with anything after the
    // digits stops the parse before the end and gets no suffix.
    if (ec != std::errc() || end != text.data() + text.size() || value < 0 || value > 0xFFFFFF)
      return {};
    // The suffix takes 10 characters and the terminating null, which fits in 16. Red is the low
    // byte, so 255 gives " (#FF0000)" and 65280 gives " (#00FF00)".
    char hex[16];
    std::snprintf(hex, sizeof hex, " (#%02lX%02lX%02lX)", value & 0xFF, (value >> 8) & 0xFF,
                  (value >> 16) & 0xFF);
    return hex;
  }

  AnalyseResult& result_;
  const AnalyseOptions& options_;
  std::ostream* log_;
};

// The chosen engine, timed when asked: one line per call on `timingLog`.
EnumerateEngine ChooseEngine(const AnalyseOptions& options, std::ostream* timingLog) {
  // Any name other than "literal" selects the fast engine; no name is refused here.
  EnumerateEngine engine = options.engine == "literal" ? EnumerateEngine(EnumerateLiteral)
                                                       : EnumerateEngine(EnumerateFast);
  if (!options.timing || !timingLog) return engine;
  // The engine and its name are captured by value, so the wrapper does not depend on this
  // function's locals. The log is held as a pointer and must still exist when the engine is
  // called.
  return [engine, name = options.engine, timingLog](BoardState& b, SolveRun& run, int limit) {
    // Counted before the engine runs, because the engine may change the board, and before the
    // clock starts, so the count is not part of the time.
    const std::size_t n = FrontierList(b).size();
    const auto start = std::chrono::steady_clock::now();
    const SolveOutcome outcome = engine(b, run, limit);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    *timingLog << "enumerate n=" << n << " engine=" << name << " seconds=" << took.count() << '\n';
    return outcome;
  };
}

std::string WindowHidesCells(CellPos low, CellPos high) {
  return "the game's board is in the picture, but a window hides cells (" +
         std::to_string(low.col) + ", " + std::to_string(low.row) + ") to (" +
         std::to_string(high.col) + ", " + std::to_string(high.row) + "): nothing read";
}

}  // namespace

// On false, `error` holds the reason, but `result` may already be partly filled, for example with
// boardsFound or messages. Messages are appended, so pass a fresh AnalyseResult for each picture.
bool AnalysePicture(Image picture, const AnalyseOptions& options, AnalyseResult& result,
                    std::string& error, std::ostream* messageLog) {
  // Taken now because the picture's pixels may be moved into the canvas later, while the size is
  // still needed for a blank canvas.
  const int w = picture.Width(), h = picture.Height();
  BoardGeometry geometry;
  ClassifiedCells classified;  // the located board's cells, for the read
  if (options.layoutForced) {
    // Only layout 98 has this width test. By the rule in the message, 158 pixels fit (158 + 4 - 34
    // = 128, eight times 16), while 160 leave 130 and are refused.
    if (options.layout == kLayout98 && !WidthFitsLayout98(w)) {
      error = "a picture " + std::to_string(w) + " pixels wide fits no board in layout 98 (" +
              std::to_string(w) + " + 4 - 34 is not a multiple of 16)";
      return false;
    }
    const BoardSize size = BoardSizeFromImage(w, h);
    if (!BoardSizeSupported(size)) {
      error = "a picture of " + std::to_string(w) + " x " + std::to_string(h) +
              " pixels gives a board of " + std::to_string(size.cols) + " x " +
              std::to_string(size.rows) + " cells, outside 1..30 x 1..24";
      return false;
    }
    geometry = BoardGeometry::Fixed(options.layout, size.cols, size.rows);
    // Asked before the look of the cells, so that a covered board is refused with the hidden cells
    // named and not as a picture without a board.
    if (const auto covered = WindowOverBoard(picture, geometry)) {
      error = WindowHidesCells(covered->first, covered->second);
      return false;
    }
    if (!CellsLookLikeTheGame(picture, geometry)) {
      error = "the cells at the fixed place of layout " + std::to_string(options.layout) +
              " do not look like the game's: no board there";
      return false;
    }
  } else {
    BoardSearch search = FindBoard(picture, {kLayout98, kLayout2000});
    // Stored before the refusals below, so the count is there even when no board could be used.
    // With a forced layout no search is made and it keeps its 0.
    result.boardsFound = search.boardsFound;
    if (!search.geometry) {
      // The reasons are tried in a fixed order and the first that applies is reported: hidden
      // lower rows, then a covering window, then the picture's edge. The general message remains
      // for when none of them holds.
      if (search.unread.hiddenBelow > 0) {
        error =
            "the game's board is in the picture, but its lower rows are hidden (by the "
            "taskbar or another window): nothing read";
        return false;
      }
      if (search.unread.coveredBoards > 0) {
        error = WindowHidesCells(search.unread.covered[0], search.unread.covered[1]);
        return false;
      }
      if (search.unread.cutByEdge > 0) {
        error =
            "the game's board is in the picture, but the picture's edge cuts it off: nothing read";
        return false;
      }
      error = "no board of the game found in the picture (" + std::to_string(w) + " x " +
              std::to_string(h) + " pixels)";
      return false;
    }
    geometry = *search.geometry;
    // The search has already classified the cells, so they are handed on to the read. With a
    // forced layout this stays empty, though its address is passed all the same.
    classified = std::move(search.classified);
  }

  BoardState& b = result.board;
  // A located board can be of layout 2000 without the option saying so, hence the look at how the
  // geometry was found. Otherwise the option's value stands, 98 by default.
  result.layout = geometry.found == GeometryFound::kFixed2000 ? kLayout2000 : options.layout;
  AnalyseHook hook(result, options, messageLog);
  // A new memory for each call, so nothing read from one picture carries over to the next.
  // NewBoard must set up board and memory for the geometry before the capture is analysed.
  ReaderMemory memory;
  NewBoard(b, memory, geometry);
  AnalysisSettings settings{options.exact, options.deep, ChooseEngine(options, messageLog),
                            options.mines, options.limit};
  // The callback may move the picture away, so nothing after this call may use `picture`. An
  // unchanged read leaves a blank canvas of the picture's size.
  const Analysis analysis = AnalyseCapture(
      b, memory, picture, settings, hook, result.canvas,
      [&](const PictureRead& read) {
        for (const std::string& message : ReadMessages(read.read)) hook.Record(message);
        // The read is done with the picture: its pixels become the canvas's.
        if (read.read.changed)
          result.canvas.SetBackground(std::move(picture));
        else
          result.canvas = Canvas(w, h);
        return true;
      },
      &classified);
  result.changed = analysis.read.read.changed;
  // Tested before `solved`, so that a window found during the read is named as the reason, and not
  // the unrecognised cells.
  if (const auto& covered = analysis.read.read.windowOver) {
    error = WindowHidesCells(covered->first, covered->second);
    return false;
  }
  // `solved` may be dereferenced only after this test. The message counts against the whole board:
  // out of 81 cells for 9 x 9.
  if (!analysis.solved) {
    error = std::to_string(analysis.read.read.unrecognised) + " of the " +
            std::to_string(b.Cols() * b.Rows()) +
            " cells at the board's place look like no cell of the game: not a picture of it";
    return false;
  }
  result.deepAnalysisOffered = analysis.solved->deepOffered;
  result.mineTotal = analysis.mineTotal;
  result.undecidedShares = analysis.solved->undecidedShares;
  result.note = FindingsText(b.findings);
  result.status = analysis.drawn.statusLine;
  result.finished = analysis.drawn.finished;
  return true;
}

std::string AnalyseJson(const AnalyseResult& r, bool exact) {
  const BoardState& b = r.board;
  const BoardGeometry& g = b.geometry;
  const SolveFindings& findings = b.findings;
  JsonOut json;
  json << "{\"cols\":" << b.Cols() << ",\"rows\":" << b.Rows() << ",\"layout\":" << r.layout

       << ",\"changed\":" << JsonBool(r.changed) << ",\"gameOver\":" << JsonBool(b.gameOver)
       << ",\"finished\":" << JsonBool(r.finished) << ",\"status\":" << JsonString(r.status)
       << ",\"note\":" << JsonString(r.note)
       << ",\"contradiction\":" << JsonBool(findings.contradiction) << ",\"conflictingNumbers\":[";
  // The lists put the comma before each element but the first, so an empty list comes out as []
  // and no comma trails.
  for (std::size_t i = 0; i < findings.conflictingNumbers.size(); ++i)
    json << (i ? "," : "") << '[' << findings.conflictingNumbers[i].col << ','
         << findings.conflictingNumbers[i].row << ']';
  json << "],\"unchecked\":" << JsonBool(findings.unchecked)
       << ",\"totalFits\":" << JsonBool(!findings.totalMisfit)
       << ",\"enumerationRefused\":" << JsonBool(findings.enumerationRefused)
       << ",\"deepOffered\":" << JsonBool(r.deepAnalysisOffered)
       << ",\"mineTotal\":" << JsonNumber(r.mineTotal.total)
       << ",\"mineTotalFrom\":" << JsonString(MineTotalFromName(r.mineTotal.from));
  // Written only when the total has some slack: total 10 with slack 5 gives 15. A consumer must
  // take a missing key as no slack.
  if (r.mineTotal.slack > 0)
    json << ",\"mineTotalMost\":" << JsonNumber(r.mineTotal.total + r.mineTotal.slack);
  json << ",\"messages\":[";
  for (std::size_t i = 0; i < r.messages.size(); ++i)
    json << (i ? "," : "") << JsonString(r.messages[i]);
  json << "],\"cells\":[";
  bool first = true;
  // Cells go column by column, so (c, r) has the index (c - 1) * rows + r - 1: with 9 rows, cell
  // (2, 1) has index 9. The boxes further down go row by row instead.
  for (int c = 1; c <= b.Cols(); ++c)
    for (int r2 = 1; r2 <= b.Rows(); ++r2) {
      // A cell is formatted in one buffer and appended at once: the cells are
      // nearly all of the text.
      char cell[128];
      // The helpers below do not check for room. Four integers of at most 11 characters, the
      // boolean and the punctuation take up to 57 of the 128, which leaves 71 for the probability.
      char* at = cell;
      // Both helpers hold `at` by reference and move it on, so the order of the calls is the order
      // of the fields.
      const auto put = [&at](std::string_view text) {
        at = std::copy(text.begin(), text.end(), at);
      };
      // The longest int, with its sign, has 11 characters, so a limit of 12 cannot make the
      // conversion fail.
      const auto number = [&at](int value) { at = std::to_chars(at, at + 12, value).ptr; };
      put(first ? "[" : ",[");
      number(c);
      *at++ = ',';
      number(r2);
      *at++ = ',';
      put(JsonBool(b.revealed(c, r2)));
      *at++ = ',';
      number(b.clue(c, r2));
      *at++ = ',';
      number(b.mark(c, r2));
      *at++ = ',';
      at = WriteFixed6(at, b.mineProb(c, r2));
      *at++ = ']';
      json.Append(cell, at);
      first = false;
    }
  // The boxes as the overlay draws them: every marked closed cell, row by row.
  json << "],\"boxes\":[";
  first = true;
  for (int r2 = 1; r2 <= b.Rows(); ++r2)
    for (int c = 1; c <= b.Cols(); ++c) {
      if (b.revealed(c, r2) || b.mark(c, r2) == kMarkUnknown) continue;
      json << (first ? "" : ",") << '[' << c << ',' << r2 << ',' << b.mark(c, r2) << ']';
      first = false;
    }
  json << "],\"circles\":[";
  for (std::size_t i = 0; i < r.undecidedShares.size(); ++i) {
    const UndecidedShare& share = r.undecidedShares[i];
    json << (i ? "," : "") << '[' << share.col << ',' << share.row << ','
         << ProbColor(share.safeShare) << ']';
  }
  json << "],\"geometry\":{\"origin\":[" << JsonNumber(g.originX) << ',' << JsonNumber(g.originY)
       << "],\"pitch\":" << JsonNumber(g.pitch) << ",\"cols\":" << g.cols << ",\"rows\":" << g.rows
       << ",\"found\":" << JsonString(GeometryFoundName(g.found))
       << ",\"boardsFound\":" << r.boardsFound
       << ",\"art\":" << (g.closeCopy ? "\"copy\"" : "\"game\"") << '}';
  // Without exact mode the key is left out altogether, which differs from the null of an exact run
  // that has no click to recommend.
  if (exact) {
    // The recommended click, apart from the boxes: null when there is none.
    const RecommendedClick& next = findings.next;
    json << ",\"recommended\":";
    // A safe click is written with probability 0, whatever its mineProb field holds.
    if (next.Any())
      json << "{\"col\":" << next.col << ",\"row\":" << next.row
           << ",\"safe\":" << JsonBool(next.safe)
           << ",\"mineProb\":" << JsonFixed6(static_cast<float>(next.safe ? 0.0 : next.mineProb))
           << '}';
    else
      json << "null";
  }
  json << '}';
  return json.Take();
}

int RunAnalyse(const std::vector<std::string_view>& args, std::ostream& out, std::ostream& err) {
  AnalyseOptions options;
  std::string error;
  if (!ParseAnalyseOptions(args, options, error)) {
    err << "quibra analyse: " << error << '\n' << kAnalyseUsage;
    return 2;
  }
  if (options.help) {
    out << kAnalyseUsage;
    // The flush shows whether the text really got out; a failed stream turns into an error exit
    // code.
    return out.flush() ? 0 : OutputFailed(err, "quibra analyse");
  }
  // The output is checked before any work, so that a bad path costs nothing.
  if (options.out && !PictureFileWritable(*options.out, error)) {
    err << "quibra analyse: " << error << '\n';
    return kExitWriteFailed;
  }
  std::vector<Image> frames;
  if (!ReadImageFrames(options.picture, frames, error)) {
    err << "quibra analyse: " << error << '\n';
    return 2;
  }
  std::size_t first = 0, last = 0;
  if (options.allFrames) {
    // The range is inclusive, so this relies on a successful read giving at least one frame; with
    // none, the subtraction would wrap round.
    last = frames.size() - 1;
  } else {
    // Frames count from 0: a file of 3 has frames 0 to 2.
    if (options.frame >= frames.size()) {
      err << "quibra analyse: " << options.picture << " has " << frames.size()
          << (frames.size() == 1 ? " frame" : " frames") << ", no frame " << options.frame << '\n';
      return 2;
    }
    first = last = options.frame;
  }
  // One result per frame; a frame with no board is refused and the others go
  // on. A frame whose pixels equal the one before has that frame's answer,
  // which is given again without a second analysis (and said once).
  int exitCode = 0;
  std::optional<Image> lastAnalysed;  // the annotated picture of the last frame analysed
  // These live outside the loop, as does `error`, so a repeated frame finds the earlier outcome:
  // the same answer, or the same refusal with its reason.
  AnalyseResult result;
  bool analysed = false, repeatSaid = false;
  // Repeats are found first: each frame's pixels then go to its analysis.
  std::vector<bool> repeats(frames.size(), false);
  // The first frame in the range has no predecessor to repeat. Frames A, A, B, B mark the second
  // and the fourth. Comparing inside the main loop would meet pixels already moved away.
  for (std::size_t i = first + 1; i <= last; ++i) repeats[i] = frames[i] == frames[i - 1];
  for (std::size_t i = first; i <= last; ++i) {
    const bool repeat = repeats[i];
    if (repeat && !repeatSaid) {
      err << "quibra analyse: frame " << i << " is the same picture as frame " << i - 1
          << ": its answer is given again, as for every such frame\n";
      repeatSaid = true;
    }
    if (!repeat) {
      result = AnalyseResult();
      // Messages and timing lines go to the error stream, so the output stream carries only the
      // answers.
      analysed = AnalysePicture(std::move(frames[i]), options, result, error, &err);
    }
    if (!analysed) {
      err << "quibra analyse: " << options.picture << ": "
          << (options.allFrames ? "frame " + std::to_string(i) + ": " : "") << error << '\n';
      // One refused frame makes the final code 2, even when the other frames are answered.
      exitCode = 2;
      continue;
    }
    // Overwritten by each answered frame, so the last of them is the one saved: if frame 2 of 0..2
    // is refused, frame 1 goes to the file.
    if (options.out) lastAnalysed = result.canvas.Pixels();
    // One JSON object per line, without a frame number. A refused frame prints no line here, so a
    // line's position need not be its frame's number.
    if (options.json)
      out << AnalyseJson(result, options.exact) << '\n';
    else
      out << (options.allFrames ? "frame " + std::to_string(i) + ": " : "") << result.status
          << (result.note.empty() ? "" : "  (" + result.note + ")")
          << (result.board.gameOver ? std::string("  (") + kDeadCaption + ")" : "")
          << (result.board.findings.next.Any()
                  ? "  " + RecommendedClickText(result.board.findings.next)
                  : "")
          << '\n';
  }
  // With no frame answered there is nothing to save and no file is written. A failed write takes
  // precedence over a code 2 from refused frames.
  if (options.out && lastAnalysed && !WritePictureFile(*options.out, *lastAnalysed, error)) {
    err << "quibra analyse: " << error << '\n';
    return kExitWriteFailed;
  }
  if (!out.flush()) return OutputFailed(err, "quibra analyse");
  return exitCode;
}

}  // namespace quibra
