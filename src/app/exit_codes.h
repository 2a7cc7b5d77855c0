// Exit codes of the command-line tools, and the check of their output stream.
#pragma once

#include <cerrno>
#include <cstring>
#include <ostream>
#include <string_view>

namespace quibra {

// 0: done. 2: the input or the arguments are refused. 1: the result could not
// be written (standard output, --out, --frames).
constexpr int kExitRefused = 2;
constexpr int kExitWriteFailed = 1;

// Reports that standard output could not be written (a full disk, a closed
// pipe) and gives the exit code for it.
inline int OutputFailed(std::ostream& err, std::string_view tool) {
  err << tool << ": cannot write the standard output: " << std::strerror(errno) << '\n';
  return kExitWriteFailed;
}

}  // namespace quibra
