#include "app/demo.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <ostream>
#include <random>
#include <set>

#include "app/exit_codes.h"
#include "app/simulated_run.h"
#include "common/portable_random.h"
#include "image/image_file.h"
#include "ui/option_dialog.h"
#include "ui/overlay.h"

namespace quibra {
namespace {

bool ParseInt(std::string_view text, long long lo, long long hi, long long& value) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() && value >= lo && value <= hi;
}

// The time the player leaves the assistant between moves: a little more than
// the automatic pass's interval.
constexpr int kThinkMs = 1100;

struct Move {
  int col = 0, row = 0;
  bool boxedSafe = false;
  float prob = -1;
};

// The player's choice, from what the main window shows: a closed cell boxed
// safe if there is one, else the closed cell not boxed as a mine with the
// lowest mine probability (as the hover label shows it); among equals the one
// with the fewest neighbours (a corner opens a blank most often), then at
// random.
Move ChooseMove(SimulatedRun& run, std::mt19937& rng) {
  const BoardState& b = run.program->Board();
  const SimGame& game = *run.game;
  const std::vector<DrawnBox> boxes =
      DrawnBoxes(run.program->Main().form->Drawing(), run.GameLayout());
  std::set<std::pair<int, int>> boxedMine;
  for (const DrawnBox& box : boxes) {
    if (box.mark == kMarkSafe && !game.IsOpen(box.col, box.row))
      return {box.col, box.row, true, 0.0f};
    if (box.mark == kMarkMine) boxedMine.insert({box.col, box.row});
  }
  std::vector<Move> best;
  float lowest = std::numeric_limits<float>::infinity();
  for (int c = 1; c <= game.Level().cols; ++c)
    for (int r = 1; r <= game.Level().rows; ++r) {
      if (game.IsOpen(c, r)) continue;
      if (boxedMine.count({c, r})) continue;
      const float p = b.OnBoard(c, r) && b.mineProb(c, r) >= 0 ? b.mineProb(c, r) : 2.0f;
      const int edges = (c == 1 || c == game.Level().cols) + (r == 1 || r == game.Level().rows);
      const float key = p - 1e-7f * static_cast<float>(edges);
      if (key < lowest) {
        lowest = key;
        best.clear();
      }
      if (key == lowest) best.push_back({c, r, false, p});
    }
  if (best.empty()) return {};
  return best[UniformBelow(rng, best.size())];
}

// The folder for --frames: made when missing (with its parents), refused when
// it is something else or cannot be made.
bool MakeFramesFolder(const std::string& dir, std::string& error) {
  if (dir.empty()) return error = "--frames needs a folder name", false;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) return error = "cannot make the folder " + dir + ": " + ec.message(), false;
  if (!std::filesystem::is_directory(dir, ec))
    return error = "cannot write frames into " + dir + ": it is not a folder", false;
  return true;
}

// The status area on one line: its second line, if any, after " / ".
std::string OneLine(std::string text) {
  for (std::size_t at; (at = text.find("\r\n")) != std::string::npos;) text.replace(at, 2, " / ");
  return text;
}

std::string Percent(float p) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1f%%", 100.0 * p);
  return buffer;
}

}  // namespace

bool ParseDemoOptions(std::span<const std::string_view> args, DemoOptions& o, std::string& error) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg == "--help" || arg == "-h") {
      o.help = true;
      return true;
    }
    if (i + 1 >= args.size())
      return error = "unknown option or missing value: " + std::string(arg), false;
    const std::string_view v = args[++i];
    long long n = 0;
    if (arg == "--level") {
      if (v != "beginner" && v != "intermediate" && v != "expert")
        return error = "--level must be beginner, intermediate or expert", false;
      o.level = std::string(v);
    } else if (arg == "--seed") {
      if (!ParseInt(v, 0, 4294967295LL, n)) return error = "--seed must be a whole number", false;
      o.seed = static_cast<unsigned>(n);
    } else if (arg == "--games") {
      if (!ParseInt(v, 1, 100000, n)) return error = "--games must be from 1 to 100000", false;
      o.games = static_cast<int>(n);
    } else if (arg == "--threshold") {
      if (!ParseInt(v, 0, 32767, n)) return error = "--threshold must be from 0 to 32767", false;
      o.threshold = static_cast<int>(n);
    } else if (arg == "--frames") {
      o.framesDir = std::string(v);
    } else if (arg == "--out") {
      if (!PictureFileTypeKnown(std::string(v)))
        return error = "--out must name a .png or .bmp file, not \"" + std::string(v) + "\"", false;
      o.out = std::string(v);
    } else {
      return error = "unknown option " + std::string(arg), false;
    }
  }
  return true;
}

