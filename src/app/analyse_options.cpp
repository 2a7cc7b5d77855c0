/*
 * Walks the arguments once from left to right, storing each option in the caller's AnalyseOptions
 * as soon as its value passes its check. The first bad argument ends the walk with a reason, and
 * whatever was stored before it stays in the struct. Options are not checked against each other;
 * when one is repeated, the later value takes effect.
 */
#include "app/analyse_options.h"

#include <charconv>

#include "image/image_file.h"

namespace quibra {

bool ParseAnalyseOptions(std::span<const std::string_view> args, AnalyseOptions& options,
                         std::string& error) {
  bool havePicture = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    // Moves `i` on to the value, so the loop does not read it again as an option or picture. The
    // next argument is taken whatever it looks like: `--mines --deep` stores "--deep" as the mines
    // text.
    auto value = [&](std::string_view& out) {
      if (i + 1 >= args.size()) return error = std::string(arg) + " needs a value", false;
      out = args[++i];
      return true;
    };
    std::string_view v;
    if (arg == "--layout") {
      if (!value(v)) return false;
      options.layoutForced = true;
      if (v == "98")
        options.layout = 98;
      else if (v == "2000")
        options.layout = 2000;
      else
        return error = "--layout must be 98 or 2000, not \"" + std::string(v) + "\"", false;
    } else if (arg == "--mines") {
      if (!value(v)) return false;
      options.mines = std::string(v);
    } else if (arg == "--limit") {
      if (!value(v)) return false;
      int n = 0;
      // Parsing stops at the first character that does not fit, so `end` must reach the end of the
      // text: "12x" yields 12 but is refused.
      auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
      // A negative limit would silently mean no limit, as 0 does: refused.
      if (ec != std::errc() || end != v.data() + v.size() || n < 0 || n > 32767)
        return error = "--limit must be a whole number from 0 (no limit) to 32767, not \"" +
                       std::string(v) + "\"",
               false;
      options.limit = n;
    } else if (arg == "--out") {
      if (!value(v)) return false;
      if (!PictureFileTypeKnown(std::string(v)))
        return error = "--out must name a .png or .bmp file, not \"" + std::string(v) + "\"", false;
      options.out = std::string(v);
    } else if (arg == "--engine") {
      if (!value(v)) return false;
      if (v != "fast" && v != "literal")
        return error = "--engine must be literal or fast, not \"" + std::string(v) + "\"", false;
      options.engine = std::string(v);
    } else if (arg == "--frame") {
      if (!value(v)) return false;
      if (v == "all") {
        options.allFrames = true;
      } else {
        // Being unsigned, this makes from_chars refuse "-1" without a range test.
        std::size_t n = 0;
        auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
        if (ec != std::errc() || end != v.data() + v.size())
          return error =
                     "--frame must be a frame number from 0 or all, not \"" + std::string(v) + "\"",
                 false;
        options.frame = n;
        // Lets a number override an earlier `--frame all`.
        options.allFrames = false;
      }
    } else if (arg == "--timing") {
      options.timing = true;
    } else if (arg == "--deep") {
      options.deep = true;
    } else if (arg == "--exact") {
      options.exact = true;
    } else if (arg == "--cancel-warnings") {
      options.cancelWarnings = true;
    } else if (arg == "--json") {
      options.json = true;
    } else if (arg == "--help" || arg == "-h") {
      // Returns before the picture check, so help needs no picture and later arguments go unread.
      options.help = true;
      return true;
    } else if (arg.starts_with("--")) {
      return error = "unknown option " + std::string(arg), false;
    } else if (!havePicture) {
      options.picture = std::string(arg);
      // A flag, not a test for an empty name, so an empty argument also counts as the one picture.
      havePicture = true;
    } else {
      return error = "only one picture can be analysed, got \"" + std::string(arg) + "\" too",
             false;
    }
  }
  if (!havePicture) return error = "no picture given", false;
  return true;
}

}  // namespace quibra
