#include "app/demo.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <limits>
#include <mutex>
#include <optional>
#include <ostream>
#include <random>
#include <set>
#include <sstream>
#include <thread>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include "app/exit_codes.h"
#include "app/simulated_run.h"
#include "board/geometry.h"
#include "common/portable_random.h"
#include "image/image_file.h"
#include "ui/option_dialog.h"
#include "ui/overlay.h"

namespace quibra {
namespace {

bool StandardErrorIsTerminal() {
#ifdef _WIN32
  return _isatty(2) != 0;
#else
  return isatty(2) != 0;
#endif
}

bool ParseInt(std::string_view text, long long lo, long long hi, long long& value) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() && value >= lo && value <= hi;
}

// Where the player's draws come from: the game's seed mixed with this.
constexpr int kPlayerStream = 0x5EED;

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
      DrawnBoxes(run.program->Main().form->Drawing(), BoardGeometry::Fixed(run.GameLayout(), 0, 0));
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

std::uint32_t DemoGameSeed(unsigned seed, int g) {
  if (g == 0) return seed;
  std::uint64_t z = (std::uint64_t{seed} << 32 | static_cast<std::uint32_t>(g)) +
                    0x9E3779B97F4A7C15ULL;  // splitmix64
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return static_cast<std::uint32_t>(z ^ (z >> 31));
}

bool ParseDemoOptions(std::span<const std::string_view> args, DemoOptions& o, std::string& error) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg == "--help" || arg == "-h") {
      o.help = true;
      return true;
    }
    if (arg == "--exact") {
      o.exact = true;
      continue;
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
    } else if (arg == "--threads") {
      if (!ParseInt(v, 1, 1024, n)) return error = "--threads must be from 1 to 1024", false;
      o.threads = static_cast<int>(n);
    } else if (arg == "--rule") {
      if (v != "winmine" && v != "uniform")
        return error = "--rule must be winmine or uniform", false;
      o.rule = v == "winmine" ? FirstClickRule::kWinmine : FirstClickRule::kUniform;
    } else if (arg == "--policy" || arg == "--compare-policy") {
      const std::optional<GuessPolicy> policy = GuessPolicyNamed(v);
      if (!policy)
        return error = std::string(arg) + " must be progress, safest or secondary", false;
      (arg == "--policy" ? o.policy : o.comparePolicy.emplace()) = *policy;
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

namespace {

// The cell exact mode marks with its diamond on the board copy.
std::optional<CellPos> RecommendedOnScreen(SimulatedRun& run) {
  const GameLevel& level = run.game->Level();
  const BoardGeometry geometry = BoardGeometry::Fixed(run.GameLayout(), level.cols, level.rows);
  const std::vector<CellPos> marks =
      DrawnRecommendedMarks(run.program->Main().form->Drawing(), geometry);
  if (marks.empty()) return std::nullopt;
  return marks.front();
}

struct GameOutcome {
  bool started = false, won = false, writeFailed = false;
  int moves = 0;
  std::string status;  // the status area at the end, on one line
  Image window;        // the main window's last picture, when asked for
};

// One game on a fresh start of the program: the user enters the level's mine
// count and the threshold (and ticks exact mode) in the options dialog, then
// plays on the assistant's advice. `verbose` gets a line per move; `framesDir`
// a picture of the whole main window per move; `keepPicture` keeps the last.
GameOutcome PlayGame(const DemoOptions& o, const GameLevel& level, std::uint32_t seed,
                     GuessPolicy policy, bool keepPicture, std::ostream* verbose,
                     std::ostream& err) {
  GameOutcome outcome;
  SimulatedRunConfig config;
  config.level = level;
  config.seed = seed;
  config.advice = {o.rule, policy};
  SimulatedRun run(config);
  if (!run.Start()) return outcome;
  outcome.started = true;
  MainForm& main = run.program->Main();
  run.platform.QueueClick(*main.optionsButton);
  run.platform.QueueTypingOn("optionsDialog", "mineTotalBox", std::to_string(level.mines));
  run.platform.QueueTypingOn("optionsDialog", "thresholdBox", std::to_string(o.threshold));
  if (o.exact) run.platform.QueueClickOn("optionsDialog", "exactBox");
  run.platform.QueueClickOn("optionsDialog", "okButton");
  run.Advance(0);

  // The player's draws among equal cells come from a stream of their own: the
  // game's seed mixed again, so that they never repeat the draws that laid
  // out the mines.
  std::mt19937 rng(DemoGameSeed(seed, kPlayerStream));
  int frame = 0;
  while (run.game && run.game->GameState() == SimGame::State::Playing && !run.ended) {
    Move move;
    if (const auto next = o.exact ? RecommendedOnScreen(run) : std::nullopt)
      move = {next->col, next->row, false, -1};
    else
      move = ChooseMove(run, rng);
    if (move.col == 0) break;
    if (run.game->IsOpen(move.col, move.row)) {
      // A mark left on an open cell would be opened for ever: said, and the
      // player goes by the boxes and probabilities instead.
      err << "quibra demo: the recommended cell (" << move.col << ", " << move.row
          << ") is open already\n";
      move = ChooseMove(run, rng);
      if (move.col == 0) break;
    }
    run.PointAtCell(move.col, move.row);  // the hover label shows the cell
    run.Advance(100);
    run.ClickGameCell(move.col, move.row);
    ++outcome.moves;
    run.Advance(kThinkMs);  // the automatic pass sees the move
    if (verbose)
      *verbose << "move " << outcome.moves << ": open (" << move.col << ", " << move.row << "), "
               << (o.exact && move.prob < 0 ? std::string("recommended")
                   : move.boxedSafe         ? std::string("boxed safe")
                   : move.prob <= 1.0f      ? "lowest probability " + Percent(move.prob)
                                            : std::string("no probability shown yet"))
               << " -> " << OneLine(main.statusLine->Text()) << '\n';
    if (o.framesDir) {
      char name[32];
      std::snprintf(name, sizeof name, "/frame-%04d.png", ++frame);
      std::string why;
      if (!WritePictureFile(*o.framesDir + name, run.platform.ClientPicture(*main.form), why)) {
        err << "quibra demo: " << why << '\n';
        outcome.writeFailed = true;
        return outcome;
      }
    }
  }
  outcome.won = run.game && run.game->GameState() == SimGame::State::Won;
  outcome.status = OneLine(main.statusLine->Text());
  if (keepPicture) outcome.window = run.platform.ClientPicture(*main.form);
  return outcome;
}

// The 95 % interval of a win rate (Wilson's score interval).
std::pair<double, double> WinRateInterval(int wins, int games) {
  const double z = 1.96, n = games, p = wins / n;
  const double centre = (p + z * z / (2 * n)) / (1 + z * z / n);
  const double half = z * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / (1 + z * z / n);
  return {centre - half, centre + half};
}

}  // namespace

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
  const GameLevel level = o.level == "beginner"       ? kBeginner
                          : o.level == "intermediate" ? kIntermediate
                                                      : kExpert;
  // The outputs are checked before any game is played.
  if ((o.framesDir && !MakeFramesFolder(*o.framesDir, error)) ||
      (o.out && !PictureFileWritable(*o.out, error))) {
    err << "quibra demo: " << error << '\n';
    return kExitWriteFailed;
  }

  // Games are shared out to the threads one at a time; each result lands in
  // its game's place, so the totals do not depend on the threads. Pictures
  // per move are written in order, by one thread.
  const bool verbose = o.games == 1;
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  int threads = o.threads > 0 ? o.threads : static_cast<int>(cores);
  threads = std::clamp(threads, 1, o.games);
  if (o.framesDir) threads = 1;
  std::vector<GameOutcome> outcomes(static_cast<std::size_t>(o.games));
  // With --compare-policy each game is played once more with the other
  // policy: the same mines, the same first click, the same draws.
  std::vector<bool> wonByOther(o.comparePolicy ? static_cast<std::size_t>(o.games) : 0);
  std::atomic<int> nextGame{0}, played{0};
  std::atomic<bool> stop{false};
  std::mutex errLock;
  // A long run at a terminal shows how far it is, about once a second, on
  // standard error (a line rewritten in place, cleared at the end).
  const bool showProgress = o.games >= 100 && &err == &std::cerr && StandardErrorIsTerminal();
  const auto start = std::chrono::steady_clock::now();
  auto lastShown = start;
  auto work = [&] {
    std::ostringstream workerErr;
    for (int g; !stop && (g = nextGame++) < o.games;) {
      GameOutcome& outcome = outcomes[static_cast<std::size_t>(g)];
      // Only the last game's picture is written.
      const bool keepPicture = o.out && g == o.games - 1;
      outcome = PlayGame(o, level, DemoGameSeed(o.seed, g), o.policy, keepPicture,
                         verbose ? &out : nullptr, workerErr);
      if (!outcome.started || outcome.writeFailed) stop = true;
      if (o.comparePolicy)
        wonByOther[static_cast<std::size_t>(g)] =
            PlayGame(o, level, DemoGameSeed(o.seed, g), *o.comparePolicy, false, nullptr, workerErr)
                .won;
      const int done = ++played;
      if (showProgress) {
        std::lock_guard<std::mutex> lock(errLock);
        const auto now = std::chrono::steady_clock::now();
        if (now - lastShown >= std::chrono::seconds(1)) {
          lastShown = now;
          const double seconds = std::chrono::duration<double>(now - start).count();
          char line[96];
          std::snprintf(line, sizeof line, "\rplayed %d of %d games, %.1f games a second", done,
                        o.games, done / seconds);
          err << line << std::flush;
        }
      }
    }
    std::lock_guard<std::mutex> lock(errLock);
    err << workerErr.str();
  };
  const std::clock_t cpuStart = std::clock();
  std::vector<std::thread> pool;
  for (int t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (std::thread& t : pool) t.join();
  // The processor time of all the threads together, per game: what a game
  // costs whatever the number of cores.
  const double cpuSeconds = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
  if (showProgress) err << "\r" << std::string(60, ' ') << "\r" << std::flush;

  int wins = 0;
  for (const GameOutcome& outcome : outcomes) {
    if (outcome.writeFailed) return kExitWriteFailed;
    if (!outcome.started) {
      err << "quibra demo: the program ended during start-up\n";
      return 1;
    }
    wins += outcome.won;
  }
  const GameOutcome& last = outcomes.back();
  if (o.out) {
    std::string why;
    if (!WritePictureFile(*o.out, last.window, why)) {
      err << "quibra demo: " << why << '\n';
      return kExitWriteFailed;
    }
  }
  if (verbose) {
    out << (last.won ? "won" : "lost") << " after " << last.moves << " moves: " << last.status
        << '\n';
  } else {
    const auto [low, high] = WinRateInterval(wins, o.games);
    char line[256];
    std::snprintf(line, sizeof line,
                  "win rate: %.1f%% (%d/%d), 95%% interval %.1f-%.1f%%; %.1f ms of processor "
                  "time per game\n",
                  100.0 * wins / o.games, wins, o.games, 100 * low, 100 * high,
                  1000 * cpuSeconds / (o.comparePolicy ? 2 * o.games : o.games));
    out << line;
    if (o.comparePolicy) {
      // The paired difference: each game counts +1 when only this policy
      // won it, -1 when only the other did; its mean with a normal interval.
      int onlyThis = 0, onlyOther = 0, otherWins = 0;
      for (int g = 0; g < o.games; ++g) {
        const bool a = outcomes[static_cast<std::size_t>(g)].won,
                   b = wonByOther[static_cast<std::size_t>(g)];
        otherWins += b;
        onlyThis += a && !b;
        onlyOther += b && !a;
      }
      const double n = o.games, mean = (onlyThis - onlyOther) / n;
      const double variance = ((onlyThis + onlyOther) / n - mean * mean) * n / std::max(1.0, n - 1);
      const double half = 1.96 * std::sqrt(variance / n);
      std::snprintf(line, sizeof line,
                    "the other policy: %.1f%% (%d/%d); paired difference %+.2f points, 95%% "
                    "interval %+.2f to %+.2f (%d games won by this policy only, %d by the other "
                    "only)\n",
                    100.0 * otherWins / o.games, otherWins, o.games, 100 * mean,
                    100 * (mean - half), 100 * (mean + half), onlyThis, onlyOther);
      out << line;
    }
  }
  if (!out.flush()) return OutputFailed(err, "quibra demo");
  return 0;
}

}  // namespace quibra