int RunDemo(const std::vector<std::string_view>& args, std::ostream& out, std::ostream& err) {
  DemoOptions o;
  std::string error;
  if (!ParseDemoOptions(args, o, error)) {
    err << "quibra demo: " << error << '\n' << kDemoUsage;
    return kExitRefused;
  }
  if (o.help) {
    out << kDemoUsage;
    return out.flush() ? 0 : OutputFailed(err, "quibra demo");
  }
  SimulatedRunConfig config;
  config.level = o.level == "beginner"       ? kBeginner
                 : o.level == "intermediate" ? kIntermediate
                                             : kExpert;
  config.seed = o.seed;
  if (o.framesDir && !MakeFramesFolder(*o.framesDir, error)) {
    err << "quibra demo: " << error << '\n';
    return kExitWriteFailed;
  }

  SimulatedRun run(config);
  if (!run.Start()) {
    err << "quibra demo: the program ended during start-up\n";
    return 1;
  }
  // The user enters the level's mine count and the threshold in the dialog.
  MainForm& main = run.program->Main();
  run.platform.QueueClick(*main.btnOption);
  run.platform.QueueTypingOn("FrmOption", "Text1", std::to_string(config.level.mines));
  run.platform.QueueTypingOn("FrmOption", "Text2", std::to_string(o.threshold));
  run.platform.QueueClickOn("FrmOption", "OKButton");
  run.Advance(0);

  std::mt19937 rng(o.seed);
  const bool verbose = o.games == 1;
  int wins = 0, frame = 0;
  // The first picture that cannot be written ends the demo.
  bool writeFailed = false;
  auto writeFrame = [&](const std::string& path) {
    std::string why;
    if (WritePictureFile(path, main.form->Drawing().Pixels(), why)) return true;
    err << "quibra demo: " << why << '\n';
    writeFailed = true;
    return false;
  };
  for (int g = 0; g < o.games && !run.ended; ++g) {
    if (g > 0) {
      run.NewGame();
      run.Advance(kThinkMs);
    }
    int moves = 0;
    while (run.game && run.game->GameState() == SimGame::State::Playing && !run.ended) {
      const Move move = ChooseMove(run, rng);
      if (move.col == 0) break;
      run.PointAtCell(move.col, move.row);  // the hover label shows the cell
      run.Advance(100);
      run.ClickGameCell(move.col, move.row);
      ++moves;
      run.Advance(kThinkMs);  // the automatic pass sees the move
      if (verbose)
        out << "move " << moves << ": open (" << move.col << ", " << move.row << "), "
            << (move.boxedSafe      ? std::string("boxed safe")
                : move.prob <= 1.0f ? "lowest probability " + Percent(move.prob)
                                    : std::string("no probability shown yet"))
            << " -> " << OneLine(main.label1->Text()) << '\n';
      if (o.framesDir) {
        char name[32];
        std::snprintf(name, sizeof name, "/frame-%04d.png", ++frame);
        if (!writeFrame(*o.framesDir + name)) return kExitWriteFailed;
      }
    }
    const bool won = run.game && run.game->GameState() == SimGame::State::Won;
    wins += won;
    if (verbose)
      out << (won ? "won" : "lost") << " after " << moves
          << " moves: " << OneLine(main.label1->Text()) << '\n';
  }
  if (o.out && !writeFrame(*o.out)) return kExitWriteFailed;
  if (!verbose) {
    char line[96];
    std::snprintf(line, sizeof line, "win rate: %.1f%% (%d/%d)", 100.0 * wins / o.games, wins,
                  o.games);
    out << line << '\n';
  }
  if (!out.flush()) return OutputFailed(err, "quibra demo");
  return writeFailed ? kExitWriteFailed : 0;
}

}  // namespace quibra
