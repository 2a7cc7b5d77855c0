// Command-line options of `quibra analyse`.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace quibra {

struct AnalyseOptions {
  std::string picture;
  int layout = 98;
  // --layout given: the fixed geometry of that layout, without the locator.
  bool layoutForced = false;
  std::string mines;  // empty: the total the game shows
  int limit = 10;
  bool deep = false;
  bool cancelWarnings = false;
  bool json = false;
  std::optional<std::string> out;
  std::string engine = "fast";  // "fast" or "literal"
  bool timing = false;
  // The frame of an animated GIF to analyse (0, the first, for other files),
  // or every frame, one result each.
  std::size_t frame = 0;
  bool allFrames = false;
  // Exact mode: every closed cell's exact probability and the recommended
  // click (the limit, --deep and --engine play no part).
  bool exact = false;
  bool help = false;  // --help: print the usage and do nothing else
};

inline constexpr const char* kAnalyseUsage =
    "usage: quibra analyse PICTURE [--layout 98|2000] [--mines TEXT] [--limit N] [--deep]\n"
    "                      [--cancel-warnings] [--json] [--out FILE.png|FILE.bmp]\n"
    "                      [--engine literal|fast] [--timing] [--frame N|all] [--exact]\n";

// Parses the arguments that follow "analyse". On failure returns false with a
// one-line reason in `error`.
bool ParseAnalyseOptions(std::span<const std::string_view> args, AnalyseOptions& options,
                         std::string& error);

}  // namespace quibra
