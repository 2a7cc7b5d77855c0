// The Linux command-line tool `quibra`.
#include <iostream>
#include <string_view>
#include <vector>

#include "app/analyse.h"

int main(int argc, char** argv) {
  std::vector<std::string_view> args(argv + 1, argv + argc);
  if (!args.empty() && args[0] == "analyse")
    return quibra::RunAnalyse({args.begin() + 1, args.end()}, std::cout, std::cerr);
  std::ostream& stream =
      (!args.empty() && (args[0] == "--help" || args[0] == "-h")) ? std::cout : std::cerr;
  stream << "Quibra, an assistant for the classic Minesweeper.\n" << quibra::kAnalyseUsage;
  return args.empty() || stream.rdbuf() == std::cerr.rdbuf() ? 2 : 0;
}
