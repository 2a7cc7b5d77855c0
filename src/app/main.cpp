// The Linux command-line tool `quibra`.
#include <iostream>
#include <string_view>
#include <vector>

#include "app/analyse.h"
#include "app/demo.h"

// Chooses the command by the first argument and hands it the arguments after its own name; the
// command's result becomes the exit code.
int main(int argc, char** argv) {
  std::vector<std::string_view> args(argv + 1, argv + argc);
  // Without arguments this is the empty range end..end, as begin() + 1 would step past the end.
  const std::vector<std::string_view> rest(args.empty() ? args.end() : args.begin() + 1,
                                           args.end());
  if (!args.empty() && args[0] == "analyse") return quibra::RunAnalyse(rest, std::cout, std::cerr);
  if (!args.empty() && args[0] == "demo") return quibra::RunDemo(rest, std::cout, std::cerr);
  // Requested help is a result, on standard output with code 0; a missing or unknown command
  // prints the same text as an error.
  const bool help = !args.empty() && (args[0] == "--help" || args[0] == "-h");
  (help ? std::cout : std::cerr) << "Quibra, an assistant for the classic Minesweeper.\n"
                                 << quibra::kAnalyseUsage << quibra::kDemoUsage;
  return help ? 0 : 2;
}
